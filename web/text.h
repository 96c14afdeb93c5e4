#pragma once

#include <emscripten/val.h>

#include <string>
#include <string_view>

// Category bytes are Windows-1252; the page works in UTF-8 (which the DOM
// takes and gives).
namespace web {

std::string FromWindows1252(std::string_view bytes);

// A character that code page 1252 cannot hold becomes Ctrl-Z, which can
// never match "a", "b" or "c", as on the desktop.
std::string ToWindows1252(std::string_view utf8);

// Puts the Windows-1252 `bytes` into `element` as labels and boxes show a
// text on the desktop: "&" is not shown but underlines the character after
// it, "&&" shows one "&".
void ShowMnemonicText(emscripten::val& element, std::string_view bytes);

}  // namespace web
