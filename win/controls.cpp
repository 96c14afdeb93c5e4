#include "win/controls.h"

#include <windowsx.h>

#include <memory>
#include <new>
#include <string>
#include <utility>

#include "form/design.h"
#include "win/dpi.h"
#include "win/handles.h"
#include "win/look.h"
#include "win/text.h"

namespace win {

namespace {

struct TControlState {
  TControlLook look;
  bool pressed = false;  // panels: the left button went down over it
};

TControlState* State(HWND hwnd) {
  return reinterpret_cast<TControlState*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

std::wstring WindowText(HWND hwnd) {
  std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(hwnd)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(::GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
  return text;
}

void SizeLabelToText(HWND label) {
  const SIZE size = LabelTextSize(label);
  ::SetWindowPos(label, nullptr, 0, 0, size.cx, size.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  ::InvalidateRect(label, nullptr, TRUE);
}

void PaintLabel(HWND hwnd, HDC dc, const TControlState& state) {
  RECT rect{};
  ::GetClientRect(hwnd, &rect);
  FillSolid(dc, rect, ToColorRef(state.look.colour));
  const TSelected font(dc, state.look.font);
  ::SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, ToColorRef(form::colours::kWindowText));
  const std::wstring text = WindowText(hwnd);
  ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect,
              DT_SINGLELINE | DT_EXPANDTABS | DT_LEFT | DT_TOP);
}

void PaintPanel(HWND hwnd, HDC dc, const TControlState& state) {
  RECT frame{};
  ::GetClientRect(hwnd, &frame);
  const COLORREF light = ToColorRef(form::kBevelLight);
  const COLORREF shadow = ToColorRef(form::kBevelShadow);
  const int bevel = Scaled(form::kBevelWidth, DpiOf(hwnd));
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
  const std::wstring text = WindowText(hwnd);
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
      auto* state = new (std::nothrow)
          TControlState{*static_cast<const TControlLook*>(create->lpCreateParams)};
      if (state == nullptr) {
        result = FALSE;
        return true;
      }
      ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
      return false;
    }
    case WM_NCDESTROY:
      std::unique_ptr<TControlState>(State(hwnd)).reset();
      ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
      return false;
    case WM_CREATE:
      textChanged(hwnd);
      result = 0;
      return true;
    case WM_SETTEXT:
      result = ::DefWindowProcW(hwnd, message, wParam, lParam);
      textChanged(hwnd);
      return true;
    case WM_SETFONT:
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

void Repaint(HWND hwnd) { ::InvalidateRect(hwnd, nullptr, TRUE); }

LRESULT CALLBACK LabelProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (HandleCommon(hwnd, message, wParam, lParam, result, PaintLabel, SizeLabelToText)) {
    return result;
  }
  if (message == WM_NCHITTEST) return HTTRANSPARENT;  // labels take no input
  return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK PanelProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (HandleCommon(hwnd, message, wParam, lParam, result, PaintPanel, Repaint)) return result;
  TControlState* state = State(hwnd);
  switch (message) {
    case WM_LBUTTONDOWN:
      state->pressed = true;
      ::SetCapture(hwnd);
      return 0;
    case WM_LBUTTONUP: {
      if (!state->pressed) break;
      state->pressed = false;
      ::ReleaseCapture();
      RECT client{};
      ::GetClientRect(hwnd, &client);
      const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      if (::PtInRect(&client, at)) {
        ::SendMessageW(::GetParent(hwnd), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(hwnd), BN_CLICKED),
                       reinterpret_cast<LPARAM>(hwnd));
      }
      return 0;
    }
    case WM_CAPTURECHANGED:
      if (state != nullptr) state->pressed = false;
      return 0;
    default: break;
  }
  return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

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

SIZE LabelTextSize(HWND label) {
  const std::wstring shown = WindowText(label);
  const std::wstring text = shown.empty() ? FromWindows1252(form::MeasuredText({})) : shown;
  const TWindowDc dc(label);
  const TSelected font(dc.Get(), State(label)->look.font);
  RECT rect{0, 0, 0, 0};
  ::DrawTextW(dc.Get(), text.c_str(), static_cast<int>(text.size()), &rect,
              DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS | DT_LEFT | DT_TOP);
  return {rect.right - rect.left, rect.bottom - rect.top};
}

}  // namespace win
