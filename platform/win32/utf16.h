#pragma once

#include <string>
#include <string_view>

// The one conversion between the UTF-8 the programs speak and the UTF-16
// Windows speaks. A sequence that is no valid UTF-8 or UTF-16 becomes
// U+FFFD, as Windows converts.
namespace platform::win32 {

std::wstring Utf16(std::string_view utf8);
std::string Utf8(std::wstring_view utf16);

}  // namespace platform::win32
