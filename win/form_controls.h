#pragma once

#include <windows.h>

#include "form/design.h"

// The form's controls as the design gives them, made and placed at a DPI.
namespace win {

// A control's place and size at `dpi`.
RECT PlaceOf(const form::TControlDesign& design, int dpi);

// Makes the control of `design` on `parent`, in `font`, with the command
// id `id`. Throws EWindowsError.
HWND MakeControl(HWND parent, const form::TControlDesign& design, HFONT font, int dpi, int id);

}  // namespace win
