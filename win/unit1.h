#pragma once

#include <windows.h>

#include <array>
#include <string>

#include "form/design.h"
#include "form/dispatch.h"
#include "form/focus.h"
#include "quiz/quiz_flow.h"
#include "quiz/window_ops.h"
#include "win/handles.h"

namespace win {

// The game's one window on the Windows API. It builds its controls from
// the form's design, turns their events into the quiz's operations and
// carries out the quiz's window operations.
class TForm1 : public quiz::TWindowOps {
 public:
  // `owner` is the application's window, which has the task-bar entry;
  // `title` captions the message boxes; `folder` holds the category files.
  TForm1(HWND owner, std::wstring title, std::string folder = std::string(quiz::kCategoryFolder));
  ~TForm1() override;
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  // The window operations.
  void SetVisible(quiz::TControl control, bool visible) override;
  void SetCaption(quiz::TControl label, const std::string& text) override;
  std::string EditText() override;
  void ClearEdit() override;
  void ShowMessage(const std::string& text) override;
  void Terminate() override;

  HWND Handle() const { return hwnd_; }
  HWND Control(quiz::TControl control) const;
  const quiz::TQuiz& Quiz() const { return quiz_; }

  // Keyboard navigation (Tab, Shift+Tab, Enter on a focused button); true
  // when the message was handled and must not be dispatched.
  bool PreTranslate(MSG& message);

  static void RegisterClasses(HINSTANCE instance);
  // Each control's child-window id; they keep clear of IDOK and IDCANCEL,
  // which Enter and Esc send.
  static int ControlId(quiz::TControl control) { return 100 + static_cast<int>(control); }

 private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

  // A handler's failure, in the application's error box.
  form::TReport ErrorBox();
  void Command(int id);
  void Activate(bool active);
  void UpdateScrollRange();
  // The window moved to a monitor of another scale.
  void Rescale(int dpi, const RECT& suggested);
  void Scroll(int bar, int request);
  // Every control at its place at this scale, less the scrolled distance.
  void PlaceControls();

  HWND hwnd_ = nullptr;
  std::array<HWND, form::kControlCount> controls_{};  // by TControl
  std::array<TFont, form::kControlCount> fonts_{};    // the controls' fonts, owned
  int dpi_ = 96;  // the scale the controls and fonts are made for
  std::wstring title_;
  quiz::TQuiz quiz_;
  form::TFocusMemory focus_;  // the control to get the focus back on activation
  bool updatingScroll_ = false;
  POINT scroll_{0, 0};
};

}  // namespace win
