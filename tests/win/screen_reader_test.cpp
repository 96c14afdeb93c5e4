// Quiz.exe as a screen reader sees it, from another process through
// Microsoft Active Accessibility: each control's role, name and default
// action in the menu, during a question and with a box open, pressing a
// panel as a screen reader does, and the next question read out after a
// verdict.
#include <gtest/gtest.h>
#include <windows.h>
// oleacc.h needs windows.h first.
#include <oleacc.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "box_watcher.h"
#include "quiz_process.h"

namespace quiz::test {
namespace {

namespace fs = std::filesystem;

const fs::path kQuizExe = QUIZ_EXE;
const fs::path kSourceDir = QUIZ_SOURCE_DIR;

// What a screen reader reads of one object.
struct TRead {
  LONG role = 0;
  std::wstring name;
  std::wstring action;
  LONG state = 0;
};

// Takes over the string and frees it. A null one, left by a call that gave nothing, becomes empty
// text; SysFreeString accepts null.
std::wstring Take(BSTR text) {
  std::wstring taken = text != nullptr ? std::wstring(text, ::SysStringLen(text)) : L"";
  ::SysFreeString(text);
  return taken;
}

// CHILDID_SELF asks about the object itself and not about one of its child elements.
VARIANT Self() {
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  return self;
}

// Holds one reference to a window's accessible object and releases it once, which is why it cannot
// be copied. COM must be initialised on the thread while one lives.
class TObject {
 public:
  explicit TObject(HWND hwnd) {
    ::AccessibleObjectFromWindow(hwnd, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                 reinterpret_cast<void**>(&object_));
  }
  ~TObject() {
    if (object_ != nullptr) object_->Release();
  }
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;

  // Gives nothing when the window yielded no object. A single property that fails keeps its
  // default instead, so a role of 0 or an empty name can also mean that the call failed.
  std::optional<TRead> Read() const {
    if (object_ == nullptr) return std::nullopt;
    TRead read;
    VARIANT role{};
    if (SUCCEEDED(object_->get_accRole(Self(), &role)) && role.vt == VT_I4) read.role = role.lVal;
    VARIANT state{};
    if (SUCCEEDED(object_->get_accState(Self(), &state)) && state.vt == VT_I4) {
      read.state = state.lVal;
    }
    BSTR name = nullptr;
    object_->get_accName(Self(), &name);
    read.name = Take(name);
    BSTR action = nullptr;
    object_->get_accDefaultAction(Self(), &action);
    read.action = Take(action);
    return read;
  }
  HRESULT Press() const { return object_->accDoDefaultAction(Self()); }

