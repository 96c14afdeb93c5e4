/*
 * Converts UTF-8 to Windows-1252, and checks, lowers and escapes text. The loops that read
 * characters step by DecodeUtf8's length, where 0 marks a byte that starts no valid one. What
 * happens then differs: the strict conversion and the check stop, the lossy one puts a question
 * mark, and Printable shows the byte's number.
 */
#include "tools/common/text.h"

#include <algorithm>

#include "quiz/windows1252.h"

namespace tools {

std::size_t Utf8ToWindows1252(std::string_view text, std::string& bytes) {
  bytes.clear();
  for (std::size_t at = 0; at < text.size();) {
    char32_t c = 0;
    const std::size_t length = DecodeUtf8(text, at, c);
    // After a stop `bytes` keeps what came before: "a" followed by U+0416 returns 1 and leaves
    // "a".
    if (length == 0) return at;
    const auto byte = quiz::Windows1252Byte(c);
    if (!byte) return at;
    bytes += static_cast<char>(*byte);
    at += length;
  }
  return std::string_view::npos;
}

std::string Utf8ToWindows1252Lossy(std::string_view text) {
  std::string bytes;
  for (std::size_t at = 0; at < text.size();) {
    // A length of 0 is raised to 1, so a bad byte costs one "?" and the loop still moves on.
    const std::size_t length = std::max<std::size_t>(Utf8Length(text, at), 1);
    std::string one;
    bytes += Utf8ToWindows1252(text.substr(at, length), one) == std::string_view::npos ? one : "?";
    at += length;
  }
  return bytes;
}

std::size_t Utf8Length(std::string_view text, std::size_t at) {
  char32_t c = 0;
  return DecodeUtf8(text, at, c);
}

std::string Printable(std::string_view utf8) {
  std::string shown;
  shown.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    char32_t c = 0;
    const std::size_t length = DecodeUtf8(utf8, at, c);
    if (length == 0) {
      c = static_cast<unsigned char>(utf8[at]);  // shown by its number too
    }
    // Numbers that get here are at most 0xFF, so two digits are enough: a newline shows as 0x0A.
    if (length == 0 || c < 0x20 || (c >= 0x7F && c <= 0x9F)) {
      static constexpr char kDigits[] = "0123456789ABCDEF";
      shown += "<0x";
      shown += kDigits[(c >> 4) & 0xF];
      shown += kDigits[c & 0xF];
      shown += '>';
      at += length == 0 ? 1 : length;
      continue;
    }
    shown.append(utf8.substr(at, length));
    at += length;
  }
  return shown;
}

std::string AsciiLower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
  }
  return lower;
}

bool IsValidUtf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    char32_t c = 0;
    const std::size_t length = DecodeUtf8(text, at, c);
    if (length == 0) return false;
    at += length;
  }
  return true;
}

}  // namespace tools
