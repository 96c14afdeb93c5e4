// The Windows window, played through its real controls under Wine: every
// flow of the game in one place, which is why it runs past 300 lines.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "box_watcher.h"
#include "category_dir.h"
#include "form/design.h"
#include "quiz/window_ops.h"
#include "real_input.h"
#include "win/controls.h"
#include "win/unit1.h"

namespace quiz::test {
namespace {

using Close = TBoxWatcher::Close;

class WinWindow : public ::testing::Test {
 protected:
  TInputSeen seen_;
  void SetUp() override {
    // Three Biologie questions with keys b, a, c.
    dir_.WriteBiologie("Wat is een cel?\r\nWaar zit DNA?\r\nWat doet een enzym?\r\n",
                       AnswersLine(" Een atoom", "De kleinste eenheid", "Een orgaan") + "\r\n" +
                           AnswersLine("In de kern", "In het bloed", "In de huid") + "\r\n" +
                           AnswersLine("Niets", "Het remt", "Het versnelt") + "\r\n",
                       "b\r\na\r\nc\r\n");
    Open();
  }
  void TearDown() override {
    form_.reset();
    QuitRequested();
    HandlePending();
  }

  void Open() {
    form_ = std::make_unique<win::TForm1>(nullptr, L"Kennis", dir_.Folder());
    ASSERT_TRUE(ShowActive(form_->Handle())) << "the form never became active";
  }

  HWND Control(TControl control) const { return form_->Control(control); }
  bool Shown(TControl control) const { return ::IsWindowVisible(Control(control)) != FALSE; }
  std::wstring Text(TControl control) const { return WindowText(Control(control)); }

  // Types the answer into the entry box and clicks "Volgende vraag".
  void Answer(const std::wstring& text) {
    Click(Control(TControl::Edit1));
    Type(text);
    Click(Control(TControl::Button1));
  }

