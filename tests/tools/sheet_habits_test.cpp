// How teachers keep their sheets, read by quiz-import and the maker alike,
// from files LibreOffice Calc saved (tests/fixtures/sheet/gewoonten.fods
// and tekens.fods, converted with soffice --headless --convert-to): a title
// row, extra and hidden columns, a hidden row, merged cells, a number shown
// with leading zeros, and a CSV file saved in Windows-1252.
#include <gtest/gtest.h>

#include "cli_scratch.h"
#include "tools/maker/maker.h"
#include "tools/page/page_shape.h"

namespace quiz::test {
namespace {

const fs::path kSheets = kSource / "tests/fixtures/sheet";

struct THabit {
  const char* file;
  const char* sheet;
  bool ok;
  std::string report;  // on the maker page
  std::string vragen;  // what the category then holds
};

TEST(SheetHabits, EachIsReadAsTheSpreadsheetShowsItAndSaidInOneRound) {
  const std::string kept =
      "  rij 1: de kopregel is rij 2; wat erboven staat, is overgeslagen\n"
      "  rij 2: de kolommen A (Nr) en G (Uitleg) worden niet gebruikt; de quiz leest alleen "
      "vraag, a, b, c en sleutel\n"
      "  rij 2: de verborgen kolom H is overgeslagen\n"
      "  rij 4: deze rij is verborgen en overgeslagen; maak haar zichtbaar als ze erbij hoort\n";
  const std::string questions =
      "Welk gas ademen planten uit bij fotosynthese?\r\nHoeveel chromosomen heeft een "
      "mens?\r\nWat is de formule van water?\r\n";
  const std::string merged =
      ":\n  rij 4, kolom E (sleutel): E3:E4 zijn samengevoegd; maak het samenvoegen ongedaan en "
      "zet in elke cel haar eigen tekst\n"
      "  rij 5, kolom E (sleutel): sleutel \"d\" is geen a, b of c\n";
  const std::string question =
      "hier staat \"?\" midden in een woord; zo schrijft een spreadsheet die als CSV in "
      "Windows-1252 bewaart een teken dat die tekenset niet kent (\"H₂O\" wordt \"H?O\"); "
      "bewaar het blad als CSV in UTF-8 of als werkmap\n";
  const std::vector<THabit> habits{
      {"gewoonten.xlsx", "", true,
       "In gewoonten.xlsx:\n" + kept + "Biologie: 3 vragen uit gewoonten.xlsx\n", questions},
      {"gewoonten.ods", "", true,
       "In gewoonten.ods:\n" + kept + "Biologie: 3 vragen uit gewoonten.ods\n", questions},
      // The title row above does not hide the mistakes below it.
      {"gewoonten.xlsx", "Samengevoegd", false,
       "In gewoonten.xlsx (blad Samengevoegd)" + merged +
           "2 fouten in gewoonten.xlsx; er is niets geschreven\n",
       "oud\r\n"},
      {"gewoonten.ods", "Samengevoegd", false,
       "In gewoonten.ods (blad Samengevoegd)" + merged +
           "2 fouten in gewoonten.ods; er is niets geschreven\n",
       "oud\r\n"},
      // "H₂O" and "10⁻³" came out as "H?O" and "10?³"; "Is dit een vraag?"
      // and "Misschien?" are what they say.
      {"tekens.csv", "", true,
       "In tekens.csv:\n  regel 2: kolom B (a): let op: " + question +
           "  regel 3: kolom A (vraag): let op: " + question +
           "Biologie: 3 vragen uit tekens.csv, met 2 waarschuwingen (hierboven)\n",
       "Wat is de formule van water?\r\nHoe heet 10?\xB3 meter?\r\nIs dit een vraag?\r\n"},
  };
  for (const THabit& habit : habits) {
    SCOPED_TRACE(std::string(habit.file) + " " + habit.sheet);
    TScratch scratch;
    tools::maker::TMaker maker(scratch.dir.Folder());
    const tools::maker::TStep step =
        maker.Choose(0, habit.file, ReadFile(kSheets / habit.file), habit.sheet);
    EXPECT_EQ(step.ok, habit.ok);
    EXPECT_EQ(step.report, habit.report);
    EXPECT_EQ(ReadFile(scratch.dir.Path("vragen.txt")), habit.vragen);
  }
}

TEST(SheetHabits, QuizImportSaysTheSameOnTheCommandLine) {
  TScratch scratch;
  const std::string file = (kSheets / "gewoonten.ods").string();
  const TRun run = Tool(tools::RunQuizImport, {"--map", scratch.dir.Folder(), "biologie", file});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(run.out.starts_with(
      file + ": rij 1: de kopregel is rij 2; wat erboven staat, is overgeslagen\n" + file +
      ": rij 2: de kolommen A (Nr) en G (Uitleg) worden niet gebruikt;"))
      << run.out;
  EXPECT_NE(run.out.find(file + ": rij 4: deze rij is verborgen en overgeslagen;"),
            std::string::npos);
}

TEST(SheetHabits, AQuizPageChosenAsASheetIsNamedForWhatItIs) {
  const std::string page = tools::FilledGamePage("body{}", "var spel;", "AAAA");
  TScratch scratch;
  tools::maker::TMaker maker(scratch.dir.Folder());
  const tools::maker::TStep step = maker.Choose(0, "toets.html", page);
  EXPECT_FALSE(step.ok);
  EXPECT_EQ(step.report,
            "toets.html is een quizpagina; kies haar onder Verder met een quizpagina\n");
  const std::string file = scratch.Beside("toets.html");
  WriteFile(file, page);
  const TRun run = Tool(tools::RunQuizImport, {"--map", scratch.dir.Folder(), "biologie", file});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "quiz-import: " + file +
                         " is een quizpagina, geen blad met vragen; open haar in "
                         "kennisquiz-maken.html onder Verder met een quizpagina, of importeer de "
                         "werkmap waaruit ze gemaakt is\n");
  EXPECT_EQ(ReadFile(scratch.dir.Path("vragen.txt")), "oud\r\n");
}

}  // namespace
}  // namespace quiz::test
