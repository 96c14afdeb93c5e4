#pragma once

#include <emscripten/val.h>

#include <functional>
#include <string>
#include <vector>

#include "form/dispatch.h"
#include "form/focus.h"
#include "quiz/page_carrier.h"
#include "quiz/quiz_flow.h"
#include "quiz/window_ops.h"

namespace web {

// The game's one window as a page: a box of the form's client size in
// which every control of the form's design stands at its place, in its
// colour and font, as a real element (labels as text, panels and buttons as
// buttons, the entry box as a text field). It turns their clicks into the
// quiz's operations and carries out the quiz's window operations.
class TForm1 final : public quiz::TWindowOps {
 public:
  // `root` is the page's element for the form; `title` captions the boxes.
  TForm1(emscripten::val root, std::string title,
         std::string folder = std::string(quiz::kCategoryFolder));

  // The window operations.
  void SetVisible(quiz::TControl control, bool visible) override;
  void SetCaption(quiz::TControl label, const std::string& text) override;
  std::string EditText() override;
  void ClearEdit() override;
  void ShowMessage(const std::string& text) override;
  void Terminate() override;

  // What the page's maker chose: a name of the teacher's own on a
  // category's panel, a category left out (its panel never shows; the
  // others keep their places, the instruction counts them), and runs in a
  // new random order each time. Before Start.
  void Choose(const quiz::TPageSettings& settings);

  // Shows the form as the program starts: the quiz's creation, then the
  // focus where it goes at the first activation.
  void Start();
  // A click on a control (its TControl number), from the page.
  void Click(int control);

  // Told when a category starts, and when its run ends (the score after the
  // last question, "Ander quiz kiezen" or "Stop"), with the run.
  std::function<void()> runStarted;
  std::function<void(const quiz::TQuizState&)> runEnded;

 private:
  emscripten::val& Element(quiz::TControl control);
  // A handler's failure, in the page's error box.
  form::TReport ErrorBox();
  // The form loses the activation to a box, and gets it back.
  void Deactivate();
  void Activate();
  // The focus, lost to a control that was hidden, goes where the pupil
  // continues (form::WhereToContinue).
  void ContinueFocus();
  bool Shows(quiz::TControl control);

  emscripten::val root_;
  std::vector<emscripten::val> elements_;  // by TControl
  std::string title_;
  quiz::TQuiz quiz_;
  form::TFocusMemory focus_;
  std::vector<quiz::TControl> leftOut_;  // never shown
  bool focusLost_ = false;
  bool ended_ = false;
};

}  // namespace web
