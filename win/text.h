#pragma once

#include <string>
#include <string_view>

namespace win {

// Category bytes are Windows-1252 whatever the system's ANSI code page is;
// the window works in UTF-16.
std::wstring FromWindows1252(std::string_view bytes);
// A character that code page 1252 cannot hold becomes `foreign`: by default
// Ctrl-Z, which can never match "a", "b" or "c" (no best-fit: a Cyrillic
// "а" stays foreign); "?" for text a person reads, as the system's own
// conversion to the ANSI code page gives.
std::string ToWindows1252(std::wstring_view text, char foreign = '\x1a');

}  // namespace win
