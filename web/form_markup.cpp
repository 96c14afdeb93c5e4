/*
 * Builds the form's HTML and its style sheet as strings from the design. FormMarkup first runs the
 * quiz's creation against a window that only records, to learn which controls start hidden, and
 * then turns the controls into elements in reading order; FormStyle writes a rule for each control
 * of the design. Both take the id from quiz::ControlName, which is what ties a rule to its
 * element. Design texts are Windows-1252, so they pass through Utf8 and then Escaped on their way
 * into the markup.
 */
#include "web/form_markup.h"

#include <algorithm>
#include <set>

#include "form/design.h"
#include "form/dispatch.h"
#include "form/mnemonics.h"
#include "quiz/quiz_flow.h"
#include "quiz/utf8.h"
#include "web/look.h"

namespace web {

namespace {

using quiz::TControl;

std::string Px(int value) { return std::to_string(value) + "px"; }

std::string Utf8(std::string_view bytes) { return quiz::Windows1252ToUtf8(bytes); }

// What the form's creation hides, asked of the quiz flow itself.
std::set<TControl> HiddenAtStart() {
  // Only visibility is recorded. The last call for a control wins, so one that is hidden and then
  // shown again does not count as hidden, nor does one the creation never touches.
  class TRecorder final : public quiz::TWindowOps {
   public:
    std::set<TControl> hidden;
    void SetVisible(TControl control, bool visible) override {
      if (visible) {
        hidden.erase(control);
      } else {
        hidden.insert(control);
      }
    }
    void SetCaption(TControl, const std::string&) override {}
    std::string EditText() override { return {}; }
    void ClearEdit() override {}
    void ShowMessage(const std::string&) override {}
    void Terminate() override {}
  } recorder;
  quiz::TQuiz quiz(recorder);
  form::Created(quiz, [](const std::exception&) {});
  return recorder.hidden;
}

// A label's text as it shows: "&" underlines the next character.
std::string LabelText(std::string_view bytes) {
  std::string html;
  // One byte is one character in Windows-1252, so each is converted and escaped by itself, and the
  // underline wraps a whole entity, never a part of one.
  form::ForEachShownCharacter(bytes, [&html](char c, bool underlined) {
    const std::string shown = Escaped(Utf8(std::string_view(&c, 1)));
    html += underlined ? "<u>" + shown + "</u>" : shown;
  });
  return html;
}

std::string Control(const form::TControlDesign& design, bool hidden) {
  const std::string id = quiz::ControlName(design.control);
  std::string attributes = " id=\"" + id + "\"";
  // HTML visits tabindex 0 after the positive ones, so the design's order moves up by one: 0
  // becomes 1. A negative order writes no attribute here.
  if (design.tabOrder >= 0)
    attributes += " tabindex=\"" + std::to_string(design.tabOrder + 1) + "\"";
  if (design.click != nullptr) {
    attributes += " data-control=\"" + std::to_string(static_cast<int>(design.control)) + "\"";
  }
  if (hidden) attributes += " hidden";
  switch (design.kind) {
    case form::TKind::Label:
      return "<span class=\"label\"" + attributes +
             (form::IsReadOutOnChange(design.control) ? " aria-live=\"polite\"" : "") + ">" +
             LabelText(form::MeasuredText(design.text)) + "</span>";
    case form::TKind::Panel: {
      // A button to a screen reader, to touch and to the keyboard: on the
      // page a pupil without a mouse starts a category with Tab and Enter,
      // after the form's own tab stops. It names the category it starts,
      // for a page that renames or leaves it out.
      const auto panel =
          std::find(form::kCategoryPanels.begin(), form::kCategoryPanels.end(), design.control);
      // The category number is the panel's index in kCategoryPanels, counted from 0, so reordering
      // that array renumbers the categories on the page.
      return "<button type=\"button\" class=\"panel\" tabindex=\"0\"" + attributes +
             " data-categorie=\"" + std::to_string(panel - form::kCategoryPanels.begin()) + "\">" +
             Escaped(Utf8(design.text)) + "</button>";
    }
    case form::TKind::Button:
      return "<button type=\"button\" class=\"button\"" + attributes + ">" +
             Escaped(Utf8(design.text)) + "</button>";
    case form::TKind::Edit:
      // Named after its prompt; no help from the browser with the answer.
      return "<input type=\"text\" class=\"edit\"" + attributes + " value=\"" +
             Escaped(Utf8(design.text)) + "\" aria-labelledby=\"" +
             quiz::ControlName(form::kEntryPrompt) +
             "\" autocomplete=\"off\" autocorrect=\"off\" autocapitalize=\"off\" "
             "spellcheck=\"false\">";
  }
  return {};
}

}  // namespace

// Works byte by byte, which suits UTF-8: the bytes of a multi-byte character are 0x80 or higher
// and match none of the cases. The apostrophe stays as it is, so an attribute value must stand in
// double quotes.
std::string Escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string FormMarkup() {
  const std::set<TControl> hidden = HiddenAtStart();
  std::string markup;
  for (TControl control : form::kReadingOrder) {
    markup += Control(form::Design(control), hidden.count(control) != 0);
  }
  return markup;
}

std::string FormStyle() {
  std::string style = "#kennisquiz{width:" + Px(form::kDesignClientWidth) +
                      ";height:" + Px(form::kDesignClientHeight) +
                      ";background-color:" + CssColour(form::kBackground) + "}";
  for (const form::TControlDesign& design : form::kControls) {
    style += "#" + std::string(quiz::ControlName(design.control)) + "{left:" + Px(design.left) +
             ";top:" + Px(design.top) + ";font:" + CssFont(design.font) +
             ";background-color:" + CssColour(design.colour);
    // A label gets no size and takes that of its text, so a caption set later may be longer or
    // shorter.
    if (design.kind != form::TKind::Label) {
      style += ";width:" + Px(design.width) + ";height:" + Px(design.height);
    }
    if (design.kind == form::TKind::Panel) {
      // CSS reads the four colours as top, right, bottom, left: light above and on the left,
      // shadow on the right and below, which makes the panel look raised.
      style += ";border-color:" + CssColour(form::kBevelLight) + " " +
               CssColour(form::kBevelShadow) + " " + CssColour(form::kBevelShadow) + " " +
               CssColour(form::kBevelLight) + ";border-width:" + Px(form::kBevelWidth);
    }
    style += "}";
  }
  return style;
}

}  // namespace web