 private:
  IAccessible* object_ = nullptr;
};

// The temporary object lives until the read is done; the result holds copies and needs no COM
// reference.
std::optional<TRead> Read(HWND hwnd) { return TObject(hwnd).Read(); }

std::string Utf8(const std::wstring& text) {
  // The first conversion only measures, the second fills. With an explicit length no terminator is
  // counted: "één" has three characters and gives five bytes.
  std::string out(
      static_cast<std::size_t>(::WideCharToMultiByte(
          CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr)),
      '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(),
                        static_cast<int>(out.size()), nullptr, nullptr);
  return out;
}

std::string RoleText(LONG role) {
  wchar_t text[64] = L"";
  ::GetRoleTextW(static_cast<DWORD>(role), text, 64);
  return Utf8(text);
}

// The table for the closing of a test run: what a screen reader reads.
void Print(const char* moment, const char* control, const TRead& read) {
  std::cout << moment << " | " << control << " | " << RoleText(read.role) << " | "
            << Utf8(read.name) << " | " << Utf8(read.action) << "\n";
}

// The lines of a bundled file, in the game's code page.
std::vector<std::wstring> Lines(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::wstring> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Code page 1252 has one byte for each character, so the wide line is as long as the narrow
    // one: byte 0xE9 becomes the single character é.
    std::wstring wide(line.size(), L'\0');
    ::MultiByteToWideChar(1252, 0, line.data(), static_cast<int>(line.size()), wide.data(),
                          static_cast<int>(wide.size()));
    lines.push_back(wide);
  }
  return lines;
}

// Opens COM around each test. The objects a test body holds are gone before TearDown runs, so none
// is released after CoUninitialize.
class ScreenReader : public ::testing::Test {
 protected:
  void SetUp() override { ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
  void TearDown() override { ::CoUninitialize(); }
};

TEST_F(ScreenReader, ReadsEveryControlInTheMenuDuringAQuestionAndInABox) {
  TQuizProcess quiz(kQuizExe, kSourceDir);
  ASSERT_NE(quiz.Form(), nullptr);
  // A null action is not compared at all, while an empty one demands that the control offers none.
  // The labels have nothing to press; the panels must offer "Indrukken".
  const struct {
    TControl control;
    LONG role;  // 0: the system's own control, whose role Windows gives
    const wchar_t* name;
    const wchar_t* action;
  } menu[] = {
      {TControl::Label6, ROLE_SYSTEM_STATICTEXT,
       L"Kies \u00e9\u00e9n van de 3  spelletjes door op \u00e9\u00e9n van de 3 buttons te "
       L"klikken!",
       L""},
      {TControl::Panel3, ROLE_SYSTEM_PUSHBUTTON, L"Programmeren", L"Indrukken"},
      {TControl::Panel2, ROLE_SYSTEM_PUSHBUTTON, L"Psychopathologie", L"Indrukken"},
      {TControl::Panel1, ROLE_SYSTEM_PUSHBUTTON, L"Biologie", L"Indrukken"},
      {TControl::Button2, 0, L"Stop", nullptr},
  };
  for (const auto& expected : menu) {
    SCOPED_TRACE(ControlName(expected.control));
    const auto read = Read(quiz.Control(expected.control));
    ASSERT_TRUE(read.has_value());
    if (expected.role != 0) {
      EXPECT_EQ(read->role, expected.role) << RoleText(read->role);
    }
    EXPECT_EQ(read->name, expected.name);
    if (expected.action != nullptr) {
      EXPECT_EQ(read->action, expected.action);
    }
    EXPECT_EQ(read->state & STATE_SYSTEM_INVISIBLE, 0);
    Print("menu", ControlName(expected.control), *read);
  }

  // Pressed as a screen reader presses it: the Biologie questions begin.
  const std::vector<std::wstring> questions = Lines(kSourceDir / "bestanden" / "vragen.txt");
  // The expected texts come from the same bundled files the game is started on, so a changed
  // question needs no change here.
  const std::vector<std::wstring> answers = Lines(kSourceDir / "bestanden" / "antwoorden.txt");
  ASSERT_FALSE(questions.empty());
  EXPECT_EQ(TObject(quiz.Control(TControl::Panel1)).Press(), S_OK);
  // The press reaches another process, so the new question is awaited and not read at once. It
  // also shows that the panels are gone before the refused press below.
  ASSERT_TRUE(
      WaitUntil([&] { return WindowText(quiz.Control(TControl::Label1)) == questions[0]; }));
  // A hidden panel cannot be pressed.
  EXPECT_EQ(TObject(quiz.Control(TControl::Panel2)).Press(), E_FAIL);

  // An answer line holds three columns: characters 0 to 29, 30 to 59, and the rest from 60. Short
  // answers are padded with blanks, which the labels' names do not have. substr throws for a start
  // beyond the end, so the first line must have at least 60 characters.
  auto trimmed = [](std::wstring text) {
    while (!text.empty() && text.back() == L' ') text.pop_back();
    return text;
  };
  // The entry box has no caption of its own; its expected name is the text of the label that asks
  // for the answer, so both rows carry the same words.
  const struct {
    TControl control;
    LONG role;
    std::wstring name;
  } question[] = {
      {TControl::Label1, ROLE_SYSTEM_STATICTEXT, questions[0]},
      {TControl::Label2, ROLE_SYSTEM_STATICTEXT, trimmed(answers[0].substr(0, 30))},
      {TControl::Label4, ROLE_SYSTEM_STATICTEXT, trimmed(answers[0].substr(30, 30))},
      {TControl::Label5, ROLE_SYSTEM_STATICTEXT, trimmed(answers[0].substr(60))},
      {TControl::Label3, ROLE_SYSTEM_STATICTEXT, L"Typ hier je antwoord in!!!"},
      {TControl::Edit1, ROLE_SYSTEM_TEXT, L"Typ hier je antwoord in!!!"},
      {TControl::Button1, 0, L"Volgende vraag"},
      {TControl::Button3, 0, L"Ander quiz kiezen"},
  };
  for (const auto& expected : question) {
    SCOPED_TRACE(ControlName(expected.control));
    const auto read = Read(quiz.Control(expected.control));
    ASSERT_TRUE(read.has_value());
    if (expected.role != 0) {
      EXPECT_EQ(read->role, expected.role) << RoleText(read->role);
    }
    EXPECT_EQ(read->name, expected.name);
    // Static text has to be reported as read-only, so that a reader does not offer it as something
    // to fill in.
    if (expected.role == ROLE_SYSTEM_STATICTEXT) {
      EXPECT_NE(read->state & STATE_SYSTEM_READONLY, 0);
    }
    Print("vraag", ControlName(expected.control), *read);
  }

  // A box: its caption, its text and its button.
  TBoxWatcher boxes(TBoxWatcher::Close::Leave, quiz.Id());
  ::SetWindowTextW(quiz.Control(TControl::Edit1), L"q");
  ::PostMessageW(quiz.Control(TControl::Button1), BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitUntil([&] { return !boxes.boxes.empty(); }));
  // The watcher leaves the box open, so it is still the foreground window and can be read.
  HWND box = ::GetForegroundWindow();
  const auto dialog = Read(box);
  ASSERT_TRUE(dialog.has_value());
  EXPECT_EQ(dialog->name, L"Quiz");
  Print("venster", "box", *dialog);
  // Goes through the box's children in window order without relying on that order: the message has
  // to turn up as the name of one of them, and OK is found by its id.
  HWND text = ::GetWindow(box, GW_CHILD);
  bool textRead = false;
  for (; text != nullptr; text = ::GetWindow(text, GW_HWNDNEXT)) {
    const auto read = Read(text);
    ASSERT_TRUE(read.has_value());
    Print("venster", text == ::GetDlgItem(box, IDOK) ? "OK" : "tekst", *read);
    textRead = textRead || read->name == L"Vul a,b of c in!";
  }
  EXPECT_TRUE(textRead);
  EXPECT_EQ(Read(::GetDlgItem(box, IDOK))->name, L"OK");
  ::PostMessageW(::GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
  EXPECT_TRUE(WaitUntil([&] { return ::IsWindowEnabled(quiz.Form()) != FALSE; }));
}

// What the out-of-context hook saw: the question label's changes that a
// screen reader reads out.
struct TAnnounced {
  // Static, because a WinEvent callback has no parameter through which a test could pass its own
  // data. Both must therefore be set before the hook starts.
  static inline HWND label = nullptr;
  static inline std::vector<std::wstring> names;
  static void CALLBACK Seen(HWINEVENTHOOK, DWORD, HWND hwnd, LONG object, LONG child, DWORD,
                            DWORD) {
    // The hook reports changes in the whole process, so other windows and child elements are
    // passed over. The name is read when the event is handled, not when it was raised.
    if (hwnd == label && object == OBJID_CLIENT && child == CHILDID_SELF) {
      if (const auto read = Read(hwnd)) names.push_back(read->name);
    }
  }
};

// Out-of-context events are delivered through this thread's message queue, so they arrive only
// while messages are handled, as WaitUntil and the clicks do.
TEST_F(ScreenReader, TheNextQuestionIsReadOutWhenTheVerdictCloses) {
  const std::vector<std::wstring> questions = Lines(kSourceDir / "bestanden" / "vragen.txt");
  const std::vector<std::wstring> keys = Lines(kSourceDir / "bestanden" / "antwoordsleutel.txt");
  ASSERT_GE(questions.size(), 2u);
  TQuizProcess quiz(kQuizExe, kSourceDir);
  ASSERT_NE(quiz.Form(), nullptr);
  TAnnounced::label = quiz.Control(TControl::Label1);
  TAnnounced::names.clear();
  // Limited to this run of the program, with 0 for all its threads, and to the one event that
  // marks a live region as changed.
  HWINEVENTHOOK hook =
      ::SetWinEventHook(EVENT_OBJECT_LIVEREGIONCHANGED, EVENT_OBJECT_LIVEREGIONCHANGED, nullptr,
                        TAnnounced::Seen, quiz.Id(), 0, WINEVENT_OUTOFCONTEXT);
  ASSERT_NE(hook, nullptr);
  TBoxWatcher boxes(TBoxWatcher::Close::ClickOk, quiz.Id());
  quiz.ClickPanel(TControl::Panel1,
                  [&] { return WindowText(quiz.Control(TControl::Label1)) == questions[0]; });
  // The first announcement has to be handled before the answer is given; otherwise the label could
  // already hold the second question when its name is read.
  EXPECT_TRUE(WaitUntil([&] { return !TAnnounced::names.empty(); }));
  ::SetWindowTextW(quiz.Control(TControl::Edit1), keys[0].c_str());
  quiz.Click(TControl::Button1, boxes, 1);
  // The second announcement may come after the verdict's box has closed, so it gets a wait of its
  // own.
  EXPECT_TRUE(WaitUntil([&] { return TAnnounced::names.size() >= 2; }));
  ::UnhookWinEvent(hook);
  EXPECT_EQ(boxes.Texts(), std::vector<std::wstring>{L"Dat is juist!"});
  // Exactly two: a question announced twice fails as well. The hook is taken off before these
  // checks, so a failing one that leaves the test cannot leave it installed.
  ASSERT_EQ(TAnnounced::names.size(), 2u);
  EXPECT_EQ(TAnnounced::names[0], questions[0]);
  EXPECT_EQ(TAnnounced::names[1], questions[1]);
}

}  // namespace
}  // namespace quiz::test
