/*
 * Derives a title from an executable's path: TitleName cuts out the bare name, then
 * ApplicationTitle keeps its first character and lowers the rest. The TTitleText passed in decides
 * both how many bytes that first character takes and how lowering works, so the cutting itself is
 * the same for each encoding.
 */
#include "form/application_title.h"

#include <algorithm>

namespace form {

std::string_view TitleName(std::string_view path, std::string_view separators) {
  const auto separator = path.find_last_of(separators);
  std::string_view name = separator == std::string_view::npos ? path : path.substr(separator + 1);
  // Without a "." find gives npos and substr keeps the whole name; a name that starts with "."
  // becomes empty.
  return name.substr(0, name.find('.'));
}

char LowerWindows1252(char c) {
  const auto byte = static_cast<unsigned char>(c);
  // 0xD7 is the multiplication sign, which sits among the accented capitals but has no lower case.
  if ((byte >= 'A' && byte <= 'Z') || (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7)) {
    return static_cast<char>(byte + 0x20);
  }
  switch (byte) {
    case 0x8A: return '\x9A';  // Š
    case 0x8C: return '\x9C';  // Œ
    case 0x8E: return '\x9E';  // Ž
    case 0x9F: return '\xFF';  // Ÿ
    default: return c;
  }
}

const TTitleText kWindows1252Title{
    [](std::string_view text) { return std::min<std::size_t>(text.size(), 1); },
    [](std::string_view text) {
      std::string lower(text);
      for (char& c : lower) c = LowerWindows1252(c);
      return lower;
    }};

std::size_t Utf8FirstLength(std::string_view text) {
  if (text.empty()) return 0;
  const auto lead = static_cast<unsigned char>(text[0]);
  // The lead byte tells the length: 0xC3, which starts "é", gives 2. The min below keeps a
  // character cut off at the end inside the text.
  const std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  return std::min(length, text.size());
}

std::string ApplicationTitle(std::string_view path, std::string_view separators,
                             const TTitleText& text) {
  const std::string_view name = TitleName(path, separators);
  const std::size_t first = text.firstLength(name);
  return std::string(name.substr(0, first)) + text.lower(name.substr(first));
}

}  // namespace form
