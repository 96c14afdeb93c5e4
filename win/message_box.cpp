#include "win/message_box.h"

#include <algorithm>
#include <string>

#include "form/design.h"
#include "win/box_text.h"
#include "win/dpi.h"
#include "win/handles.h"
#include "win/scrolling.h"

namespace win {

namespace {

constexpr int kMargin = 12;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kTextId = 0xFFFF;
constexpr int kLineHeight = 16;
constexpr wchar_t kScrollPaneClass[] = L"TMessageScroll";

struct TBox {
  std::wstring title;
  std::wstring text;
  TFont font;     // the message font, for the text and OK
  TBoxText laid;  // the text's lines, drawn as they were measured
  // What failed while the box was being made, for its caller to report.
  const char* failedCall = nullptr;
  DWORD failedCode = 0;
};

SIZE MeasureText(HWND hwnd, HFONT font, const std::wstring& text, UINT format, int maxWidth) {
  const TWindowDc dc(hwnd);
  const TSelected selected(dc.Get(), font);
  RECT rect{0, 0, maxWidth, 1 << 28};  // tall enough that no line is left out
  ::DrawTextW(dc.Get(), text.c_str(), static_cast<int>(text.size()), &rect, format | DT_CALCRECT);
  return {rect.right - rect.left, rect.bottom - rect.top};
}

// Inside the dialog's procedure nothing may throw: a call that fails is
// noted in the box's state and ends the making. True when all was made.
template <typename T>
bool Made(TBox& state, T result, const char* call) {
  if (!result && state.failedCall == nullptr) {
    state.failedCall = call;
    state.failedCode = ::GetLastError();
  }
  return static_cast<bool>(result);
}

bool LayOut(HWND box, TBox& state) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  state.font = TFont(::CreateFontIndirectW(&metrics.lfMessageFont));
  const TFont captionFont(::CreateFontIndirectW(&metrics.lfCaptionFont));
  if (!Made(state, state.font.Get(), "CreateFontIndirectW") ||
      !Made(state, captionFont.Get(), "CreateFontIndirectW")) {
    return false;
  }

  // Margins and the button at the screen's scale; the button at least as
  // tall as its font needs.
  const int dpi = DpiOf(box);
  const int margin = Scaled(kMargin, dpi);
  const int chromeHeight = Scaled(form::kBoxChromeHeight, dpi);
  const int screenWidth = ::GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
  {
    const TWindowDc dc(box);
    const TSelected font(dc.Get(), state.font.Get());
    state.laid = LayOutBoxText(dc.Get(), state.text, form::BoxWrapWidth(screenWidth));
  }
  SIZE text{state.laid.width, static_cast<LONG>(state.laid.lines.size()) * state.laid.lineHeight};
  const int buttonHeight =
      std::max(Scaled(kButtonHeight, dpi), state.laid.lineHeight + Scaled(10, dpi));
  const int buttonWidth = std::max(Scaled(kButtonWidth, dpi), buttonHeight * 3);
  // A text taller than the screen scrolls, as the form says.
  const int fullHeight = text.cy;
  const bool scrolls = form::BoxTextScrolls(text.cy, screenHeight, chromeHeight);
  if (scrolls) {
    text.cy = form::BoxTextRoom(screenHeight, chromeHeight);
    text.cx += ::GetSystemMetrics(SM_CXVSCROLL);
  }
  // Wide enough for the caption and the close button, too.
  const SIZE caption =
      MeasureText(box, captionFont.Get(), state.title, DT_SINGLELINE | DT_NOPREFIX, screenWidth);

  const int clientWidth =
      std::max({static_cast<int>(text.cx) + 2 * margin, buttonWidth + 2 * margin,
                static_cast<int>(caption.cx) + 2 * ::GetSystemMetrics(SM_CXSIZE) + margin});
  const int clientHeight = margin + static_cast<int>(text.cy) + margin + buttonHeight + margin;

