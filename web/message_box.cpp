/*
 * Builds a modal dialog out of DOM calls, shows it and suspends the calling C++ code until it
 * closes. ShowMessageDialog puts together the caption, the text and the OK button, with a stop
 * sign beside the text for an error, and passes the dialog to the JavaScript wait through
 * Module.kennisquizBox. The browser goes on handling events during that wait, so the program can
 * be entered again before the call returns.
 */
#include "web/message_box.h"

#include <emscripten.h>
#include <emscripten/val.h>

#include "form/design.h"
#include "web/text.h"

namespace web {

namespace {

using emscripten::val;

// The one wait the browser needs JavaScript for: until the open box says
// it has closed.
EM_ASYNC_JS(void, kennisquiz_wait_for_box, (), {
  await new Promise(
      function(closed) { Module.kennisquizBox.addEventListener('close', closed, {once : true}); });
});

val Make(const char* tag, const char* className) {
  val element = val::global("document").call<val>("createElement", val(tag));
  element.set("className", val(className));
  return element;
}

// The stop sign of an error box, drawn in the page: a red octagon with a
// white cross.
val StopSign() {
  const val document = val::global("document");
  const char* const kSvg = "http://www.w3.org/2000/svg";
  // SVG elements need their namespace: plain createElement would make unknown HTML elements that
  // draw nothing. The class goes in as an attribute because className of an SVG element is not a
  // plain string.
  val sign = document.call<val>("createElementNS", val(kSvg), val("svg"));
  sign.call<void>("setAttribute", val("class"), val("stop"));
  sign.call<void>("setAttribute", val("viewBox"), val("0 0 32 32"));
  sign.call<void>("setAttribute", val("aria-hidden"), val("true"));
  val octagon = document.call<val>("createElementNS", val(kSvg), val("polygon"));
  octagon.call<void>("setAttribute", val("points"),
                     val("10,1 22,1 31,10 31,22 22,31 10,31 1,22 1,10"));
  octagon.call<void>("setAttribute", val("fill"), val("#d42020"));
  val cross = document.call<val>("createElementNS", val(kSvg), val("path"));
  cross.call<void>("setAttribute", val("d"), val("M10 10 L22 22 M22 10 L10 22"));
  cross.call<void>("setAttribute", val("stroke"), val("#fff"));
  cross.call<void>("setAttribute", val("stroke-width"), val("4"));
  cross.call<void>("setAttribute", val("stroke-linecap"), val("round"));
  sign.call<void>("append", octagon, cross);
  return sign;
}

}  // namespace

void ShowMessageDialog(const std::string& title, const std::string& text, TBoxKind kind) {
  val dialog = Make("dialog", kind == TBoxKind::Error ? "box error" : "box");
  dialog.call<void>("setAttribute", val("role"), val("alertdialog"));
  // The two ids are the same for every box, so they are unique only while one box at a time is in
  // the document.
  dialog.call<void>("setAttribute", val("aria-labelledby"), val("box-caption"));
  dialog.call<void>("setAttribute", val("aria-describedby"), val("box-text"));
  // Where its text wraps and how much of the screen it may take: the form's.
  dialog["style"].call<void>("setProperty", val("--wrap"),
                             val(std::to_string(form::kBoxWrapPercent) + "vw"));
  dialog["style"].call<void>("setProperty", val("--chrome"),
                             val(std::to_string(form::kBoxChromeHeight) + "px"));
  val caption = Make("div", "caption");
  val captionText = Make("span", "title");
  captionText.set("id", val("box-caption"));
  captionText.set("textContent", val(title));
  // bind keeps the dialog as "this"; the bare close function would throw when a click calls it.
  const val close = dialog["close"].call<val>("bind", dialog);
  val closer = Make("button", "close");
  closer.set("type", val("button"));
  // Out of the Tab order, but still there for a click or a tap.
  closer.set("tabIndex", val(-1));
  closer.set("textContent", val(std::string("\u00d7")));  // ×, as UTF-8
  closer.call<void>("setAttribute", val("aria-label"), val("Sluiten"));
  closer.call<void>("addEventListener", val("click"), close);
  caption.call<void>("append", captionText, closer);
  val body = Make("div", "text");
  body.set("id", val("box-text"));
  ShowMnemonicText(body, text);
  val ok = Make("button", "ok");
  ok.set("type", val("button"));
  ok.set("textContent", val("OK"));
  ok.call<void>("addEventListener", val("click"), close);
  if (kind == TBoxKind::Error) {
    val row = Make("div", "message");
    row.call<void>("append", StopSign(), body);
    dialog.call<void>("append", caption, row, ok);
  } else {
    dialog.call<void>("append", caption, body, ok);
  }
  // OK is the default button: Enter closes the box wherever in it the
  // focus went after a click.
  val::global("kennisquizDefaultButton")(dialog, ok);
  val::global("document")["body"].call<void>("append", dialog);
  // The wait looks the dialog up here, so this must be set before it starts.
  val::global("Module").set("kennisquizBox", dialog);
  // showModal throws for a dialog that is not in the document, so it comes after the append; OK
  // can take the focus only once the dialog shows.
  dialog.call<void>("showModal");
  ok.call<void>("focus");
  // Nothing gives way to the browser between showModal and this wait, so the close event cannot
  // fire before its listener is in place.
  kennisquiz_wait_for_box();
  dialog.call<void>("remove");
}

}  // namespace web
