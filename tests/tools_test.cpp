// The tools for quiz authors, in process, on both systems.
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
#include "tools/common/text.h"
#include "tools/quiz_check/cli.h"
#include "tools/quiz_csv/category_csv.h"
#include "tools/quiz_csv/cli.h"
#include "tools/quiz_csv/csv.h"

namespace quiz::test {
namespace {

namespace fs = std::filesystem;

// The macro must expand to a string naming the root of the source tree: bestanden and
// tests/fixtures are looked up below it.
const fs::path kSource = QUIZ_SOURCE_DIR;

// Opened in binary mode, so that Windows does not turn CR LF into LF before the bytes are
// compared. A file that cannot be opened reads as an empty string, which then shows up as a failed
// comparison.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct TRun {
  int status;
  std::string out;
  std::string err;
};

// Calls the tool's own function with string streams in place of the console, so its exit status
// and both outputs can be checked without starting a process.
template <typename Program>
TRun Tool(Program tool, const std::vector<std::string>& arguments) {
  std::ostringstream out;
  std::ostringstream err;
  const int status = tool(arguments, out, err);
  return {status, out.str(), err.str()};
}

TEST(QuizCheckJson, BundledFolderReportIsUnchanged) {
  const std::string folder = (kSource / "bestanden").string();
  const TRun run = Tool(quiz_check::RunQuizCheck, {"--json", folder});
  // An ASSERT, since the output of a failed run need not be JSON and parsing it would hide the
  // error text printed here.
  ASSERT_EQ(run.status, 0) << run.err;
  nlohmann::json report = nlohmann::json::parse(run.out);
  // The files are named from the folder as given, with the system's own
  // separator.
  EXPECT_EQ(report["folder"], folder);
  // The folder differs from one machine to the next, so it is checked first and then replaced by
  // the short name that the fixture holds.
  report["folder"] = "bestanden";
  for (auto& category : report["categories"]) {
    for (auto& file : category["files"]) {
      // The extra 1 drops the separator after the folder, whether "/" or "\": with folder
      // "/src/bestanden", the name "/src/bestanden/vragen.txt" leaves "vragen.txt".
      std::string name = file.get<std::string>().substr(folder.size() + 1);
      file = "bestanden/" + name;
    }
  }
  // Parsed values are compared, not text, so layout and the order of an object's members do not
  // matter.
  EXPECT_EQ(report, nlohmann::json::parse(ReadFile(kSource / "tests/fixtures/bundled-check.json")));
}

TEST(QuizCheckPreview, AShiftedKeyStandsOut) {
  TCategoryDir dir;
  // The key of question 2 is missing: question 2 gets question 3's key.
  dir.WriteBiologie("Wat is een cel?\r\nWaar zit DNA?\r\nWat doet een enzym?\r\n",
                    AnswersLine("Een atoom", "De kleinste eenheid", "Een orgaan") + "\r\n" +
                        AnswersLine("In de kern", "In het bloed", "In de huid") + "\r\n" +
                        AnswersLine("Niets", "Het remt", "Het versnelt") + "\r\n",
                    "b\r\nc\r\n");
  // Three questions with two keys load as two questions. The arrow at question 2 points at c,
  // which shows an author that the keys have moved up.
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
  // English words that a command line library's standard help tends to contain; finding one means
  // that part of the help was left untranslated.
  for (const char* english : {"Usage", "Options", "Positionals", "help-all", "Print"}) {
    EXPECT_EQ(help.out.find(english), std::string::npos) << english;
  }
  EXPECT_EQ(Tool(quiz_check::RunQuizCheck, {"--onbekend"}).status, 2);
  EXPECT_EQ(Tool(quiz_check::RunQuizCheck, {"a", "b"}).status, 2);
  const TRun unknown = Tool(quiz_check::RunQuizCheck, {"--toon", "scheikunde"});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_NE(unknown.err.find("onbekende categorie \"scheikunde\""), std::string::npos);
}

// Loads each category, takes it through CSV and back, and compares the three written files with
// the bundled ones. Any change in encoding, padding or line ends shows as a difference.
TEST(QuizCsv, BundledCategoriesSurviveExportAndImportByteForByte) {
  TCategoryDir dir;
  for (const TCategory& category : kCategories) {
    SCOPED_TRACE(std::string(category.caption));
    const auto records = LoadCategory(category, (kSource / "bestanden").string());
    std::vector<std::string> notes;
    const tools::TCategoryFiles files = tools::ImportCsv(tools::ExportCsv(records), notes);
    // A note tells of a value that the import read differently from how it was written, as with
    // the key " A" in the next test; the tool's own export must not need that.
    EXPECT_TRUE(notes.empty());
    // Written to the temporary folder, so the bundled files stay as they are.
    tools::WriteCategory(dir.Folder(), category, files);
    for (std::string_view name : {category.vragen, category.antwoorden, category.antwoordsleutel}) {
      EXPECT_EQ(ReadFile(dir.Path(name)), ReadFile(kSource / "bestanden" / name)) << name;
    }
  }
}

TEST(QuizCsv, ReadsEveryEncodingAndSeparatorAlike) {
  // In Windows-1252, where \xE9 is an e with an acute accent, and with CR LF line ends, whichever
  // encoding and line ends the CSV had.
  const std::string expected_vragen = "Wat is \xE9\xE9n?\r\nEn twee; drie?\r\n";
  const struct {
    const char* name;
    std::string csv;
  } cases[] = {
      {"UTF-8 with a byte-order mark, ;",
       "\xEF\xBB\xBFvraag;a;b;c;sleutel\r\nWat is \xC3\xA9\xC3\xA9n?;x;y;z;a\r\n"
       "\"En twee; drie?\";x;y;z;b\r\n"},
      {"UTF-8, comma, columns in another order and case",
       "Sleutel,VRAAG,A,B,C\nA,Wat is \xC3\xA9\xC3\xA9n?,x,y,z\nb,En twee; drie?,x,y,z\n"},
      {"Windows-1252, tab, an empty row at the end",
       "vraag\ta\tb\tc\tsleutel\r\nWat is \xE9\xE9n?\tx\ty\tz\ta\r\nEn twee; drie?\tx\ty\tz\tb\r\n"
       "\t\t\t\t\r\n"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    std::vector<std::string> notes;
    const tools::TCategoryFiles files = tools::ImportCsv(test.csv, notes);
    EXPECT_EQ(files.vragen, expected_vragen);
    EXPECT_EQ(files.antwoorden,
              AnswersLine("x", "y", "z") + "\r\n" + AnswersLine("x", "y", "z") + "\r\n");
    // The second case gives its first key as "A", so this also checks that keys come out in lower
    // case.
    EXPECT_EQ(files.sleutel, "a\r\nb\r\n");
  }
  std::vector<std::string> notes;
  tools::ImportCsv(
      "vraag;a;b;c;sleutel\n"
      "v;x;y;z; A\n",
      notes);
  // The blank and the capital are accepted, but the author is told. The heading row counts as row
  // 1, so the first question is row 2.
  EXPECT_EQ(notes, std::vector<std::string>{"CSV-regel 2: sleutel \" A\" gelezen als \"a\""});
}

TEST(QuizCsv, RefusesWhatTheGameCannotShowAndWritesNothing) {
  std::string hundredAndOne = "vraag;a;b;c;sleutel\n";
  for (int i = 0; i < 101; ++i) hundredAndOne += "v;x;y;z;a\n";
  const struct {
    const char* name;
    std::string csv;
    std::string where;  // line:column
    std::string message;
  } cases[] = {
      {"option a over 30", "vraag;a;b;c;sleutel\nv;" + std::string(31, 'x') + ";y;z;a\n", "2:2",
       "optie a is 31 tekens lang"},
      {"option b over 30", "vraag;a;b;c;sleutel\nv;x;" + std::string(40, 'y') + ";z;a\n", "2:3",
       "optie b is 40 tekens lang"},
      {"not in Windows-1252", "vraag;a;b;c;sleutel\nv;x;y;z \xE2\x86\x92 w;a\n", "2:4",
       "het teken \"\xE2\x86\x92\" in c bestaat niet in Windows-1252"},
      {"key not a, b or c", "vraag;a;b;c;sleutel\nv;x;y;z;d\n", "2:5", "sleutel \"d\" is geen"},
      {"a line break in a field", "vraag;a;b;c;sleutel\n\"twee\nregels\";x;y;z;a\n", "2:1",
       "het veld vraag bevat een regelovergang"},
      {"more than 100 questions", hundredAndOne, "102:1", "meer dan 100 vragen"},
      {"no key column", "vraag;a;b;c\nv;x;y;z\n", "1:1",
       "de kopregel heeft geen kolom \"sleutel\""},
      {"a quote never closed", "vraag;a;b;c;sleutel\n\"v;x;y;z;a\n", "2:1",
       "een aanhalingsteken wordt nooit gesloten"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    TCategoryDir dir;
    const std::string csv = (fs::path(dir.Folder()).parent_path() / "vragen.csv").string();
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the tool opens it.
    std::ofstream(csv, std::ios::binary) << test.csv;
    // This folder does not exist yet. That it is still missing after the run proves that a refused
    // import creates nothing, not even the folder.
    const std::string folder = (fs::path(dir.Folder()).parent_path() / "nieuw").string();
    const TRun run = Tool(tools::RunQuizImport, {"--map", folder, "biologie", csv});
    EXPECT_EQ(run.status, 2);
    // Splits "2:3" at its colon to build the expected start of the message: the CSV's path, then
    // ":2: kolom 3: " and the message.
    EXPECT_NE(run.err.find(csv + ":" + test.where.substr(0, test.where.find(':')) + ": kolom " +
                           test.where.substr(test.where.find(':') + 1) + ": " + test.message),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("er is niets geschreven"), std::string::npos);
    EXPECT_FALSE(fs::exists(folder));
  }
}

TEST(QuizCsv, ReplacedFilesAreKeptAsBackups) {
  TCategoryDir dir;
  dir.WriteBiologie("oud\r\n", AnswersLine("x", "y", "z") + "\r\n", "a\r\n");
  const std::string csv = (fs::path(dir.Folder()).parent_path() / "nieuw.csv").string();
  std::ofstream(csv, std::ios::binary) << "vraag;a;b;c;sleutel\nnieuw;x;y;z;b\n";
  // The first import moves "oud" to .bak. The second finds that name taken and puts the first
  // import's "nieuw" in .bak2, so the author's oldest text is not overwritten.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(Tool(tools::RunQuizImport, {"--map", dir.Folder(), "Biologie", csv}).status, 0);
  }
  EXPECT_EQ(ReadFile(dir.Path("vragen.txt")), "nieuw\r\n");
  EXPECT_EQ(ReadFile(dir.Path("vragen.txt.bak")), "oud\r\n");
  EXPECT_EQ(ReadFile(dir.Path("vragen.txt.bak2")), "nieuw\r\n");
  EXPECT_EQ(ReadFile(dir.Path("antwoordsleutel.txt.bak")), "a\r\n");
  // No file with the extra ending .nieuw may stay behind once the import has succeeded.
  EXPECT_FALSE(fs::exists(dir.Path("vragen.txt.nieuw")));
}

TEST(ToolText, Windows1252AndUtf8) {
  std::string all;
  // All 256 byte values, the zero byte included, so the conversion may not stop at a zero. The few
  // bytes to which Windows-1252 gives no character must survive the round trip too.
  for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
  const std::string text = tools::Windows1252ToUtf8(all);
  EXPECT_TRUE(tools::IsValidUtf8(text));
  std::string back;
  // npos means that each character found a place in Windows-1252; otherwise the result is the byte
  // offset of the first that did not, as the 2 after "ab" below.
  EXPECT_EQ(tools::Utf8ToWindows1252(text, back), std::string::npos);
  EXPECT_EQ(back, all);
  // Byte 80 is the euro sign, which takes three bytes in UTF-8; E9 takes two.
  EXPECT_EQ(tools::Windows1252ToUtf8("\x80\xE9"), "\xE2\x82\xAC\xC3\xA9");
  EXPECT_EQ(tools::Utf8ToWindows1252("ab\xD0\xB0", back), 2u);  // Cyrillic a
  // In UTF-8, E9 opens a sequence of three bytes, and here the string ends right after it.
  EXPECT_FALSE(tools::IsValidUtf8("caf\xE9"));
}

}  // namespace
}  // namespace quiz::test
