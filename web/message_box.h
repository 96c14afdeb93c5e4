#pragma once

#include <string>

// The page's message box: a modal dialog captioned with the application
// title, its text and one OK button, which has the focus. Enter, Escape, a
// click or a tap on OK closes it; nothing behind it can be reached while
// it is open. Returns once it is closed (the page's code waits for it as
// the desktop's does).
namespace web {

void ShowMessageDialog(const std::string& title, const std::string& text);

}  // namespace web
