/*
 * Finds dialog boxes as they appear, notes their title, text, icon and frame, and posts the input
 * that closes them. The constructor sets a thread timer; each tick goes through the one active
 * watcher to its poll, which lists the matching windows and handles the new ones. That needs a
 * running message loop on the watcher's thread, and one watcher at a time, since a second takes
 * the first one's place. Input is posted, not sent, so a poll returns before the box has reacted.
 */
#include "box_watcher.h"

namespace quiz::test {

namespace {

// A timer callback gets no pointer of the caller's own, so the tick finds its watcher here.
TBoxWatcher* active = nullptr;

struct TFound {
  DWORD process;
  std::vector<HWND> boxes;
};

BOOL CALLBACK FindBox(HWND hwnd, LPARAM param) {
  auto* found = reinterpret_cast<TFound*>(param);
  DWORD process = 0;
  const DWORD thread = ::GetWindowThreadProcessId(hwnd, &process);
  // Process 0 stands for the calling thread's own windows; another number takes in the windows of
  // each thread of that process.
  const bool ours =
      found->process == 0 ? thread == ::GetCurrentThreadId() : process == found->process;
  wchar_t name[16] = {};
  ::GetClassNameW(hwnd, name, 16);
  if (ours && ::IsWindowVisible(hwnd) && std::wstring(name) == L"#32770") {
    found->boxes.push_back(hwnd);
  }
  return TRUE;
}

BOOL CALLBACK FindIcon(HWND child, LPARAM param) {
  wchar_t name[16] = {};
  ::GetClassNameW(child, name, 16);
  if (std::wstring(name) == L"Static" || std::wstring(name) == L"STATIC") {
    // The type of a static control is a number in the low style bits, not a set of flags, so it is
    // masked out and compared whole.
    if ((::GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
      *reinterpret_cast<bool*>(param) = true;
    }
  }
  return TRUE;
}

// The box's text: id 0xFFFF, directly in the box or in a pane it scrolls in.
BOOL CALLBACK FindText(HWND child, LPARAM param) {
  if (::GetDlgCtrlID(child) == 0xFFFF) {
    *reinterpret_cast<HWND*>(param) = child;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

std::wstring WindowText(HWND hwnd) {
  // One character more than the length, for the closing zero that GetWindowTextW writes; the
  // resize then cuts the string to what was copied.
  std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(hwnd)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(::GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
  return text;
}

TBoxWatcher::TBoxWatcher(Close close, DWORD process) : how(close), process_(process) {
  active = this;
  timer_ = ::SetTimer(nullptr, 0, 20, Tick);
}

TBoxWatcher::~TBoxWatcher() {
  ::KillTimer(nullptr, timer_);
  // A tick already in the queue can still arrive after the timer is killed; it then finds null and
  // does nothing.
  active = nullptr;
}

void CALLBACK TBoxWatcher::Tick(HWND, UINT, UINT_PTR, DWORD) {
  if (active != nullptr) active->Poll();
}

void TBoxWatcher::Poll() {
  TFound found{process_, {}};
  ::EnumWindows(FindBox, reinterpret_cast<LPARAM>(&found));
  for (HWND box : found.boxes) {
    // A box may stay open over several ticks of 20 ms; it is noted and answered just once.
    if (!seen_.insert(box).second) continue;
    Box seen;
    seen.title = WindowText(box);
    HWND text = nullptr;
    ::EnumChildWindows(box, FindText, reinterpret_cast<LPARAM>(&text));
    seen.text = WindowText(text);
    ::EnumChildWindows(box, FindIcon, reinterpret_cast<LPARAM>(&seen.icon));
    ::GetWindowRect(box, &seen.frame);
    boxes.push_back(seen);
    switch (how) {
      case Close::ClickOk: ::PostMessageW(::GetDlgItem(box, IDOK), BM_CLICK, 0, 0); break;
      case Close::Enter:
      case Close::Escape: {
        // To the control with the focus in the box, as a key press would go.
        const WPARAM key = how == Close::Enter ? VK_RETURN : VK_ESCAPE;
        // GetFocus knows only the calling thread's focus, so for another process the OK button
        // stands in. If that gives nothing inside the box, the box itself gets the key.
        HWND focus = process_ == 0 ? ::GetFocus() : ::GetDlgItem(box, IDOK);
        if (focus == nullptr || (focus != box && !::IsChild(box, focus))) focus = box;
        ::PostMessageW(focus, WM_KEYDOWN, key, 1);
        ::PostMessageW(focus, WM_KEYUP, key, 0xC0000001);
        break;
      }
      case Close::CloseButton: ::PostMessageW(box, WM_SYSCOMMAND, SC_CLOSE, 0); break;
      case Close::Leave: break;
    }
  }
}

std::vector<std::wstring> TBoxWatcher::Texts() const {
  std::vector<std::wstring> texts;
  for (const Box& box : boxes) texts.push_back(box.text);
  return texts;
}

}  // namespace quiz::test
