#pragma once

#include <windows.h>

#include <stdexcept>
#include <string>

#include "platform/win32/owned.h"

// Small owners for what the Windows edition takes from the system, and its
// one policy for a call that fails:
//  - A call that makes something the game cannot do without (a window
//    class, a window, a control, a font, a dialog) is checked with
//    Checked(); its failure throws EWindowsError, naming the call and
//    Windows' error number, and is reported as any other failure. Window
//    procedures never throw through Windows: what fails in one ends its
//    dialog or message, and the caller checks the outcome.
//  - A call that only draws, places or measures is not checked: when it
//    fails, the next paint or layout makes up for it.
namespace win {

class EWindowsError : public std::runtime_error {
 public:
  EWindowsError(const char* call, DWORD code)
      : std::runtime_error(std::string(call) + " failed (Windows error " + std::to_string(code) +
                           ")"),
        code_(code) {}
  DWORD Code() const { return code_; }

 private:
  DWORD code_;
};

// `result`, unless it is null or zero: then EWindowsError for `call`.
template <typename T>
T Checked(T result, const char* call) {
  if (!result) throw EWindowsError(call, ::GetLastError());
  return result;
}

// A window class registered, or already there from an earlier window.
inline void RegisterClassChecked(const WNDCLASSEXW& windowClass) {
  if (::RegisterClassExW(&windowClass) == 0 && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
    throw EWindowsError("RegisterClassExW", ::GetLastError());
  }
}

// A GDI object (a font, a brush), deleted with its owner: the one owner
// template of the program's Windows handles.
using TFont = platform::win32::TFont;
using TBrush = platform::win32::TBrush;

// A window's device context, released with its owner.
class TWindowDc {
 public:
  explicit TWindowDc(HWND hwnd) : hwnd_(hwnd), dc_(::GetDC(hwnd)) {}
  ~TWindowDc() {
    if (dc_ != nullptr) ::ReleaseDC(hwnd_, dc_);
  }
  TWindowDc(const TWindowDc&) = delete;
  TWindowDc& operator=(const TWindowDc&) = delete;
  HDC Get() const { return dc_; }

 private:
  HWND hwnd_;
  HDC dc_;
};

// One paint, from BeginPaint to EndPaint.
class TPaint {
 public:
  explicit TPaint(HWND hwnd) : hwnd_(hwnd) { ::BeginPaint(hwnd_, &paint_); }
  ~TPaint() { ::EndPaint(hwnd_, &paint_); }
  TPaint(const TPaint&) = delete;
  TPaint& operator=(const TPaint&) = delete;
  HDC Get() const { return paint_.hdc; }

 private:
  HWND hwnd_;
  PAINTSTRUCT paint_{};
};

// An object selected into a device context while the owner lives; the one
// it replaced comes back after.
class TSelected {
 public:
  TSelected(HDC dc, HGDIOBJ object) : dc_(dc), old_(::SelectObject(dc, object)) {}
  ~TSelected() {
    if (old_ != nullptr) ::SelectObject(dc_, old_);
  }
  TSelected(const TSelected&) = delete;
  TSelected& operator=(const TSelected&) = delete;

 private:
  HDC dc_;
  HGDIOBJ old_;
};

// `rect` filled in `colour` with the device context's own brush: nothing
// is made or freed for it.
inline void FillSolid(HDC dc, const RECT& rect, COLORREF colour) {
  ::SetDCBrushColor(dc, colour);
  ::FillRect(dc, &rect, static_cast<HBRUSH>(::GetStockObject(DC_BRUSH)));
}

}  // namespace win
