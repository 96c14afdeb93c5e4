// What every front end shares: the title rule, the error text rule, the
// focus rule and the form's design.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "form/application_title.h"
#include "form/box_wrap.h"
#include "form/design.h"
#include "form/error_text.h"
#include "form/focus.h"
#include "form/mnemonics.h"

namespace form {
namespace {

TEST(ApplicationTitle, TakesTheFileNameUpToItsFirstFullStop) {
  const struct {
    std::string path;
    std::string title;
  } cases[] = {
      {"C:\\Spellen\\QUIZ.EXE", "Quiz"},
      {"C:\\Spellen\\MijnQuiz.exe", "Mijnquiz"},
      {"C:\\Spellen\\kennis.quiz.exe", "kennis"},
      {"C:\\map.met.punt\\Quiz.exe", "Quiz"},
      {"quiz.exe", "quiz"},
      {"C:\\Spellen\\Quiz", "Quiz"},
      // Windows-1252 capitals: \xC9 is É, \x8A is Š, \x9F is Ÿ; \xD7 (×)
      // has no lower case.
      {"C:\\\xC9\xC9N\x8A\x9F\xD7.exe", "\xC9\xE9n\x9A\xFF\xD7"},
      {"C:\\Spellen\\.exe", ""},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.path);
    EXPECT_EQ(ApplicationTitle(test.path, "\\"), test.title);
  }
  EXPECT_EQ(TitleName("/usr/games/kennis.quiz", "/"), "kennis");
}

TEST(ErrorText, AddsAFullStopAfterCharactersBeyondIt) {
  const struct {
    std::string message;
    std::string shown;
  } cases[] = {
      {"File not found", "File not found."},
      {"I/O error 32", "I/O error 32."},
      {"Waarom?", "Waarom?."},
      {"Fout:", "Fout:."},
      {"Caf\xE9", "Caf\xE9."},  // above 127 counts as above "."
      {"Klaar.", "Klaar."},
      {"Fout!", "Fout!"},
      {"Fout ", "Fout "},
      {"(fout)", "(fout)"},
      {"a,", "a,"},
      {"a-", "a-"},
      {"", ""},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.message);
    EXPECT_EQ(ErrorText(test.message), test.shown);
  }
}

TEST(FormDesign, TabStopsFollowCreationOrder) {
  std::vector<quiz::TControl> stops;
  int last = -1;
  for (const TControlDesign& design : kControls) {
    if (design.tabOrder < 0) continue;
    EXPECT_GT(design.tabOrder, last);
    last = design.tabOrder;
    stops.push_back(design.control);
  }
  EXPECT_EQ(stops, (std::vector{quiz::TControl::Button1, quiz::TControl::Button2,
                                quiz::TControl::Edit1, quiz::TControl::Button3}));
}

TEST(FormDesign, EveryControlOnceAndInsideTheWindow) {
  std::set<quiz::TControl> seen;
  for (const TControlDesign& design : kControls) {
    EXPECT_TRUE(seen.insert(design.control).second);
    EXPECT_EQ(&Design(design.control), &design);
    EXPECT_LE(design.left + design.width, kOuterWidth);
    EXPECT_LE(design.top + design.height, kOuterHeight);
  }
  EXPECT_EQ(seen.size(), 13u);
  EXPECT_EQ(Design(quiz::TControl::Panel3).left, 152);  // leftmost, red
  EXPECT_EQ(Design(quiz::TControl::Panel3).colour.red, 255);
  EXPECT_EQ(Design(quiz::TControl::Button2).text, "Stop");
}

