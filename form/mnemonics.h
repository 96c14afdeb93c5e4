#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace form {

// A label's or a box's text as it shows, the one rule for every front end:
// "&" is not shown but underlines the character after it, and "&&" shows
// one "&". A "&" at the very end shows as itself; one before a tab
// underlines nothing. For any character type (the Windows edition's are
// UTF-16): `each(character, underlined)` for every character shown.
template <typename Char, typename Each>
void ForEachShownCharacter(std::basic_string_view<Char> text, Each each) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    bool underlined = false;
    if (text[i] == Char('&') && i + 1 < text.size()) {
      ++i;
      underlined = text[i] != Char('&') && text[i] != Char('\t');
    }
    each(text[i], underlined);
  }
}

// What the form parsed, for a toolkit that draws "&" itself (Windows'
// DrawText, Qt's TextShowMnemonic): each underlined character as "&c",
// each "&" shown as "&&", the rest as it stands. The toolkit then draws the
// form's rule, never one of its own.
template <typename Char>
std::basic_string<Char> ForToolkit(std::basic_string_view<Char> text) {
  std::basic_string<Char> drawn;
  drawn.reserve(text.size() + 1);
  ForEachShownCharacter(text, [&drawn](Char c, bool underlined) {
    if (underlined || c == Char('&')) drawn += Char('&');
    drawn += c;
  });
  return drawn;
}

struct TLabelText {
  std::string shown;
  std::vector<std::size_t> underlined;  // places in `shown`
};

TLabelText ShownLabelText(std::string_view text);

// The text as a screen reader says it: what shows, without underlines.
template <typename Char>
std::basic_string<Char> WithoutMnemonics(std::basic_string_view<Char> text) {
  std::basic_string<Char> shown;
  shown.reserve(text.size());
  ForEachShownCharacter(text, [&shown](Char c, bool) { shown += c; });
  return shown;
}

}  // namespace form
