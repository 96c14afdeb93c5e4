// quiz-export as a teacher runs it: the bytes it writes, a file it never
// replaces unasked, names it refuses; and the round trip through both.
#include <gtest/gtest.h>

#include "cli_scratch.h"

namespace quiz::test {
namespace {

// The category goes from files to CSV with the tool, and back with ImportCsv in memory. Comparing
// both ways matters: a wrong quoting that the import happens to undo would slip through a round
// trip alone.
TEST(QuizExport, WritesExactlyTheseBytes) {
  TScratch scratch;
  // Options a and b lose their filling, quotes double, a field with the
  // separator or a blank at an end is quoted, Windows-1252 becomes UTF-8.
  scratch.dir.WriteBiologie(
      "Wat kost \x80 1; \"veel\"?\r\n kort\r\n",
      AnswersLine("\xE9\xE9n", " twee", "drie ") + "\r\n" + AnswersLine("a", "b", "c") + "\r\n",
      "a\r\nc\r\n");
  // The CSV lies beside the category folder, not in it, so the export cannot meet the names it
  // refuses there.
  const std::string csv = scratch.Beside("uit.csv");
  const TRun run = Tool(tools::RunQuizExport, {"--map", scratch.dir.Folder(), "biologie", csv});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "Biologie: 2 vragen geschreven in " + csv + "\n");
  // A hex escape takes in the hex digits that follow it. \xBF ends here because "v" is not one; a
  // text starting with a to f or a digit right after an escape needs a split literal. The byte
  // order mark comes first, \x80 becomes the three bytes of the euro sign, and \xE9 becomes
  // \xC3\xA9.
  EXPECT_EQ(ReadFile(csv),
            "\xEF\xBB\xBFvraag;a;b;c;sleutel\r\n"
            "\"Wat kost \xE2\x82\xAC 1; \"\"veel\"\"?\";\xC3\xA9\xC3\xA9n;\" twee\";\"drie \";a\r\n"
            "\" kort\";a;b;c;c\r\n");
  // And back: the same three files, byte for byte.
  const tools::TSheetImport import = tools::ImportCsv(ReadFile(csv));
  // Checked before the texts, because an import with problems says more about what went wrong than
  // three unequal files do.
  EXPECT_TRUE(import.problems.empty());
  EXPECT_EQ(import.files.vragen, ReadFile(scratch.dir.Path("vragen.txt")));
  EXPECT_EQ(import.files.antwoorden, ReadFile(scratch.dir.Path("antwoorden.txt")));
  EXPECT_EQ(import.files.sleutel, ReadFile(scratch.dir.Path("antwoordsleutel.txt")));
}

// A text that a spreadsheet would take for a formula is written with an
// apostrophe before it, which makes it text there; the import takes the
// apostrophe away, so that every text comes back byte for byte.
TEST(QuizExport, NothingBecomesAFormulaAndEverythingComesBack) {
  // The five questions cover the four signs that start a formula (=, +, - and @), texts that
  // already have an apostrophe before such a sign, and two that must stay as they are: 't Is zo
  // and a-b.
  TScratch scratch;
  scratch.dir.WriteBiologie(
      "=HYPERLINK(\"http://x\")\r\n+31 6\r\n'=al een\r\n@SUM(A1)\r\n't Is zo\r\n",
      AnswersLine("-3", "=cmd|' /C calc'!A0", "''+x") + "\r\n" + AnswersLine("a", "b", "c") +
          "\r\n" + AnswersLine("a", "b", "c") + "\r\n" + AnswersLine("a", "b", "c") + "\r\n" +
          AnswersLine("a-b", "b", "c") + "\r\n",
      "a\r\nb\r\nc\r\na\r\nb\r\n");
  const std::string csv = scratch.Beside("uit.csv");
  // An assertion, since without the CSV the comparisons below would fail without telling why.
  ASSERT_EQ(Tool(tools::RunQuizExport, {"--map", scratch.dir.Folder(), "biologie", csv}).status, 0);
  // An apostrophe is added before a formula sign, and also before apostrophes that lead up to one:
  // '=al een becomes ''=al een, and ''+x becomes '''+x. Without that second rule the import would
  // take away an apostrophe that belongs to the text. 't Is zo has no sign after its apostrophe
  // and a-b does not start with one, so neither changes. Quoting comes on top of this: the
  // apostrophe stands inside the quotes of the first field.
  EXPECT_EQ(ReadFile(csv),
            "\xEF\xBB\xBFvraag;a;b;c;sleutel\r\n"
            "\"'=HYPERLINK(\"\"http://x\"\")\";'-3;'=cmd|' /C calc'!A0;'''+x;a\r\n"
            "'+31 6;a;b;c;b\r\n"
            "''=al een;a;b;c;c\r\n"
            "'@SUM(A1);a;b;c;a\r\n"
            "'t Is zo;a-b;b;c;b\r\n");
  const tools::TSheetImport import = tools::ImportCsv(ReadFile(csv));
  EXPECT_TRUE(import.problems.empty());
  EXPECT_EQ(import.files.vragen, ReadFile(scratch.dir.Path("vragen.txt")));
  EXPECT_EQ(import.files.antwoorden, ReadFile(scratch.dir.Path("antwoorden.txt")));

  // Such an export opened in LibreOffice Calc (no cell a formula) and
  // saved again as CSV comes back to its files byte for byte.
  const fs::path saved = kSource / "tests/fixtures/workbook";
  // ImportCsv takes the text and returns the files in memory, so the fixtures in the source tree
  // are read and not written.
  const tools::TSheetImport resaved =
      tools::ImportCsv(ReadFile(saved / "formules-opnieuw-bewaard.csv"));
  EXPECT_TRUE(resaved.problems.empty());
  EXPECT_EQ(resaved.files.vragen, ReadFile(saved / "formules/vragen.txt"));
  EXPECT_EQ(resaved.files.antwoorden, ReadFile(saved / "formules/antwoorden.txt"));
  EXPECT_EQ(resaved.files.sleutel, ReadFile(saved / "formules/antwoordsleutel.txt"));
}

// The cases share one scratch folder, and its files are compared once after the loop. A case that
// damages a file therefore shows up there, without the name of the case.
TEST(QuizExport, NeverOverwritesACategoryFileAndReportsFailures) {
  TScratch scratch;
  const std::string folder = scratch.dir.Folder();
  const std::string question = scratch.dir.Path("vragen.txt");
  // The messages are built from the paths of this run, because the scratch folder is not at a
  // fixed place. The second case reaches the answer key through "..": the refusal has to compare
  // the files meant, not the spelling. Its message gives the path as typed first and the category
  // file's own path after it.
  const struct {
    const char* name;
    std::vector<std::string> arguments;
    std::string err;
  } cases[] = {
      {"its own question file",
       {"--map", folder, "biologie", question},
       "quiz-export: " + question + " is het categoriebestand " + question +
           "; kies een andere naam om naar te schrijven. Er is niets geschreven\n"},
      {"another category's file, by another way there",
       {"--map", folder, "biologie", folder + "/../bestanden/antwoordsleutel.txt"},
       "quiz-export: " + folder + "/../bestanden/antwoordsleutel.txt is het categoriebestand " +
           scratch.dir.Path("antwoordsleutel.txt") +
           "; kies een andere naam om naar te schrijven. Er is niets geschreven\n"},
      {"a category that cannot load",
       {"--map", folder, "programmeren", scratch.Beside("p.csv")},
       "quiz-export: Programmeren kan niet geladen worden: File not found (code 2)\n"},
      {"a folder that does not exist",
       {"--map", folder + "n", "biologie", scratch.Beside("b.csv")},
       "quiz-export: de map " + folder +
           "n bestaat niet; maak haar eerst, of kies een andere "
           "met --map\n"},
  };
  // Expectations, not assertions, so that one failing case does not hide the ones after it; the
  // trace puts the case's name in the report.
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    const TRun run = Tool(tools::RunQuizExport, test.arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, test.err);
  }
  // The contents the scratch folder started with: the two refused targets are untouched.
  EXPECT_EQ(ReadFile(question), "oud\r\n");
  EXPECT_EQ(ReadFile(scratch.dir.Path("antwoordsleutel.txt")), "a\r\n");
  // A category that fails to load must not leave an empty or half-written CSV behind.
  EXPECT_FALSE(fs::exists(scratch.Beside("p.csv")));
  // A CSV that cannot be written leaves the one that was there.
  const std::string kept = scratch.Csv("van de leraar");
  // The existing CSV is used as if it were a folder, which makes the path impossible to create on
  // any platform. Taking away write permission would not do so for a user with full rights.
  const TRun blocked =
      Tool(tools::RunQuizExport, {"--map", folder, "biologie", kept + "/in/een/bestand.csv"});
  EXPECT_EQ(blocked.status, 2);
  EXPECT_EQ(blocked.err, "quiz-export: kan " + kept +
                             "/in/een/bestand.csv niet schrijven: de map bestaat niet, of een deel "
                             "van het pad is geen map; er is niets geschreven\n");
  EXPECT_EQ(ReadFile(kept), "van de leraar");
}

