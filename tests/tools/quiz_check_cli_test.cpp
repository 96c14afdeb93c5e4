// quiz-check in process, and the tools' text conversions, on both systems.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "category_dir.h"
#include "quiz/categories.h"
#include "quiz/load_category.h"
#include "tool_run.h"
#include "tools/common/text.h"
#include "tools/quiz_check/cli.h"

namespace quiz::test {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = QUIZ_SOURCE_DIR;

// The fixture holds the whole report, so a new field, another order of categories or a changed
// warning fails here. Only the folder names differ between machines, and they are rewritten before
// the comparison.
TEST(QuizCheckJson, BundledFolderReportIsUnchanged) {
  const std::string folder = (kSource / "bestanden").string();
  const TRun run = Tool(quiz_check::RunQuizCheck, {"--json", folder});
  ASSERT_EQ(run.status, 0) << run.err;
  nlohmann::json report = nlohmann::json::parse(run.out);
  // The files are named from the folder as given, with the system's own
  // separator.
  EXPECT_EQ(report["folder"], folder);
  report["folder"] = "bestanden";
  for (auto& category : report["categories"]) {
    // Cutting folder.size() + 1 characters drops the folder and one separator, whichever the
    // system uses. What is left gets the "bestanden/" prefix that the fixture has.
    for (auto& file : category["files"]) {
      std::string name = file.get<std::string>().substr(folder.size() + 1);
      file = "bestanden/" + name;
    }
  }
  EXPECT_EQ(report, nlohmann::json::parse(ReadFile(kSource / "tests/fixtures/bundled-check.json")));
}

// Three questions and three answer lines but only two keys: the preview stops at the shortest file
// and shows two. Key c, meant for question 3, then marks "In de huid", which a reader can see is
// wrong.
TEST(QuizCheckPreview, AShiftedKeyStandsOut) {
  TCategoryDir dir;
  // The key of question 2 is missing: question 2 gets question 3's key.
  dir.WriteBiologie("Wat is een cel?\r\nWaar zit DNA?\r\nWat doet een enzym?\r\n",
                    AnswersLine("Een atoom", "De kleinste eenheid", "Een orgaan") + "\r\n" +
                        AnswersLine("In de kern", "In het bloed", "In de huid") + "\r\n" +
                        AnswersLine("Niets", "Het remt", "Het versnelt") + "\r\n",
                    "b\r\nc\r\n");
  const TRun run = Tool(quiz_check::RunQuizCheck, {"--toon", "Biologie", dir.Folder()});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out,
            "Biologie, zoals de game haar laadt (2 vragen):\n"
            "\n1. Wat is een cel?\n"
            "   a) Een atoom\n   b) De kleinste eenheid   <- sleutel\n   c) Een orgaan\n"
            "\n2. Waar zit DNA?\n"
            "   a) In de kern\n   b) In het bloed\n   c) In de huid   <- sleutel\n");
}

TEST(QuizCheckArguments, DutchHelpAndRefusals) {
  const TRun help = Tool(quiz_check::RunQuizCheck, {"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("Gebruik: quiz-check [OPTIES] [MAP]"), std::string::npos);
  // These words would come from an argument parser's built-in English help, so each one found
  // means a piece of text was left untranslated.
  for (const char* english : {"Usage", "Options", "Positionals", "help-all", "Print"}) {
    EXPECT_EQ(help.out.find(english), std::string::npos) << english;
  }
  EXPECT_EQ(Tool(quiz_check::RunQuizCheck, {"--onbekend"}).status, 2);
  EXPECT_EQ(Tool(quiz_check::RunQuizCheck, {"a", "b"}).status, 2);
  const TRun unknown = Tool(quiz_check::RunQuizCheck, {"--toon", "scheikunde"});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_NE(unknown.err.find("onbekende categorie \"scheikunde\""), std::string::npos);
}

TEST(ToolText, Windows1252AndUtf8) {
  // All 256 byte values in order, so the round trip below covers every possible input byte.
  std::string all;
  for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
  const std::string text = tools::Windows1252ToUtf8(all);
  EXPECT_TRUE(tools::IsValidUtf8(text));
  std::string back;
  // npos means that every character had a Windows-1252 byte. Otherwise the result is the offset of
  // the first one that has none, as in the Cyrillic case below: "ab" takes two bytes, so the
  // answer is 2.
  EXPECT_EQ(tools::Utf8ToWindows1252(text, back), std::string::npos);
  EXPECT_EQ(back, all);
  EXPECT_EQ(tools::Windows1252ToUtf8("\x80\xE9"), "\xE2\x82\xAC\xC3\xA9");
  // The 32 bytes where Windows-1252 differs from Latin-1, written out by
  // hand from the code page's table: a swapped pair would survive the round
  // trip above.
  std::string high;
  for (int byte = 0x80; byte < 0xA0; ++byte) high += static_cast<char>(byte);
  // Five bytes have no character in the code page: 0x81, 0x8D, 0x8F, 0x90 and 0x9D. They become
  // the control code point with the same number, which is what lets them survive the way back.
  const std::u8string expected =
      u8"\u20AC\u0081\u201A\u0192\u201E\u2026\u2020\u2021\u02C6\u2030\u0160\u2039\u0152"
      u8"\u008D\u017D\u008F\u0090\u2018\u2019\u201C\u201D\u2022\u2013\u2014\u02DC\u2122"
      u8"\u0161\u203A\u0153\u009D\u017E\u0178";
  EXPECT_EQ(tools::Windows1252ToUtf8(high), std::string(expected.begin(), expected.end()));
  EXPECT_EQ(tools::Utf8ToWindows1252("ab\xD0\xB0", back), 2u);  // Cyrillic a
  // 0xE9 opens a three-byte UTF-8 sequence, and here the string ends before its continuation
  // bytes.
  EXPECT_FALSE(tools::IsValidUtf8("caf\xE9"));
}

}  // namespace
}  // namespace quiz::test
