#pragma once

#include <windows.h>

namespace win {

// The design is in pixels at 96 DPI; on a screen at 125, 150 or 200 % the
// program scales it itself (it declares itself DPI aware per monitor), so
// that text stays sharp instead of being stretched as a bitmap.
inline constexpr int kDesignDpi = 96;

// The DPI of the monitor `hwnd` is on (Windows 10 and later), or of the
// screen as the system reports it.
int DpiOf(HWND hwnd);

// `value` design pixels at `dpi`.
inline int Scaled(int value, int dpi) { return ::MulDiv(value, dpi, kDesignDpi); }

}  // namespace win
