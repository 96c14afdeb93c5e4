// A class's codes read against the quiz: each line's code found, a refused
// line named with why, and each question's share and most chosen wrong
// letter.
#include "tools/maker/class_results.h"

#include <gtest/gtest.h>

#include <string>

namespace tools::maker::test {
namespace {

// Only the first category has questions, two of them, so a code that fits this quiz carries two
// answer marks.
TQuizForResults Quiz() {
  TQuizForResults quiz;
  quiz.fingerprint = {0x123, 0x456};
  quiz.names = {"Cellen", "Psychopathologie", "Programmeren"};
  quiz.questions[0] = {"Wat is een cel?", "Waar zit DNA?"};
  return quiz;
}

// The default print equals the fingerprint in Quiz(), so a test passes another one to get a
// refusal. The score is taken as given and not worked out from the answers.
std::string Code(std::vector<quiz::TAnswerMark> answers, std::uint8_t score, std::string name = "",
                 quiz::TQuizFingerprint print = {0x123, 0x456}) {
  quiz::TRunResult result;
  result.quiz = print;
  result.answers = std::move(answers);
  result.score = score;
  result.minute = 500000;
  result.name = std::move(name);
  return quiz::EncodeResult(result);
}

TEST(ClassResults, ReadsEachLineAndSaysWhyOneIsRefused) {
  // The name goes in as Windows-1252, where \xEB is ë, and is expected back as UTF-8.
  const std::string noor = Code({{'a', false}, {'c', true}}, 50, "No\xEBl");
  const std::string text = "naam;code\r\n" + noor + "\r\n\r\n\"Sem\",\"" +
                           Code({{'b', true}, {'c', true}}, 100) + "\"\n" +
                           Code({{'c', false}, {}}, 0) + "\n" +
                           Code({{'a', true}, {}}, 100, "", {0x124, 0x456}) + "\n" +
                           Code({{'a', true}, {}}, 100, "", {0x123, 0x457}) + "\n" +
                           Code({{'a', true}}, 100) + "\n" + noor;
  const TClassResults results = ReadClassResults(text, Quiz());
  ASSERT_EQ(results.pupils.size(), 3u);
  EXPECT_EQ(results.pupils[0].name, "Noël");
  EXPECT_EQ(results.pupils[0].line, 2u);
  EXPECT_EQ(results.pupils[1].line, 4u);
  EXPECT_EQ(results.pupils[1].result.score, 100);
  std::vector<std::string> refused;
  for (const TRefusedLine& line : results.refused) refused.push_back(line.why);
  // A different first half of the fingerprint means another quiz. A different second half, or one
  // answer where the quiz has two questions, means another version.
  EXPECT_EQ(refused,
            (std::vector<std::string>{"regel 1: geen resultaatcode", "regel 6: van een andere quiz",
                                      "regel 7: van een andere versie van deze quiz",
                                      "regel 8: van een andere versie van deze quiz",
                                      "regel 9: dezelfde code als regel 2"}));
  ASSERT_EQ(results.questions.size(), 2u);
  // Question 1: one right of three, "a" and "c" wrong once each (the first wins).
  EXPECT_EQ(results.questions[0].answered, 3u);
  EXPECT_EQ(results.questions[0].right, 1u);
  EXPECT_EQ(results.questions[0].mostWrong, 'a');
  EXPECT_EQ(results.questions[1].answered, 2u);
  EXPECT_EQ(results.questions[1].right, 2u);
  EXPECT_EQ(results.questions[1].mostWrong, 0);

  const workbook::TTable table = ResultsTable(results, Quiz());
  // Rows 1 to 3 are the pupils, the empty row 4 parts them from the questions, and row 6 is
  // question 1 with 1 right of 3, 33%.
  EXPECT_EQ(table.rows[1],
            (std::vector<std::string>{"Noël", "Cellen", "50", results.pupils[0].moment, "a fout",
                                      "c goed"}));
  EXPECT_EQ(table.rows[3][4], "c fout");
  EXPECT_EQ(table.rows[3][5], "-");
  EXPECT_TRUE(table.rows[4].empty());
  EXPECT_EQ(table.rows[6],
            (std::vector<std::string>{"Cellen", "1", "Wat is een cel?", "3", "1", "33%", "a"}));
}

// No answers gives a dash instead of a division by zero. 1 of 8 is 12.5 and goes up to 13.
TEST(ClassResults, SharesAreRoundedPercentages) {
  EXPECT_EQ(Share(0, 0), "-");
  EXPECT_EQ(Share(2, 3), "67%");
  EXPECT_EQ(Share(1, 8), "13%");
  EXPECT_EQ(Share(5, 5), "100%");
}

}  // namespace
}  // namespace tools::maker::test