TEST(FocusMemory, FirstStopThenWhatHadItUnlessItWasHidden) {
  using quiz::TControl;
  std::set<TControl> shown{TControl::Panel1, TControl::Button2};
  const auto canTake = [&shown](TControl control) { return shown.count(control) > 0; };
  TFocusMemory focus;
  // The first activation: the first visible tab stop, "Stop".
  EXPECT_EQ(focus.Activated(canTake), TControl::Button2);
  // Back to the edit that had it.
  shown = {TControl::Edit1, TControl::Button1, TControl::Button2, TControl::Button3};
  focus.Deactivated(TControl::Edit1);
  EXPECT_EQ(focus.Activated(canTake), TControl::Edit1);
  // Hidden while it has the focus: the form takes it, and keeps it later.
  focus.Hidden(TControl::Edit1);
  shown.erase(TControl::Edit1);
  EXPECT_EQ(focus.Activated(canTake), std::nullopt);
  // Hidden while another has it: nothing moves.
  focus.Deactivated(TControl::Button3);
  focus.Hidden(TControl::Button1);
  EXPECT_EQ(focus.Activated(canTake), TControl::Button3);
  // Hidden while the window was inactive: forgotten, even once it shows
  // again.
  focus.Deactivated(TControl::Button3);
  focus.Hidden(TControl::Button3);
  EXPECT_EQ(focus.Activated(canTake), std::nullopt);
}

TEST(ShownLabelText, AnAmpersandUnderlinesTheNextCharacterAndTwoShowOne) {
  const struct {
    std::string_view text;
    std::string_view shown;
    std::vector<std::size_t> underlined;
  } cases[] = {
      {"", "", {}},           {"Ja & nee", "Ja  nee", {3}},
      {"R&&D", "R&D", {}},    {"&Stop en &ga", "Stop en ga", {0, 8}},
      {"eind&", "eind&", {}}, {"&&&x", "&x", {1}},
      {"a&\tb", "a\tb", {}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.text);
    const form::TLabelText label = form::ShownLabelText(test.text);
    EXPECT_EQ(label.shown, test.shown);
    EXPECT_EQ(label.underlined, test.underlined);
  }
}

}  // namespace
// What a toolkit that draws "&" itself is given: the form's parse, in its
// plainest writing, so that Windows and Qt draw the form's rule and no
// other (a trailing "&", one before a tab).
TEST(ForToolkit, WritesTheFormsParseForAToolkit) {
  const struct {
    std::u16string_view text;
    std::u16string_view drawn;
  } cases[] = {
      {u"", u""},
      {u"Ja & nee", u"Ja & nee"},
      {u"R&&D", u"R&&D"},
      {u"&Stop", u"&Stop"},
      {u"eind&", u"eind&&"},
      {u"a&\tb", u"a\tb"},
      {u"&&&x", u"&&&x"},
      {u"&&", u"&&"},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(form::ForToolkit(test.text), test.drawn);
  }
}

TEST(WithoutMnemonics, IsTheShownTextInAnyCharacterType) {
  EXPECT_EQ(form::WithoutMnemonics<wchar_t>(L"&Stop && ga&"), L"Stop & ga&");
  EXPECT_EQ(form::WithoutMnemonics<char>("Ander quiz kiezen"), "Ander quiz kiezen");
}

// A font where every character is one wide and "&" none, as labels draw
// it; its guess of what fits is two too many, as a tab can make it.
const form::TTextMeasure<char16_t> kMonospace{
    [](std::u16string_view line) {
      return static_cast<int>(form::WithoutMnemonics<char16_t>(line).size());
    },
    [](std::u16string_view rest, int width) {
      return std::min(rest.size(), static_cast<std::size_t>(width) + 2);
    }};

TEST(BoxWrap, BreaksAtBlanksAndLineBreaksAndInsideAWordOnlyWhenItMust) {
  const struct {
    std::u16string text;
    int width;
    std::vector<std::u16string> lines;
  } kCases[] = {
      {u"Dat is juist!", 13, {u"Dat is juist!"}},
      {u"een twee drie", 8, {u"een twee", u"drie"}},
      {u"rood-groen-blauw wit", 8, {u"rood-gro", u"en-blauw", u"wit"}},
      {u"Antwoord  is juist!", 19, {u"Antwoord  is juist!"}},
      {u"xxxxxxxxxx", 4, {u"xxxx", u"xxxx", u"xx"}},
      {u"a &b&&c de", 5, {u"a &b&&c", u"de"}},
      {u"regel een\r\nregel twee", 20, {u"regel een", u"regel twee"}},
      {u"", 5, {u""}},
  };
  for (const auto& test : kCases) {
    EXPECT_EQ(form::WrapAtBlanks<char16_t>(test.text, kMonospace, test.width), test.lines)
        << std::string(test.text.begin(), test.text.end());
  }
}

}  // namespace form
