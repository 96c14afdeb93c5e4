#pragma once

#include <windows.h>

#include "form/design.h"

namespace win {

// The two kinds of control that Windows has no class for. Each is a child
// window whose window text is its caption, so screen readers and UI
// automation read it.
//  - TLabel: one line in its colour, sized to its text on every change (an
//    empty text measures as one blank); tabs expand, "&" underlines the
//    next character, "&&" shows one "&"; it never wraps and takes no input.
//    Its window holds the part of the line that is in view.
//  - TPanel: a 10-pixel raised bevel (at 96 DPI, scaled with the DPI) around its colour with the
//  caption
//    centred and clipped; it clicks (WM_COMMAND with BN_CLICKED to its
//    parent) when the left button is pressed and released over it.
inline constexpr wchar_t kLabelClass[] = L"TLabel";
inline constexpr wchar_t kPanelClass[] = L"TPanel";

void RegisterControlClasses(HINSTANCE instance);

// What a label or panel paints with; pass a pointer to one as the
// creation parameter. The control keeps its own copy; the font stays the
// caller's.
struct TControlLook {
  form::TColour colour;
  HFONT font;
};

// The size a label's whole text needs on one line, in its font.
SIZE LabelTextSize(HWND label);

// Puts a label's line at `origin` in its parent's client area. Its window
// covers the part inside the client area, so it must be placed again when
// that changes size.
void PlaceLabel(HWND label, POINT origin);

}  // namespace win
