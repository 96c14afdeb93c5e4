#pragma once

#include <windows.h>

#include <set>
#include <string>
#include <vector>

namespace quiz::test {

// Closes every box (dialog of class "#32770") that a window of this thread
// or of process `process` opens, and notes what it said. Works from a
// timer, which every modal loop runs.
class TBoxWatcher {
 public:
  struct Box {
    std::wstring title;
    std::wstring text;
    bool icon = false;
    RECT frame{};
  };
  enum class Close { ClickOk, Enter, Escape, CloseButton, Leave };

  explicit TBoxWatcher(Close how = Close::ClickOk, DWORD process = 0);
  ~TBoxWatcher();
  TBoxWatcher(const TBoxWatcher&) = delete;
  TBoxWatcher& operator=(const TBoxWatcher&) = delete;

  // Looks for boxes once; the timer calls it too.
  void Poll();
  std::vector<std::wstring> Texts() const;

  std::vector<Box> boxes;
  Close how;

 private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);

  DWORD process_;
  UINT_PTR timer_ = 0;
  std::set<HWND> seen_;
};

// The text of a window.
std::wstring WindowText(HWND hwnd);

}  // namespace quiz::test
