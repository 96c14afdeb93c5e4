#pragma once

#include <string>

// The page's message box: a modal dialog captioned with the application
// title and a close button, an error's stop sign, its text (Windows-1252,
// "&" as in labels) and one OK button, the default, which has the focus.
// Enter (whatever in the box was clicked), Escape, or a click or a tap on OK
// or on the close button closes it; nothing behind it can be reached while
// it is open. Returns once it is closed (the page's code waits for it as
// the desktop's does).
namespace web {

enum class TBoxKind { Message, Error };

void ShowMessageDialog(const std::string& title, const std::string& text, TBoxKind kind);

}  // namespace web