// A teacher's edited workbook is never replaced unasked, and never lost.
TEST(QuizExport, ReplacesAFileOnlyWhenAskedAndKeepsTheOldBesideIt) {
  // The steps build on one another: refused, answered no, answered yes, then replaced with the
  // option. The backup counts of 0, 1 and 2 hold in this order.
  TScratch scratch;
  const std::string folder = scratch.dir.Folder();
  const std::string book = scratch.Beside("toets.xlsx");
  // Plain text instead of a real workbook: it is easy to recognise in the backup, and it differs
  // from the new file, which starts with PK.
  WriteFile(book, "bewerkt");
  // Reads the folder anew at each call, so that the steps below can compare before and after. An
  // export keeps the old file beside the new one, unlike an import, which uses the folder
  // reservekopie among the category files.
  const auto backupsBeside = [&scratch] {
    std::vector<std::string> found;
    for (const std::string& name : Names(fs::path(scratch.dir.Folder()).parent_path())) {
      if (name.starts_with("toets (reservekopie ")) found.push_back(name);
    }
    return found;
  };

  // Nobody at a terminal: refused, naming the option.
  const TRun refused = Tool(tools::RunQuizExport, {"--map", folder, "biologie", book});
  EXPECT_EQ(refused.status, 2);
  // Compared up to the opening of the backup's name, as the rest of that name is not fixed.
  EXPECT_TRUE(refused.err.starts_with("quiz-export: " + book +
                                      " bestaat al; er is niets geschreven. Kies een andere naam, "
                                      "of geef --vervang om het te vervangen (het oude blijft "
                                      "dan bewaard als toets (reservekopie "))
      << refused.err;
  EXPECT_EQ(ReadFile(book), "bewerkt");

  // Asked at a terminal: "no" keeps it, "yes" replaces it and keeps the old.
  const auto asked = [&](const std::string& answer) {
    // The stream stands in for the terminal: the tool reads the answer from it. This is why the
    // tool is called directly here, with the stream as its last argument.
    std::istringstream terminal(answer);
    std::ostringstream out;
    std::ostringstream err;
    const int status =
        tools::RunQuizExport({"--map", folder, "biologie", book}, out, err, &terminal);
    return TRun{status, out.str(), err.str()};
  };
  const TRun no = asked("2\n");
  // A "no" ends with the same status as a refusal, so a script can tell that nothing was written.
  EXPECT_EQ(no.status, 2);
  EXPECT_TRUE(no.out.starts_with(book + " bestaat al. Vervangen? Het oude blijft dan bewaard als "
                                        "toets (reservekopie "))
      << no.out;
  // What is typed does not appear in the output, so the closing sentence follows "Nummer: " on the
  // same line.
  EXPECT_TRUE(no.out.ends_with(").xlsx.\n  1 ja\n  2 nee\nNummer: Er is niets geschreven.\n"))
      << no.out;
  EXPECT_EQ(ReadFile(book), "bewerkt");
  // The backup belongs to the replacing: after a "no" there must be none, even though the question
  // already announced it.
  EXPECT_TRUE(backupsBeside().empty());

  const TRun yes = asked("1\n");
  EXPECT_EQ(yes.status, 0) << yes.err;
  // An assertion, because front() on an empty list is undefined.
  ASSERT_EQ(backupsBeside().size(), 1u);
  const std::string kept = scratch.Beside(backupsBeside().front());
  EXPECT_EQ(ReadFile(kept), "bewerkt");
  // The question comes earlier in the same output, so its end is compared. With one question the
  // message says "1 vraag", not "vragen".
  EXPECT_TRUE(yes.out.ends_with("Biologie: 1 vraag geschreven in " + book +
                                "\nhet oude bestand is bewaard als " + kept + "\n"))
      << yes.out;
  // An .xlsx file is a ZIP archive, and those start with PK: the name's ending chose the format,
  // and the old text is gone from this path.
  EXPECT_TRUE(ReadFile(book).starts_with("PK"));

  // --vervang asks nothing, and keeps the old one as well.
  const TRun replaced =
      Tool(tools::RunQuizExport, {"--vervang", "--map", folder, "biologie", book});
  EXPECT_EQ(replaced.status, 0) << replaced.err;
  // Two replacements shortly after each other must give two backups. If the second took the name
  // of the first, the teacher's edited workbook would be lost.
  EXPECT_EQ(backupsBeside().size(), 2u);
}

