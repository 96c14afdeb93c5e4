// Prints what the running game's entry box holds, for tests that drive the
// game from outside Wine (by the window manager) and must see what reached
// it.
#include <windows.h>

#include <cstdio>
#include <string>

#include "quiz/window_ops.h"
#include "win/unit1.h"

int wmain() {
  HWND form = ::FindWindowW(L"TForm1", nullptr);
  if (form == nullptr) return 1;
  HWND entry = ::GetDlgItem(form, win::TForm1::ControlId(quiz::TControl::Edit1));
  // Asked of the box itself: GetWindowText on another program's window
  // gives its caption, never what was typed.
  wchar_t text[256] = L"";
  ::SendMessageW(entry, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text));
  char utf8[1024] = "";
  ::WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, nullptr, nullptr);
  std::puts(utf8);
  return 0;
}
