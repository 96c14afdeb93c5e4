#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "win/unit1.h"

namespace win {

// The application title from the module's file name by the title rule,
// lower-cased as code page 1252 does.
std::wstring ModuleTitle();

// The show command the program was started with.
int StartupShowCommand();

// The application object: its own window carries the title, the icon and
// the task-bar entry; the game window is owned by it and has none of its
// own.
class TApplication {
 public:
  explicit TApplication(const std::wstring& title);
  ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  HWND Handle() const { return hwnd_; }

  // Shows `form` by the show command (SW_SHOWMAXIMIZED maximized,
  // SW_SHOWMINNOACTIVE minimized to the task bar, anything else at its
  // designed place and size) and runs the message loop until a quit
  // request. Returns the exit code.
  int Run(TForm1& form, int showCommand);

 private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  // Passes the activation on to the window in front: the box when one is
  // open, the game window otherwise, as the platform's own programs do.
  void HandOver(bool restored);
  // Hides the boxes open in front of the game window, to show them again
  // when it comes back.
  void HideBoxes();

  HWND hwnd_ = nullptr;
  HWND form_ = nullptr;
  // The game window went with the task-bar entry when it was minimized.
  bool formHidden_ = false;
  std::vector<HWND> hiddenBoxes_;
};

}  // namespace win