  TCategoryDir dir_;
  std::unique_ptr<win::TForm1> form_;
};

// What is shown and focused at the start is in the table of flows
// (tests/flows/flows.txt); here the window's own place and texts.
TEST_F(WinWindow, OpensAtItsDesignPlace) {
  RECT outer{};
  ::GetWindowRect(form_->Handle(), &outer);
  EXPECT_EQ(outer.left, 192);
  EXPECT_EQ(outer.top, 122);
  EXPECT_EQ(outer.right - outer.left, 870);
  EXPECT_EQ(outer.bottom - outer.top, 500);
  EXPECT_EQ(WindowText(form_->Handle()), L"Quiz");

  // Every control's window text is its caption, for screen readers.
  EXPECT_EQ(Text(TControl::Panel2), L"Psychopathologie");
  EXPECT_EQ(Text(TControl::Label6),
            L"Kies \u00e9\u00e9n van de 3  spelletjes door op \u00e9\u00e9n van de 3 buttons te "
            L"klikken!");
  EXPECT_EQ(Text(TControl::Button3), L"Ander quiz kiezen");
  // Labels and panels sit where the design puts them.
  RECT panel{};
  ::GetWindowRect(Control(TControl::Panel3), &panel);
  POINT corner{panel.left, panel.top};
  ::ScreenToClient(form_->Handle(), &corner);
  EXPECT_EQ(corner.x, 152);
  EXPECT_EQ(corner.y, 88);
  EXPECT_EQ(panel.right - panel.left, 113);
}

TEST_F(WinWindow, PlaysAWholeRunThroughTheControls) {
  TBoxWatcher boxes;
  Click(Control(TControl::Panel1));
  EXPECT_EQ(Text(TControl::Label1), L"Wat is een cel?");
  EXPECT_EQ(Text(TControl::Label2), L"Een atoom");
  EXPECT_EQ(Text(TControl::Label4), L"De kleinste eenheid");
  EXPECT_EQ(Text(TControl::Label5), L"Een orgaan");
  EXPECT_TRUE(Shown(TControl::Button3));
  EXPECT_FALSE(Shown(TControl::Panel1));

  Answer(L"b");
  EXPECT_EQ(Text(TControl::Label1), L"Waar zit DNA?");
  Answer(L"A");
  Answer(L"b");
  Answer(L"c");
  EXPECT_EQ(boxes.Texts(),
            (std::vector<std::wstring>{L"Dat is juist!", L"Vul a,b of c in!",
                                       L"Dit is helaas niet juist! Antwoord a is juist!",
                                       L"Dat is juist!", L"Jou score is 67 %!"}));
  for (const auto& box : boxes.boxes) {
    EXPECT_EQ(box.title, L"Kennis");
    EXPECT_FALSE(box.icon);
  }
  EXPECT_TRUE(Shown(TControl::Panel1));
  EXPECT_FALSE(Shown(TControl::Button1));
  EXPECT_FALSE(Shown(TControl::Label1));

  // "Volgende vraag" had the focus and is gone: no control has it, so
  // Enter and Esc do nothing.
  EXPECT_EQ(::GetFocus(), form_->Handle());
  Key(VK_RETURN);
  Key(VK_ESCAPE);
  EXPECT_EQ(boxes.boxes.size(), 5u);
  EXPECT_FALSE(QuitRequested());
}

TEST_F(WinWindow, FocusComesBackAfterABox) {
  TBoxWatcher boxes(Close::Enter);
  Click(Control(TControl::Panel1));
  Answer(L"x");
  ASSERT_EQ(boxes.Texts(), std::vector<std::wstring>{L"Vul a,b of c in!"});
  EXPECT_EQ(::GetFocus(), Control(TControl::Button1));
  EXPECT_EQ(Text(TControl::Edit1), L"");
  // Enter on the focused button answers; Enter in the entry box does not.
  Type(L"b");
  Click(Control(TControl::Edit1));
  Type(L"b");
  Key(VK_RETURN);
  EXPECT_EQ(boxes.boxes.size(), 1u);
  Key(VK_TAB);  // to "Ander quiz kiezen"
  Key(VK_TAB);  // round to "Volgende vraag"
  EXPECT_EQ(::GetFocus(), Control(TControl::Button1));
  Key(VK_RETURN);
  EXPECT_EQ(boxes.Texts().back(), L"Dat is juist!");
  EXPECT_EQ(Text(TControl::Label1), L"Waar zit DNA?");
}

TEST_F(WinWindow, OtherQuizEndsTheRunWithNoFocusLeft) {
  TBoxWatcher boxes(Close::Enter);
  Click(Control(TControl::Panel3));  // Programmeren has no files here
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, L"File not found.");
  EXPECT_TRUE(boxes.boxes[0].icon);
  EXPECT_EQ(boxes.boxes[0].title, L"Kennis");
  EXPECT_TRUE(Shown(TControl::Panel3));  // the game goes on in the menu

