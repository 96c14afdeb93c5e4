#pragma once
// Quiz.exe run as a player starts it, from a test in another process, and
// waiting on it without fixed sleeps.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>

#include "box_watcher.h"
#include "quiz/window_ops.h"
#include "win/unit1.h"

namespace quiz::test {

inline void Wait(int milliseconds) {
  const ULONGLONG until = ::GetTickCount64() + static_cast<ULONGLONG>(milliseconds);
  do {
    MSG message{};
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      ::TranslateMessage(&message);
      ::DispatchMessageW(&message);
    }
    ::Sleep(10);
  } while (::GetTickCount64() < until);
}

// Waits, handling messages, until `condition` holds or the generous
// deadline passes; says which.
template <typename Condition>
bool WaitUntil(Condition condition, int milliseconds = 10000) {
  const ULONGLONG until = ::GetTickCount64() + static_cast<ULONGLONG>(milliseconds);
  while (!condition()) {
    if (::GetTickCount64() > until) return false;
    Wait(20);
  }
  return true;
}

// The active window and the focus of the thread that owns `window`, in
// any process.
inline GUITHREADINFO GuiOf(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  ::GetGUIThreadInfo(::GetWindowThreadProcessId(window, nullptr), &info);
  return info;
}

struct TFind {
  DWORD process;
  HWND form = nullptr;
};

inline BOOL CALLBACK FindForm(HWND hwnd, LPARAM param) {
  auto* find = reinterpret_cast<TFind*>(param);
  DWORD process = 0;
  ::GetWindowThreadProcessId(hwnd, &process);
  wchar_t name[16] = {};
  ::GetClassNameW(hwnd, name, 16);
  if (process == find->process && std::wstring(name) == L"TForm1") find->form = hwnd;
  return TRUE;
}

// One run of Quiz.exe, started under `name` in `folder`.
class TQuizProcess {
 public:
  TQuizProcess(const std::filesystem::path& exe, const std::filesystem::path& folder,
               WORD show = SW_SHOWNORMAL) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = show;
    std::wstring command = L"\"" + exe.wstring() + L"\"";
    const std::wstring where = folder.wstring();
    ok_ = ::CreateProcessW(exe.wstring().c_str(), command.data(), nullptr, nullptr, FALSE, 0,
                           nullptr, where.c_str(), &startup, &info_) != FALSE;
    for (int i = 0; ok_ && form_ == nullptr && i < 1500; ++i) {  // 30 s at most
      TFind find{info_.dwProcessId};
      ::EnumWindows(FindForm, reinterpret_cast<LPARAM>(&find));
      if (find.form != nullptr && ::IsWindowVisible(find.form)) form_ = find.form;
      if (find.form != nullptr && show == SW_SHOWMINNOACTIVE) form_ = find.form;
      Wait(20);
    }
  }
  ~TQuizProcess() {
    if (!ok_) return;
    if (::WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) {
      ::TerminateProcess(info_.hProcess, 99);
    }
    ::CloseHandle(info_.hProcess);
    ::CloseHandle(info_.hThread);
  }

  DWORD Id() const { return info_.dwProcessId; }
  bool Started() const { return ok_; }
  HWND Form() const { return form_; }
  HWND Control(TControl control) const {
    return ::GetDlgItem(form_, win::TForm1::ControlId(control));
  }
  // Clicks and waits until `done` holds: each caller names what the click
  // brings about, so that no test leans on a machine being quick.
  template <typename Condition>
  void Click(TControl control, Condition done) const {
    ::PostMessageW(Control(control), BM_CLICK, 0, 0);
    EXPECT_TRUE(WaitUntil(done)) << "nothing came of a click on " << ControlName(control);
  }
  template <typename Condition>
  void ClickPanel(TControl panel, Condition done) const {
    ::PostMessageW(Control(panel), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
    ::PostMessageW(Control(panel), WM_LBUTTONUP, 0, MAKELPARAM(20, 20));
    EXPECT_TRUE(WaitUntil(done)) << "nothing came of a click on " << ControlName(panel);
  }
  // A click that opens `count` boxes in all, which the watcher closes.
  void Click(TControl control, const TBoxWatcher& boxes, std::size_t count) const {
    Click(control, [&] { return boxes.boxes.size() >= count && ::IsWindowEnabled(form_); });
  }
  // The exit code, once the program has ended; STILL_ACTIVE if it runs on.
  DWORD ExitCode(int milliseconds = 5000) const {
    const ULONGLONG until = ::GetTickCount64() + static_cast<ULONGLONG>(milliseconds);
    while (::WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT && ::GetTickCount64() < until) {
      Wait(20);
    }
    DWORD code = 0;
    ::GetExitCodeProcess(info_.hProcess, &code);
    return code;
  }

 private:
  bool ok_ = false;
  PROCESS_INFORMATION info_{};
  HWND form_ = nullptr;
};

}  // namespace quiz::test
