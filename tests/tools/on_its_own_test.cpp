// The tools started by a double-click or a drop, as Windows users start
// them: they work from what was dropped and ask for what is missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "category_dir.h"
#include "tool_run.h"
#include "tools/export/export.h"
#include "tools/import/import.h"
#include "tools/quiz_check/cli.h"
#include "tools/sheets/category_workbook.h"

namespace quiz::test {
namespace {

namespace fs = std::filesystem;

// Ends without a line break because the answer is typed behind it. Typed text does not appear in
// the output caught here, so whatever comes next follows "Nummer: " directly.
constexpr char kMenu[] = "  1 Biologie\n  2 Psychopathologie\n  3 Programmeren\nNummer: ";

// Runs a tool with string streams for its window. All the answers are given beforehand in typed;
// when they run out, the tool sees the end of input, just as when the window is closed.
template <typename Program>
TRun OnItsOwn(Program tool, const std::vector<std::string>& files, const std::string& folder,
              const std::string& typed) {
  std::istringstream in(typed);
  std::ostringstream out;
  std::ostringstream err;
  const int status = tool(files, folder, in, out, err);
  return {status, out.str(), err.str()};
}

// Puts a file next to the category folder and not in it, so that tests can check that the folder
// itself stayed empty.
std::string Beside(const TCategoryDir& dir, const std::string& name) {
  return (fs::path(dir.Folder()).parent_path() / name).string();
}

TEST(ImportOnItsOwn, ACsvNamedAfterItsCategoryGoesStraightIn) {
  TCategoryDir dir;
  const std::string csv = Beside(dir, "Programmeren.csv");
  WriteFile(csv, "vraag;a;b;c;sleutel\nv;x;y;z;a\n");
  // No answer is typed, so a question about the category would end this run with status 2.
  const TRun run = OnItsOwn(tools::RunQuizImportOnItsOwn, {csv}, dir.Folder(), "");
  EXPECT_EQ(run.status, 0) << run.err;
  // What comes next in words, not in a command line.
  EXPECT_EQ(run.out, "Programmeren: 1 vraag geschreven in " + dir.Folder() +
                         "\n\nSpeel ze met Quiz.exe in deze map.\n");
  // The csv file has bare line feeds; the game's file is written with CRLF all the same.
  EXPECT_EQ(ReadFile(dir.Path("vragenpro.txt")), "v\r\n");

  // What it replaced is kept, and said how to put back without one.
  const TRun again = OnItsOwn(tools::RunQuizImportOnItsOwn, {csv}, dir.Folder(), "");
  EXPECT_EQ(again.status, 0) << again.err;
  const auto backups = Names(fs::path(dir.Folder()) / "reservekopie");
  // The first import found nothing to replace and kept nothing, so one backup is expected. It must
  // be an ASSERT, since the name is taken from the set below.
  ASSERT_EQ(backups.size(), 1u);
  EXPECT_EQ(again.out, "Programmeren: 1 vraag geschreven in " + dir.Folder() +
                           "\nde vorige versie is bewaard in " +
                           (fs::path(dir.Folder()) / "reservekopie" / *backups.begin()).string() +
                           "; wil je die terug, kopieer dan de bestanden daaruit naar " +
                           dir.Folder() + "\n\nSpeel ze met Quiz.exe in deze map.\n");
}

TEST(ImportOnItsOwn, AsksForTheCategoryUntilItGetsOne) {
  TCategoryDir dir;
  const std::string csv = Beside(dir, "toets.csv");
  WriteFile(csv, "vraag;a;b;c;sleutel\nv;x;y;z;a\n");
  const std::string question =
      std::string("In welke categorie moeten de vragen uit toets.csv?\n") + kMenu;
  // 4 is outside the menu, so the range is told and the whole question comes again; " 2 " is then
  // accepted with its spaces.
  const TRun run = OnItsOwn(tools::RunQuizImportOnItsOwn, {csv}, dir.Folder(), "4\n 2 \n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, question + "Typ een nummer van 1 tot en met 3.\n" + question +
                         "Psychopathologie: 1 vraag geschreven in " + dir.Folder() +
                         "\n\nSpeel ze met Quiz.exe in deze map.\n");
  EXPECT_EQ(ReadFile(dir.Path("vragenpsy.txt")), "v\r\n");

  // A window closed before an answer: nothing is written.
  TCategoryDir other;
  const TRun closed = OnItsOwn(tools::RunQuizImportOnItsOwn, {csv}, other.Folder(), "");
  EXPECT_EQ(closed.status, 2);
  // The line break closes the prompt that got no answer.
  EXPECT_EQ(closed.out, question + "\n");
  EXPECT_TRUE(Names(other.Folder()).empty());
}

TEST(ImportOnItsOwn, ASheetThatWillBeRefusedIsRefusedBeforeAnyQuestion) {
  TCategoryDir dir;
  const std::string csv = Beside(dir, "toets.csv");
  WriteFile(csv,
            "vraag;a;b;c;sleutel\nv;x;y;z;d\nEen vraag die zo lang is dat haar regel in het "
            "venster wordt afgebroken;x\xE2\x82\x82;y;z;a\n");
  // An answer is ready, so if the tool did ask for the category, the question would appear in the
  // output and fail the test.
  const TRun run = OnItsOwn(tools::RunQuizImportOnItsOwn, {csv}, dir.Folder(), "1\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");  // no question asked
  // The file named once; each line wrapped at words to the window.
  EXPECT_TRUE(
      run.err.starts_with("In " + csv +
                          ":\n"
                          "  regel 2: kolom E (sleutel): sleutel \"d\" is geen a, b of c\n"
                          "  regel 3: kolom B (a): teken 2 is \"\xE2\x82\x82\" (U+2082), dat "
                          "niet bestaat in\n"
                          "    Windows-1252, de tekenset van de game; vervang het door "
                          "\"2\" (dan staat\n"
                          "    er: \"x2\")\n"
                          "quiz-import: 2 fouten in "))
      << run.err;
  EXPECT_TRUE(Names(dir.Folder()).empty());
}

TEST(ImportOnItsOwn, ADoubleClickExplainsHowToUseIt) {
  TCategoryDir dir;
  // Nothing was dropped: that is no mistake but a request for help, so the status is 0. Two files
  // at once, below, give status 2.
  const TRun run = OnItsOwn(tools::RunQuizImportOnItsOwn, {}, dir.Folder(), "");
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("Sleep de werkmap op quiz-import.exe."), std::string::npos);
  EXPECT_EQ(OnItsOwn(tools::RunQuizImportOnItsOwn, {"a.csv", "b.csv"}, dir.Folder(), "").status, 2);
}

TEST(ExportOnItsOwn, WritesTheChosenCategoryBesideTheFolderAndAsksBeforeReplacing) {
  TCategoryDir dir;
  dir.WriteBiologie("v\r\n", AnswersLine("x", "y", "z") + "\r\n", "a\r\n");
  // An .xlsx workbook, whatever the variable is called. Its name is the category's in small
  // letters.
  const std::string csv = Beside(dir, "biologie.xlsx");
  const std::string question =
      std::string("Welke categorie moet als werkmap (.xlsx) geschreven worden?\n") + kMenu;
  const TRun run = OnItsOwn(tools::RunQuizExportOnItsOwn, {}, dir.Folder(), "1\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, question + "Biologie: 1 vraag geschreven in " + csv + "\n");
  // The workbook is read back through the importer, which shows that it holds the same questions
  // and answers.
  const tools::TSheetImport back = tools::ImportWorkbook(ReadFile(csv), "Biologie");
  EXPECT_EQ(back.files.vragen, "v\r\n");
  EXPECT_EQ(back.files.antwoorden, AnswersLine("x", "y", "z") + "\r\n");

  // Any text other than the export will do: it marks the file as changed by the teacher, and is
  // looked for again in the backup.
  WriteFile(csv, "bewerkt");
  // The first answer picks Biologie, the second is "nee" to replacing it.
  const TRun kept = OnItsOwn(tools::RunQuizExportOnItsOwn, {}, dir.Folder(), "1\n2\n");
  EXPECT_EQ(kept.status, 2);
  // Only the start and the end are compared, because the backup's name in between is not known
  // beforehand.
  EXPECT_TRUE(kept.out.starts_with(question + csv +
                                   " bestaat al. Vervangen? Het oude blijft dan bewaard als "
                                   "biologie (reservekopie "))
      << kept.out;
  EXPECT_TRUE(kept.out.ends_with("\n  1 ja\n  2 nee\nNummer: Er is niets geschreven.\n"));
  EXPECT_EQ(ReadFile(csv), "bewerkt");
  // Replaced when the teacher says so, the edited workbook kept beside it.
  const TRun replaced = OnItsOwn(tools::RunQuizExportOnItsOwn, {}, dir.Folder(), "1\n1\n");
  EXPECT_EQ(replaced.status, 0) << replaced.err;
  // Counted by the start of the name. Exactly one also shows that the refused run before it left
  // no backup behind.
  std::size_t kept_beside = 0;
  for (const std::string& name : Names(fs::path(csv).parent_path())) {
    if (name.starts_with("biologie (reservekopie ")) {
      ++kept_beside;
      EXPECT_EQ(ReadFile(fs::path(csv).parent_path() / name), "bewerkt");
    }
  }
  EXPECT_EQ(kept_beside, 1u);
}

TEST(CheckOnItsOwn, ChecksTheFolderBesideItOrTheOneDropped) {
  TCategoryDir dir;
  // The folder is empty, so Biologie already fails on a file that is missing, with code 2.
  const TRun run = OnItsOwn(quiz_check::RunQuizCheckOnItsOwn, {}, dir.Folder(), "");
  EXPECT_EQ(run.status, 2);
  EXPECT_TRUE(
      run.out.starts_with("Biologie: kan niet geladen worden: File not found (code 2); "
                          "het bestand " +
                          dir.Path("antwoordsleutel.txt") + " ontbreekt\n"))
      << run.out;
  // The added letter makes a path that does not exist. Code 3 instead of 2 shows that the dropped
  // folder was checked and not the one beside the tool.
  const TRun dropped =
      OnItsOwn(quiz_check::RunQuizCheckOnItsOwn, {dir.Folder() + "n"}, dir.Folder(), "");
  EXPECT_TRUE(
      dropped.out.starts_with("Biologie: kan niet geladen worden: Invalid filename (code "
                              "3); de map " +
                              dir.Folder() + "n bestaat niet\n"))
      << dropped.out;
}

}  // namespace
}  // namespace quiz::test
