// What quiz-check tells a teacher: the width of text on screen, lines
// pasted in UTF-8, a category that cannot load beside one that only warns,
// an import stopped halfway, and fields far longer than a label shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "category_dir.h"
#include "tool_run.h"
#include "tools/checks/text_width.h"
#include "tools/checks/utf8_findings.h"
#include "tools/quiz_check/cli.h"
#include "tools/store/category_store.h"
#include "tools/store/journal.h"

namespace quiz::test {
namespace {

namespace fs = std::filesystem;

// All three categories clean, each of two questions.
void WriteCleanCategories(const TCategoryDir& dir) {
  // The empty suffix stands for Biologie. The tests below change that category most often and rely
  // on the other two staying free of warnings.
  for (const std::string suffix : {"", "psy", "pro"}) {
    dir.Write("vragen" + suffix + ".txt", "Vraag een?\r\nVraag twee?\r\n");
    dir.Write("antwoorden" + suffix + ".txt", AnswersLine("Ja", "Nee", "Misschien") + "\r\n" +
                                                  AnswersLine("Rood", "Groen", "Blauw") + "\r\n");
    dir.Write("antwoordsleutel" + suffix + ".txt", "a\r\nc\r\n");
  }
}

TEST(QuizCheckWidth, FlagsOnlyWhatTheWindowCutsOff) {
  // Widths measured on screen in the question's font: 747 and 828 pixels
  // fit the 854 the window has; 960 does not.
  const struct {
    std::string question;
    bool flagged;
  } cases[] = {
      {"Wat is de belangrijkste functie van de mitochondri\xEBn in een menselijke cel? Leg uit.",
       false},
      {"Wat is de belangrijkste functie van de mitochondri\xEBn in een menselijke cel? Leg het "
       "goed uit.",
       false},
      {"Wat is de belangrijkste functie van de mitochondri\xEBn in een menselijke cel? Leg het "
       "uit in je eigen woorden.",
       true},
  };
  // Only question 2 of Biologie differs from the clean set, so the exit status depends on the
  // width check alone: 1 when it is flagged, 0 when it is not.
  for (const auto& test : cases) {
    SCOPED_TRACE(test.question);
    TCategoryDir dir;
    WriteCleanCategories(dir);
    dir.Write("vragen.txt", "Vraag een?\r\n" + test.question + "\r\n");
    const TRun run = Tool(quiz_check::RunQuizCheck, {dir.Folder()});
    const bool flagged = run.out.find("de vraag is te breed") != std::string::npos;
    EXPECT_EQ(flagged, test.flagged) << run.out;
    EXPECT_EQ(run.status, test.flagged ? 1 : 0);
  }
  // The estimate stays just above what the screen shows.
  EXPECT_EQ(tools::checks::EstimatedWidth(cases[0].question, 21), 764);
  // The estimates are 764 for a measured 747, and 982 for a measured 960. They lie on the same
  // side of 854 as the measured widths, so the verdict is the same. A change to the estimate must
  // keep that, or questions that fit get flagged.
  EXPECT_EQ(tools::checks::EstimatedWidth(cases[2].question, 21), 982);
}

TEST(QuizCheckEncoding, FlagsAUtf8LinePastedAmongWindows1252Lines) {
  TCategoryDir dir;
  WriteCleanCategories(dir);
  dir.Write("vragen.txt", "Kies \xE9\xE9n antwoord\r\nWat is \xC3\xA9\xC3\xA9n?\r\n");
  const TRun run = Tool(quiz_check::RunQuizCheck, {dir.Folder()});
  EXPECT_EQ(run.status, 1);
  // The player's view is made by reading each UTF-8 byte as a Windows-1252 character: C3 A9 shows
  // as two characters, which the report writes as C3 83 C2 A9. The quoted piece starts at the
  // first accented letter, not at the start of the line.
  EXPECT_EQ(run.out,
            "Biologie: 2 vragen\n  " + dir.Path("vragen.txt") +
                ":2: deze regel is UTF-8 tussen regels in Windows-1252 (geplakt uit een ander "
                "document?): de speler ziet \"\xC3\x83\xC2\xA9\xC3\x83\xC2\xA9n?\" in plaats van "
                "\"\xC3\xA9\xC3\xA9n?\"; typ de letters met accenten opnieuw\n"
                "Psychopathologie: 2 vragen\nProgrammeren: 2 vragen\n");
}

TEST(QuizCheckEncoding, TellsUtf8FromBytesThatOnlyLookLikeIt) {
  // The refused rows have the bit pattern of UTF-8 but break its rules. C0 AF spells "/" in two
  // bytes where one is enough, ED A0 80 would be U+D800 and F4 90 80 80 would be U+110000. A
  // byte-order mark over plain ASCII gives no finding here either.
  const struct {
    const char* name;
    std::string bytes;
    bool utf8;
  } cases[] = {
      {"a 4-byte sequence", "smiley \xF0\x9F\x98\x80", true},
      {"an accent", "\xC3\xA9\xC3\xA9n", true},
      {"an overlong slash", "a\xC0\xAF", false},
      {"a surrogate", "a\xED\xA0\x80", false},
      {"past U+10FFFF", "a\xF4\x90\x80\x80", false},
      {"a byte-order mark and nothing else above ASCII", "\xEF\xBB\xBFVraag", false},
      {"Windows-1252 accents", "\xE9\xE9n", false},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(quiz_check::FindUtf8(test.bytes).has_value(), test.utf8);
  }
  // Lines count from 1, so the second line is 2.
  EXPECT_EQ(quiz_check::FindUtf8("een\r\nsmiley \xF0\x9F\x98\x80!\r\n")->line, 2);
  // The smiley has no Windows-1252 character, so its four bytes become a single "?". The "!" after
  // it is kept and the line end is left out.
  EXPECT_EQ(quiz_check::FindUtf8("een\r\nsmiley \xF0\x9F\x98\x80!\r\n")->meant, "?!");
}

TEST(QuizCheckStatus, ACategoryThatCannotLoadOutweighsWarnings) {
  TCategoryDir dir;
  WriteCleanCategories(dir);
  dir.Write("antwoordsleutel.txt", "A\r\nc\r\n");     // Biologie: a warning
  // The failing category is placed between two that only warn. The report must go on to the third
  // one, and the later warning must not bring the status back from 2 to 1.
  dir.Remove("vragenpsy.txt");                        // Psychopathologie: cannot load
  dir.Write("antwoordsleutelpro.txt", "a\r\nC\r\n");  // Programmeren: a warning
  const TRun run = Tool(quiz_check::RunQuizCheck, {dir.Folder()});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "Biologie: 2 vragen\n  " + dir.Path("antwoordsleutel.txt") +
                         ":1: sleutel \"A\" is niet precies a, b of c; geen antwoord kan goed "
                         "zijn\n"
                         "Psychopathologie: kan niet geladen worden: File not found (code 2); "
                         "het bestand " +
                         dir.Path("vragenpsy.txt") + " ontbreekt\nProgrammeren: 2 vragen\n  " +
                         dir.Path("antwoordsleutelpro.txt") +
                         ":2: sleutel \"C\" is niet precies a, b of c; geen antwoord kan goed "
                         "zijn\n");
  // The category is found although its name is given in small letters. The preview gives just the
  // error text, without the code and the hint about the missing file that the full report adds.
  const TRun preview = Tool(quiz_check::RunQuizCheck, {"--toon", "psychopathologie", dir.Folder()});
  EXPECT_EQ(preview.status, 2);
  EXPECT_EQ(preview.out, "Psychopathologie: kan niet geladen worden: File not found\n");
}

TEST(QuizCheckStatus, ReportsAnImportStoppedHalfwayAndChangesNothing) {
  TCategoryDir dir;
  WriteCleanCategories(dir);
  // A journal as an interrupted import leaves it: a heading, a state word and one line of fields
  // separated by tabs, the last of them empty.
  const std::string journal =
      "quiz-import journaal 1\nvooruit\nvragen.txt.0123456789abcdef.nieuw\tvragen.txt\t\n";
  dir.Write(tools::store::kJournalName, journal);
  // The expected sentence comes from the store itself, so this test fixes where the notice
  // appears, not its wording. The text report puts it before the first category and the JSON has
  // it in a field of its own.
  const std::string unfinished = *tools::store::UnfinishedImport(dir.Folder());
  const TRun run = Tool(quiz_check::RunQuizCheck, {dir.Folder()});
  // The three categories are clean, so the 1 is due to the journal alone.
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "Let op: " + unfinished +
                         "\nBiologie: 2 vragen\nPsychopathologie: 2 vragen\nProgrammeren: 2 "
                         "vragen\n");
  const TRun json = Tool(quiz_check::RunQuizCheck, {"--json", dir.Folder()});
  EXPECT_EQ(nlohmann::json::parse(json.out)["unfinishedImport"], unfinished);
  // Still the same bytes after two runs: checking neither finishes the import, nor undoes it, nor
  // removes the journal.
  EXPECT_EQ(ReadFile(dir.Path(tools::store::kJournalName)), journal);
}

