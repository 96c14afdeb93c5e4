/*
 * Converts text in two calls to Windows each way: one without a buffer to learn the length, one to
 * fill a string of that size.
 */
#include <windows.h>

#include "platform/win32/utf16.h"

namespace platform::win32 {

std::wstring Utf16(std::string_view utf8) {
  // Windows treats a length of 0 as an error, so empty text never reaches it.
  if (utf8.empty()) return {};
  const int length = static_cast<int>(utf8.size());
  // Passing the length keeps a terminating null out of the count.
  const int size = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
  if (size <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, wide.data(), size);
  return wide;
}

std::string Utf8(std::wstring_view utf16) {
  if (utf16.empty()) return {};
  const int length = static_cast<int>(utf16.size());
  const int size =
      ::WideCharToMultiByte(CP_UTF8, 0, utf16.data(), length, nullptr, 0, nullptr, nullptr);
  if (size <= 0) return {};
  std::string utf8(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, utf16.data(), length, utf8.data(), size, nullptr, nullptr);
  return utf8;
}

}  // namespace platform::win32
