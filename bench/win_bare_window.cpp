// The floor of the Windows start-up: a bare Win32 window of the game's size
// and place, reporting after its first paint.
#include <windows.h>

#include "win_first_paint.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = ::DefWindowProcW;
  windowClass.hInstance = instance;
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  windowClass.lpszClassName = L"Bare";
  ::RegisterClassExW(&windowClass);
  bench::InstallFirstPaintProbe();
  ::CreateWindowExW(0, L"Bare", L"Quiz", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 192, 122, 870, 500,
                    nullptr, nullptr, instance, nullptr);
  MSG message{};
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) ::DispatchMessageW(&message);
  return 0;
}
