#pragma once

#include <string>
#include <string_view>

// Category bytes are Windows-1252; the page works in UTF-8 (which the DOM
// takes and gives).
namespace web {

std::string FromWindows1252(std::string_view bytes);

// A character that code page 1252 cannot hold becomes Ctrl-Z, which can
// never match "a", "b" or "c", as on the desktop.
std::string ToWindows1252(std::string_view utf8);

}  // namespace web
