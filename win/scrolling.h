#pragma once

#include <windows.h>

namespace win {

// Carries out a scroll bar request (SB_LINEDOWN, SB_THUMBTRACK, ...; any
// other value only keeps the position inside the range) on `bar` of
// `hwnd`, a line being `lineStep` pixels, and returns the new position.
int Scroll(HWND hwnd, int bar, int request, int lineStep);

// Makes `bar` of `hwnd` span `extent` pixels of which `page` are in view;
// it shows only when they are not all in view.
void SetScrollRange(HWND hwnd, int bar, LONG extent, LONG page);

}  // namespace win
