#pragma once

#include <string_view>

namespace tools::checks {

// The width in pixels of Windows-1252 `text` in the window's bold serif at
// `pixelHeight`, from the font's own advance widths with a small margin for
// Windows' rounding: text both editions show whole stays under what they
// show, text that is cut off on screen comes out wider.
int EstimatedWidth(std::string_view text, int pixelHeight);

}  // namespace tools::checks
