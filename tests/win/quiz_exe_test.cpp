// Quiz.exe as a player starts it: show commands, the title from the file
// name, a whole bundled category, and the exit code. Each needs its own
// run of the program, which is why it runs past 300 lines.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "box_watcher.h"
#include "category_dir.h"
#include "form/design.h"
#include "quiz/window_ops.h"
#include "quiz_process.h"
#include "win/look.h"
#include "win/unit1.h"

namespace quiz::test {
namespace {

namespace fs = std::filesystem;

// QUIZ_EXE and QUIZ_SOURCE_DIR are macros the build has to define. The source folder serves twice:
// as the working folder of most runs here, and as the place where a test reads the bundled answers
// itself.
const fs::path kQuizExe = QUIZ_EXE;
const fs::path kSourceDir = QUIZ_SOURCE_DIR;

TEST(QuizExe, TheFocusComesBackAfterMinimiseAndRestore) {
  TQuizProcess quiz(kQuizExe, kSourceDir);
  ASSERT_NE(quiz.Form(), nullptr);
  // The game window is owned by a second window, the one with the task-bar entry. Restoring has to
  // be posted to that owner, because the game window is hidden while minimised.
  HWND application = ::GetWindow(quiz.Form(), GW_OWNER);
  HWND edit = quiz.Control(TControl::Edit1);
  quiz.ClickPanel(TControl::Panel1, [&] { return ::IsWindowVisible(edit) != FALSE; });
  // The player clicks into the entry box.
  ::PostMessageW(edit, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  ::PostMessageW(edit, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  // The focus must be in the box before minimising, or the last check would not show that it came
  // back. It is read through the thread's GUI state, since GetFocus cannot see into another
  // process.
  ASSERT_TRUE(WaitUntil([&] { return GuiOf(quiz.Form()).hwndFocus == edit; }));
  // The caption's minimise button, then the task-bar entry.
  ::PostMessageW(quiz.Form(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  // Minimising the form makes its owner iconic and hides the form itself. Both are awaited, so
  // that the restore is not posted halfway through.
  ASSERT_TRUE(
      WaitUntil([&] { return ::IsIconic(application) && !::IsWindowVisible(quiz.Form()); }));
  ::PostMessageW(application, WM_SYSCOMMAND, SC_RESTORE, 0);
  // Both fields come from one snapshot, so the form must be active and the box focused at the same
  // moment.
  EXPECT_TRUE(WaitUntil([&] {
    const GUITHREADINFO gui = GuiOf(quiz.Form());
    return gui.hwndActive == quiz.Form() && gui.hwndFocus == edit;
  })) << "active "
      << GuiOf(quiz.Form()).hwndActive << ", focus " << GuiOf(quiz.Form()).hwndFocus;
}

// Minimised through the task-bar entry while a box is open, and restored
// there: the box comes back in front with the focus on OK, and the game
// window behind it, waiting for it.
TEST(QuizExe, ABoxOpenWhenMinimisedComesBackInFront) {
  TQuizProcess quiz(kQuizExe, kSourceDir);
  ASSERT_NE(quiz.Form(), nullptr);
  HWND application = ::GetWindow(quiz.Form(), GW_OWNER);
  // The box has to stay open through minimising and restoring, so the watcher only records it; the
  // test presses OK itself at the end.
  TBoxWatcher boxes(TBoxWatcher::Close::Leave, quiz.Id());
  quiz.ClickPanel(TControl::Panel1,
                  [&] { return ::IsWindowVisible(quiz.Control(TControl::Edit1)) != FALSE; });
  ::SetWindowTextW(quiz.Control(TControl::Edit1), L"q");
  ::PostMessageW(quiz.Control(TControl::Button1), BM_CLICK, 0, 0);
  // The answer "q" is refused with a box. The click was posted, not sent: a sent one would not
  // return before the box had closed.
  ASSERT_TRUE(WaitUntil([&] { return !boxes.boxes.empty(); }));
  // The box runs on the game window's thread, so that thread's active window is the box. The next
  // check makes sure it is not still the game window.
  HWND box = GuiOf(quiz.Form()).hwndActive;
  ASSERT_NE(box, quiz.Form());
  HWND ok = ::GetDlgItem(box, IDOK);
  // This same handle is compared again after the restore, so the focus has to have settled on OK
  // first.
  ASSERT_TRUE(WaitUntil([&] { return GuiOf(quiz.Form()).hwndFocus == ok; }));

  ::PostMessageW(application, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  ASSERT_TRUE(WaitUntil([&] {
    return ::IsIconic(application) && !::IsWindowVisible(quiz.Form()) && !::IsWindowVisible(box);
  })) << "minimised "
      << ::IsIconic(application) << ", game " << ::IsWindowVisible(quiz.Form()) << ", box "
      << ::IsWindowVisible(box);
  ::PostMessageW(application, WM_SYSCOMMAND, SC_RESTORE, 0);
  // hwndActive speaks for the game's own thread alone; the foreground window is what shows that
  // the box is in front of other programs too.
  EXPECT_TRUE(WaitUntil([&] {
    const GUITHREADINFO gui = GuiOf(quiz.Form());
    return ::IsWindowVisible(box) && ::IsWindowVisible(quiz.Form()) && gui.hwndActive == box &&
           gui.hwndFocus == ok && ::GetForegroundWindow() == box;
  })) << "visible "
      << ::IsWindowVisible(box) << ", active " << GuiOf(quiz.Form()).hwndActive << " (box " << box
      << "), focus " << GuiOf(quiz.Form()).hwndFocus << ", foreground " << ::GetForegroundWindow();
  // OK closes it, and the game goes on.
  ::PostMessageW(ok, BM_CLICK, 0, 0);
  // The game window is disabled for as long as the box is open, so its being enabled again shows
  // that the box has gone.
  EXPECT_TRUE(WaitUntil([&] { return ::IsWindowEnabled(quiz.Form()) != FALSE; }));
}

TEST(QuizExe, StartedMinimisedStopHasTheFocusOnceRestored) {
  // For this show command TQuizProcess accepts a form that is not visible; with any other it would
  // wait for one that is.
  TQuizProcess quiz(kQuizExe, kSourceDir, SW_SHOWMINNOACTIVE);
  ASSERT_NE(quiz.Form(), nullptr);
  HWND application = ::GetWindow(quiz.Form(), GW_OWNER);
  // The form can be found before the program has finished minimising. Restoring earlier could be
  // undone by the minimising still to come.
  ASSERT_TRUE(WaitUntil([&] { return ::IsIconic(application) != FALSE; }));
  ::PostMessageW(application, WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_TRUE(WaitUntil([&] {
    const GUITHREADINFO gui = GuiOf(quiz.Form());
    return gui.hwndActive == quiz.Form() && gui.hwndFocus == quiz.Control(TControl::Button2);
  })) << "active "
      << GuiOf(quiz.Form()).hwndActive << ", focus " << GuiOf(quiz.Form()).hwndFocus;
}

// Three runs, each in a block of its own: the destructor ends a program still running and closes
// its handles before the next one starts.
TEST(QuizExe, ShowCommandsAndClosingTheWindow) {
  {
    TQuizProcess quiz(kQuizExe, kSourceDir, SW_SHOWNORMAL);
    ASSERT_NE(quiz.Form(), nullptr);
    RECT outer{};
    // Once the window manager has framed and placed it.
    WaitUntil([&] {
      ::GetWindowRect(quiz.Form(), &outer);
      // The wait's result is dropped on purpose. `outer` keeps the last rectangle read, so after a
      // timeout the checks below say which of the four numbers is off.
      return outer.left == 192 && outer.top == 122 && outer.right - outer.left == 870 &&
             outer.bottom - outer.top == 500;
    });
    EXPECT_EQ(outer.left, 192);
    EXPECT_EQ(outer.top, 122);
    EXPECT_EQ(outer.right - outer.left, 870);
    EXPECT_EQ(outer.bottom - outer.top, 500);
    EXPECT_FALSE(::IsZoomed(quiz.Form()));
    // The task-bar entry is the application's window, titled by the rule.
    HWND application = ::GetWindow(quiz.Form(), GW_OWNER);
    ASSERT_NE(application, nullptr);
    EXPECT_EQ(WindowText(application), L"Quiz");
    // The watcher has to exist before WM_CLOSE is posted, so that an unexpected box is recorded.
    TBoxWatcher boxes(TBoxWatcher::Close::ClickOk, quiz.Id());
    ::PostMessageW(quiz.Form(), WM_CLOSE, 0, 0);
    // ExitCode waits up to five seconds and gives STILL_ACTIVE for a program that runs on, so 0
    // means it really ended.
    EXPECT_EQ(quiz.ExitCode(), 0u);
    EXPECT_TRUE(boxes.boxes.empty());  // closing shows no score
  }
  {
    TQuizProcess quiz(kQuizExe, kSourceDir, SW_SHOWMAXIMIZED);
    ASSERT_NE(quiz.Form(), nullptr);
    EXPECT_TRUE(WaitUntil([&] { return ::IsZoomed(quiz.Form()) != FALSE; }));
    ::PostMessageW(quiz.Form(), WM_CLOSE, 0, 0);
    EXPECT_EQ(quiz.ExitCode(), 0u);
  }
  {
    // Here the form is hidden, and the close goes to the owner, as from the task-bar entry; the
    // two runs above close the form itself.
    TQuizProcess quiz(kQuizExe, kSourceDir, SW_SHOWMINNOACTIVE);
    ASSERT_NE(quiz.Form(), nullptr);
    EXPECT_TRUE(WaitUntil([&] {
      return ::IsIconic(::GetWindow(quiz.Form(), GW_OWNER)) && !::IsWindowVisible(quiz.Form());
    })) << "not minimized to the task bar";
    ::PostMessageW(::GetWindow(quiz.Form(), GW_OWNER), WM_CLOSE, 0, 0);
    EXPECT_EQ(quiz.ExitCode(), 0u);
  }
}

TEST(QuizExe, TitleComesFromTheNameItWasStartedUnder) {
  TCategoryDir dir;
  const fs::path folder = fs::path(dir.Folder()).parent_path();
  // fs::remove deletes a directory only when it is empty and throws otherwise, so nothing may be
  // put in there before this.
  fs::remove(dir.Folder());  // no bestanden: every category fails
  // The expected title ends at the first dot: "kennis.quiz.exe" gives "kennis". Capitals after the
  // first letter become small: "MijnQuiz" gives "Mijnquiz". The five Greek letters come out as
  // five question marks, one for each.
  const struct {
    const wchar_t* name;
    const wchar_t* title;
  } cases[] = {{L"kennis.quiz.exe", L"kennis"},
               {L"MijnQuiz.exe", L"Mijnquiz"},
               {L"\u039A\u03BF\u03C5\u03AF\u03B6.exe", L"?????"}};
  for (const auto& test : cases) {
    SCOPED_TRACE(std::string(test.name, test.name + wcslen(test.name)));
    // The title depends on the name of the program file, so each case runs a copy under that name,
    // with the folder without bestanden as its working folder.
    fs::copy_file(kQuizExe, folder / test.name);
    TQuizProcess quiz(folder / test.name, folder);
    ASSERT_NE(quiz.Form(), nullptr);
    // Only the owner's title follows the file name; the game window keeps "Quiz" under every one
    // of the three names.
    EXPECT_EQ(WindowText(::GetWindow(quiz.Form(), GW_OWNER)), test.title);
    EXPECT_EQ(WindowText(quiz.Form()), L"Quiz");
    TBoxWatcher boxes(TBoxWatcher::Close::ClickOk, quiz.Id());
    // A box is recorded while it is still open, so the form must be enabled again as well before
    // the next click.
    quiz.ClickPanel(TControl::Panel2,
                    [&] { return !boxes.boxes.empty() && ::IsWindowEnabled(quiz.Form()); });
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].title, test.title);
    EXPECT_EQ(boxes.boxes[0].text, L"Invalid filename.");
    EXPECT_TRUE(boxes.boxes[0].icon);
    // The condition holds at once, because a successful stop leaves nothing to look at; ExitCode
    // below does the waiting. The box count is checked again after the end, when no more can come.
    quiz.Click(TControl::Button2, [] { return true; });  // nothing was started: no score
    EXPECT_EQ(quiz.ExitCode(), 0u);
    EXPECT_EQ(boxes.boxes.size(), 1u);
  }
}

TEST(QuizExe, PlaysTheBundledBiologieAndStops) {
  // Opened as binary, so a carriage return stays in the line and is taken off by hand. Widening
  // byte by byte is right for plain ASCII answers only.
  std::ifstream keyFile(kSourceDir / "bestanden" / "antwoordsleutel.txt", std::ios::binary);
  std::vector<std::wstring> keys;
  for (std::string line; std::getline(keyFile, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    keys.emplace_back(line.begin(), line.end());
  }
  // With a missing or empty file the loop below would play nothing; this stops the test first.
  ASSERT_GT(keys.size(), 10u);

  TQuizProcess quiz(kQuizExe, kSourceDir);
  ASSERT_NE(quiz.Form(), nullptr);
  TBoxWatcher boxes(TBoxWatcher::Close::ClickOk, quiz.Id());
  quiz.ClickPanel(TControl::Panel1,
                  [&] { return !WindowText(quiz.Control(TControl::Label1)).empty(); });
  // Each answer opens its verdict; the last one the score as well.
  std::size_t count = 0;
  // `count` is the total of boxes so far, not those of one click. The first question takes two, a
  // refusal and a verdict, and each later one takes one: 12 keys end at 13.
  for (std::size_t i = 0; i < keys.size(); ++i) {
    ::SetWindowTextW(quiz.Control(TControl::Edit1), i == 0 ? L"d" : keys[i].c_str());
    quiz.Click(TControl::Button1, boxes, ++count);
    if (i == 0) {  // one refused answer first
      ::SetWindowTextW(quiz.Control(TControl::Edit1), keys[i].c_str());
      quiz.Click(TControl::Button1, boxes, ++count);
    }
  }
  // The form may be enabled for a moment between the last verdict and the score, so the score's
  // box is awaited by number: the 14th with 12 keys.
  ASSERT_TRUE(WaitUntil([&] { return boxes.boxes.size() >= count + 1; }));
  // One refusal, a verdict for each key, then the score. The refused "d" does not count as a wrong
  // answer: the score is still 100 %.
  std::vector<std::wstring> expected{L"Vul a,b of c in!"};
  expected.insert(expected.end(), keys.size(), L"Dat is juist!");
  expected.push_back(L"Jou score is 100 %!");
  EXPECT_EQ(boxes.Texts(), expected);
  EXPECT_TRUE(WaitUntil([&] {  // back in the menu
    return ::IsWindowVisible(quiz.Control(TControl::Panel1)) && ::IsWindowEnabled(quiz.Form());
  }));

  // Stopping after a finished game shows the score once more, worded differently. The condition
  // leaves out the enabled form, since the window goes away with the program.
  quiz.Click(TControl::Button2, [&] { return boxes.boxes.size() >= count + 2; });
  EXPECT_EQ(quiz.ExitCode(), 0u);
  EXPECT_EQ(boxes.Texts().back(), L"Jou score is 100%");
  for (const auto& box : boxes.boxes) EXPECT_EQ(box.title, L"Quiz");
}

// Run by cmake/wine-dpi at 144 and 192 DPI, which says so in
// QUIZ_EXPECTED_DPI; skipped in the ordinary run at 96.
int ExpectedDpi() {
  // An unset variable gives 0, and so does text that atoi cannot read; either way the test below
  // is skipped.
  const char* dpi = std::getenv("QUIZ_EXPECTED_DPI");
  return dpi == nullptr ? 0 : std::atoi(dpi);
}

TEST(QuizExeDpi, TheWholeFormScalesAndEveryTextFits) {
  const int dpi = ExpectedDpi();
  if (dpi == 0) GTEST_SKIP() << "runs at 144 and 192 DPI through cmake/wine-dpi";
  // MulDiv rounds to the nearest whole number, halves upwards here: at 144 DPI 870 becomes 1305,
  // and 75 becomes 113 from 112.5.
  const auto scaled = [dpi](int value) { return ::MulDiv(value, dpi, 96); };
  TQuizProcess quiz(kQuizExe, kSourceDir);
  // The message is built only on failure. ExitCode(10) waits a mere 10 ms, enough to tell a
  // program that ended from one still running without a window.
  ASSERT_NE(quiz.Form(), nullptr) << "started: " << quiz.Started() << ", exit "
                                  << quiz.ExitCode(10);
  // The window manager may place the window before it sizes it: wait for
  // both.
  RECT outer{};
  WaitUntil([&] {
    ::GetWindowRect(quiz.Form(), &outer);
    return outer.left == scaled(192) && outer.top == scaled(122) &&
           outer.right - outer.left == scaled(870) && outer.bottom - outer.top == scaled(500);
  });
  EXPECT_EQ(outer.left, scaled(192));
  EXPECT_EQ(outer.top, scaled(122));
  EXPECT_EQ(outer.right - outer.left, scaled(870));
  EXPECT_EQ(outer.bottom - outer.top, scaled(500));

  // Every control at its scaled place and size; every caption within its
  // control in a font of the scaled height.
  HDC dc = ::CreateCompatibleDC(nullptr);
  for (const form::TControlDesign& design : form::kControls) {
    SCOPED_TRACE(ControlName(design.control));
    HWND control = quiz.Control(design.control);
    RECT rect{};
    ::GetWindowRect(control, &rect);
    ::MapWindowPoints(nullptr, quiz.Form(), reinterpret_cast<POINT*>(&rect), 2);
    // The rectangle was mapped from the screen to the form's client area, which the design's
    // positions refer to. One pixel of play allows for rounding.
    EXPECT_NEAR(rect.left, scaled(design.left), 1);
    EXPECT_NEAR(rect.top, scaled(design.top), 1);
    if (design.kind == form::TKind::Label) continue;  // sized to its text
    EXPECT_NEAR(rect.right - rect.left, scaled(design.width), 1);
    EXPECT_NEAR(rect.bottom - rect.top, scaled(design.height), 1);
    const std::wstring text = WindowText(control);
    if (text.empty()) continue;
    // The font is declared outside the inner block so that it outlives `selected`: GDI does not
    // delete a font while a device context still has it selected.
    const win::TFont font = win::CreateDesignFont(design.font, dpi);
    SIZE extent{};
    TEXTMETRICW metrics{};
    {
      const win::TSelected selected(dc, font.Get());
      ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
      ::GetTextMetricsW(dc, &metrics);
    }
    // Height less internal leading is the height of the characters themselves, the measure the
    // design's font height is compared with; again one pixel may go to rounding.
    EXPECT_GE(metrics.tmHeight - metrics.tmInternalLeading, scaled(design.font.height) - 1);
    EXPECT_LE(extent.cx, rect.right - rect.left);
    EXPECT_LE(extent.cy, rect.bottom - rect.top);
  }
  ::DeleteDC(dc);

  // A box's margins and button scale too, and its button holds its caption.
  TBoxWatcher boxes(TBoxWatcher::Close::Leave, quiz.Id());
  quiz.ClickPanel(TControl::Panel1,
                  [&] { return !WindowText(quiz.Control(TControl::Label1)).empty(); });
  ::SetWindowTextW(quiz.Control(TControl::Edit1), L"q");
  ::PostMessageW(quiz.Control(TControl::Button1), BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitUntil([&] { return !boxes.boxes.empty(); }));
  HWND box = ::GetForegroundWindow();
  HWND ok = ::GetDlgItem(box, IDOK);
  ASSERT_NE(ok, nullptr);
  RECT button{};
  ::GetWindowRect(ok, &button);
  // A lower bound, since a caption may need a wider button: 113 by 35 at 144 DPI, 150 by 46 at
  // 192.
  EXPECT_GE(button.right - button.left, scaled(75));
  EXPECT_GE(button.bottom - button.top, scaled(23));
  ::PostMessageW(ok, BM_CLICK, 0, 0);
}

}  // namespace
}  // namespace quiz::test
