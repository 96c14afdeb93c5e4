#include "win/message_box.h"

#include <algorithm>
#include <string>

namespace win {

namespace {

constexpr int kMargin = 12;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kTextId = 0xFFFF;

struct TBox {
  std::wstring title;
  std::wstring text;
  HFONT font = nullptr;
};

SIZE MeasureText(HWND hwnd, HFONT font, const std::wstring& text, UINT format, int maxWidth) {
  HDC dc = ::GetDC(hwnd);
  HGDIOBJ old = ::SelectObject(dc, font);
  RECT rect{0, 0, maxWidth, 0};
  ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, format | DT_CALCRECT);
  ::SelectObject(dc, old);
  ::ReleaseDC(hwnd, dc);
  return {rect.right - rect.left, rect.bottom - rect.top};
}

void LayOut(HWND box, TBox& state) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  state.font = ::CreateFontIndirectW(&metrics.lfMessageFont);
  HFONT captionFont = ::CreateFontIndirectW(&metrics.lfCaptionFont);

  const int screenWidth = ::GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
  const SIZE text = MeasureText(box, state.font, state.text, DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS,
                                screenWidth / 2);
  // Wide enough for the caption and the close button, too.
  const SIZE caption =
      MeasureText(box, captionFont, state.title, DT_SINGLELINE | DT_NOPREFIX, screenWidth);
  ::DeleteObject(captionFont);

  const int clientWidth =
      std::max({static_cast<int>(text.cx) + 2 * kMargin, kButtonWidth + 2 * kMargin,
                static_cast<int>(caption.cx) + 2 * ::GetSystemMetrics(SM_CXSIZE) + kMargin});
  const int clientHeight = kMargin + static_cast<int>(text.cy) + kMargin + kButtonHeight + kMargin;

  HINSTANCE instance = ::GetModuleHandleW(nullptr);
  HWND label = ::CreateWindowExW(
      0, L"STATIC", state.text.c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT, kMargin, kMargin, text.cx,
      text.cy, box, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kTextId)), instance, nullptr);
  HWND ok = ::CreateWindowExW(
      0, L"BUTTON", L"OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
      (clientWidth - kButtonWidth) / 2, clientHeight - kMargin - kButtonHeight, kButtonWidth,
      kButtonHeight, box, reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDOK)), instance, nullptr);
  ::SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(state.font), FALSE);
  ::SendMessageW(ok, WM_SETFONT, reinterpret_cast<WPARAM>(state.font), FALSE);
  ::SendMessageW(box, DM_SETDEFID, IDOK, 0);

  RECT outer{0, 0, clientWidth, clientHeight};
  ::AdjustWindowRectEx(&outer, static_cast<DWORD>(::GetWindowLongPtrW(box, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(::GetWindowLongPtrW(box, GWL_EXSTYLE)));
  const int width = outer.right - outer.left;
  const int height = outer.bottom - outer.top;
  ::SetWindowTextW(box, state.title.c_str());
  ::SetWindowPos(box, nullptr, (screenWidth - width) / 2, (screenHeight - height) / 2, width,
                 height, SWP_NOZORDER | SWP_NOACTIVATE);
  ::SetFocus(ok);
}

INT_PTR CALLBACK BoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* state = reinterpret_cast<TBox*>(::GetWindowLongPtrW(box, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG:
      ::SetWindowLongPtrW(box, DWLP_USER, lParam);
      LayOut(box, *reinterpret_cast<TBox*>(lParam));
      return FALSE;  // the focus is set: on OK
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        ::EndDialog(box, IDOK);  // however it closes, the caller goes on the same way
        return TRUE;
      }
      return FALSE;
    case WM_CLOSE: ::EndDialog(box, IDOK); return TRUE;
    case WM_DESTROY:
      if (state != nullptr && state->font != nullptr) ::DeleteObject(state->font);
      return FALSE;
    default: return FALSE;
  }
}

// An empty dialog template: the controls are made and placed once the text
// is measured.
struct alignas(4) TEmptyTemplate {
  DLGTEMPLATE header;
  WORD menu = 0;
  WORD windowClass = 0;
  WORD title = 0;
};

}  // namespace

void ShowMessageDialog(HWND owner, std::wstring_view title, std::wstring_view text) {
  TEmptyTemplate dialog{};
  dialog.header.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  TBox state{std::wstring(title), std::wstring(text)};
  ::DialogBoxIndirectParamW(::GetModuleHandleW(nullptr), &dialog.header, owner, BoxProc,
                            reinterpret_cast<LPARAM>(&state));
}

void ShowErrorBox(HWND owner, std::wstring_view title, std::wstring_view text) {
  const std::wstring caption(title);
  const std::wstring message(text);
  ::MessageBoxW(owner, message.c_str(), caption.c_str(), MB_OK | MB_ICONSTOP);
}

}  // namespace win
