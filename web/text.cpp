/*
 * Converts between the quiz's Windows-1252 bytes and the page's UTF-8, and fills an element with
 * text whose marked characters are underlined.
 */
#include "web/text.h"

#include "form/mnemonics.h"
#include "quiz/utf8.h"
#include "quiz/windows1252.h"

namespace web {

std::string FromWindows1252(std::string_view bytes) { return quiz::Windows1252ToUtf8(bytes); }

std::string ToWindows1252(std::string_view utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t c = 0;
    const std::size_t length = quiz::DecodeUtf8(utf8, i, c);
    const auto byte = length == 0 ? std::nullopt : quiz::Windows1252Byte(c);
    out += byte ? static_cast<char>(*byte) : '\x1a';
    // A byte that starts no valid sequence gives one 0x1A and is skipped alone, so the loop always
    // moves on.
    i += length == 0 ? 1 : length;
  }
  return out;
}

void ShowMnemonicText(emscripten::val& element, std::string_view bytes) {
  using emscripten::val;
  const form::TLabelText text = form::ShownLabelText(bytes);
  element.set("textContent", val(""));
  std::size_t from = 0;
  // The offsets must ascend. With "ABC" shown and offset 1 underlined, the pieces are "A", an
  // underlined "B" and, after the loop, "C".
  for (std::size_t at : text.underlined) {
    element.call<void>("append",
                       val(FromWindows1252(std::string_view(text.shown).substr(from, at - from))));
    val underlined = val::global("document").call<val>("createElement", val("u"));
    underlined.set("textContent", val(FromWindows1252(text.shown.substr(at, 1))));
    element.call<void>("append", underlined);
    from = at + 1;
  }
  element.call<void>("append", val(FromWindows1252(std::string_view(text.shown).substr(from))));
}

}  // namespace web
