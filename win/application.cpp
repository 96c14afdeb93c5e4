#include "win/application.h"

#include <stdexcept>

#include "form/application_title.h"
#include "win/handles.h"
#include "win/text.h"

namespace win {

namespace {

constexpr wchar_t kApplicationClass[] = L"TApplication";
// Posted to itself, so that the hand-over comes after the activation or
// the restore that asked for it has run its course.
constexpr UINT kHandOver = WM_APP + 1;
// Posted after a restore: the window is of no size again.
constexpr UINT kNoSize = WM_APP + 2;

}  // namespace

std::wstring ModuleTitle() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD size = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (size < path.size()) {
      path.resize(size);
      break;
    }
    path.resize(path.size() * 2);
  }
  // A name with characters the code page lacks reads "?" for each, as the
  // ANSI form of the name would.
  return FromWindows1252(form::ApplicationTitle(ToWindows1252(path, '?'), "\\"));
}

int StartupShowCommand() {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  ::GetStartupInfoW(&startup);
  return (startup.dwFlags & STARTF_USESHOWWINDOW) != 0 ? startup.wShowWindow : SW_SHOWNORMAL;
}

TApplication::TApplication(const std::wstring& title) {
  HINSTANCE instance = ::GetModuleHandleW(nullptr);
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.hIcon = ::LoadIconW(instance, L"MAINICON");
  windowClass.lpszClassName = kApplicationClass;
  RegisterClassChecked(windowClass);
  // No size: all that shows of it is the task-bar entry.
  const int x = ::GetSystemMetrics(SM_CXSCREEN) / 2;
  const int y = ::GetSystemMetrics(SM_CYSCREEN) / 2;
  hwnd_ = ::CreateWindowExW(0, kApplicationClass, title.c_str(),
                            WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, x, y, 0, 0,
                            nullptr, nullptr, instance, nullptr);
  if (hwnd_ == nullptr) throw EWindowsError("CreateWindowExW", ::GetLastError());
  ::SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

TApplication::~TApplication() { ::DestroyWindow(hwnd_); }

int TApplication::Run(TForm1& form, int showCommand) {
  form_ = form.Handle();
  ::ShowWindow(hwnd_, SW_SHOWNOACTIVATE);
  switch (showCommand) {
    case SW_SHOWMAXIMIZED: ::ShowWindow(form.Handle(), SW_SHOWMAXIMIZED); break;
    case SW_SHOWMINNOACTIVE:
      ::ShowWindow(form.Handle(), SW_SHOWNOACTIVATE);
      ::ShowWindow(hwnd_, SW_SHOWMINNOACTIVE);
      break;
    default: ::ShowWindow(form.Handle(), SW_SHOWNORMAL); break;
  }
  MSG message{};
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (!form.PreTranslate(message)) {
      ::TranslateMessage(&message);
      ::DispatchMessageW(&message);
    }
  }
  return static_cast<int>(message.wParam);
}

LRESULT CALLBACK TApplication::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<TApplication*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (self == nullptr || self->form_ == nullptr) {
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
  }
  switch (message) {
    case WM_CLOSE:
      // Close on the task-bar entry is a close request to the game window.
      ::PostMessageW(self->form_, WM_CLOSE, 0, 0);
      return 0;
    case WM_SIZE:
      // The game window goes and comes back with the task-bar entry. So
      // does a box open in front of it, which belongs to the game window,
      // not to this one (Windows may have hidden the game window itself
      // already, as a window this one owns).
      if (wParam == SIZE_MINIMIZED) {
        self->HideBoxes();
        if (::IsWindowVisible(self->form_)) {
          self->formHidden_ = true;
          ::ShowWindow(self->form_, SW_HIDE);
        }
      } else if (wParam == SIZE_RESTORED) {
        if (self->formHidden_) ::ShowWindow(self->form_, SW_SHOW);
        self->formHidden_ = false;
        for (HWND box : self->hiddenBoxes_) ::ShowWindow(box, SW_SHOWNOACTIVATE);
        self->hiddenBoxes_.clear();
        ::PostMessageW(hwnd, kHandOver, 0, 0);
      }
      return 0;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == SC_RESTORE) {
        // Restored at the player's request: the game takes the keyboard,
        // whichever program had it. The window manager offers the focus
        // to this window right after; Wine gives it only to a window
        // that has a size, and passes it on to the game window only once
        // that is on screen again, which may come later. So for that
        // offer this window has a pixel of size, and the keys come to
        // the game through it until the game window is in front.
        const LRESULT result = ::DefWindowProcW(hwnd, message, wParam, lParam);
        ::SetWindowPos(hwnd, nullptr, 0, 0, 1, 1, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        ::PostMessageW(hwnd, kNoSize, 0, 0);
        self->HandOver(true);
        return result;
      }
      return ::DefWindowProcW(hwnd, message, wParam, lParam);
    case kNoSize:
      ::SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    case WM_ACTIVATE:
      // Activated from the task bar, restored or not yet: the window in
      // front takes over once it can.
      if (LOWORD(wParam) != WA_INACTIVE) ::PostMessageW(hwnd, kHandOver, 0, 0);
      return 0;
    case kHandOver: self->HandOver(false); return 0;
    default: return ::DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

void TApplication::HideBoxes() {
  hiddenBoxes_.clear();
  ::EnumThreadWindows(
      ::GetCurrentThreadId(),
      [](HWND hwnd, LPARAM self) -> BOOL {
        auto* application = reinterpret_cast<TApplication*>(self);
        if (::GetWindow(hwnd, GW_OWNER) == application->form_ && ::IsWindowVisible(hwnd)) {
          application->hiddenBoxes_.push_back(hwnd);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(this));
  for (HWND box : hiddenBoxes_) ::ShowWindow(box, SW_HIDE);
}

void TApplication::HandOver(bool restored) {
  // Only while this window is the active one, or right after the player
  // restored the game: a hand-over that comes late must not take the
  // activation back from another program.
  if (::IsIconic(hwnd_) || (!restored && ::GetActiveWindow() != hwnd_)) return;
  HWND front = ::GetLastActivePopup(hwnd_);
  if (front == hwnd_ || !::IsWindowVisible(front)) front = form_;
  // A box open in front of the game window has disabled it.
  if (!::IsWindowEnabled(front)) front = ::GetLastActivePopup(front);
  // In the foreground, not only active in this program: the keys follow
  // the foreground window.
  if (::IsWindowVisible(front) && ::IsWindowEnabled(front)) ::SetForegroundWindow(front);
}

}  // namespace win
