#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace win {

// A message box's text in lines, laid out with the very call that draws
// them, so that what was measured is what is drawn and no glyph is cut.
struct TBoxText {
  std::vector<std::wstring> lines;
  int width = 0;       // of the widest line
  int lineHeight = 0;  // of the font
};

// `text` broken into lines no wider than `maxWidth` in the font selected
// into `dc`: at line breaks and blanks, and inside a word only where the
// word alone is wider. Tabs expand and "&" marks a mnemonic, as in labels.
TBoxText LayOutBoxText(HDC dc, std::wstring_view text, int maxWidth);

// The width of one line as DrawBoxLine draws it.
int BoxLineWidth(HDC dc, std::wstring_view line);

// Draws one line with its top at `top`.
void DrawBoxLine(HDC dc, std::wstring_view line, int top, int width, int lineHeight);

}  // namespace win