  Click(Control(TControl::Panel1));
  Click(Control(TControl::Button3));
  EXPECT_EQ(boxes.Texts().back(), L"Jou score is 0%!");
  EXPECT_EQ(::GetFocus(), form_->Handle());
  Key(VK_RETURN);
  EXPECT_EQ(boxes.boxes.size(), 2u);
  EXPECT_FALSE(QuitRequested());
}

TEST_F(WinWindow, EveryWayOfClosingTheBoxGoesOn) {
  for (Close how : {Close::ClickOk, Close::Enter, Close::Escape, Close::CloseButton}) {
    TBoxWatcher boxes(how);
    Click(Control(TControl::Panel1));
    Answer(L"b");
    ASSERT_EQ(boxes.Texts(), std::vector<std::wstring>{L"Dat is juist!"});
    EXPECT_EQ(Text(TControl::Label1), L"Waar zit DNA?");
    // Centred on the screen.
    const RECT& frame = boxes.boxes[0].frame;
    EXPECT_NEAR((frame.left + frame.right) / 2, ::GetSystemMetrics(SM_CXSCREEN) / 2, 1);
    EXPECT_NEAR((frame.top + frame.bottom) / 2, ::GetSystemMetrics(SM_CYSCREEN) / 2, 1);
    Click(Control(TControl::Button3));
  }
}

TEST_F(WinWindow, LongMessagesWrapAtHalfTheScreen) {
  dir_.WriteBiologie("v\r\n", "o\r\n",
                     "een heel lang antwoord dat nergens op slaat en toch door moet gaan tot "
                     "ver voorbij de helft van het scherm, zodat de regel breekt\r\n");
  TBoxWatcher boxes;
  Click(Control(TControl::Panel1));
  Answer(L"a");
  ASSERT_EQ(boxes.boxes.size(), 2u);
  const RECT& frame = boxes.boxes[0].frame;
  EXPECT_LE(frame.right - frame.left, ::GetSystemMetrics(SM_CXSCREEN) / 2 + 60);
  EXPECT_GT(frame.bottom - frame.top, 100);  // more than one line of text
}

TEST_F(WinWindow, BoxTallerThanTheScreenScrolls) {
  std::string key;
  while (key.size() < 100000) key += "lang antwoord ";
  dir_.WriteBiologie("v\r\n", "o\r\n", key + "\r\n");
  TBoxWatcher boxes;
  Click(Control(TControl::Panel1));
  Answer(L"a");
  ASSERT_EQ(boxes.boxes.size(), 2u);
  const RECT& frame = boxes.boxes[0].frame;
  EXPECT_LE(frame.bottom - frame.top, ::GetSystemMetrics(SM_CYSCREEN));
  EXPECT_GE(frame.top, 0);
  EXPECT_EQ(boxes.boxes[0].text.size(), 65536u);  // what a player can scroll through
}

TEST_F(WinWindow, PanelClicksOnlyWhenReleasedOverIt) {
  TBoxWatcher boxes;
  HWND panel = Control(TControl::Panel1);
  Press(Centre(panel), Centre(Control(TControl::Label6)));
  EXPECT_TRUE(Shown(TControl::Panel1));
  // On its bevel, it does.
  RECT rect{};
  ::GetWindowRect(panel, &rect);
  const POINT bevel{rect.left + 3, rect.top + 3};
  Press(bevel, bevel);
  EXPECT_FALSE(Shown(TControl::Panel1));
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(WinWindow, WideQuestionBringsUpTheScrollBarAndAShortOneRemovesIt) {
  const std::string wide(200, 'W');
  dir_.WriteBiologie(wide + "\r\nkort\r\n", "o\r\np\r\n", "a\r\na\r\n");
  auto scrollsAcross = [this] {
    return (::GetWindowLongPtrW(form_->Handle(), GWL_STYLE) & WS_HSCROLL) != 0;
  };
  EXPECT_FALSE(scrollsAcross());
  TBoxWatcher boxes;
  Click(Control(TControl::Panel1));
  EXPECT_GT(win::LabelTextSize(Control(TControl::Label1)).cx, 870);
  EXPECT_TRUE(scrollsAcross());
  Answer(L"a");
  EXPECT_EQ(Text(TControl::Label1), L"kort");
  EXPECT_FALSE(scrollsAcross());
}

TEST_F(WinWindow, LabelsSizeToTheirTextAndEmptyMeasuresAsABlank) {
  dir_.WriteBiologie("v\r\n", AnswersLine("a", "   ", "") + "\r\n", "a\r\n");
  TBoxWatcher boxes;
  Click(Control(TControl::Panel1));
  RECT empty{};
  RECT one{};
  ::GetWindowRect(Control(TControl::Label4), &empty);
  ::GetWindowRect(Control(TControl::Label2), &one);
  EXPECT_GT(empty.right - empty.left, 0);
  EXPECT_LT(empty.right - empty.left, one.right - one.left + 1);
  EXPECT_EQ(empty.bottom - empty.top, one.bottom - one.top);
}

TEST_F(WinWindow, TypedCharactersAreWindows1252) {
  form_->SetVisible(TControl::Edit1, true);
  ::SetWindowTextW(Control(TControl::Edit1), L"\u00e9\u20ac\u0430");
  EXPECT_EQ(form_->EditText(), "\xE9\x80\x1A");  // é, euro, Cyrillic а
  form_->SetCaption(TControl::Label1, "caf\xE9 \x80");
  EXPECT_EQ(Text(TControl::Label1), L"caf\u00e9 \u20ac");
}

TEST_F(WinWindow, HugeQuestionShowsWhatCanBeReached) {
  form_->SetCaption(TControl::Label1, std::string(8 << 20, 'x'));
  EXPECT_EQ(Text(TControl::Label1).size(), 65536u);
}

TEST_F(WinWindow, StopReportsAndEndsTheProgram) {
  TBoxWatcher boxes;
  Click(Control(TControl::Button2));
  EXPECT_TRUE(boxes.boxes.empty());  // no run started: no score
  EXPECT_TRUE(QuitRequested());
  Click(Control(TControl::Panel1));
  Answer(L"b");
  Click(Control(TControl::Button2));
  EXPECT_EQ(boxes.Texts().back(), L"Jou score is 100%");
  EXPECT_TRUE(QuitRequested());
}

TEST_F(WinWindow, FollowsTheMonitorsScaleWhenItChanges) {
  // As Windows says it when the window moves to a screen at 150 % (the
  // rectangle it suggests fits the test's screen).
  RECT suggested{100, 50, 100 + 1100, 50 + 700};
  ::SendMessageW(form_->Handle(), WM_DPICHANGED, MAKEWPARAM(144, 144),
                 reinterpret_cast<LPARAM>(&suggested));
  HandlePending();
  RECT outer{};
  ::GetWindowRect(form_->Handle(), &outer);
  EXPECT_EQ(outer.left, 100);
  EXPECT_EQ(outer.right - outer.left, 1100);
  RECT panel{};
  ::GetWindowRect(Control(TControl::Panel1), &panel);
  ::MapWindowPoints(nullptr, form_->Handle(), reinterpret_cast<POINT*>(&panel), 2);
  EXPECT_EQ(panel.left, 592 * 3 / 2);
  EXPECT_EQ(panel.right - panel.left, 113 * 3 / 2 + 1);  // rounded as the scale rounds
  // The fonts follow: the window font asks for 11 pixels at 96 DPI.
  auto font = reinterpret_cast<HFONT>(::SendMessageW(Control(TControl::Button2), WM_GETFONT, 0, 0));
  LOGFONTW described{};
  ASSERT_NE(::GetObjectW(font, sizeof described, &described), 0);
  EXPECT_EQ(described.lfHeight, -17);
}

// At 150 %, a window smaller than the scaled form scrolls to every control:
// the range is the scaled form's, not the 96-DPI design's.
TEST_F(WinWindow, AtAHigherScaleTheScrollBarsReachEveryControl) {
  RECT suggested{0, 0, 1100, 700};
  ::SendMessageW(form_->Handle(), WM_DPICHANGED, MAKEWPARAM(144, 144),
                 reinterpret_cast<LPARAM>(&suggested));
  HandlePending();
  TBoxWatcher boxes;
  Click(Control(TControl::Panel1));
  ASSERT_TRUE(Shown(TControl::Button2));
  auto range = [this](int bar) {
    SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
    ::GetScrollInfo(form_->Handle(), bar, &info);
    return info;
  };
  auto edgeOf = [this](TControl control) {
    RECT rect{};
    ::GetWindowRect(Control(control), &rect);
    ::MapWindowPoints(nullptr, form_->Handle(), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
  };
  RECT client{};
  // "Stop" ends at 817 design pixels, 1226 at 150 %: beyond the 1100-pixel
  // window, so there is a bar that reaches it.
  const form::TControlDesign& stop = form::Design(TControl::Button2);
  const int stopRight = ::MulDiv(stop.left + stop.width, 144, 96);
  EXPECT_GE(range(SB_HORZ).nMax + 1, stopRight);
  ::SendMessageW(form_->Handle(), WM_HSCROLL, SB_BOTTOM, 0);
  ::GetClientRect(form_->Handle(), &client);
  EXPECT_LE(edgeOf(TControl::Button2).right, client.right);

  // Wide and low: the buttons, ending at 441 design pixels, are reached
  // downwards.
  ::SetWindowPos(form_->Handle(), nullptr, 0, 0, 1300, 560, SWP_NOZORDER | SWP_NOMOVE);
  HandlePending();
  const form::TControlDesign& next = form::Design(TControl::Button1);
  EXPECT_GE(range(SB_VERT).nMax + 1, ::MulDiv(next.top + next.height, 144, 96));
  ::SendMessageW(form_->Handle(), WM_VSCROLL, SB_BOTTOM, 0);
  ::GetClientRect(form_->Handle(), &client);
  for (TControl button : {TControl::Button1, TControl::Button2, TControl::Button3}) {
    EXPECT_LE(edgeOf(button).bottom, client.bottom) << ControlName(button);
    EXPECT_GE(edgeOf(button).top, 0) << ControlName(button);
  }
}

// A question of thousands of characters is measured whole and can be
// scrolled to its end, where its last characters are drawn; its window
// covers no more than the part in view.
TEST_F(WinWindow, ALongQuestionCanBeReadToItsEnd) {
  RECT suggested{0, 0, 1100, 700};
  ::SendMessageW(form_->Handle(), WM_DPICHANGED, MAKEWPARAM(144, 144),
                 reinterpret_cast<LPARAM>(&suggested));
  HandlePending();
  for (const std::size_t length : {3000u, 65536u}) {
    SCOPED_TRACE(length);
    form_->SetCaption(TControl::Label1, std::string(length, 'x'));
    form_->SetVisible(TControl::Label1, true);
    HWND label = Control(TControl::Label1);
    const SIZE extent = win::LabelTextSize(label);
    // Every character counted: a run of one letter is as wide as that
    // many of it.
    form_->SetCaption(TControl::Label1, "x");
    const LONG one = win::LabelTextSize(label).cx;
    form_->SetCaption(TControl::Label1, std::string(length, 'x'));
    EXPECT_EQ(extent.cx, one * static_cast<LONG>(length));

    SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
    ::GetScrollInfo(form_->Handle(), SB_HORZ, &info);
    const form::TControlDesign& design = form::Design(TControl::Label1);
    EXPECT_EQ(info.nMax + 1, ::MulDiv(design.left, 144, 96) + extent.cx);
    ::SendMessageW(form_->Handle(), WM_HSCROLL, SB_BOTTOM, 0);
    RECT client{};
    ::GetClientRect(form_->Handle(), &client);
    RECT window{};
    ::GetWindowRect(label, &window);
    ::MapWindowPoints(nullptr, form_->Handle(), reinterpret_cast<POINT*>(&window), 2);
    EXPECT_EQ(window.left, 0);
    EXPECT_EQ(window.right, client.right);  // the line's end, at the window's edge

    // The last characters are drawn: text-coloured pixels near the end.
    ::RedrawWindow(form_->Handle(), nullptr, nullptr,
                   RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    HDC dc = ::GetDC(label);
    int inked = 0;
    for (int x = window.right - window.left - 3 * one; x < window.right - window.left; ++x) {
      for (int y = 0; y < extent.cy; ++y) inked += ::GetPixel(dc, x, y) == RGB(0, 0, 0);
    }
    ::ReleaseDC(label, dc);
    EXPECT_GT(inked, 0);
    ::SendMessageW(form_->Handle(), WM_HSCROLL, SB_TOP, 0);
  }
}

}  // namespace
}  // namespace quiz::test