TEST(QuizExport, RefusesTheToolsOwnNamesAndFolders) {
  TScratch scratch;
  const std::string folder = scratch.dir.Folder();
  // Made beforehand so that the last case points into a folder that exists, and is refused for its
  // place rather than for a missing folder.
  fs::create_directory(fs::path(folder) / "reservekopie");
  // These targets are refused for their name or place; the reserved files need not exist. The
  // staged name has sixteen hex digits between the category file's name and .nieuw.
  const struct {
    const char* name;
    std::string target;
    std::string why;
  } cases[] = {
      {"the lock", scratch.dir.Path(".quiz-import.slot"),
       " heeft een naam die de tools zelf gebruiken in een map met categorieën; kies een andere "
       "naam"},
      {"the record", scratch.dir.Path(".quiz-import.journaal"),
       " heeft een naam die de tools zelf gebruiken in een map met categorieën; kies een andere "
       "naam"},
      {"a staged file", scratch.dir.Path("vragen.txt.0123456789abcdef.nieuw"),
       " heeft een naam die de tools zelf gebruiken in een map met categorieën; kies een andere "
       "naam"},
      {"a folder", scratch.Beside(""), " is een map; geef de naam van een bestand"},
      {"a name ending in a slash", scratch.Beside("uit/"),
       " is een map; geef de naam van een bestand"},
      {"the backups", scratch.dir.Path("reservekopie/toets.csv"),
       " ligt bij de reservekopieën van de categorieën; kies een andere plek"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    const TRun run = Tool(tools::RunQuizExport, {"--map", folder, "biologie", test.target});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "quiz-export: " + test.target + test.why + ". Er is niets geschreven\n");
  }
  // The exact set of names also catches a lock, record or staged file that a refused export might
  // leave.
  EXPECT_EQ(Names(folder), (std::set<std::string>{"vragen.txt", "antwoorden.txt",
                                                  "antwoordsleutel.txt", "reservekopie"}));
  // A later import is not blocked by anything an export did.
  const std::string csv = scratch.Csv("vraag;a;b;c;sleutel\nv;x;y;z;a\n");
  EXPECT_EQ(Tool(tools::RunQuizImport, {"--map", folder, "biologie", csv}).status, 0);
}

