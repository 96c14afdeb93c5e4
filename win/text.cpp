#include "win/text.h"

#include "quiz/windows1252.h"

namespace win {

std::wstring FromWindows1252(std::string_view bytes) {
  std::wstring text(bytes.size(), L'\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Every character of the code page is one UTF-16 unit.
    text[i] =
        static_cast<wchar_t>(quiz::Windows1252Character(static_cast<unsigned char>(bytes[i])));
  }
  return text;
}

std::string ToWindows1252(std::wstring_view text, char foreign) {
  std::string bytes;
  bytes.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = static_cast<char16_t>(text[i]);
    // A surrogate pair is one character, so one `foreign` byte.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<char16_t>(text[++i]) - 0xDC00);
    }
    const auto byte = quiz::Windows1252Byte(c);
    bytes += byte ? static_cast<char>(*byte) : foreign;
  }
  return bytes;
}

}  // namespace win
