// quiz-check on folders of category files as authors leave them: every
// fault named with file and line, the exit status, the JSON report. In
// process, on both systems. One suite for one tool's report, which is why it
// runs past 300 lines.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "category_dir.h"
#include "tool_run.h"
#include "tools/quiz_check/cli.h"

namespace quiz::test {
namespace {

namespace fs = std::filesystem;

// One small, clean category under each of the three file sets.
void WriteCleanCategories(const TCategoryDir& dir) {
  // The empty suffix gives Biologie's files, "psy" those of Psychopathologie and "pro" those of
  // Programmeren. Tests overwrite or remove some of these files afterwards, so what they see in
  // the report comes from that one change.
  for (const std::string suffix : {"", "psy", "pro"}) {
    dir.Write("vragen" + suffix + ".txt", "Vraag een?\r\nVraag twee?\r\n");
    dir.Write("antwoorden" + suffix + ".txt", AnswersLine("Ja", "Nee", "Misschien") + "\r\n" +
                                                  AnswersLine("Rood", "Groen", "Blauw") + "\r\n");
    dir.Write("antwoordsleutel" + suffix + ".txt", "a\r\nc\r\n");
  }
}

// Exit status as the tests below pin it: 0 for a clean folder, 1 when everything loads but
// something is warned about, 2 when a category cannot load, an argument is refused or the report
// cannot be written.
TRun Check(const TCategoryDir& dir) { return Tool(quiz_check::RunQuizCheck, {dir.Folder()}); }

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  // The search resumes one character after each hit, so overlapping matches count too: "aa" occurs
  // twice in "aaa".
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// The full report for three clean categories, in the order in which they are always listed.
// Comparing with the whole text also proves that no warning was added.
constexpr char kClean[] =
    "Biologie: 2 vragen\nPsychopathologie: 2 vragen\nProgrammeren: 2 vragen\n";

TEST(QuizCheckFiles, ACleanFolderPassesWithExitZero) {
  TCategoryDir dir;
  WriteCleanCategories(dir);
  const TRun run = Check(dir);
  EXPECT_EQ(run.out, kClean);
  EXPECT_EQ(run.status, 0);
}

TEST(QuizCheckFiles, AuthoringFaultsAreNamedByFileAndLine) {
  TCategoryDir dir;
  WriteCleanCategories(dir);
  const std::string cut30(30, 'x');
  dir.Write("vragen.txt",
            "\xEF\xBB\xBFVraag 1\r\nVraag\t2\r\nVraag 3\r\nVraag\r4\r\n"
            "Vraag 5 \x81\r\nVraag 6\r\nVraag 7\r\n");
  dir.Write("antwoorden.txt", AnswersLine("Ja", "Nee", "Soms") + "\r\n" + cut30 + "yyy\r\n" +
                                  AnswersLine("Ja", "   ", "Soms") + "\r\n" +
                                  AnswersLine("Ja", "Nee", "Soms") + "\r\n" +
                                  AnswersLine("Ja", "Nee", "Soms") + "\r\n" +
                                  AnswersLine("Ja", "Nee", "Soms") + "\r\n");
  dir.Write("antwoordsleutel.txt", "a \r\nA\r\nb\r\nc\r\n\r\nb\r\nc\r\n\x1a");
  const TRun run = Check(dir);
  const std::string v = dir.Path("vragen.txt");
  const std::string a = dir.Path("antwoorden.txt");
  const std::string k = dir.Path("antwoordsleutel.txt");
  const std::string shorter =
      ": regel 7 wordt nooit gelezen: antwoorden.txt heeft maar 6 regels. Ontbreekt daar een "
      "regel in het midden, dan hoort vanaf die plek elke regel bij de verkeerde vraag; zorg "
      "dat de drie bestanden evenveel regels hebben\n";
  // The whole text is compared, so the order is fixed as well: questions, then answers, then keys,
  // and rising line numbers within each file. The two clean categories still follow after the
  // faulty one.
  EXPECT_EQ(
      run.out,
      "Biologie: 6 vragen\n"
      "  " +
          v +
          ":1: is opgeslagen als UTF-8 met een byte-order mark: de speler ziet "
          "\"\xC3\xAF\xC2\xBB\xC2\xBF\" voor de eerste regel, en letters met accenten komen er "
          "verkeerd uit; sla het bestand op als Windows-1252 (in Kladblok: ANSI; elders vaak "
          "\"Westers\")\n"
          "  " +
          v +
          ":2: onzichtbaar teken <tab> in de tekst: de speler ziet daar niets of een "
          "vreemd teken; haal het weg\n"
          "  " +
          v +
          ":4: losse carriage return (CR zonder LF); de game laat hem weg\n"
          "  " +
          v +
          ":5: byte 0x81 heeft geen teken in Windows-1252\n"
          "  " +
          v + ":7" + shorter + "  " + a +
          ":2: optie c is leeg\n"
          "  " +
          a +
          ":3: optie b is leeg\n"
          "  " +
          k +
          ":1: sleutel \"a<spatie>\" is niet precies a, b of c; geen antwoord kan "
          "goed zijn\n"
          "  " +
          k +
          ":2: sleutel \"A\" is niet precies a, b of c; geen antwoord kan goed zijn\n"
          "  " +
          k +
          ":3: de sleutel wijst naar optie b, maar die is leeg: de speler ziet het "
          "goede antwoord niet\n"
          "  " +
          k +
          ":5: sleutel \"\" is niet precies a, b of c; geen antwoord kan goed zijn\n"
          "  " +
          k + ":7" + shorter + "Psychopathologie: 2 vragen\nProgrammeren: 2 vragen\n");
  // Warnings alone give 1: all three categories did load.
  EXPECT_EQ(run.status, 1);
}

// The mistakes quiz authors make most, each as the checker names it.
TEST(QuizCheckFiles, AuthorMistakes) {
  const std::string ok = AnswersLine("Ja", "Nee", "Misschien") + "\r\n";
  // Each row replaces Biologie's three files. The rows without a warning guard against false
  // alarms: \xE9\xE9n is no valid UTF-8, and an option a of exactly 30 characters still fits. With
  // 35 characters, five of them land in the column of option b, which is the case that must be
  // reported.
  const struct {
    const char* name;
    std::string vragen;
    std::string antwoorden;
    std::string sleutel;
    std::string warning;  // file:line: start of the message; empty for none
  } cases[] = {
      {"UTF-8 without a byte-order mark", "Vraag een?\r\nKies \xC3\xA9\xC3\xA9n antwoord\r\n",
       ok + ok, "a\r\nc\r\n",
       "vragen.txt:2: is opgeslagen als UTF-8: de speler ziet "
       "\"\xC3\x83\xC2\xA9\xC3\x83\xC2\xA9n\" in plaats van \"\xC3\xA9\xC3\xA9n\""},
      {"Windows-1252 accents are right", "Vraag een?\r\nKies \xE9\xE9n antwoord\r\n", ok + ok,
       "a\r\nc\r\n", ""},
      {"option a fills its 30 columns exactly", "Vraag een?\r\nVraag twee?\r\n",
       ok + AnswersLine(std::string(30, 'x'), "Nee", "Misschien") + "\r\n", "a\r\nc\r\n", ""},
      {"option a runs on past column 30", "Vraag een?\r\nVraag twee?\r\n",
       ok + std::string(35, 'x') + AnswersLine("Nee", "", "") + "Misschien\r\n", "a\r\nc\r\n",
       "antwoorden.txt:2: optie a loopt door na kolom 30"},
      {"a question too wide for the window", "Vraag een?\r\n" + std::string(146, 'e') + "\r\n",
       ok + ok, "a\r\nc\r\n", "vragen.txt:2: de vraag is te breed voor het venster"},
      {"an option too wide for the window", "Vraag een?\r\nVraag twee?\r\n",
       ok + AnswersLine("Ja", "Nee", std::string(120, 'o')) + "\r\n", "a\r\nc\r\n",
       "antwoorden.txt:2: optie c is te breed voor het venster"},
      {"all three options empty", "Vraag een?\r\nVraag twee?\r\n", ok + "\r\n", "a\r\nc\r\n",
       "antwoorden.txt:2: alle drie de opties zijn leeg"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    TCategoryDir dir;
    // A fresh folder for each row, with the other two categories clean. That is why a row without
    // a warning can be compared with kClean as a whole.
    WriteCleanCategories(dir);
    dir.Write("vragen.txt", test.vragen);
    dir.Write("antwoorden.txt", test.antwoorden);
    dir.Write("antwoordsleutel.txt", test.sleutel);
    const TRun run = Check(dir);
    if (test.warning.empty()) {
      EXPECT_EQ(run.out, kClean);
      EXPECT_EQ(run.status, 0);
    } else {
      // Only the file name goes through the path type: it would read the
      // message's UTF-8 in the system code page on Windows.
      const auto colon = test.warning.find(':');
      // The second part keeps its colon, so "vragen.txt:2: ..." becomes the full path followed by
      // ":2: ...", just as the report writes it.
      const std::string where =
          dir.Path(test.warning.substr(0, colon)) + test.warning.substr(colon);
      // Only the start of one message is looked for, so a row may raise further warnings without
      // failing.
      EXPECT_NE(run.out.find(where), std::string::npos) << run.out;
      EXPECT_EQ(run.status, 1);
    }
  }
}

TEST(QuizCheckFiles, CtrlZInsideTheDataAndLinesPastTheHundredth) {
  TCategoryDir dir;
  WriteCleanCategories(dir);
  dir.Write("vragenpro.txt", "Vraag een?\r\nVraag\x1a twee?\r\n");
  std::string vragen, antwoorden, sleutel;
  for (int i = 1; i <= 103; ++i) {
    vragen += "Vraag?\r\n";
    antwoorden += AnswersLine("Ja", "Nee", "Soms") + "\r\n";
    sleutel += "a\r\n";
  }
  dir.Write("vragenpsy.txt", vragen);
  dir.Write("antwoordenpsy.txt", antwoorden);
  // One key more than there are questions, 104 in all. The range is worked out per file: this one
  // is told 101 to 104, the question file 101 to 103.
  dir.Write("antwoordsleutelpsy.txt", sleutel + "b\r\n");
  const TRun run = Check(dir);
  EXPECT_NE(run.out.find(dir.Path("vragenpro.txt") +
                         ":2: Ctrl-Z midden in de gegevens; de game leest daarna niets meer"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("Psychopathologie: 100 vragen\n  " + dir.Path("vragenpsy.txt") +
                         ":101: regels 101 tot en met 103 worden nooit gelezen: de game leest "
                         "hoogstens 100 vragen\n"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find(dir.Path("antwoordsleutelpsy.txt") +
                         ":101: regels 101 tot en met 104 worden nooit gelezen"),
            std::string::npos);
  EXPECT_EQ(run.status, 1);
}

TEST(QuizCheckFiles, OneLineShortIsSaidInTheSingular) {
  TCategoryDir dir;
  WriteCleanCategories(dir);
  // One key against two questions and two answer lines. Both the verb ("wordt") and the count ("1
  // regel") must be singular; the plural forms are covered by the tests above.
  dir.Write("antwoordsleutel.txt", "a\r\n");
  EXPECT_NE(Check(dir).out.find(": regel 2 wordt nooit gelezen: antwoordsleutel.txt heeft maar 1 "
                                "regel. Ontbreekt"),
            std::string::npos);
}

TEST(QuizCheckFiles, UnloadableCategoriesGiveExitTwo) {
  TCategoryDir dir;
  WriteCleanCategories(dir);
  // With only the key file gone the folder still exists, so the error is code 2 and the hint names
  // that file. The other two categories load, yet the status is 2.
  fs::remove(dir.Path("antwoordsleutelpsy.txt"));
  const TRun run = Check(dir);
  EXPECT_NE(run.out.find("Psychopathologie: kan niet geladen worden: File not found (code 2); "
                         "het bestand " +
                         dir.Path("antwoordsleutelpsy.txt") + " ontbreekt\n"),
            std::string::npos)
      << run.out;
  EXPECT_EQ(run.status, 2);
  const TRun nowhere = Tool(quiz_check::RunQuizCheck, {dir.Path("nergens")});
  // A missing folder is another error, code 3 with a hint about the folder. It is reported once
  // for each of the three categories, and on the normal output, not as a refused argument.
  EXPECT_EQ(Count(nowhere.out, "kan niet geladen worden: Invalid filename (code 3); de map " +
                                   dir.Path("nergens") + " bestaat niet"),
            3u);
  EXPECT_EQ(nowhere.status, 2);
}

TEST(QuizCheckFiles, ManyLoneCarriageReturnsGiveABoundedReport) {
  TCategoryDir dir;
  WriteCleanCategories(dir);
  std::string crs;
  for (int i = 0; i < (1 << 20); ++i) crs += "\rx";
  dir.Write("vragen.txt", "Vraag een?" + crs + "\r\nVraag twee?\r\n");
  const TRun run = Check(dir);
  EXPECT_EQ(run.status, 1);
  // Three are listed one by one and the fourth hit is the summary line, which counts the rest:
  // 1048576 - 3 = 1048573. The report therefore stays small however many there are.
  EXPECT_EQ(Count(run.out, "losse carriage return"), 4u);
  EXPECT_NE(run.out.find(":1: en nog 1048573 keer hetzelfde vanaf hier: losse carriage return"),
            std::string::npos);
  EXPECT_LT(run.out.size(), 2000u);
}

TEST(QuizCheckFiles, RefusalsAndAReportThatCannotBeWritten) {
  // An empty name is refused before anything is reported, so the normal output stays empty and the
  // reason goes to the error stream.
  const TRun empty = Tool(quiz_check::RunQuizCheck, {""});
  EXPECT_EQ(empty.status, 2);
  EXPECT_TRUE(empty.err.starts_with("quiz-check: de mapnaam is leeg\n"));
  EXPECT_EQ(empty.out, "");
  // A wrong argument is named, with where the right ones are said.
  for (const auto& [wrong, said] :
       {std::pair{std::vector<std::string>{"--bogus"}, "onbekend argument: --bogus"},
        std::pair{std::vector<std::string>{"a", "b"}, "onbekend argument: b"}}) {
    const TRun run = Tool(quiz_check::RunQuizCheck, wrong);
    EXPECT_EQ(run.err, std::string("quiz-check: ") + said +
                           "; \"quiz-check --help\" zegt welke argumenten er zijn\n");
    EXPECT_EQ(run.status, 2);
  }
  TCategoryDir dir;
  WriteCleanCategories(dir);
  std::ostringstream full;
  // Once badbit is set every write to the stream fails, so the tool can only notice by looking at
  // the stream's state.
  full.setstate(std::ios::badbit);  // as /dev/full
  std::ostringstream err;
  // Called directly and not through Tool, because the failing stream has to be passed in. The
  // folder is clean and would give 0, so the 2 comes from the failed write alone.
  EXPECT_EQ(quiz_check::RunQuizCheck({dir.Folder()}, full, err), 2);
  EXPECT_EQ(err.str(), "quiz-check: het verslag kan niet geschreven worden\n");
}

#ifndef _WIN32
TEST(QuizCheckFiles, APipeIsReadWithoutWaitingAndAnyNameOpens) {
  TCategoryDir dir;
  WriteCleanCategories(dir);
  dir.Remove("antwoordsleutel.txt");
  // Nothing ever writes to this pipe. A plain blocking open for reading would wait for a writer
  // and hang the test; instead the key file counts as empty, which leaves zero questions.
  ASSERT_EQ(::mkfifo(dir.Path("antwoordsleutel.txt").c_str(), 0600), 0);
  EXPECT_TRUE(Check(dir).out.starts_with("Biologie: 0 vragen\n"));
  // A folder name that is no UTF-8 is opened byte for byte.
  TCategoryDir clean;
  WriteCleanCategories(clean);
  // A lone 0xE9 at the end is not valid UTF-8. Status 0 shows that the three copied files were
  // found under that name, so the name was not converted on the way to the system.
  const fs::path odd = fs::path(clean.Folder()).parent_path() / "caf\xE9";
  fs::copy(clean.Folder(), odd);
  EXPECT_EQ(Tool(quiz_check::RunQuizCheck, {odd.string()}).status, 0);
}
#endif

TEST(QuizCheckFiles, JsonGivesEveryFieldAsLoaded) {
  TCategoryDir dir;
  WriteCleanCategories(dir);
  dir.Write("vragen.txt", "Kost \x80 5?\r\n");
  // Options a and b keep the padding of their 30-byte columns. " \xE9\xE9n" is 4 bytes, so 26
  // spaces follow; \x81 is 1 byte, so 29 follow. Option c is the rest of the line and keeps just
  // its own trailing space.
  dir.Write("antwoorden.txt", AnswersLine(" \xE9\xE9n", "\x81", "drie ") + "\r\n");
  dir.Write("antwoordsleutel.txt", "b\r\n");
  // A second category that fails in the same run, so one report shows both shapes: "error" is null
  // beside filled records, or an object beside an empty list of records.
  fs::remove(dir.Path("vragenpro.txt"));
  const TRun run = Tool(quiz_check::RunQuizCheck, {"--json", dir.Folder()});
  EXPECT_EQ(run.status, 2);
  const nlohmann::json root = nlohmann::json::parse(run.out);
  EXPECT_EQ(root["folder"], dir.Folder());
  ASSERT_EQ(root["categories"].size(), 3u);
  const nlohmann::json& bio = root["categories"][0];
  EXPECT_EQ(bio["caption"], "Biologie");
  // The files are listed as questions, answers, keys, so index 2 is the key file.
  EXPECT_EQ(bio["files"][2], dir.Path("antwoordsleutel.txt"));
  EXPECT_TRUE(bio["error"].is_null());
  const nlohmann::json& record = bio["records"][0];
  EXPECT_EQ(record["vraag"], "Kost \xE2\x82\xAC 5?");
  EXPECT_EQ(record["antwoordA"], " \xC3\xA9\xC3\xA9n" + std::string(26, ' '));
  EXPECT_EQ(record["antwoordB"], "\xC2\x81" + std::string(29, ' '));
  EXPECT_EQ(record["antwoordC"], "drie ");
  EXPECT_EQ(record["sleutel"], "b");
  // The first warning is the one about the answer file, although the questions are checked before
  // it: the euro sign, byte 0x80, is an ordinary Windows-1252 character and raises nothing.
  EXPECT_EQ(bio["warnings"][0]["line"], 1);
  EXPECT_EQ(bio["warnings"][0]["message"], "byte 0x81 heeft geen teken in Windows-1252");
  const nlohmann::json& pro = root["categories"][2];
  EXPECT_EQ(pro["caption"], "Programmeren");
  EXPECT_EQ(pro["error"]["code"], 2);
  EXPECT_EQ(pro["error"]["message"], "File not found");
  EXPECT_TRUE(pro["records"].empty());

  // Windows-1252 bytes of a file reach the JSON as their characters, in a
  // warning too.
  TCategoryDir clean;
  WriteCleanCategories(clean);
  clean.Write("antwoordsleutel.txt", "b\xE9\r\nc\r\n");
  const nlohmann::json again =
      nlohmann::json::parse(Tool(quiz_check::RunQuizCheck, {"--json", clean.Folder()}).out);
  // The key is given whole, both characters, and not cut to the one letter a valid key has.
  EXPECT_EQ(again["categories"][0]["records"][0]["sleutel"], "b\xC3\xA9");
  EXPECT_NE(
      again["categories"][0]["warnings"][0]["message"].get<std::string>().find("\"b\xC3\xA9\""),
      std::string::npos);
}

}  // namespace
}  // namespace quiz::test
