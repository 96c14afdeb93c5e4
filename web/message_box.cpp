#include "web/message_box.h"

#include <emscripten.h>
#include <emscripten/val.h>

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

}  // namespace

void ShowMessageDialog(const std::string& title, const std::string& text) {
  val dialog = Make("dialog", "box");
  dialog.call<void>("setAttribute", val("role"), val("alertdialog"));
  dialog.call<void>("setAttribute", val("aria-labelledby"), val("box-caption"));
  dialog.call<void>("setAttribute", val("aria-describedby"), val("box-text"));
  val caption = Make("div", "caption");
  caption.set("id", val("box-caption"));
  caption.set("textContent", val(title));
  val body = Make("div", "text");
  body.set("id", val("box-text"));
  body.set("textContent", val(text));
  val ok = Make("button", "ok");
  ok.set("type", val("button"));
  ok.set("textContent", val("OK"));
  ok.call<void>("addEventListener", val("click"), dialog["close"].call<val>("bind", dialog));
  dialog.call<void>("append", caption, body, ok);
  val::global("document")["body"].call<void>("append", dialog);
  val::global("Module").set("kennisquizBox", dialog);
  dialog.call<void>("showModal");
  ok.call<void>("focus");
  kennisquiz_wait_for_box();
  dialog.call<void>("remove");
}

}  // namespace web
