/*
 * Turns one control of the form's design into a child window: the kind picks the window class and
 * styles, PlaceOf the scaled rectangle. Labels and panels need RegisterControlClasses to have run
 * first.
 */
#include "win/form_controls.h"

#include <string>

#include "win/controls.h"
#include "win/dpi.h"
#include "win/handles.h"
#include "win/text.h"

namespace win {

// A control's place and size at `dpi`.
RECT PlaceOf(const form::TControlDesign& design, int dpi) {
  // The edges are scaled, not the width, so that neighbours still meet after rounding. At 120 DPI,
  // left 9 and width 9 give 11 and 23, just where a control at 18 starts; a width scaled alone
  // would be 11 and end at 22.
  return {Scaled(design.left, dpi), Scaled(design.top, dpi),
          Scaled(design.left + design.width, dpi), Scaled(design.top + design.height, dpi)};
}

HWND MakeControl(HWND parent, const form::TControlDesign& design, HFONT font, int dpi, int id) {
  const RECT place = PlaceOf(design, dpi);
  const int left = place.left, top = place.top;
  const int width = place.right - place.left, height = place.bottom - place.top;
  HINSTANCE instance = ::GetModuleHandleW(nullptr);
  const std::wstring text = FromWindows1252(design.text);
  // For a child window the menu parameter carries the command id.
  auto* menu = reinterpret_cast<HMENU>(static_cast<INT_PTR>(id));
  const form::TColour colour = design.colour;
  // A local will do, as the control copies it during creation.
  TControlLook look{colour, font};
  HWND hwnd = nullptr;
  switch (design.kind) {
    case form::TKind::Label:
      hwnd = ::CreateWindowExW(0, kLabelClass, text.c_str(), WS_CHILD | WS_VISIBLE, left, top,
                               width, height, parent, menu, instance, &look);
      break;
    case form::TKind::Panel:
      hwnd = ::CreateWindowExW(0, kPanelClass, text.c_str(), WS_CHILD | WS_VISIBLE, left, top,
                               width, height, parent, menu, instance, &look);
      break;
    case form::TKind::Button:
      // None is a default button: Enter clicks the focused one only.
      hwnd = ::CreateWindowExW(0, L"BUTTON", text.c_str(),
                               WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, left, top, width,
                               height, parent, menu, instance, nullptr);
      break;
    case form::TKind::Edit:
      hwnd = ::CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", text.c_str(),
                               WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL, left,
                               top, width, height, parent, menu, instance, nullptr);
      if (hwnd != nullptr) ::SendMessageW(hwnd, EM_SETLIMITTEXT, 0, 0);  // no limit
      break;
  }
  // A kind without a case ends here too. The message after this gives buttons and edits their font
  // and makes a label measure again.
  if (hwnd == nullptr) throw EWindowsError("CreateWindowExW", ::GetLastError());
  ::SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return hwnd;
}

}  // namespace win
