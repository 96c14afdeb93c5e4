/*
 * Sends mouse and key input to this thread's own windows and handles messages until that input has
 * been taken from the queue. Press, Key and Type note a release counter, inject their events and
 * pump until the counter has risen. The counting is done by the message hook of a living
 * TInputSeen; without one these waits run to their deadline and fail. Injected keys go to the
 * window with the focus, so ShowActive belongs before them.
 */
#include "real_input.h"

#include <gtest/gtest.h>

namespace quiz::test {

// Handles every message waiting, as the game's loop does; false once the
// window has asked to quit (kept for QuitRequested()).
bool HandlePending() {
  MSG message{};
  while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      ::PostQuitMessage(static_cast<int>(message.wParam));
      // PeekMessageW has already removed the quit message, so it is posted again with its exit
      // code before the loop stops.
      return false;
    }
    // Looked up afresh for each message, because the one before may have destroyed the window.
    // IsDialogMessageW handles keys such as Tab; what it takes must not be dispatched again.
    HWND form = ::FindWindowW(L"TForm1", nullptr);
    if (form == nullptr || !::IsDialogMessageW(form, &message)) {
      ::TranslateMessage(&message);
      ::DispatchMessageW(&message);
    }
  }
  return true;
}

// Handles messages until `done` holds, however busy the machine; false
// after a deadline no quiet machine comes near.
bool PumpUntil(const std::function<bool()>& done, int milliseconds) {
  const ULONGLONG until = ::GetTickCount64() + static_cast<ULONGLONG>(milliseconds);
  while (!done()) {
    if (!HandlePending()) return done();
    // Tested before the deadline, so a condition met late still counts. The wait below wakes on
    // input or after 10 ms, which also catches changes that come without a message.
    if (done()) break;
    if (::GetTickCount64() > until) return false;
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
  HandlePending();
  return true;
}

bool QuitRequested() {
  // Takes the quit message out of the queue, so a second call gives false unless another was
  // posted.
  MSG message{};
  return ::PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
}

TInputSeen::TInputSeen()
    : hook_(::SetWindowsHookExW(WH_GETMESSAGE, Seen, nullptr, ::GetCurrentThreadId())) {}
TInputSeen::~TInputSeen() { ::UnhookWindowsHookEx(hook_); }

LRESULT CALLBACK TInputSeen::Seen(int code, WPARAM removed, LPARAM data) {
  // A message merely peeked at would be seen again when it is removed; counting removals alone
  // counts each release once.
  if (code == HC_ACTION && removed == PM_REMOVE) {
    const UINT message = reinterpret_cast<const MSG*>(data)->message;
    buttonsUp += message == WM_LBUTTONUP || message == WM_NCLBUTTONUP;
    keysUp += message == WM_KEYUP || message == WM_SYSKEYUP;
  }
  return ::CallNextHookEx(nullptr, code, removed, data);
}

namespace {

void SendMouse(DWORD flags, POINT at) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  // Absolute positions run from 0 to 65535 across the primary screen: with a width of 1024, x =
  // 512 becomes 32799.
  input.mi.dx = at.x * 65535 / (::GetSystemMetrics(SM_CXSCREEN) - 1);
  input.mi.dy = at.y * 65535 / (::GetSystemMetrics(SM_CYSCREEN) - 1);
  input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
  ::SendInput(1, &input, sizeof input);
}

}  // namespace

bool ShowActive(HWND form) {
  ::ShowWindow(form, SW_SHOWNORMAL);
  ::SetForegroundWindow(form);
  return PumpUntil(
      [form] { return ::GetForegroundWindow() == form && ::IsChild(form, ::GetFocus()) != FALSE; });
}

POINT Centre(HWND control) {
  RECT rect{};
  ::GetWindowRect(control, &rect);
  return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// The left button pressed at `down` and released at `up`, handled.
void Press(POINT down, POINT up) {
  const int before = TInputSeen::buttonsUp;
  SendMouse(0, down);
  SendMouse(MOUSEEVENTF_LEFTDOWN, down);
  SendMouse(MOUSEEVENTF_LEFTUP, up);
  EXPECT_TRUE(PumpUntil([&] { return TInputSeen::buttonsUp > before; }))
      << "the button's release never arrived";
}

// A real click: the pointer goes there, the left button down and up.
void Click(HWND control) { Press(Centre(control), Centre(control)); }

void Key(WORD key) {
  const int before = TInputSeen::keysUp;
  INPUT inputs[2]{};
  inputs[0].type = inputs[1].type = INPUT_KEYBOARD;
  inputs[0].ki.wVk = inputs[1].ki.wVk = key;
  inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
  ::SendInput(2, inputs, sizeof inputs[0]);
  EXPECT_TRUE(PumpUntil([&] { return TInputSeen::keysUp > before; })) << "no key release";
}

void Type(const std::wstring& text) {
  const int before = TInputSeen::keysUp;
  for (wchar_t c : text) {
    INPUT inputs[2]{};
    inputs[0].type = inputs[1].type = INPUT_KEYBOARD;
    inputs[0].ki.wScan = inputs[1].ki.wScan = c;
    inputs[0].ki.dwFlags = KEYEVENTF_UNICODE;
    inputs[1].ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
    ::SendInput(2, inputs, sizeof inputs[0]);
  }
  // One release for each wchar_t: "ab" has to raise the counter by 2. Empty text is done at once.
  const auto count = static_cast<int>(text.size());
  EXPECT_TRUE(PumpUntil([&] { return TInputSeen::keysUp >= before + count; }))
      << "not every key was released";
}

}  // namespace quiz::test
