#include "win/controls.h"

#include <string>
#include <utility>

#include "form/design.h"
#include "win/dpi.h"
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

void FillSolid(HDC dc, const RECT& rect, COLORREF colour) {
  HBRUSH brush = ::CreateSolidBrush(colour);
  ::FillRect(dc, &rect, brush);
  ::DeleteObject(brush);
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
  HGDIOBJ old = ::SelectObject(dc, state.look.font);
  ::SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, ToColorRef(form::colours::kWindowText));
  const std::wstring text = WindowText(hwnd);
  ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect,
              DT_SINGLELINE | DT_EXPANDTABS | DT_LEFT | DT_TOP);
  ::SelectObject(dc, old);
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
  HGDIOBJ old = ::SelectObject(dc, state.look.font);
  ::SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, ToColorRef(form::colours::kWindowText));
  ::IntersectClipRect(dc, frame.left, frame.top, frame.right, frame.bottom);
  const std::wstring text = WindowText(hwnd);
  ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &frame,
              DT_SINGLELINE | DT_CENTER | DT_VCENTER);
  ::SelectObject(dc, old);
}

LRESULT ControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool isLabel) {
  TControlState* state = State(hwnd);
  switch (message) {
    case WM_NCCREATE: {
      const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
      auto* look = static_cast<const TControlLook*>(create->lpCreateParams);
      ::SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(new TControlState{*look}));
      break;
    }
    case WM_NCDESTROY:
      delete state;
      ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
      break;
    case WM_CREATE:
      if (isLabel) SizeLabelToText(hwnd);
      return 0;
    case WM_SETTEXT: {
      const LRESULT result = ::DefWindowProcW(hwnd, message, wParam, lParam);
      if (isLabel) {
        SizeLabelToText(hwnd);
      } else {
        ::InvalidateRect(hwnd, nullptr, TRUE);
      }
      return result;
    }
    case WM_SETFONT:
      state->look.font = reinterpret_cast<HFONT>(wParam);
      if (isLabel) SizeLabelToText(hwnd);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(state->look.font);
    case WM_ERASEBKGND: return 1;  // painted whole in WM_PAINT
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      HDC dc = ::BeginPaint(hwnd, &paint);
      if (isLabel) {
        PaintLabel(hwnd, dc, *state);
      } else {
        PaintPanel(hwnd, dc, *state);
      }
      ::EndPaint(hwnd, &paint);
      return 0;
    }
    case WM_NCHITTEST:
      if (isLabel) return HTTRANSPARENT;  // labels take no input
      break;
    case WM_LBUTTONDOWN:
      if (!isLabel) {
        state->pressed = true;
        ::SetCapture(hwnd);
        return 0;
      }
      break;
    case WM_LBUTTONUP:
      if (!isLabel && state->pressed) {
        state->pressed = false;
        ::ReleaseCapture();
        RECT client{};
        ::GetClientRect(hwnd, &client);
        const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        if (::PtInRect(&client, at)) {
          const int id = ::GetDlgCtrlID(hwnd);
          ::SendMessageW(::GetParent(hwnd), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                         reinterpret_cast<LPARAM>(hwnd));
        }
        return 0;
      }
      break;
    case WM_CAPTURECHANGED:
      if (state != nullptr) state->pressed = false;
      return 0;
    default: break;
  }
  return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK LabelProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return ControlProc(hwnd, message, wParam, lParam, true);
}

LRESULT CALLBACK PanelProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return ControlProc(hwnd, message, wParam, lParam, false);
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
    ::RegisterClassExW(&windowClass);
  }
}

SIZE LabelTextSize(HWND label) {
  const std::wstring shown = WindowText(label);
  const std::wstring text = shown.empty() ? FromWindows1252(form::MeasuredText({})) : shown;
  HDC dc = ::GetDC(label);
  const TControlState* state = State(label);
  HGDIOBJ old = ::SelectObject(dc, state->look.font);
  RECT rect{0, 0, 0, 0};
  ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect,
              DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS | DT_LEFT | DT_TOP);
  ::SelectObject(dc, old);
  ::ReleaseDC(label, dc);
  return {rect.right - rect.left, rect.bottom - rect.top};
}

}  // namespace win
