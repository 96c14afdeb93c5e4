/*
 * Drives the maker from the outside: sheets go in through Choose, question files land in a folder
 * on disk, and Page packs that folder into one quiz page. Open reverses the last step, so several
 * tests carry a page from one fresh folder to another and compare files, sources and choices on
 * both sides. A refused sheet leaves the files as they were, yet blocks the page until a good
 * sheet is chosen for that category. The Dutch reports are part of what is tested, so changing a
 * message means changing its text here too. Names for saved files are tested apart, without a
 * maker.
 */
#include "tools/maker/maker.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "category_dir.h"
#include "quiz/page_carrier.h"
#include "tool_run.h"
#include "tools/maker/file_name.h"
#include "tools/maker/page_settings.h"
#include "tools/page/page_shape.h"
#include "tools/page/web_page.h"
#include "tools/sheets/category_workbook.h"

namespace quiz::test {
namespace {

using tools::maker::TMaker;

// Page fills this with the categories. The tests need only its shape, which IsGamePage must
// recognise, not a game that runs.
const std::string kGamePage = tools::FilledGamePage("body{}", "var spel;", "AAAA");
// One question, so that reports say "1 vraag" for a category filled with it. The key is b, and the
// lines end in CRLF as the written files do.
const std::string kGood =
    "vraag;a;b;c;sleutel\r\nWat is een cel?;Een atoom;De kleinste eenheid;Een orgaan;b\r\n";
const std::string kBad =
    "vraag;a;b;c;sleutel\r\nWat is een cel?;Een atoom;De eenheid;Een orgaan;d\r\n";

// A maker over a folder that holds the bundled categories' place: the old
// Biologie there, the other two missing.
struct TMakerFolder {
  // This body runs after the maker below is constructed, so the files appear under a maker that
  // already exists. The text "oud" lets a test see whether a refused step touched them.
  TMakerFolder() { dir.WriteBiologie("oud\r\n", AnswersLine("x", "y", "z") + "\r\n", "a\r\n"); }
  TCategoryDir dir;
  // Must stay declared after dir: members are initialised in order of declaration, and this one
  // asks dir for its folder.
  TMaker maker{dir.Folder()};
};

// Every category filled, so that a page can be made.
void ChooseAll(TMaker& maker) {
  // A failed ASSERT leaves only this helper, not the test that called it, which then goes on with
  // the categories filled so far.
  for (std::size_t i = 0; i < tools::maker::kCategoryCount; ++i) {
    ASSERT_TRUE(maker.Choose(i, "vragen.csv", kGood).ok);
  }
}

TEST(Maker, AChosenSheetWithMistakesChangesNothingAndNoPageIsMadeUntilAGoodOne) {
  TMakerFolder made;
  const tools::maker::TStep step = made.maker.Choose(0, "toets.csv", kBad);
  EXPECT_FALSE(step.ok);
  // quiz-import's findings, the file named once above them.
  EXPECT_EQ(step.report,
            "In toets.csv:\n"
            "  regel 2: kolom E (sleutel): sleutel \"d\" is geen a, b of c\n"
            "1 fout in toets.csv; er is niets geschreven\n");
  EXPECT_EQ(ReadFile(made.dir.Path("vragen.txt")), "oud\r\n");
  // The source still names the bundled questions: a refused sheet takes over neither the files nor
  // the name.
  EXPECT_EQ(made.maker.Source(0), "meegeleverd");
  ChooseAll(made.maker);
  // Psychopathologie holds good files from ChooseAll at this point, so the page below is refused
  // because of this sheet alone and not because files are missing.
  ASSERT_FALSE(made.maker.Choose(1, "psy.csv", kBad).ok);
  const tools::maker::TMadePage page = made.maker.Page(kGamePage, "2026-12-16 09.00.00");
  EXPECT_FALSE(page.page);
  EXPECT_EQ(page.report,
            "Psychopathologie: psy.csv heeft fouten (hierboven); kies het opnieuw als ze "
            "verbeterd zijn\nEr is geen pagina bewaard.\n");
  // Choosing a good sheet for the same category lifts the block; nothing else changes between the
  // refused page and this one.
  ASSERT_TRUE(made.maker.Choose(1, "psy.csv", kGood).ok);
  EXPECT_TRUE(made.maker.Page(kGamePage, "2026-12-16 09.00.00").page);
}

TEST(Maker, AGoodSheetTakesTheCategorysPlaceAsQuizImportWritesIt) {
  TMakerFolder made;
  const tools::maker::TStep step = made.maker.Choose(0, "toets.csv", kGood);
  EXPECT_TRUE(step.ok);
  EXPECT_EQ(step.report, "Biologie: 1 vraag uit toets.csv\n");
  // The heading row is not a question and is left out. The answers go to a file of their own, and
  // so does the key.
  EXPECT_EQ(ReadFile(made.dir.Path("vragen.txt")), "Wat is een cel?\r\n");
  EXPECT_EQ(ReadFile(made.dir.Path("antwoordsleutel.txt")), "b\r\n");
  EXPECT_EQ(made.maker.Source(0), "toets.csv");
}

TEST(Maker, APageNeedsEveryCategoryLoadable) {
  TMakerFolder made;  // Psychopathologie and Programmeren are missing
  const tools::maker::TMadePage page = made.maker.Page(kGamePage, "2026-12-16 09.00.00");
  EXPECT_FALSE(page.page);
  // Searches for the closing sentence only, since the report may say more about the categories
  // that cannot be loaded.
  EXPECT_NE(
      page.report.find("Niet elke categorie kan geladen worden. Er is geen pagina bewaard.\n"),
      std::string::npos)
      << page.report;
}

TEST(Maker, ASavedPageComesBackWithItsFilesAndWhereTheyCameFrom) {
  TMakerFolder first;
  ChooseAll(first.maker);
  // Gives Biologie another source than the two categories that keep "vragen.csv", so a mix-up of
  // sources between categories would show.
  ASSERT_TRUE(first.maker.Choose(0, "week 3.csv", kGood).ok);
  const tools::maker::TMadePage made = first.maker.Page(kGamePage, "2026-12-16 09.00.00");
  ASSERT_TRUE(made.page) << made.report;
  EXPECT_EQ(made.report,
            "De quizpagina is gemaakt, met Biologie (1 vraag), Psychopathologie (1 vraag) en "
            "Programmeren (1 vraag).\n");
  EXPECT_TRUE(tools::IsGamePage(*made.page));
  // The provenance is plain lines: the moment first, then a category and its source on a line. The
  // source runs to the end of the line, which is how "week 3.csv" keeps its space.
  EXPECT_EQ(quiz::CarriedProvenance(quiz::CarrierText(*made.page)),
            "gemaakt 2026-12-16 09.00.00\nBiologie week 3.csv\nPsychopathologie vragen.csv\n"
            "Programmeren vragen.csv\n");

  // This folder starts with the old Biologie and no Psychopathologie, so equal files further down
  // can only have come out of the page.
  TMakerFolder second;
  const tools::maker::TStep opened = second.maker.Open("toets.html", *made.page);
  EXPECT_TRUE(opened.ok);
  EXPECT_EQ(opened.report,
            "toets.html is gemaakt op 2026-12-16 09.00.00\n"
            "Biologie: 1 vraag uit week 3.csv (via toets.html)\n"
            "Psychopathologie: 1 vraag uit vragen.csv (via toets.html)\n"
            "Programmeren: 1 vraag uit vragen.csv (via toets.html)\n");
  // Biologie's three files replace old ones, while vragenpsy.txt is new in this folder: both ways
  // of writing are covered.
  for (const char* file :
       {"vragen.txt", "antwoorden.txt", "antwoordsleutel.txt", "vragenpsy.txt"}) {
    EXPECT_EQ(ReadFile(second.dir.Path(file)), ReadFile(first.dir.Path(file))) << file;
  }
  // Saved again, it is the same page but for the moment.
  const tools::maker::TMadePage again = second.maker.Page(kGamePage, "2026-12-17 10.00.00");
  ASSERT_TRUE(again.page);
  // Three categories of three files make nine. The provenance travels in the same carrier text but
  // is not counted as a file.
  EXPECT_EQ(quiz::CarriedFiles(quiz::CarrierText(*again.page)).size(), 9u);
  EXPECT_EQ(quiz::MadeAt(quiz::CarriedProvenance(quiz::CarrierText(*again.page))),
            "2026-12-17 10.00.00");
}

// A source is kept whole, whatever its name holds; saved again, the page
// names where its questions came from, not the pages they came through.
TEST(Maker, ASourceKeepsItsWholeName) {
  TMakerFolder first;
  ChooseAll(first.maker);
  // The name itself holds "(via ...)", the form the maker adds on opening a page, and two
  // extensions. Cutting the source at the first "(via" would lose part of it.
  ASSERT_TRUE(first.maker.Choose(0, "toets (via mail).xlsx.csv", kGood).ok);
  const tools::maker::TMadePage made = first.maker.Page(kGamePage, "2026-12-16 09.00.00");
  ASSERT_TRUE(made.page) << made.report;
  TMakerFolder second;
  ASSERT_TRUE(second.maker.Open("vorig jaar.html", *made.page).ok);
  EXPECT_EQ(second.maker.Source(0), "toets (via mail).xlsx.csv (via vorig jaar.html)");
  const tools::maker::TMadePage again = second.maker.Page(kGamePage, "2026-12-17 10.00.00");
  ASSERT_TRUE(again.page);
  TMakerFolder third;
  ASSERT_TRUE(third.maker.Open("dit jaar.html", *again.page).ok);
  // Only the page opened last is named. Had the second maker saved its "(via vorig jaar.html)"
  // along, this would end in two of them.
  EXPECT_EQ(third.maker.Source(0), "toets (via mail).xlsx.csv (via dit jaar.html)");
  EXPECT_EQ(quiz::SourceOf(quiz::CarriedProvenance(quiz::CarrierText(*again.page)), "Biologie"),
            "toets (via mail).xlsx.csv");
}

// The provenance counts towards the largest page: a page that fits without
// it is refused with it, as quiz-export refuses it.
TEST(Maker, APageWithItsProvenanceStaysWithinTheLargestPage) {
  TMakerFolder made;
  ChooseAll(made.maker);
  // Made without provenance, to measure how many bytes the page takes before the long question
  // goes in.
  const auto empty = tools::PageWithCategories(kGamePage, made.dir.Folder());
  ASSERT_TRUE(empty);
  // One question long enough to fill the page to its last byte.
  const std::size_t room =
      tools::kMaxPageBytes - empty->size +
      quiz::CarrierLineSize("vragen.txt", ReadFile(made.dir.Path("vragen.txt")).size());
  // The carrier spends four characters on three bytes, and the name, two spaces and line end take
  // 13 more. With a room of 1016, 1003 characters remain, which is 250 whole groups and so 750
  // bytes; the division must come first to round down to whole groups.
  std::size_t bytes = (room - std::string("vragen.txt  \n").size()) / 4 * 3;
  // Two bytes are kept for the CRLF, so that the file is exactly the computed size.
  made.dir.Write("vragen.txt", std::string(bytes - 2, 'x') + "\r\n");
  const auto full = tools::PageWithCategories(kGamePage, made.dir.Folder());
  ASSERT_TRUE(full);
  ASSERT_LE(full->size, tools::kMaxPageBytes);
  // Together with the line above: fewer than 40 bytes are left. The moment's line alone is 28
  // bytes before encoding and three category lines follow it, so the provenance cannot fit.
  ASSERT_GT(full->size + 40, tools::kMaxPageBytes);
  const tools::maker::TMadePage page = made.maker.Page(kGamePage, "2026-12-16 09.00.00");
  EXPECT_FALSE(page.page);
  EXPECT_TRUE(
      page.report.starts_with("De pagina zou 17 MiB worden, meer dan de 16 MiB die een "
                              "browser snel opent; het meeste daarvan is vragen.txt (16 "
                              "MiB in de pagina"))
      << page.report;
  EXPECT_TRUE(page.report.ends_with(". Er is geen pagina bewaard.\n")) << page.report;
}

// A page over the largest the maker makes, or one whose provenance is over
// its bound, is answered at once.
TEST(Maker, APageOrProvenanceTooLargeIsAnsweredAtOnce) {
  TMakerFolder made;
  ChooseAll(made.maker);
  const tools::maker::TMadePage page = made.maker.Page(kGamePage, "2026-12-16 09.00.00");
  ASSERT_TRUE(page.page);
  // Over a million characters in one source, added after the lines the page already carries. The
  // questions themselves stay as they were.
  const std::string huge = quiz::WithCarrierText(
      *page.page, std::string(quiz::CarrierText(*page.page)) +
                      quiz::CarrierLine(quiz::kProvenanceName,
                                        "gemaakt nu\nBiologie " + std::string(1 << 20, 'x')));
  TMakerFolder other;
  const tools::maker::TStep opened = other.maker.Open("groot.html", huge);
  EXPECT_TRUE(opened.ok);
  // Skipped provenance does not make the opening less than whole.
  EXPECT_TRUE(opened.whole);
  // Without provenance the source falls back to the page itself: "uit groot.html", with no
  // "vragen.csv (via groot.html)". The whole report would be over long on a failure, so only its
  // start is printed.
  EXPECT_TRUE(opened.report.starts_with(
      "groot.html zegt meer over waar haar vragen vandaan komen dan een quizpagina doet; dat is "
      "overgeslagen\nBiologie: 1 vraag uit groot.html\n"))
      << opened.report.substr(0, 300);
  // The added spaces alone reach the limit, so the page is over it whatever its own size.
  const std::string tooLarge = *page.page + std::string(tools::kMaxPageBytes, ' ');
  EXPECT_FALSE(other.maker.Open("te groot.html", tooLarge).ok);
}

// What quiz-check finds in a folder edited by hand is said, as it says it;
// why no quiz can be tried is said in words of its own.
TEST(Maker, SaysWhatQuizCheckFindsAndWhyTheQuizCannotBeTried) {
  TMakerFolder made;
  ChooseAll(made.maker);
  // Written straight to disk, past Choose and its checks: a control character in the first
  // question, and one key line for two questions.
  made.dir.WriteBiologie("Een \x1B vraag\r\nNog een\r\n",
                         AnswersLine("a", "b", "c") + "\r\n" + AnswersLine("a", "b", "c") + "\r\n",
                         "d\r\n");
  const tools::maker::TMadePage page = made.maker.Page(kGamePage, "2026-12-16 09.00.00");
  // These findings are told but do not stop the page, unlike a refused sheet or a category that
  // cannot be loaded.
  ASSERT_TRUE(page.page);
  // Two questions against a single key line count as one question.
  EXPECT_NE(page.report.find("Biologie: 1 vraag\n"), std::string::npos) << page.report;
  EXPECT_NE(page.report.find(":1: "), std::string::npos) << page.report;
  EXPECT_TRUE(
      page.report.ends_with("De quizpagina is gemaakt, met Biologie (1 vraag), "
                            "Psychopathologie (1 vraag) en Programmeren (1 vraag).\n"))
      << page.report;
  ASSERT_FALSE(made.maker.Choose(2, "pro.csv", kBad).ok);
  // With the purpose Try the reason is the same as for a page to save; only the closing sentence
  // differs.
  EXPECT_EQ(made.maker.Page(kGamePage, "nu", tools::maker::TPurpose::Try).report,
            "Programmeren: pro.csv heeft fouten (hierboven); kies het opnieuw als ze verbeterd "
            "zijn\nZo kan de quiz niet geprobeerd worden.\n");
}

// A page of the teacher's own: a category renamed, one left out (whose
// files need not even be there), shuffled, named after its maker; it all
// comes back with the page.
TEST(Maker, APageOfTheTeachersOwnCategoriesComesBackWithItsChoices) {
  TMakerFolder made;  // Psychopathologie and Programmeren have no files
  ASSERT_TRUE(made.maker.Choose(0, "bio.csv", kGood).ok);
  // Must be a reference: the choices belong to the maker, and Page below has to see what is
  // changed here.
  tools::maker::TPageChoices& choices = made.maker.Choices();
  EXPECT_EQ(choices.Name(0, "  Cellen en weefsels ").report,
            "Biologie heet in de quiz Cellen en weefsels.\n");
  // A refused name leaves the name as it was, and the report ends by saying which one that is.
  EXPECT_EQ(choices.Name(1, "H\u2082O").report,
            "De naam \"H\u2082O\" heeft een teken dat het spel niet kan tonen (\"\u2082\" "
            "(U+2082)). Psychopathologie heet in de quiz Psychopathologie.\n");
  EXPECT_FALSE(choices.Name(1, std::string(65, 'x')).ok);
  EXPECT_TRUE(choices.Include(1, false).ok);
  EXPECT_EQ(choices.Include(2, false).report, "Programmeren staat niet in de quiz.\n");
  // Biologie is the last category still in, so leaving it out is refused; the page below still
  // carries it.
  const tools::maker::TStep last = choices.Include(0, false);
  EXPECT_FALSE(last.ok);
  EXPECT_EQ(last.report,
            "Er moet ten minste \xC3\xA9\xC3\xA9n categorie in de quiz blijven; Biologie blijft "
            "erin.\n");
  choices.Shuffle(true);
  EXPECT_TRUE(choices.MadeBy("Juf Anna").ok);

  // Succeeds although two categories have no files: what is left out is not loaded.
  const tools::maker::TMadePage page = made.maker.Page(kGamePage, "2026-12-17 09.00.00");
  ASSERT_TRUE(page.page) << page.report;
  EXPECT_EQ(page.report, "De quizpagina is gemaakt, met Biologie (1 vraag).\n");
  const std::string_view carried = quiz::CarrierText(*page.page);
  // The refused names for Psychopathologie must leave no trace, so only names[0] is set here.
  quiz::TPageSettings expected;
  expected.names[0] = "Cellen en weefsels";
  expected.leftOut = {false, true, true};
  expected.shuffled = true;
  EXPECT_EQ(quiz::CarriedSettings(carried), expected);
  EXPECT_EQ(quiz::CarriedFiles(carried).size(), 3u);  // Biologie's alone
  EXPECT_EQ(quiz::MadeBy(quiz::CarriedProvenance(carried)), "Juf Anna");

  TMakerFolder next;
  const tools::maker::TStep opened = next.maker.Open("eigen.html", *page.page);
  EXPECT_TRUE(opened.ok);
  EXPECT_TRUE(opened.whole);
  // A category the page leaves out keeps the questions this folder had, hence "meegeleverd" as
  // their source, while the choice to leave it out is taken over.
  EXPECT_EQ(opened.report,
            "eigen.html is gemaakt op 2026-12-17 09.00.00 door Juf Anna\n"
            "Biologie: 1 vraag uit bio.csv (via eigen.html), in de quiz \"Cellen en weefsels\"\n"
            "Psychopathologie: staat niet in eigen.html; de vragen van meegeleverd blijven\n"
            "Programmeren: staat niet in eigen.html; de vragen van meegeleverd blijven\n"
            "De vragen staan in elke ronde in een andere volgorde.\n");
  EXPECT_EQ(next.maker.Choices().Settings(), expected);
  EXPECT_EQ(next.maker.Choices().Maker(), "Juf Anna");
}

TEST(MakerFileName, FitForEverySystemThePageMayBeCopiedTo) {
  const struct {
    std::string_view typed;
    std::string_view saved;
  } cases[] = {
      {"Toets week 3", "Toets week 3.html"},
      {"  toets.HTML ", "toets.html"},
      {"toets.htm", "toets.html"},
      {"a/b\\c:d*e?f\"g<h>i|j", "a-b-c-d-e-f-g-h-i-j.html"},
      {"tab\there", "tab-here.html"},
      {"..verborgen", "verborgen.html"},
      {"punt.", "punt.html"},
      {"toets\u202Elmth.exe", "toetslmth.exe.html"},
      {"zero\u200Bwidth", "zerowidth.html"},
      {"CON", "quiz-CON.html"},
      {"nul.toets", "quiz-nul.toets.html"},
      {"com7", "quiz-com7.html"},
      {"console", "console.html"},
      {"", "kennisquiz.html"},
      {"...", "kennisquiz.html"},
      {"Biologie \xC3\xA9\xC3\xA9n", "Biologie \xC3\xA9\xC3\xA9n.html"},
  };
  for (const auto& test : cases) {
    // The second argument is the name used when nothing of the typed one is left, as for "...".
    EXPECT_EQ(tools::maker::SavedFileName(test.typed, "kennisquiz", ".html"), test.saved)
        << test.typed;
  }
  // Long names are cut, never inside a character.
  std::string accents;
  for (int i = 0; i < 200; ++i) accents += "\xC3\xA9";
  const std::string cut = tools::maker::SavedFileName(accents, "kennisquiz", ".html");
  // The extension comes on top of the bound. This expectation needs an even kMostNameBytes: the
  // letter takes two bytes, and substr at an odd count would split one.
  EXPECT_EQ(cut, accents.substr(0, tools::maker::kMostNameBytes) + ".html");
  EXPECT_EQ(tools::maker::SavedFileName(std::string(300, 'a'), "x", ".html"),
            std::string(tools::maker::kMostNameBytes, 'a') + ".html");
  EXPECT_EQ(tools::maker::SavedFileName("toets - Biologie", "x", ".xlsx"), "toets - Biologie.xlsx");
}

TEST(Maker, APageThatIsNoQuizPageChangesNothing) {
  TMakerFolder made;
  // Half a page, as an interrupted download would leave it: it begins like a quiz page but is not
  // complete.
  std::string cut = kGamePage.substr(0, kGamePage.size() / 2);
  // Both elements must be std::string, or the braces would not form a list the loop can go
  // through.
  for (const std::string& page : {std::string("<html><p>Beste ouders</p></html>"), cut}) {
    const tools::maker::TStep step = made.maker.Open("brief.html", page);
    EXPECT_FALSE(step.ok);
    EXPECT_EQ(step.report,
              "brief.html is geen quizpagina van Kennisquiz (een andere pagina, een veranderde, "
              "of een die niet af is); er is niets overgenomen\n");
  }
  EXPECT_EQ(ReadFile(made.dir.Path("vragen.txt")), "oud\r\n");
}

TEST(Maker, ACategoryAsAWorkbookImportsToTheSameFiles) {
  TMakerFolder made;
  ASSERT_TRUE(made.maker.Choose(0, "toets.csv", kGood).ok);
  const auto workbook = made.maker.Workbook(0);
  ASSERT_TRUE(workbook);
  // Back through the importer that reads teachers' workbooks, so the workbook is judged by the
  // files it yields, not by its bytes.
  const tools::TSheetImport back = tools::ImportWorkbook(*workbook, "Biologie");
  EXPECT_TRUE(back.problems.empty());
  EXPECT_EQ(back.files.vragen, ReadFile(made.dir.Path("vragen.txt")));
  EXPECT_EQ(back.files.antwoorden, ReadFile(made.dir.Path("antwoorden.txt")));
  EXPECT_EQ(back.files.sleutel, ReadFile(made.dir.Path("antwoordsleutel.txt")));
  EXPECT_FALSE(made.maker.Workbook(1));  // Psychopathologie cannot be loaded
}

TEST(Maker, AWorkbookOfSeveralSheetsIsReadByTheSheetChosen) {
  for (const char* name : {"werkmap.xlsx", "werkmap.ods"}) {
    const std::string bytes =
        ReadFile(std::filesystem::path(QUIZ_SOURCE_DIR) / "tests/fixtures/workbook" / name);
    EXPECT_EQ(TMaker::Sheets(bytes), (std::vector<std::string>{"Vragen", "Fout"})) << name;
    TMakerFolder made;
    // With no sheet named, the one without mistakes is read: "Vragen", the first.
    EXPECT_TRUE(made.maker.Choose(0, name, bytes).ok) << name;
    const tools::maker::TStep wrong = made.maker.Choose(0, name, bytes, "Fout");
    EXPECT_FALSE(wrong.ok);
    // A workbook's report names the sheet after the file and counts in "rij", where a csv file's
    // says "regel".
    EXPECT_TRUE(wrong.report.starts_with("In " + std::string(name) +
                                         " (blad Fout):\n  rij 2, kolom B (a): "))
        << wrong.report;
  }
  // A csv file has no sheets to choose from, so the list is empty.
  EXPECT_TRUE(TMaker::Sheets("vraag;a;b;c;sleutel\r\n").empty());
}

// The maker reads the class's codes against the very quiz the page it
// makes carries: the page's game takes the same fingerprint from it, with
// categories renamed, left out or shuffled.
TEST(Maker, ReadsResultsAgainstThePageItMakes) {
  TMakerFolder made;
  ChooseAll(made.maker);
  // Takes the fingerprint the way the game does, from the finished page. The carried text is a
  // view into page, so it is used up before page goes out of scope.
  const auto pagePrint = [&] {
    const std::optional<std::string> page = made.maker.Page(kGamePage, "2026-12-18 09.00.00").page;
    const std::string_view carried = quiz::CarrierText(*page);
    return quiz::Fingerprint(quiz::CarriedFiles(carried), quiz::CarriedSettings(carried));
  };
  const quiz::TQuizFingerprint plain = pagePrint();
  EXPECT_EQ(made.maker.ForResults()->fingerprint, plain);
  EXPECT_EQ(made.maker.ForResults()->questions[0], (std::vector<std::string>{"Wat is een cel?"}));
  ASSERT_TRUE(made.maker.Choices().Name(0, "Cellen").ok);
  ASSERT_TRUE(made.maker.Choices().Include(2, false).ok);
  made.maker.Choices().Shuffle(true);
  EXPECT_EQ(made.maker.ForResults()->fingerprint, pagePrint());
  // Guards the comparison above: both sides would also agree if neither took the choices into
  // account.
  EXPECT_NE(made.maker.ForResults()->fingerprint.quiz, plain.quiz);
  EXPECT_EQ(made.maker.ForResults()->names[0], "Cellen");
  // A category left out keeps its place with no questions, so the numbers of the others do not
  // shift.
  EXPECT_TRUE(made.maker.ForResults()->questions[2].empty());
  // While a chosen sheet has mistakes there is no quiz to read against.
  ASSERT_FALSE(made.maker.Choose(1, "psy.csv", kBad).ok);
  EXPECT_FALSE(made.maker.ForResults());
}

}  // namespace
}  // namespace quiz::test
