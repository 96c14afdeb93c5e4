/*
 * Gives labels and panels their window procedures. Both offer each message first to HandleCommon,
 * which creates a TControlState from the creation parameter, keeps it in the window's user data
 * and frees it at the end; what it leaves goes to the control's own cases and then to Windows. A
 * label measures its line when its text or font changes and keeps the result for painting, while a
 * move only changes its origin; both paths end in ShowVisiblePart. RegisterControlClasses has to
 * run before the first label or panel is made.
 */
#include "win/controls.h"

#include <windowsx.h>

#include <algorithm>
#include <memory>
#include <new>
#include <string>
#include <utility>

#include "form/design.h"
#include "form/mnemonics.h"
#include "win/accessible.h"
#include "win/dpi.h"
#include "win/handles.h"
#include "win/label_line.h"
#include "win/look.h"
#include "win/text.h"

namespace win {

namespace {

struct TControlState {
  TControlLook look;
  bool pressed = false;  // panels: the left button went down over it
  // Labels: the line as measured, and where it starts in the parent's
  // client area (it may start far left of it, or run far beyond it).
  TLabelLine line;
  POINT origin{0, 0};
};

// Null until WM_NCCREATE has stored the state and again after WM_NCDESTROY. The cast is unchecked,
// so the window must be one of the two classes here.
TControlState* State(HWND hwnd) {
  return reinterpret_cast<TControlState*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

std::wstring WindowText(HWND hwnd) {
  // One character more than the length, for the terminator. The reported length may exceed the
  // real one, so the count actually copied decides the final size.
  std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(hwnd)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(::GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
  return text;
}

// A label's window covers only the part of its line inside the parent's
// client area: a line of thousands of characters is tens of thousands of
// pixels wide, which no window should be.
void ShowVisiblePart(HWND label) {
  const TControlState& state = *State(label);
  RECT client{};
  ::GetClientRect(::GetParent(label), &client);
  // With the origin at -300, a line of 1000 and a client area of 640, the window runs from 0 to
  // 640. A line of 200 there would end at -100; the outer max turns that into a width of 0 instead
  // of a negative one.
  const LONG left = std::max(state.origin.x, 0L);
  const LONG right = std::max(left, std::min(state.origin.x + state.line.extent.cx, client.right));
  ::SetWindowPos(label, nullptr, left, state.origin.y, right - left, state.line.extent.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  ::InvalidateRect(label, nullptr, TRUE);
}

void SizeLabelToText(HWND label) {
  TControlState& state = *State(label);
  const std::wstring shown = WindowText(label);
  const std::wstring text = shown.empty() ? FromWindows1252(form::MeasuredText({}))
                                          : form::ForToolkit(std::wstring_view(shown));
  {
    // The font is selected after the context is taken, so it is deselected before the context is
    // released.
    const TWindowDc dc(label);
    const TSelected font(dc.Get(), state.look.font);
    state.line = LayOutLabelLine(dc.Get(), text);
  }
  ShowVisiblePart(label);
}

void PaintLabel(HWND hwnd, HDC dc, const TControlState& state) {
  RECT rect{};
  ::GetClientRect(hwnd, &rect);
  FillSolid(dc, rect, ToColorRef(state.look.colour));
  const TSelected font(dc, state.look.font);
  ::SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, ToColorRef(form::colours::kWindowText));
  // The pieces hold positions in the converted text, so the caption needs the same conversion here
  // as when it was measured.
  const std::wstring text = form::ForToolkit(std::wstring_view(WindowText(hwnd)));
  // The window's left edge in the parent's client area, less the origin, is how much of the line
  // is cut off on the left: with the origin at -300 and the window at 0, drawing starts 300 pixels
  // into the line.
  RECT window{};
  ::GetWindowRect(hwnd, &window);
  ::MapWindowPoints(nullptr, ::GetParent(hwnd), reinterpret_cast<POINT*>(&window), 2);
  DrawLabelLine(dc, text, state.line, window.left - state.origin.x, rect.right);
}

void PaintPanel(HWND hwnd, HDC dc, const TControlState& state) {
  RECT frame{};
  ::GetClientRect(hwnd, &frame);
  const COLORREF light = ToColorRef(form::kBevelLight);
  const COLORREF shadow = ToColorRef(form::kBevelShadow);
  const int bevel = Scaled(form::kBevelWidth, DpiOf(hwnd));
  // One ring of one pixel per turn, each inside the last, so that the frame ends up as the area
  // within the bevel. A 10-pixel bevel at 144 DPI takes 15 turns. The shadow is filled after the
  // light and so owns the corners they share.
  for (int i = 0; i < bevel; ++i) {
    FillSolid(dc, {frame.left, frame.top, frame.right, frame.top + 1}, light);
    FillSolid(dc, {frame.left, frame.top, frame.left + 1, frame.bottom}, light);
    FillSolid(dc, {frame.left, frame.bottom - 1, frame.right, frame.bottom}, shadow);
    FillSolid(dc, {frame.right - 1, frame.top, frame.right, frame.bottom}, shadow);
    ::InflateRect(&frame, -1, -1);
  }
  FillSolid(dc, frame, ToColorRef(state.look.colour));
  const TSelected font(dc, state.look.font);
  ::SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, ToColorRef(form::colours::kWindowText));
  ::IntersectClipRect(dc, frame.left, frame.top, frame.right, frame.bottom);
  // A centred caption wider than the frame would run over both sides; the clip set just before
  // keeps it off the bevel.
  const std::wstring text = form::ForToolkit(std::wstring_view(WindowText(hwnd)));
  ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &frame,
              DT_SINGLELINE | DT_CENTER | DT_VCENTER);
}

// What labels and panels handle alike: their state from creation to
// destruction, their font, their text and their paint. True when
// `message` was handled, with its result.
bool HandleCommon(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result,
                  void (*paint)(HWND, HDC, const TControlState&), void (*textChanged)(HWND)) {
  switch (message) {
    case WM_NCCREATE: {
      // Owned by the window from here to WM_NCDESTROY. Without it the
      // window is not made, and its maker hears so.
      const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
      // Without nothrow, a failed allocation would throw out of the window procedure and through
      // Windows.
      auto* state = new (std::nothrow) TControlState();
      if (state != nullptr) state->look = *static_cast<const TControlLook*>(create->lpCreateParams);
      if (state == nullptr) {
        result = FALSE;
        return true;
      }
      // Needed before WM_CREATE, where a label already places its window by this origin.
      state->origin = {create->x, create->y};
      ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
      // Unhandled on purpose: the default procedure must still see the message, as it stores the
      // caption and lets creation go on.
      return false;
    }
    case WM_NCDESTROY:
      // The pointer takes the state over only to delete it; a null state does no harm.
      std::unique_ptr<TControlState>(State(hwnd)).reset();
      ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
      return false;
    case WM_CREATE:
      // Caption and font are both known by now, so a label has its measured size before
      // CreateWindowExW returns, whatever size was asked for.
      textChanged(hwnd);
      result = 0;
      return true;
    case WM_SETTEXT:
      // The default procedure stores the text first, because textChanged reads it back from the
      // window.
      result = ::DefWindowProcW(hwnd, message, wParam, lParam);
      textChanged(hwnd);
      return true;
    case WM_SETFONT:
      // The handle is only borrowed and must outlive its use here. The redraw flag in lParam is
      // not consulted: both textChanged functions invalidate the window.
      State(hwnd)->look.font = reinterpret_cast<HFONT>(wParam);
      textChanged(hwnd);
      result = 0;
      return true;
    case WM_GETFONT: result = reinterpret_cast<LRESULT>(State(hwnd)->look.font); return true;
    case WM_ERASEBKGND:
      result = 1;  // painted whole in WM_PAINT
      return true;
    case WM_PAINT: {
      const TPaint painting(hwnd);
      paint(hwnd, painting.Get(), *State(hwnd));
      result = 0;
      return true;
    }
    default: return false;
  }
}

// A panel's size does not depend on its caption, so a new text or font needs no more than a
// repaint.
void Repaint(HWND hwnd) { ::InvalidateRect(hwnd, nullptr, TRUE); }

LRESULT CALLBACK LabelProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (HandleCommon(hwnd, message, wParam, lParam, result, PaintLabel, SizeLabelToText)) {
    return result;
  }
  if (message == WM_NCHITTEST) return HTTRANSPARENT;  // labels take no input
  if (message == WM_GETOBJECT) {
    if (const LRESULT object =
            AccessibleObject(hwnd, wParam, lParam, {ROLE_SYSTEM_STATICTEXT, hwnd, false})) {
      return object;
    }
  }
  return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK PanelProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (HandleCommon(hwnd, message, wParam, lParam, result, PaintPanel, Repaint)) return result;
  TControlState* state = State(hwnd);
  switch (message) {
    case WM_LBUTTONDOWN:
      // The capture brings the button's release here even when the mouse has left the panel by
      // then.
      state->pressed = true;
      ::SetCapture(hwnd);
      return 0;
    case WM_LBUTTONUP: {
      // A release whose press began elsewhere is no click.
      if (!state->pressed) break;
      state->pressed = false;
      ::ReleaseCapture();
      RECT client{};
      ::GetClientRect(hwnd, &client);
      // The signed macros matter: under capture the mouse may be left of or above the panel, and x
      // = -5 must not be read as 65531.
      const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      if (::PtInRect(&client, at)) {
        ::SendMessageW(::GetParent(hwnd), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(hwnd), BN_CLICKED),
                       reinterpret_cast<LPARAM>(hwnd));
      }
      // The click was sent, not posted, so the parent has dealt with it by now and may have
      // destroyed the panel; the state must not be touched after it.
      return 0;
    }
    case WM_CAPTURECHANGED:
      // When another window takes the capture, the press is forgotten and a later release does not
      // click.
      if (state != nullptr) state->pressed = false;
      return 0;
    case WM_GETOBJECT:
      // A button to a screen reader, which it can press.
      if (const LRESULT object =
              AccessibleObject(hwnd, wParam, lParam, {ROLE_SYSTEM_PUSHBUTTON, hwnd, true})) {
        return object;
      }
      break;
    default: break;
  }
  return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

// May be called again, since a class that is already registered is accepted; any other failure
// throws EWindowsError. The classes get no background brush because the controls paint their whole
// area themselves.
void RegisterControlClasses(HINSTANCE instance) {
  const std::pair<const wchar_t*, WNDPROC> classes[] = {{kLabelClass, LabelProc},
                                                        {kPanelClass, PanelProc}};
  for (const auto& [name, proc] : classes) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = proc;
    windowClass.hInstance = instance;
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = name;
    RegisterClassChecked(windowClass);
  }
}

SIZE LabelTextSize(HWND label) { return State(label)->line.extent; }

// Only moves the line: the text is not measured again, so the extent from the last text or font
// change is used.
void PlaceLabel(HWND label, POINT origin) {
  State(label)->origin = origin;
  ShowVisiblePart(label);
}

}  // namespace win
