#pragma once

#include <windows.h>

#include "form/design.h"
#include "win/handles.h"

namespace win {

// A colour of the form's design: named colours as they are, system colours
// by their Windows number from the desktop's scheme.
COLORREF ToColorRef(const form::TColour& colour);

// A font of the form's design: the character height as Windows measures
// it (a negative height), the weight, and the character set its face asks
// for. Windows' font mapper finds the nearest face where one is missing.
// `dpi` scales the height from the design's 96 DPI.
// Throws EWindowsError when Windows makes no font at all.
TFont CreateDesignFont(const form::TFont& font, int dpi);

}  // namespace win
