#include "win/unit1.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "form/design.h"
#include "form/dispatch.h"
#include "form/error_text.h"
#include "win/accessible.h"
#include "win/controls.h"
#include "win/dpi.h"
#include "win/form_controls.h"
#include "win/handles.h"
#include "win/look.h"
#include "win/message_box.h"
#include "win/scrolling.h"
#include "win/text.h"

namespace win {

namespace {

using quiz::TControl;

constexpr wchar_t kFormClass[] = L"TForm1";
constexpr int kLineStep = 16;

std::size_t Index(TControl control) { return static_cast<std::size_t>(control); }

bool HasVisibleStyle(HWND hwnd) { return (::GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_VISIBLE) != 0; }

}  // namespace

void TForm1::RegisterClasses(HINSTANCE instance) {
  RegisterControlClasses(instance);
  // The background brush lives as long as the class: to the end of the
  // program.
  static const TBrush background(
      Checked(::CreateSolidBrush(ToColorRef(form::kBackground)), "CreateSolidBrush"));
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.hIcon = ::LoadIconW(instance, L"MAINICON");
  windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = background.Get();
  windowClass.lpszClassName = kFormClass;
  RegisterClassChecked(windowClass);
}

TForm1::TForm1(HWND owner, std::wstring title, std::string folder)
    : title_(std::move(title)), quiz_(*this, std::move(folder)) {
  HINSTANCE instance = ::GetModuleHandleW(nullptr);
  RegisterClasses(instance);
  const std::wstring caption = FromWindows1252(form::kCaption);
  // CreateWindow takes the outer size: frame and caption bar included,
  // scaled to the screen's DPI.
  dpi_ = DpiOf(nullptr);
  hwnd_ = ::CreateWindowExW(WS_EX_CONTROLPARENT, kFormClass, caption.c_str(),
                            WS_OVERLAPPEDWINDOW | WS_HSCROLL | WS_VSCROLL | WS_CLIPCHILDREN,
                            Scaled(form::kOuterLeft, dpi_), Scaled(form::kOuterTop, dpi_),
                            Scaled(form::kOuterWidth, dpi_), Scaled(form::kOuterHeight, dpi_),
                            owner, nullptr, instance, this);
  if (hwnd_ == nullptr) throw EWindowsError("CreateWindowExW", ::GetLastError());
  try {
    for (const form::TControlDesign& design : form::kControls) {
      fonts_[Index(design.control)] = CreateDesignFont(design.font, dpi_);
      controls_[Index(design.control)] = MakeControl(
          hwnd_, design, fonts_[Index(design.control)].Get(), dpi_, ControlId(design.control));
    }
  } catch (...) {
    // No destructor runs for a half-made form: the window must not keep
    // pointing at it (the fonts go with their owners).
    ::SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    ::DestroyWindow(hwnd_);
    hwnd_ = nullptr;
    throw;
  }
  // For screen readers, as the form says.
  NameAfterPrompt(Control(form::kEntry), Control(form::kEntryPrompt));
  for (TControl read : form::kReadOutOnChange) MarkLiveRegion(Control(read));
  form::Created(quiz_, ErrorBox());
  UpdateScrollRange();
}

TForm1::~TForm1() {
  // The window and its controls go first, then the fonts they drew with.
  if (hwnd_ != nullptr) ::DestroyWindow(hwnd_);
}

HWND TForm1::Control(TControl control) const { return controls_.at(Index(control)); }

form::TReport TForm1::ErrorBox() {
  return [this](const std::exception& failure) {
    ShowErrorBox(hwnd_, title_, FromWindows1252(form::ErrorText(failure.what())));
  };
}

void TForm1::SetVisible(TControl control, bool visible) {
  HWND hwnd = Control(control);
  if (!visible) {
    focus_.Hidden(control);
    if (::GetFocus() == hwnd) ::SetFocus(hwnd_);
  }
  ::ShowWindow(hwnd, visible ? SW_SHOWNA : SW_HIDE);
  UpdateScrollRange();
}

void TForm1::SetCaption(TControl label, const std::string& text) {
  if (form::Design(label).kind != form::TKind::Label) return;
  ::SetWindowTextW(Control(label), FromWindows1252(form::ShownText(text)).c_str());
  AnnounceTextChange(Control(label), form::IsReadOutOnChange(label));
  UpdateScrollRange();
}

std::string TForm1::EditText() {
  HWND edit = Control(TControl::Edit1);
  std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(edit)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(::GetWindowTextW(edit, text.data(), static_cast<int>(text.size()))));
  return ToWindows1252(text);
}

void TForm1::ClearEdit() { ::SetWindowTextW(Control(TControl::Edit1), L""); }

void TForm1::ShowMessage(const std::string& text) {
  ShowMessageDialog(hwnd_, title_, FromWindows1252(form::ShownText(text)));
}

void TForm1::Terminate() { ::PostQuitMessage(0); }

bool TForm1::PreTranslate(MSG& message) { return ::IsDialogMessageW(hwnd_, &message) != FALSE; }

void TForm1::Command(int id) {
  if (id == IDOK) {
    // Enter: clicks the focused push button, and nothing else.
    HWND focus = ::GetFocus();
    for (TControl button : {TControl::Button1, TControl::Button2, TControl::Button3}) {
      if (focus == Control(button)) Command(ControlId(button));
    }
    return;
  }
  // A control's click runs what the design gives it; Esc (IDCANCEL) and
  // the rest start nothing.
  const int control = id - ControlId(TControl::Label1);
  if (control >= 0 && control < static_cast<int>(form::kControlCount)) {
    form::Clicked(quiz_, static_cast<TControl>(control), ErrorBox());
  }
}

