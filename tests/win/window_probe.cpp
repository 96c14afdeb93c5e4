// Looks at and works the running game from outside, for tests that drive
// it as a player or an administrator would (through the window manager, a
// shortcut, an installer) and must see what reached it:
//   window_probe text CONTROL    prints the control's text (Edit1, Label1, ...)
//   window_probe press CONTROL   clicks a panel or a button
//   window_probe focused CONTROL exits 0 when the control has the game's
//                                keyboard focus, 3 when it has not
//   window_probe close           closes the game window
// Exits 1 when there is no game window, 2 for a word it does not know.
#include <windows.h>

#include <cstdio>
#include <string>

#include "quiz/window_ops.h"
#include "win/unit1.h"

namespace {

bool ControlNamed(const wchar_t* name, quiz::TControl& control) {
  for (int i = 0; i <= static_cast<int>(quiz::TControl::Panel3); ++i) {
    const auto candidate = static_cast<quiz::TControl>(i);
    const std::string known = quiz::ControlName(candidate);
    if (std::wstring(known.begin(), known.end()) == name) {
      control = candidate;
      return true;
    }
  }
  return false;
}

}  // namespace

int wmain(int argc, wchar_t* argv[]) {
  HWND form = ::FindWindowW(L"TForm1", nullptr);
  if (form == nullptr) return 1;
  const std::wstring command = argc > 1 ? argv[1] : L"";
  if (command == L"close") {
    ::PostMessageW(form, WM_CLOSE, 0, 0);
    return 0;
  }
  quiz::TControl control{};
  if (argc < 3 || !ControlNamed(argv[2], control)) return 2;
  HWND hwnd = ::GetDlgItem(form, win::TForm1::ControlId(control));
  if (command == L"text") {
    // Asked of the control itself: GetWindowText on another program's
    // window gives its caption, never what was typed.
    std::wstring text(65537, L'\0');
    text.resize(static_cast<std::size_t>(
        ::SendMessageW(hwnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
    std::string utf8(text.size() * 3 + 1, '\0');
    utf8.resize(static_cast<std::size_t>(
        ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(),
                              static_cast<int>(utf8.size()), nullptr, nullptr)));
    std::puts(utf8.c_str());
    return 0;
  }
  if (command == L"focused") {
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    const DWORD id = ::GetWindowThreadProcessId(form, nullptr);
    return ::GetGUIThreadInfo(id, &thread) && thread.hwndFocus == hwnd ? 0 : 3;
  }
  if (command == L"press") {
    ::PostMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    ::PostMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    return 0;
  }
  return 2;
}