  HINSTANCE instance = ::GetModuleHandleW(nullptr);
  // The text is drawn by the box, line by line as laid out; the control
  // holds it whole for whoever reads it (screen readers, UI automation). A
  // text that scrolls stands whole in a pane of the room there is, with a
  // scroll bar.
  HWND parent = box;
  if (scrolls) {
    parent = ::CreateWindowExW(0, kScrollPaneClass, L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL, margin,
                               margin, text.cx, text.cy, box, nullptr, instance, nullptr);
    if (!Made(state, parent, "CreateWindowExW")) return false;
  }
  const int textWidth = scrolls ? text.cx - ::GetSystemMetrics(SM_CXVSCROLL) : text.cx;
  const int at = scrolls ? 0 : margin;
  HWND label =
      ::CreateWindowExW(0, L"STATIC", state.text.c_str(), WS_CHILD | WS_VISIBLE | SS_OWNERDRAW, at,
                        at, textWidth, fullHeight, parent,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kTextId)), instance, nullptr);
  if (!Made(state, label, "CreateWindowExW")) return false;
  if (scrolls) {
    SCROLLINFO range{
        sizeof range, SIF_RANGE | SIF_PAGE, 0, fullHeight - 1, static_cast<UINT>(text.cy), 0, 0};
    ::SetScrollInfo(parent, SB_VERT, &range, TRUE);
  }
  HWND ok = ::CreateWindowExW(
      0, L"BUTTON", L"OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
      (clientWidth - buttonWidth) / 2, clientHeight - margin - buttonHeight, buttonWidth,
      buttonHeight, box, reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDOK)), instance, nullptr);
  if (!Made(state, ok, "CreateWindowExW")) return false;
  ::SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(state.font.Get()), FALSE);
  ::SendMessageW(ok, WM_SETFONT, reinterpret_cast<WPARAM>(state.font.Get()), FALSE);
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
  return true;
}

// The lines that the paint has to show, each as it was measured.
void DrawText(const DRAWITEMSTRUCT& item, const TBox& state) {
  HDC dc = item.hDC;
  ::FillRect(dc, &item.rcItem, ::GetSysColorBrush(COLOR_BTNFACE));
  const TSelected font(dc, state.font.Get());
  ::SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
  RECT clip{};
  ::GetClipBox(dc, &clip);
  const int height = state.laid.lineHeight > 0 ? state.laid.lineHeight : 1;
  const auto count = static_cast<int>(state.laid.lines.size());
  const int first = std::max(0, static_cast<int>(clip.top) / height);
  const int last = std::min(count - 1, static_cast<int>(clip.bottom) / height);
  for (int i = first; i <= last; ++i) {
    DrawBoxLine(dc, state.laid.lines[static_cast<std::size_t>(i)], i * height,
                item.rcItem.right - item.rcItem.left, height);
  }
}

// The pane that a text taller than the screen scrolls in: its one child,
// the text, moves up and down.
LRESULT CALLBACK ScrollPaneProc(HWND pane, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DRAWITEM) return ::SendMessageW(::GetParent(pane), message, wParam, lParam);
  if (message != WM_VSCROLL && message != WM_MOUSEWHEEL) {
    return ::DefWindowProcW(pane, message, wParam, lParam);
  }
  // A line of text a step; the wheel scrolls three lines a notch.
  const int line = Scaled(kLineHeight, DpiOf(pane));
  const int position =
      message == WM_MOUSEWHEEL
          ? Scroll(pane, SB_VERT, GET_WHEEL_DELTA_WPARAM(wParam) > 0 ? SB_LINEUP : SB_LINEDOWN,
                   3 * line)
          : Scroll(pane, SB_VERT, LOWORD(wParam), line);
  ::SetWindowPos(::GetDlgItem(pane, kTextId), nullptr, 0, -position, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  return 0;
}

INT_PTR CALLBACK BoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* state = reinterpret_cast<TBox*>(::GetWindowLongPtrW(box, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG:
      ::SetWindowLongPtrW(box, DWLP_USER, lParam);
      if (!LayOut(box, *reinterpret_cast<TBox*>(lParam))) ::EndDialog(box, -1);
      return FALSE;  // the focus is set: on OK
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        ::EndDialog(box, IDOK);  // however it closes, the caller goes on the same way
        return TRUE;
      }
      return FALSE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (state == nullptr || item->CtlID != kTextId) return FALSE;
      DrawText(*item, *state);
      return TRUE;
    }
    case WM_CLOSE: ::EndDialog(box, IDOK); return TRUE;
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
  WNDCLASSEXW pane{};
  pane.cbSize = sizeof pane;
  pane.lpfnWndProc = ScrollPaneProc;
  pane.hInstance = ::GetModuleHandleW(nullptr);
  pane.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  pane.lpszClassName = kScrollPaneClass;
  RegisterClassChecked(pane);
  TEmptyTemplate dialog{};
  dialog.header.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  TBox state{std::wstring(title), std::wstring(text), {}, {}};
  const INT_PTR result =
      ::DialogBoxIndirectParamW(::GetModuleHandleW(nullptr), &dialog.header, owner, BoxProc,
                                reinterpret_cast<LPARAM>(&state));
  // A box that was never shown is a failure, never a box the player saw.
  if (state.failedCall != nullptr) throw EWindowsError(state.failedCall, state.failedCode);
  if (result == -1) throw EWindowsError("DialogBoxIndirectParamW", ::GetLastError());
}

void ShowErrorBox(HWND owner, std::wstring_view title, std::wstring_view text) {
  const std::wstring caption(title);
  const std::wstring message(text);
  ::MessageBoxW(owner, message.c_str(), caption.c_str(), MB_OK | MB_ICONSTOP);
}

}  // namespace win
