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

// The question and its three options: read out when they change.
constexpr TControl kReadOut[] = {TControl::Label1, TControl::Label2, TControl::Label4,
                                 TControl::Label5};

// A scroll bar over `extent` pixels of which `page` are in view; it shows
// only when they are not all in view.
void SetRange(HWND hwnd, int bar, LONG extent, LONG page) {
  SCROLLINFO info{sizeof info,
                  SIF_RANGE | SIF_PAGE,
                  0,
                  std::max<int>(extent - 1, 0),
                  static_cast<UINT>(page),
                  0,
                  0};
  ::SetScrollInfo(hwnd, bar, &info, TRUE);
}

bool HasVisibleStyle(HWND hwnd) { return (::GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_VISIBLE) != 0; }

// A control's place and size at `dpi`.
RECT PlaceOf(const form::TControlDesign& design, int dpi) {
  return {Scaled(design.left, dpi), Scaled(design.top, dpi),
          Scaled(design.left + design.width, dpi), Scaled(design.top + design.height, dpi)};
}

HWND MakeControl(HWND parent, const form::TControlDesign& design, HFONT font, int dpi) {
  const RECT place = PlaceOf(design, dpi);
  const int left = place.left, top = place.top;
  const int width = place.right - place.left, height = place.bottom - place.top;
  HINSTANCE instance = ::GetModuleHandleW(nullptr);
  const std::wstring text = FromWindows1252(design.text);
  auto* id = reinterpret_cast<HMENU>(static_cast<INT_PTR>(TForm1::ControlId(design.control)));
  const form::TColour colour = design.colour;
  TControlLook look{colour, font};
  HWND hwnd = nullptr;
  switch (design.kind) {
    case form::TKind::Label:
      hwnd = ::CreateWindowExW(0, kLabelClass, text.c_str(), WS_CHILD | WS_VISIBLE, left, top,
                               width, height, parent, id, instance, &look);
      break;
    case form::TKind::Panel:
      hwnd = ::CreateWindowExW(0, kPanelClass, text.c_str(), WS_CHILD | WS_VISIBLE, left, top,
                               width, height, parent, id, instance, &look);
      break;
    case form::TKind::Button:
      // None is a default button: Enter clicks the focused one only.
      hwnd = ::CreateWindowExW(0, L"BUTTON", text.c_str(),
                               WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, left, top, width,
                               height, parent, id, instance, nullptr);
      break;
    case form::TKind::Edit:
      hwnd = ::CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", text.c_str(),
                               WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL, left,
                               top, width, height, parent, id, instance, nullptr);
      if (hwnd != nullptr) ::SendMessageW(hwnd, EM_SETLIMITTEXT, 0, 0);  // no limit
      break;
  }
  if (hwnd == nullptr) throw EWindowsError("CreateWindowExW", ::GetLastError());
  ::SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return hwnd;
}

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
      controls_[Index(design.control)] =
          MakeControl(hwnd_, design, fonts_[Index(design.control)].Get(), dpi_);
    }
  } catch (...) {
    // No destructor runs for a half-made form: the window must not keep
    // pointing at it (the fonts go with their owners).
    ::SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    ::DestroyWindow(hwnd_);
    hwnd_ = nullptr;
    throw;
  }
  // For screen readers: the entry box is named after its prompt, and the
  // question and its options are read out when they change.
  NameAfterPrompt(Control(TControl::Edit1), Control(TControl::Label3));
  for (TControl read : kReadOut) MarkLiveRegion(Control(read));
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
  AnnounceTextChange(Control(label), std::find(std::begin(kReadOut), std::end(kReadOut), label) !=
                                         std::end(kReadOut));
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
    SetRange(hwnd_, SB_HORZ, range.cx, client.right);
    SetRange(hwnd_, SB_VERT, range.cy, client.bottom);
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
