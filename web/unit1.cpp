#include "web/unit1.h"

#include "form/design.h"
#include "form/dispatch.h"
#include "form/error_text.h"
#include "web/look.h"
#include "web/message_box.h"
#include "web/text.h"

namespace web {

namespace {

using emscripten::val;
using quiz::TControl;

val Document() { return val::global("document"); }

void Style(val& element, const char* property, const std::string& value) {
  element["style"].call<void>("setProperty", val(property), val(value));
}

std::string Px(int value) { return std::to_string(value) + "px"; }

// A label's text as it shows, at least one blank high.
void ShowLabelText(val& label, const std::string& bytes) {
  ShowMnemonicText(label, form::MeasuredText(bytes));
}

val MakeControl(const form::TControlDesign& design) {
  const char* tag = design.kind == form::TKind::Label  ? "span"
                    : design.kind == form::TKind::Edit ? "input"
                                                       : "button";
  val element = Document().call<val>("createElement", val(tag));
  const std::string name = quiz::ControlName(design.control);
  element.set("id", val(name));
  Style(element, "left", Px(design.left));
  Style(element, "top", Px(design.top));
  Style(element, "font", CssFont(design.font));
  Style(element, "background-color", CssColour(design.colour));
  switch (design.kind) {
    case form::TKind::Label:
      element.set("className", val("label"));
      ShowLabelText(element, std::string(design.text));
      break;
    case form::TKind::Panel:
      // A button to a screen reader, to touch and to the keyboard: on the
      // page a pupil without a mouse starts a category with Tab and Enter,
      // after the form's own tab stops. A click leaves the focus where it
      // was, as a panel on the desktop takes none.
      element.set("className", val("panel"));
      element.set("type", val("button"));
      element.set("tabIndex", val(0));
      val::global("kennisquizTakesNoFocusOnClick")(element);
      element.set("textContent", val(FromWindows1252(design.text)));
      Style(element, "border-color",
            CssColour(form::kBevelLight) + " " + CssColour(form::kBevelShadow) + " " +
                CssColour(form::kBevelShadow) + " " + CssColour(form::kBevelLight));
      Style(element, "border-width", Px(form::kBevelWidth));
      break;
    case form::TKind::Button:
      // A click focuses a button in every engine, as on the desktop.
      val::global("kennisquizTakesFocusOnClick")(element);
      element.set("className", val("button"));
      element.set("type", val("button"));
      element.set("textContent", val(FromWindows1252(design.text)));
      break;
    case form::TKind::Edit:
      element.set("className", val("edit"));
      element.set("type", val("text"));
      element.set("value", val(FromWindows1252(design.text)));
      // Named after its prompt; no help from the browser with the answer.
      element.call<void>("setAttribute", val("aria-labelledby"),
                         val(std::string(quiz::ControlName(form::kEntryPrompt))));
      for (const char* off : {"autocomplete", "autocorrect", "autocapitalize", "spellcheck"}) {
        element.call<void>("setAttribute", val(off),
                           val(std::string(off) == "spellcheck" ? "false" : "off"));
      }
      break;
  }
  if (design.kind != form::TKind::Label) {
    Style(element, "width", Px(design.width));
    Style(element, "height", Px(design.height));
  }
  if (design.tabOrder >= 0) element.set("tabIndex", val(design.tabOrder + 1));
  // Clicks reach the game through the page's one entry, one at a time.
  if (design.kind != form::TKind::Label && design.kind != form::TKind::Edit) {
    element.call<void>("addEventListener", val("click"),
                       val::global("Module")["kennisquizEvent"].call<val>(
                           "bind", val::null(), val(static_cast<int>(design.control))));
  }
  return element;
}

}  // namespace

TForm1::TForm1(val root, std::string title, std::string folder)
    : root_(std::move(root)), title_(std::move(title)), quiz_(*this, std::move(folder)) {
  Style(root_, "width", Px(form::kDesignClientWidth));
  Style(root_, "height", Px(form::kDesignClientHeight));
  Style(root_, "background-color", CssColour(form::kBackground));
  elements_.resize(form::kControlCount, val::undefined());
  for (const form::TControlDesign& design : form::kControls) {
    elements_[static_cast<std::size_t>(design.control)] = MakeControl(design);
  }
  // In the form's reading order, and each control the form reads out when
  // it changes a live region.
  for (TControl control : form::kReadingOrder) root_.call<void>("append", Element(control));
  for (TControl read : form::kReadOutOnChange) {
    Element(read).call<void>("setAttribute", val("aria-live"), val("polite"));
  }
}

val& TForm1::Element(TControl control) { return elements_.at(static_cast<std::size_t>(control)); }

void TForm1::Start() {
  form::Created(quiz_, ErrorBox());
  Activate();
  // The page opens on the form from its top, wherever the focus is.
  val::global("scrollTo")(0, 0);
}

void TForm1::Click(int control) {
  if (ended_ || control < 0 || control >= static_cast<int>(form::kControlCount)) return;
  form::Clicked(quiz_, static_cast<TControl>(control), ErrorBox());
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
