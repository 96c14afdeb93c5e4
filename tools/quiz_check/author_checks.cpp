#include "tools/quiz_check/author_checks.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "tools/common/text.h"

namespace quiz_check {

namespace {

bool WordCharacter(char c) { return c != ' ' && c != '\t' && c != '\r' && c != '\n'; }

}  // namespace

namespace {

// The word around the multi-byte character at `i`, as seen and as meant.
TUtf8Finding WordAt(std::string_view bytes, std::size_t i, std::int64_t line) {
  std::size_t begin = i;
  while (begin > 0 && WordCharacter(bytes[begin - 1])) --begin;
  std::size_t end = i;
  while (end < bytes.size() && WordCharacter(bytes[end])) ++end;
  const std::string_view word = bytes.substr(begin, end - begin);
  return {line, std::string(word), tools::Utf8ToWindows1252Lossy(word)};
}

// The first byte from 0x80 up in `text`, or npos.
std::size_t FirstHigh(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (static_cast<unsigned char>(text[i]) >= 0x80) return i;
  }
  return std::string_view::npos;
}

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
    if (!found && !(i == 0 && bytes.starts_with("\xEF\xBB\xBF"))) found = WordAt(bytes, i, line);
    i += length;
  }
  return found;
}

std::vector<TUtf8Finding> FindUtf8Lines(std::string_view bytes) {
  std::vector<TUtf8Finding> found;
  if (tools::IsValidUtf8(bytes)) return found;  // the whole file is UTF-8, or plain ASCII
  std::int64_t line = 1;
  // A byte-order mark has a warning of its own.
  const std::size_t start = bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  for (std::size_t begin = start; begin < bytes.size(); ++line) {
    const std::size_t end = std::min(bytes.find('\n', begin), bytes.size());
    const std::string_view text = bytes.substr(begin, end - begin);
    const std::size_t high = FirstHigh(text);
    if (high != std::string_view::npos && tools::IsValidUtf8(text)) {
      found.push_back(WordAt(bytes, begin + high, line));
    }
    begin = end + 1;
  }
  return found;
}

namespace {

// Advance widths in 1/2048 em of Liberation Serif Bold, the face both
// editions show questions and options in where Andalus is missing (and
// metric for metric Times New Roman Bold), for the Windows-1252 bytes 0x20
// to 0xFF; the five bytes without a character measure as the font's box.
constexpr std::array<int, 224> kAdvances{
    512,  682,  1137, 1024, 1024, 2048, 1706, 569,  682,  682,  1024, 1167, 512,  682,  512,  569,
    1024, 1024, 1024, 1024, 1024, 1024, 1024, 1024, 1024, 1024, 682,  682,  1167, 1167, 1167, 1024,
    1905, 1479, 1366, 1479, 1479, 1366, 1251, 1593, 1593, 797,  1024, 1593, 1366, 1933, 1479, 1593,
    1251, 1593, 1479, 1139, 1366, 1479, 1479, 2048, 1479, 1479, 1366, 682,  569,  682,  1190, 1024,
    682,  1024, 1139, 909,  1139, 909,  682,  1024, 1139, 569,  682,  1139, 569,  1706, 1139, 1024,
    1139, 1139, 909,  797,  682,  1139, 1024, 1479, 1024, 1024, 909,  807,  451,  807,  1065, 748,
    1024, 748,  682,  1024, 1024, 2048, 1024, 1024, 682,  2048, 1139, 682,  2048, 748,  1366, 748,
    748,  682,  682,  1024, 1024, 717,  1024, 2048, 682,  2048, 797,  682,  1479, 748,  909,  1479,
    512,  682,  1024, 1024, 1024, 1024, 451,  1024, 682,  1530, 614,  1024, 1167, 682,  1530, 1024,
    819,  1124, 614,  614,  682,  1180, 1106, 512,  682,  614,  676,  1024, 1536, 1536, 1536, 1024,
    1479, 1479, 1479, 1479, 1479, 1479, 2048, 1479, 1366, 1366, 1366, 1366, 797,  797,  797,  797,
    1479, 1479, 1593, 1593, 1593, 1593, 1593, 1167, 1593, 1479, 1479, 1479, 1479, 1479, 1251, 1139,
    1024, 1024, 1024, 1024, 1024, 1024, 1479, 909,  909,  909,  909,  909,  569,  569,  569,  569,
    1024, 1139, 1024, 1024, 1024, 1024, 1024, 1124, 1024, 1139, 1139, 1139, 1139, 1024, 1139, 1024};
constexpr int kUnitsPerEm = 2048;
// Windows rounds each glyph to whole pixels and hints it, which made text
// up to 1% wider than here; the rest is room for Andalus itself.
constexpr double kMargin = 1.02;

}  // namespace

int EstimatedWidth(std::string_view text, int pixelHeight) {
  long units = 0;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\t') {
      units += 8 * kAdvances[0];  // a tab stop is up to eight blanks away
    } else if (byte >= 0x20) {
      units += kAdvances[byte - 0x20];
    } else {
      units += kAdvances[0x7F - 0x20];  // a control character shows as the box
    }
  }
  return static_cast<int>(
      std::ceil(static_cast<double>(units) * pixelHeight / kUnitsPerEm * kMargin));
}

}  // namespace quiz_check
