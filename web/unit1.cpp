#include "web/unit1.h"

#include <algorithm>
#include <numeric>
#include <random>
#include <stdexcept>

#include "form/design.h"
#include "form/dispatch.h"
#include "form/error_text.h"
#include "web/message_box.h"
#include "web/text.h"

namespace web {

namespace {

using emscripten::val;
using quiz::TControl;

val Document() { return val::global("document"); }

// A label's text as it shows, at least one blank high.
void ShowLabelText(val& label, const std::string& bytes) {
  ShowMnemonicText(label, form::MeasuredText(bytes));
}

// The control of `design` as the page's markup made it (web/form_markup.h),
// put back as the design has it: its text, shown. The form's creation then
// hides what it hides, as at a first start.
val TakeOver(const form::TControlDesign& design) {
  val element =
      Document().call<val>("getElementById", val(std::string(quiz::ControlName(design.control))));
  if (element.isNull()) {
    throw std::runtime_error(std::string("the page lacks the control ") +
                             quiz::ControlName(design.control));
  }
  if (design.kind == form::TKind::Label) {
    ShowLabelText(element, std::string(design.text));
  } else if (design.kind == form::TKind::Edit) {
    element.set("value", val(FromWindows1252(design.text)));
  } else {
    element.set("textContent", val(FromWindows1252(design.text)));
  }
  element.set("hidden", val(false));
  return element;
}

}  // namespace

TForm1::TForm1(val root, std::string title, std::string folder)
    : root_(std::move(root)), title_(std::move(title)), quiz_(*this, std::move(folder)) {
  // The controls stand in the page already, in the form's reading order
  // and with what a screen reader needs; their clicks reach the program
  // through the page's one entry (web/glue.js).
  elements_.resize(form::kControlCount, val::undefined());
  for (const form::TControlDesign& design : form::kControls) {
    elements_[static_cast<std::size_t>(design.control)] = TakeOver(design);
  }
}

val& TForm1::Element(TControl control) { return elements_.at(static_cast<std::size_t>(control)); }

void TForm1::Choose(const quiz::TPageSettings& settings) {
  std::size_t shown = 0;
  for (std::size_t i = 0; i < form::kCategoryPanels.size(); ++i) {
    const TControl panel = form::kCategoryPanels[i];
    if (settings.leftOut[i]) {
      leftOut_.push_back(panel);
      Element(panel).set("hidden", val(true));
      continue;
    }
    ++shown;
    if (!settings.names[i].empty()) Element(panel).set("textContent", val(settings.names[i]));
  }
  ShowLabelText(Element(TControl::Label6), form::Instruction(shown));
  if (settings.shuffled) {
    quiz_.SetOrder([](std::size_t count) {
      std::vector<std::size_t> order(count);
      std::iota(order.begin(), order.end(), std::size_t{0});
      // The browser's own randomness (crypto.getRandomValues) seeds it.
      std::mt19937 random(std::random_device{}());
      std::shuffle(order.begin(), order.end(), random);
      return order;
    });
  }
}

void TForm1::Start() {
  // A pupil may have reached a control with Tab before the program ran.
  val active = Document()["activeElement"];
  for (const form::TControlDesign& design : form::kControls) {
    if (active == Element(design.control)) focus_.FocusedBeforeStart(design.control);
  }
  form::Created(quiz_, ErrorBox());
  Activate();
  // The page opens on the form from its top, wherever the focus is.
  val::global("scrollTo")(0, 0);
}

void TForm1::Click(int control) {
  if (ended_ || control < 0 || control >= static_cast<int>(form::kControlCount)) return;
  const bool wasInQuiz = quiz_.InQuiz();
  form::Clicked(quiz_, static_cast<TControl>(control), ErrorBox());
  if (!wasInQuiz && quiz_.InQuiz() && runStarted) runStarted();
  if (wasInQuiz && (!quiz_.InQuiz() || ended_) && runEnded) runEnded(quiz_.State());
  // The pupil stopped: a learning environment's session ends with the game.
  if (ended_) val::global("kennisquizScormFinish")();
  if (focusLost_ && !ended_) ContinueFocus();
  if (!ended_) val::global("kennisquizShowQuestion")();
}

form::TReport TForm1::ErrorBox() {
  return [this](const std::exception& failure) {
    Deactivate();
    ShowMessageDialog(title_, form::ErrorText(failure.what()), TBoxKind::Error);
    Activate();
  };
}

void TForm1::SetVisible(TControl control, bool visible) {
  // A category the page left out never shows.
  if (visible && std::find(leftOut_.begin(), leftOut_.end(), control) != leftOut_.end()) return;
  val& element = Element(control);
  if (!visible) {
    focus_.Hidden(control);
    // Hidden with the focus, it gives it up; once the handler is done, the
    // focus goes where the pupil continues, not off the page.
    if (Document()["activeElement"] == element) {
      element.call<void>("blur");
      focusLost_ = true;
    }
  }
  const bool appears = visible && element["hidden"].as<bool>();
  element.set("hidden", val(!visible));
  // The question and its options are set before their labels appear: read
  // out what they show now, as for every later question.
  if (appears && form::IsReadOutOnChange(control)) val::global("kennisquizReadOut")(element);
}

void TForm1::SetCaption(TControl label, const std::string& text) {
  if (form::Design(label).kind != form::TKind::Label) return;
  ShowLabelText(Element(label), std::string(form::ShownText(text)));
}

std::string TForm1::EditText() {
  return ToWindows1252(Element(TControl::Edit1)["value"].as<std::string>());
}

void TForm1::ClearEdit() { Element(TControl::Edit1).set("value", val("")); }

void TForm1::ShowMessage(const std::string& text) {
  Deactivate();
  ShowMessageDialog(title_, std::string(form::ShownText(text)), TBoxKind::Message);
  Activate();
}

void TForm1::Terminate() {
  // A page cannot close its own tab: it says it has ended, and offers to
  // start again.
  ended_ = true;
  root_.set("hidden", val(true));
  val ended = Document().call<val>("getElementById", val("afgesloten"));
  ended.set("hidden", val(false));
  ended.call<val>("querySelector", val("button")).call<void>("focus");
}

void TForm1::Deactivate() {
  std::optional<TControl> focused;
  val active = Document()["activeElement"];
  for (const form::TControlDesign& design : form::kControls) {
    if (active == Element(design.control)) focused = design.control;
  }
  focus_.Deactivated(focused);
}

bool TForm1::Shows(TControl control) { return !Element(control)["hidden"].as<bool>(); }

void TForm1::Activate() {
  const std::optional<TControl> control =
      focus_.Activated([this](TControl candidate) { return Shows(candidate); });
  if (control) {
    Element(*control).call<void>("focus");
  } else if (focusLost_) {
    ContinueFocus();
  }
}

void TForm1::ContinueFocus() {
  focusLost_ = false;
  if (const auto control = form::WhereToContinue([this](TControl c) { return Shows(c); })) {
    Element(*control).call<void>("focus");
  }
}

}  // namespace web
