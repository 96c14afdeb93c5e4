#include "tools/quiz_check/author_checks.h"

#include <cmath>

namespace quiz_check {

namespace {

// The length of a valid UTF-8 multi-byte sequence at `at`, or 0.
std::size_t Utf8Sequence(std::string_view bytes, std::size_t at) {
  const auto lead = static_cast<unsigned char>(bytes[at]);
  std::size_t length = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
  } else {
    return 0;
  }
  if (at + length > bytes.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(bytes[at + i]);
    if (next < 0x80 || next > 0xBF) return 0;
  }
  return length;
}

// One UTF-8 sequence as the author meant it, in Windows-1252.
char Meant(std::string_view sequence) {
  if (sequence.size() != 2) return '?';
  const unsigned code = (static_cast<unsigned char>(sequence[0]) & 0x1Fu) << 6 |
                        (static_cast<unsigned char>(sequence[1]) & 0x3Fu);
  // Latin-1 letters keep their number in Windows-1252.
  return code >= 0xA0 && code <= 0xFF ? static_cast<char>(code) : '?';
}

bool WordCharacter(char c) { return c != ' ' && c != '\t' && c != '\r' && c != '\n'; }

}  // namespace

std::optional<TUtf8Finding> FindUtf8(std::string_view bytes) {
  std::optional<TUtf8Finding> found;
  std::int64_t line = 1;
  for (std::size_t i = 0; i < bytes.size();) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte == '\n') ++line;
    if (byte < 0x80) {
      ++i;
      continue;
    }
    const std::size_t length = Utf8Sequence(bytes, i);
    if (length == 0) return std::nullopt;  // a byte UTF-8 cannot hold: Windows-1252 text
    if (!found && !(i == 0 && bytes.starts_with("\xEF\xBB\xBF"))) {
      // The word around it, as seen and as meant.
      std::size_t begin = i;
      while (begin > 0 && WordCharacter(bytes[begin - 1])) --begin;
      std::size_t end = i;
      while (end < bytes.size() && WordCharacter(bytes[end])) ++end;
      TUtf8Finding finding{line, std::string(bytes.substr(begin, end - begin)), {}};
      for (std::size_t j = begin; j < end;) {
        const std::size_t inner =
            static_cast<unsigned char>(bytes[j]) < 0x80 ? 0 : Utf8Sequence(bytes, j);
        if (inner == 0) {
          finding.meant += bytes[j++];
        } else {
          finding.meant += Meant(bytes.substr(j, inner));
          j += inner;
        }
      }
      found = finding;
    }
    i += length;
  }
  return found;
}

int EstimatedWidth(std::string_view text, int pixelHeight) {
  double ems = 0;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\t') {
      ems += 4.0;  // a tab stop is up to eight average characters away
    } else if (c == ' ' || c == 'i' || c == 'l' || c == 'j' || c == '.' || c == ',' || c == ':' ||
               c == ';' || c == '\'' || c == '!' || c == '|' || c == 'f' || c == 't' || c == 'r' ||
               c == 'I' || c == '(' || c == ')') {
      ems += 0.34;
    } else if (c == 'm' || c == 'w' || c == 'M' || c == 'W' || c == '@' || c == '%') {
      ems += 0.95;
    } else if (byte >= 'A' && byte <= 'Z') {
      ems += 0.75;
    } else {
      ems += 0.56;
    }
  }
  return static_cast<int>(std::ceil(ems * pixelHeight));
}

}  // namespace quiz_check
