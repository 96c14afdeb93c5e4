#include "form/application_title.h"

namespace form {

std::string_view TitleName(std::string_view path, std::string_view separators) {
  const auto separator = path.find_last_of(separators);
  std::string_view name = separator == std::string_view::npos ? path : path.substr(separator + 1);
  return name.substr(0, name.find('.'));
}

char LowerWindows1252(char c) {
  const auto byte = static_cast<unsigned char>(c);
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

std::string ApplicationTitle(std::string_view path, std::string_view separators) {
  std::string title(TitleName(path, separators));
  for (std::size_t i = 1; i < title.size(); ++i) title[i] = LowerWindows1252(title[i]);
  return title;
}

}  // namespace form
