// The floor of the Windows start-up: a bare Win32 window of the game's size
// and place, reporting after its first paint. Built a second time with
// QUIZ_BARE_CONTROLS and the game's resources: the same window with four
// buttons and an entry box of the desktop's own look (common controls 6),
// which is where most of the game's extra memory goes.
#include <windows.h>
// commctrl.h needs windows.h first.
#include <commctrl.h>

#include "win_first_paint.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
#ifdef QUIZ_BARE_CONTROLS
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  ::InitCommonControlsEx(&controls);
#endif
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = ::DefWindowProcW;
  windowClass.hInstance = instance;
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  windowClass.lpszClassName = L"Bare";
  ::RegisterClassExW(&windowClass);
  bench::InstallFirstPaintProbe();
  HWND window = ::CreateWindowExW(0, L"Bare", L"Quiz", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 192, 122,
                                  870, 500, nullptr, nullptr, instance, nullptr);
#ifdef QUIZ_BARE_CONTROLS
  for (int i = 0; i < 4; ++i) {
    ::CreateWindowExW(0, L"BUTTON", L"Knop", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 40 + 200 * i,
                      392, 145, 41, window, nullptr, instance, nullptr);
  }
  ::CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 416, 328, 33, 21, window,
                    nullptr, instance, nullptr);
#else
  (void)window;
#endif
  MSG message{};
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) ::DispatchMessageW(&message);
  return 0;
}
