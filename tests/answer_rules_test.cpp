/*
 * Pins down the rules for typed answers, scores and option texts, together with the exact Dutch
 * messages. The answer checks run against a fake window that records its messages, so no real
 * window is needed.
 */
#include "quiz/answer_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_window.h"

namespace quiz::test {
namespace {

TEST(IsValidAnswer, AcceptsExactlyOneLowerCaseLetter) {
  for (const char* valid : {"a", "b", "c"}) EXPECT_TRUE(IsValidAnswer(valid)) << valid;
  // The byte E1 is a single character too, so testing the length alone would not pass here.
  for (const char* invalid : {"", "A", "B", " a", "a ", "ab", "d", "\xE1", "a\n"}) {
    EXPECT_FALSE(IsValidAnswer(invalid)) << '"' << invalid << '"';
  }
}

TEST(CheckAnswer, CountsARightAnswer) {
  TFakeWindow window;
  // The count starts above zero to show that the call adds to the caller's value rather than
  // setting it.
  std::int32_t goed = 4;
  CheckAnswer(window, "a", "a", goed);
  EXPECT_EQ(goed, 5);
  EXPECT_EQ(window.messages, std::vector<std::string>{"Dat is juist!"});
}

TEST(CheckAnswer, NamesTheKeyAsStoredOnAWrongAnswer) {
  struct Case {
    std::string key, typed, message;
  };
  // The key is compared and shown unchanged: "A" does not match a typed "a", and the blank in "a "
  // stays visible as two spaces before "is".
  const std::vector<Case> cases = {
      {"a", "b", "Dit is helaas niet juist! Antwoord a is juist!"},
      {"A", "a", "Dit is helaas niet juist! Antwoord A is juist!"},
      {"a ", "a", "Dit is helaas niet juist! Antwoord a  is juist!"},
      {"", "c", "Dit is helaas niet juist! Antwoord  is juist!"},
  };
  for (const Case& test : cases) {
    // A new window for each case keeps earlier messages out of the comparison.
    TFakeWindow window;
    std::int32_t goed = 2;
    CheckAnswer(window, test.key, test.typed, goed);
    EXPECT_EQ(goed, 2);
    EXPECT_EQ(window.messages, std::vector<std::string>{test.message});
  }
}

TEST(Percentage, RoundsToNearestWithTiesToEven) {
  struct Case {
    std::int32_t goed, divisor;
    double score;
  };
  // The ties show the rounding: 1 of 8 is 12.5 and gives 12, 3 of 8 is 37.5 and gives 38. A
  // divisor of 0 gives 0.
  const std::vector<Case> cases = {
      {0, 1, 0},     {1, 2, 50}, {1, 3, 33}, {2, 3, 67},   {1, 8, 12},
      {3, 8, 38},    {5, 8, 62}, {7, 8, 88}, {10, 11, 91}, {100, 101, 99},
      {10, 10, 100}, {1, 40, 2}, {3, 40, 8}, {0, 0, 0},  // no answer given yet
  };
  for (const Case& test : cases) {
    EXPECT_EQ(Percentage(test.goed, test.divisor), test.score)
        << test.goed << " of " << test.divisor;
  }
}

TEST(ScoreMessage, WritesAPlainNumeralAndTheSuffix) {
  // The suffixes differ in their blank and exclamation mark, so each is checked literally.
  EXPECT_EQ(ScoreMessage(0, 1, kSuffixStop), "Jou score is 0%");
  EXPECT_EQ(ScoreMessage(10, 10, kSuffixLastQuestion), "Jou score is 100 %!");
  EXPECT_EQ(ScoreMessage(7, 8, kSuffixLastQuestion), "Jou score is 88 %!");
  EXPECT_EQ(ScoreMessage(2, 3, kSuffixOtherQuiz), "Jou score is 67%!");
  EXPECT_EQ(ScoreMessage(0, 0, kSuffixOtherQuiz), "Jou score is 0%!");
}

TEST(TrimOption, RemovesControlCharactersAndBlanksAtBothEnds) {
  EXPECT_EQ(TrimOption("  Een orgaan          "), "Een orgaan");
  // Only the ends are trimmed; the two blanks inside the text stay.
  EXPECT_EQ(TrimOption("\t\x01 midden  blank \x1f"), "midden  blank");
  EXPECT_EQ(TrimOption("   "), "");
  EXPECT_EQ(TrimOption(""), "");
  // A non-breaking space (byte 160) is no blank.
  EXPECT_EQ(TrimOption("\xA0x\xA0 "), "\xA0x\xA0");
}

}  // namespace
}  // namespace quiz::test