TEST(QuizCsv, BundledCategoriesSurviveExportAndImportByteForByte) {
  // The ending of the name picks CSV, Excel or OpenDocument, so each category makes the round trip
  // in three formats.
  for (const std::string name : {"uit.csv", "uit.xlsx", "uit.ods"}) {
    for (const TCategory& category : kCategories) {
      SCOPED_TRACE(std::string(category.caption) + " in " + name);
      // A new scratch folder per round, so no file from an earlier format or category can make a
      // comparison succeed.
      TScratch scratch;
      const std::string file = scratch.Beside(name);
      // From a copy: the tools never write into the source tree.
      const std::string bundled = scratch.Beside("gebundeld");
      // Without the recursive option this creates the folder and copies the files directly in it,
      // not what lies in subfolders.
      fs::copy(kSource / "bestanden", bundled);
      // A failed assertion leaves the whole test, so later formats and categories are then not
      // tried.
      ASSERT_EQ(Tool(tools::RunQuizExport, {"--map", bundled, std::string(category.caption), file})
                    .status,
                0);
      const TRun run = Tool(tools::RunQuizImport,
                            {"--map", scratch.dir.Folder(), std::string(category.caption), file});
      ASSERT_EQ(run.status, 0) << run.err;
      for (std::string_view part :
           {category.vragen, category.antwoorden, category.antwoordsleutel}) {
        // Compared with the source tree itself, not with the copy the export read, so a change
        // made to that copy cannot hide a difference.
        EXPECT_EQ(ReadFile(scratch.dir.Path(part)), ReadFile(kSource / "bestanden" / part)) << part;
      }
    }
  }
}

}  // namespace
}  // namespace quiz::test
