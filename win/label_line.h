#pragma once

#include <windows.h>

#include <cstddef>
#include <string_view>
#include <vector>

namespace win {

// A label's one line, measured and drawn in pieces of a few hundred
// characters: one call over a whole long line is not reliable (Wine's
// DrawTextW measures about 1,024 characters of a line, and GDI far from the
// origin is not exact), and a paint then draws only the pieces in view.
// Tabs expand to stops every eight average characters from the line's
// start, as DT_EXPANDTABS puts them. The text is what the form parsed
// (form::ForToolkit): "&" underlines the next character and "&&" shows one
// "&", never split between pieces.
struct TLabelLine {
  struct TPiece {
    std::size_t start = 0;  // in the text
    std::size_t length = 0;
    int x = 0;  // from the line's start
    int width = 0;
  };
  std::vector<TPiece> pieces;
  SIZE extent{0, 0};  // of the whole line
};

// Lays out `text` in the font selected into `dc`.
TLabelLine LayOutLabelLine(HDC dc, std::wstring_view text);

// Draws the pieces of `line` that show in a window `width` pixels wide
// whose left edge is `offset` pixels into the line.
void DrawLabelLine(HDC dc, std::wstring_view text, const TLabelLine& line, int offset, int width);

}  // namespace win
