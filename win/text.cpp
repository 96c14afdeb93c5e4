#include "win/text.h"

#include <windows.h>

namespace win {

std::wstring FromWindows1252(std::string_view bytes) {
  if (bytes.empty()) return {};
  // One byte is one UTF-16 unit in code page 1252.
  std::wstring text(bytes.size(), L'\0');
  const int size = ::MultiByteToWideChar(1252, 0, bytes.data(), static_cast<int>(bytes.size()),
                                         text.data(), static_cast<int>(text.size()));
  text.resize(static_cast<std::size_t>(size > 0 ? size : 0));
  return text;
}

std::string ToWindows1252(std::wstring_view text, char foreign) {
  if (text.empty()) return {};
  std::string bytes(text.size() * 2, '\0');
  const int size =
      ::WideCharToMultiByte(1252, WC_NO_BEST_FIT_CHARS, text.data(), static_cast<int>(text.size()),
                            bytes.data(), static_cast<int>(bytes.size()), &foreign, nullptr);
  bytes.resize(static_cast<std::size_t>(size > 0 ? size : 0));
  return bytes;
}

}  // namespace win
