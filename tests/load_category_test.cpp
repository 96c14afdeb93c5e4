/*
 * Writes small question, answer and key files into a test folder and checks the records that
 * LoadCategory makes of them. The tests cover how the three files are paired line by line, how
 * many records come out, how an answers line is cut into options, and which bytes end a line or
 * the data. Load does the writing and loading in one call, and Lines makes numbered filler text
 * where only the number of lines matters.
 */
#include "quiz/load_category.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "category_dir.h"
#include "quiz/categories.h"

namespace quiz::test {
namespace {

// The folder object goes when this returns, so the records must not depend on the files any more;
// their fields are strings with their own bytes.
std::vector<TAllevragen> Load(const std::string& vragen, const std::string& antwoorden,
                              const std::string& sleutel) {
  TCategoryDir dir;
  dir.WriteBiologie(vragen, antwoorden, sleutel);
  return LoadCategory(kCategories[0], dir.Folder());
}

// Counts from 1 and ends the last line too: Lines(2, "v") is "v1\r\nv2\r\n".
std::string Lines(int count, const std::string& prefix) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += prefix + std::to_string(i) + "\r\n";
  return text;
}

TEST(LoadCategory, ReadsThreeFilesInLockstep) {
  const auto records =
      Load("Wat is een cel?\r\nWaar zit DNA?\r\n",
           AnswersLine("De kleinste eenheid", "Een orgaan", "Een weefsel") + "\r\n" +
               AnswersLine("In de kern", "In het bloed", "In de huid") + "\r\n",
           "a\r\nb\r\n");
  ASSERT_EQ(records.size(), 2u);
  // Options a and b keep the blanks that fill their 30 columns: "Een orgaan" is 10 characters and
  // 20 blanks. Option c is the rest of the line and gets no padding.
  EXPECT_EQ(records[0], (TAllevragen{"Wat is een cel?", "De kleinste eenheid           ",
                                     "Een orgaan                    ", "Een weefsel", "a"}));
  EXPECT_EQ(records[1].Vraag, "Waar zit DNA?");
  EXPECT_EQ(records[1].AntwoordA, "In de kern                    ");
  EXPECT_EQ(records[1].Sleutel, "b");
}

TEST(LoadCategory, ShortestFileSetsTheRecordCount) {
  // Another file is the shortest in each call: the answers with 10 lines, then the questions with
  // 3, then the key with 2.
  EXPECT_EQ(Load(Lines(12, "v"), Lines(10, "o"), Lines(11, "k")).size(), 10u);
  EXPECT_EQ(Load(Lines(3, "v"), Lines(5, "o"), Lines(4, "k")).size(), 3u);
  EXPECT_EQ(Load(Lines(4, "v"), Lines(4, "o"), Lines(2, "k")).size(), 2u);
}

TEST(LoadCategory, AnyEmptyFileLoadsNoRecord) {
  EXPECT_TRUE(Load("", Lines(3, "o"), Lines(3, "k")).empty());
  EXPECT_TRUE(Load(Lines(3, "v"), "", Lines(3, "k")).empty());
  EXPECT_TRUE(Load(Lines(3, "v"), Lines(3, "o"), "").empty());
}

TEST(LoadCategory, StopsAfterTheLastSlot) {
  const auto records = Load(Lines(150, "v"), Lines(150, "o"), Lines(150, "k"));
  ASSERT_EQ(records.size(), 100u);
  // With 150 lines on offer, "v100" in the last slot shows that the first hundred are kept and the
  // rest dropped.
  EXPECT_EQ(records[99].Vraag, "v100");
}

// An answers line without its line end, and the three options it must give.
struct ColumnCase {
  std::string line;
  std::string a, b, c;
};

TEST(LoadCategory, SplitsAnswersLinesIntoColumns) {
  // Two of these fill their columns exactly, so the cut falls right between them. In the
  // byte-order mark row the three extra bytes leave room for 27 of the 30 a's, and the last three
  // move on to option b.
  const std::string d30(30, 'a'), e30(30, 'b'), f40(40, 'c');
  const std::vector<ColumnCase> cases = {
      {"ab", "ab", "", ""},
      {d30, d30, "", ""},
      {d30 + std::string(15, 'b'), d30, std::string(15, 'b'), ""},
      {d30 + e30 + f40, d30, e30, f40},
      {"", "", "", ""},
      // A lone CR is dropped and does not count towards the 30 columns.
      {"x\r" + std::string(29, 'y') + "z", "x" + std::string(29, 'y'), "z", ""},
      // A byte-order mark is three ordinary characters of option a.
      {"\xEF\xBB\xBF" + d30, "\xEF\xBB\xBF" + d30.substr(3), "aaa", ""},
  };
  for (const ColumnCase& test : cases) {
    SCOPED_TRACE(test.line);
    // One question and one key give one record whatever the answers line holds, even when it is
    // empty.
    const auto records = Load("v\r\n", test.line + "\r\n", "a\r\n");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].AntwoordA, test.a);
    EXPECT_EQ(records[0].AntwoordB, test.b);
    EXPECT_EQ(records[0].AntwoordC, test.c);
  }
}

