#pragma once

#include <windows.h>

#include <string_view>

namespace win {

// The game's message box: captioned `title`, no icon, the text wrapped at
// blanks to at most half the screen's width (a word wider than that is
// broken, and a text taller than the screen scrolls in a read-only pane),
// one "OK" that is both default and cancel (Enter, Esc, a click or the
// close button close it), a dialog frame with only a close button, centred
// on the screen and modal to `owner`, which still repaints. The text is a
// STATIC child (id 0xFFFF, as in the system's own message box), so UI
// automation reads it. Throws EWindowsError when the box cannot be made.
void ShowMessageDialog(HWND owner, std::wstring_view title, std::wstring_view text);

// The report of a failure: the system's message box with the stop icon.
void ShowErrorBox(HWND owner, std::wstring_view title, std::wstring_view text);

}  // namespace win
