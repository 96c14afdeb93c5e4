#include "tools/checks/utf8_findings.h"

#include <algorithm>

#include "tools/common/text.h"

namespace quiz_check {

namespace {

bool WordCharacter(char c) { return c != ' ' && c != '\t' && c != '\r' && c != '\n'; }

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

}  // namespace quiz_check
