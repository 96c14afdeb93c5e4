#pragma once

#include <string>
#include <string_view>

namespace win {

// Category bytes are Windows-1252 whatever the system's ANSI code page is;
// the window works in UTF-16.
std::wstring FromWindows1252(std::string_view bytes);
// A character that code page 1252 cannot hold becomes Ctrl-Z, which can
// never match "a", "b" or "c" (no best-fit: a Cyrillic "а" stays foreign).
std::string ToWindows1252(std::wstring_view text);

}  // namespace win
