#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QWidget>
#include <array>
#include <exception>
#include <functional>
#include <string>

#include "form/design.h"
#include "form/focus.h"
#include "quiz/quiz_flow.h"
#include "quiz/window_ops.h"
#include "ui/tlabel.h"
#include "ui/tpanel.h"

namespace ui {

// Shows a failure that escaped an event handler; the game then goes on.
using TFailureReport = std::function<void(const std::exception&)>;

// The game's one window. It lays out the controls in a scroll area of its
// own, turns their events into the quiz's operations and carries out the
// quiz's window operations.
class TForm1 : public QWidget, public quiz::TWindowOps {
  Q_OBJECT

 public:
  // `title` captions the message boxes; `folder` holds the category files.
  TForm1(QString title, TFailureReport report,
         std::string folder = std::string(quiz::kCategoryFolder));

  // The window operations.
  void SetVisible(quiz::TControl control, bool visible) override;
  void SetCaption(quiz::TControl label, const std::string& text) override;
  std::string EditText() override;
  void ClearEdit() override;
  void ShowMessage(const std::string& text) override;
  void Terminate() override;

  // A control, for a test or a screen reader's probe: it stays the window's.
  QWidget* Control(quiz::TControl control) const;
  const quiz::TQuiz& Quiz() const { return quiz_; }

 protected:
  bool event(QEvent* event) override;

 private:
  template <typename T>
  T* ControlAs(quiz::TControl control) const {
    return qobject_cast<T*>(Control(control));
  }
  // The scroll range follows the visible controls.
  void UpdateScrollRange();
  // Sizes the client area so that the frame's outside measures 870 by 500.
  void FitOuterSize();

  QScrollArea* scroll_;
  QWidget* canvas_;
  std::array<QWidget*, form::kControlCount> controls_{};  // by TControl
  form::TFocusMemory focus_;  // the hiding rule; Qt gives the focus back itself
  QString title_;
  TFailureReport report_;
  quiz::TQuiz quiz_;
  bool outerSizeFitted_ = false;
};

}  // namespace ui
