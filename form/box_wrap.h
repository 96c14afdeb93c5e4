#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// How a message box breaks its text into lines, for every front end: each
// answers only how wide a line is in its font.
namespace form {

template <typename Char>
struct TTextMeasure {
  // The width of one line as the front end draws it (tabs expanded, "&"
  // as in labels).
  std::function<int(std::basic_string_view<Char>)> lineWidth;
  // A quick guess of how many characters from the start of `text` fit in
  // `width`, from the characters' own advances: may be off by a tab or
  // kerning, which the line's measure then settles.
  std::function<std::size_t(std::basic_string_view<Char> text, int width)> guessFit;
};

// `text` in lines no wider than `maxWidth`: broken at line breaks (a CR
// before one goes) and at blanks, and inside a word only where the word
// alone is wider, each piece then the widest that fits (at least one
// character). A word of 65,536 characters costs a few measures a line, not
// one of the whole rest.
template <typename Char>
std::vector<std::basic_string<Char>> WrapAtBlanks(std::basic_string_view<Char> text,
                                                  const TTextMeasure<Char>& measure, int maxWidth);

}  // namespace form
