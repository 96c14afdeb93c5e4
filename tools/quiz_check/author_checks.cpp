#include "tools/quiz_check/author_checks.h"

#include <cmath>

#include "tools/common/text.h"

namespace quiz_check {

namespace {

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
    const std::size_t length = tools::Utf8Length(bytes, i);
    if (length == 0) return std::nullopt;  // a byte UTF-8 cannot hold: Windows-1252 text
    if (!found && !(i == 0 && bytes.starts_with("\xEF\xBB\xBF"))) {
      // The word around it, as seen and as meant.
      std::size_t begin = i;
      while (begin > 0 && WordCharacter(bytes[begin - 1])) --begin;
      std::size_t end = i;
      while (end < bytes.size() && WordCharacter(bytes[end])) ++end;
      const std::string_view word = bytes.substr(begin, end - begin);
      TUtf8Finding finding{line, std::string(word), tools::Utf8ToWindows1252Lossy(word)};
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