TEST(QuizCheckBounds, FieldsAreCutWhereALabelStopsAndNothingSteersTheTerminal) {
  TCategoryDir dir;
  WriteCleanCategories(dir);
  // Two terminal commands, one that sets the window title and one that clears the screen. They
  // take 10 and 4 bytes, so the field is 70014 long with the 70000 letters added.
  const std::string hostile = "\x1B]0;OWNED\x07\x1B[2J" + std::string(70000, 'x');
  dir.Write("vragen.txt", hostile + "\r\nVraag twee?\r\n");
  // Built by length, because a literal would end at its first zero byte. It shows that such bytes
  // do not shorten a field.
  dir.Write("antwoordsleutel.txt", std::string(70000, '\0') + "\r\nc\r\n");

  const TRun json = Tool(quiz_check::RunQuizCheck, {"--json", dir.Folder()});
  const nlohmann::json record = nlohmann::json::parse(json.out)["categories"][0]["records"][0];
  // Both long fields are cut at 65536 bytes, and "afgekapt" names the ones that were. The second
  // record has nothing cut and lacks that name altogether, so a reader must test whether it is
  // there.
  EXPECT_EQ(record["vraag"].get<std::string>().size(), 65536u);
  EXPECT_EQ(record["sleutel"].get<std::string>(), std::string(65536, '\0'));
  EXPECT_EQ(record["afgekapt"], (nlohmann::json{"vraag", "sleutel"}));
  EXPECT_FALSE(nlohmann::json::parse(json.out)["categories"][0]["records"][1].contains("afgekapt"));

  const TRun text = Tool(quiz_check::RunQuizCheck, {dir.Folder()});
  EXPECT_NE(text.out.find("sleutel \"<0x00><0x00>"), std::string::npos);
  // The warning shows a short piece of the key but gives the length of the field in the file,
  // 70000, not the 65536 that remain after the cut.
  EXPECT_NE(text.out.find("... (70000 tekens)\" is niet precies a, b of c"), std::string::npos);
  EXPECT_LT(text.out.size(), 4000u);

  const TRun preview = Tool(quiz_check::RunQuizCheck, {"--toon", "biologie", dir.Folder()});
  // Just the control bytes are replaced by their number. The printable rest, such as "]0;OWNED",
  // stays readable and does nothing without the escape byte before it.
  EXPECT_TRUE(
      preview.out.starts_with("Biologie, zoals de game haar laadt (2 vragen):\n\n1. "
                              "<0x1B>]0;OWNED<0x07><0x1B>[2Jxxx"))
      << preview.out.substr(0, 200);
  EXPECT_NE(preview.out.find("x ... (afgekapt; het veld is 70014 tekens lang)\n"),
            std::string::npos);
  // All three outputs may end up on a terminal. JSON has to write control characters inside a
  // string as escapes, so the raw bytes must be absent there too.
  for (const TRun* run : {&json, &text, &preview}) {
    EXPECT_EQ(run->out.find('\x1B'), std::string::npos);
    EXPECT_EQ(run->out.find('\x07'), std::string::npos);
  }
}

#ifndef _WIN32
TEST(QuizCheckBounds, TheHintMatchesTheError) {
  TCategoryDir dir;
  WriteCleanCategories(dir);
  dir.Remove("vragen.txt");
  // The clean file was removed first because a link cannot be made over an existing name. The link
  // can be opened, but its target never ends, so loading fails for another reason than a missing
  // file.
  fs::create_symlink("/dev/zero", dir.Path("vragen.txt"));
  const TRun run = Tool(quiz_check::RunQuizCheck, {dir.Folder()});
  EXPECT_EQ(run.status, 2);
  // The newline directly after "(code 27)" is the point: no hint follows. Saying that the file is
  // missing would be wrong, since it is there.
  EXPECT_TRUE(run.out.starts_with("Biologie: kan niet geladen worden: I/O error 27 (code 27)\n"))
      << run.out;
}
#endif

}  // namespace
}  // namespace quiz::test