struct LineCase {
  const char* name;
  std::string vragen;
  std::vector<std::string> expected;  // the questions loaded
};

TEST(LoadCategory, FollowsTheLineRules) {
  // Eight answers and keys are more than any row has questions, so the questions file alone
  // decides how many records load.
  const std::string many = Lines(8, "o");
  // Some literals are split after \x1a because a hex escape takes in the hex digits that follow
  // it: "\x1a5" would be one escape. The NUL row passes its length, as a plain C string would end
  // at the NUL.
  const std::vector<LineCase> cases = {
      {"blanks are kept", "  Vraag met blanks  \r\n", {"  Vraag met blanks  "}},
      {"last line without line end", "een\r\ntwee", {"een", "twee"}},
      {"line feeds alone", "een\ntwee\n", {"een", "twee"}},
      {"empty line is a record", "een\r\n\r\ntwee\r\n", {"een", "", "twee"}},
      {"trailing empty line", "een\r\n\r\n", {"een", ""}},
      {"lone CR vanishes", "ee\rn\r\ntwee\r\r\n", {"een", "twee"}},
      {"Ctrl-Z after the last line end", "een\r\ntwee\r\n\x1a", {"een", "twee"}},
      {"Ctrl-Z at a line start ends the data",
       "1\r\n2\r\n3\r\n4\r\n\x1a"
       "5\r\n6\r\n",
       {"1", "2", "3", "4"}},
      {"Ctrl-Z inside a line ends the data",
       "een\r\ntw\x1a"
       "ee\r\ndrie\r\n",
       {"een", "tw"}},
      {"NUL bytes are text", std::string("a\0b\r\n", 5), {std::string("a\0b", 3)}},
      {"Windows-1252 bytes unchanged", "\x80 \xE9\xEB\r\n", {"\x80 \xE9\xEB"}},
  };
  for (const LineCase& test : cases) {
    SCOPED_TRACE(test.name);
    const auto records = Load(test.vragen, many, many);
    std::vector<std::string> questions;
    for (const TAllevragen& record : records) questions.push_back(record.Vraag);
    EXPECT_EQ(questions, test.expected);
  }
}

TEST(LoadCategory, KeysAreLoadedUnchanged) {
  // A trailing blank, a capital and an empty line come through as they are; loading does not judge
  // whether a key can match an option.
  const auto records = Load("1\r\n2\r\n3\r\n", "x\r\ny\r\nz\r\n", "a \r\nA\r\n\r\n");
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].Sleutel, "a ");
  EXPECT_EQ(records[1].Sleutel, "A");
  EXPECT_EQ(records[2].Sleutel, "");
}

TEST(LoadCategory, LongLinesLoadWholeAcrossBufferBoundaries) {
  // Longer than the read buffer, with a CR LF split over its edge.
  const std::string question(65535, 'q');
  // The 65535 q's and their CR make 65536 bytes, so the LF is the first byte after that edge. The
  // option and the key have other lengths, so their line ends fall elsewhere.
  const std::string option_c(200000, 'c');
  const std::string key(700, 'k');
  const auto records = Load(question + "\r\nvolgende\r\n",
                            AnswersLine("a", "b", option_c) + "\r\nx\r\n", key + "\r\ny\r\n");
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].Vraag, question);
  EXPECT_EQ(records[0].AntwoordC, option_c);
  EXPECT_EQ(records[0].Sleutel, key);
  // The short second record shows that the three files are still in step after the long lines.
  EXPECT_EQ(records[1].Vraag, "volgende");
  EXPECT_EQ(records[1].AntwoordA, "x");
}

}  // namespace
}  // namespace quiz::test