void TForm1::Activate(bool active) {
  if (!active) {
    HWND focus = ::GetFocus();
    std::optional<TControl> focused;
    if (focus != nullptr && ::IsChild(hwnd_, focus)) {
      // The edit's focus may sit on a child of it; keep the control.
      while (::GetParent(focus) != hwnd_) focus = ::GetParent(focus);
      const auto found = std::find(controls_.begin(), controls_.end(), focus);
      if (found != controls_.end()) focused = static_cast<TControl>(found - controls_.begin());
    }
    focus_.Deactivated(focused);
    return;
  }
  const std::optional<TControl> control = focus_.Activated([this](TControl candidate) {
    HWND hwnd = Control(candidate);
    return HasVisibleStyle(hwnd) && ::IsWindowEnabled(hwnd) != FALSE;
  });
  ::SetFocus(control ? Control(*control) : hwnd_);
}

void TForm1::Rescale(int dpi, const RECT& suggested) {
  if (dpi <= 0 || dpi == dpi_) return;
  dpi_ = dpi;
  // From the top left, every control at its place and in its font at the
  // new scale; the old fonts go once nothing uses them.
  Scroll(SB_HORZ, SB_TOP);
  Scroll(SB_VERT, SB_TOP);
  for (const form::TControlDesign& design : form::kControls) {
    HWND control = Control(design.control);
    try {
      TFont font = CreateDesignFont(design.font, dpi_);
      ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font.Get()), TRUE);
      fonts_[Index(design.control)] = std::move(font);  // the old one is no longer drawn with
    } catch (const EWindowsError&) {
      // Nothing may leave a window procedure: the control keeps its font
      // at the old scale.
    }
  }
  PlaceControls();
  ::SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  UpdateScrollRange();
  ::InvalidateRect(hwnd_, nullptr, TRUE);
}

void TForm1::UpdateScrollRange() {
  if (updatingScroll_) return;
  updatingScroll_ = true;
  // The range: the largest right and bottom edges of the visible controls,
  // from the unscrolled origin.
  SIZE range{0, 0};
  for (const form::TControlDesign& design : form::kControls) {
    HWND control = Control(design.control);
    if (!HasVisibleStyle(control)) continue;
    // Its unscrolled place at this scale, and its size (a label's that of
    // its whole text).
    const RECT place = PlaceOf(design, dpi_);
    const SIZE size = design.kind == form::TKind::Label
                          ? LabelTextSize(control)
                          : SIZE{place.right - place.left, place.bottom - place.top};
    range.cx = std::max(range.cx, place.left + size.cx);
    range.cy = std::max(range.cy, place.top + size.cy);
  }
  // Showing one bar narrows the client area for the other: settle in a
  // few rounds.
  for (int round = 0; round < 3; ++round) {
    RECT client{};
    ::GetClientRect(hwnd_, &client);
    SetScrollRange(hwnd_, SB_HORZ, range.cx, client.right);
    SetScrollRange(hwnd_, SB_VERT, range.cy, client.bottom);
    RECT after{};
    ::GetClientRect(hwnd_, &after);
    if (after.right == client.right && after.bottom == client.bottom) break;
  }
  updatingScroll_ = false;
  Scroll(SB_HORZ, -1);
  Scroll(SB_VERT, -1);
}

void TForm1::Scroll(int bar, int request) {
  const int position = win::Scroll(hwnd_, bar, request, Scaled(kLineStep, dpi_));
  LONG& current = bar == SB_HORZ ? scroll_.x : scroll_.y;
  if (position == current) return;
  current = position;
  PlaceControls();
}

void TForm1::PlaceControls() {
  // All controls move together; a label shows the part of its line that
  // is in view.
  for (const form::TControlDesign& design : form::kControls) {
    const RECT place = PlaceOf(design, dpi_);
    HWND control = Control(design.control);
    if (design.kind == form::TKind::Label) {
      PlaceLabel(control, {place.left - scroll_.x, place.top - scroll_.y});
    } else {
      ::SetWindowPos(control, nullptr, place.left - scroll_.x, place.top - scroll_.y,
                     place.right - place.left, place.bottom - place.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  ::InvalidateRect(hwnd_, nullptr, TRUE);
}

LRESULT CALLBACK TForm1::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<TForm1*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (self == nullptr || self->hwnd_ == nullptr) {
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
  }
  return self->OnMessage(message, wParam, lParam);
}

LRESULT TForm1::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      if (HIWORD(wParam) == BN_CLICKED) Command(LOWORD(wParam));
      return 0;
    case WM_ACTIVATE:
      if (HIWORD(wParam) == 0) Activate(LOWORD(wParam) != WA_INACTIVE);
      return 0;
    case WM_SIZE:
      UpdateScrollRange();
      PlaceControls();
      return 0;
    case WM_DPICHANGED: Rescale(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam)); return 0;
    case WM_HSCROLL: Scroll(SB_HORZ, LOWORD(wParam)); return 0;
    case WM_VSCROLL: Scroll(SB_VERT, LOWORD(wParam)); return 0;
    case WM_SYSCOMMAND:
      // Minimized, the game goes to its task-bar entry, which belongs to
      // the application's window.
      if ((wParam & 0xFFF0) == SC_MINIMIZE && ::GetWindow(hwnd_, GW_OWNER) != nullptr) {
        ::ShowWindow(::GetWindow(hwnd_, GW_OWNER), SW_MINIMIZE);
        return 0;
      }
      break;
    case WM_CLOSE:
      // Closing is granted at once and ends the program, with no score.
      Terminate();
      return 0;
    case WM_NCDESTROY: {
      HWND gone = hwnd_;
      hwnd_ = nullptr;
      return ::DefWindowProcW(gone, message, wParam, lParam);
    }
    default: break;
  }
  return ::DefWindowProcW(hwnd_, message, wParam, lParam);
}

}  // namespace win
