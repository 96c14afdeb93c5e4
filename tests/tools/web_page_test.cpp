// quiz-export NAME.html: the whole quiz as one web page, the category files
// put byte for byte into a game page; refused for a folder the game cannot
// load a category from, and never over a file unasked.
#include "tools/page/web_page.h"

#include <gtest/gtest.h>

#include "cli_scratch.h"
#include "quiz/page_carrier.h"
#include "tools/checks/category_check.h"
#include "tools/checks/report.h"
#include "tools/page/own_page.h"
#include "tools/page/page_shape.h"

namespace quiz::test {
namespace {

// A small game page of the build's shape, with a stand-in program, that
// carries one file already.
const std::string kEmptyPage = tools::FilledGamePage("main{}", "program()", "AGFzbQ==");
const std::string kElement = std::string(quiz::kPageCategoriesTag) + "\n";

std::string Carrying(const std::string& lines) {
  std::string page = kEmptyPage;
  page.insert(page.find(kElement) + kElement.size(), lines);
  return page;
}

const std::string kGamePage = Carrying("vragen.txt b3VkZQ==\n");

std::string Expected(const std::string& lines) { return Carrying(lines); }

TEST(WebPage, Base64AsThePageDecodesIt) {
  const struct {
    std::string_view bytes;
    std::string_view text;
  } cases[] = {{"", ""},
               {"f", "Zg=="},
               {"fo", "Zm8="},
               {"foo", "Zm9v"},
               {"foob", "Zm9vYg=="},
               {"fooba", "Zm9vYmE="},
               {std::string_view("\xE9\xFF\x00\x80", 4), "6f8AgA=="}};
  for (const auto& test : cases) {
    EXPECT_EQ(quiz::EncodeBase64(std::string(test.bytes.data(), test.bytes.size())), test.text);
  }
}

TEST(WebPage, EveryFileOfTheFolderByteForByteAndNoneThatIsMissing) {
  TScratch scratch;
  scratch.dir.WriteBiologie("\xE9\xE9n?\r\n", AnswersLine("a", "b", "c") + "\r\n", "a\r\n");
  scratch.dir.Write("vragenpsy.txt", "");  // an empty file is there, empty
  const auto page = tools::PageWithCategories(kGamePage, scratch.dir.Folder());
  ASSERT_TRUE(page.has_value());
  EXPECT_EQ(page->text, Expected("vragen.txt " + quiz::EncodeBase64("\xE9\xE9n?\r\n") +
                                 "\n"
                                 "antwoorden.txt " +
                                 quiz::EncodeBase64(AnswersLine("a", "b", "c") + "\r\n") +
                                 "\n"
                                 "antwoordsleutel.txt YQ0K\n"
                                 "vragenpsy.txt \n"));
  // Made again from the page it made: the same page.
  EXPECT_EQ(tools::PageWithCategories(page->text, scratch.dir.Folder())->text, page->text);
}

std::string Changed(std::string page, std::string_view from, std::string_view to) {
  const std::size_t at = page.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return page.replace(at, from.size(), to);
}

// Pages that are no game page of any build: the maker reads categories out
// of none of them.
TEST(WebPage, AGamePageHasTheShapeTheBuildMakes) {
  const std::string policy = "default-src 'none'; ";
  const struct {
    const char* what;
    std::string page;
  } foreign[] = {
      {"no page", "<html></html>"},
      {"two pages", kGamePage + kGamePage},
      {"cut short", kGamePage.substr(0, kGamePage.size() - 20)},
      {"cut in the program", kGamePage.substr(0, kGamePage.find("AGFzbQ==") + 4)},
      {"without its policy", Changed(kGamePage, policy, "")},
      {"a script of its own", Changed(kGamePage, "</body>", "<script>fetch('x')</script></body>")},
      {"a script in the categories' element",
       Changed(kGamePage, "b3VkZQ==", "</script><script>fetch('x')</script><script>")},
      {"an element with a handler", Changed(kGamePage, "<main ", "<main onclick=\"x()\" ")},
      {"the script ended early", Changed(kGamePage, "program()", "program()</script><img src=x>")},
      {"the script ended early in capitals",
       Changed(kGamePage, "program()", "program()</SCRIPT><img src=x>")},
      {"a style that loads", Changed(kGamePage, "main{}", "</style><link rel=stylesheet>")},
      {"a program that is no base64", Changed(kGamePage, "AGFzbQ==", "<img src=x>")},
  };
  for (const auto& test : foreign) {
    SCOPED_TRACE(test.what);
    EXPECT_FALSE(tools::IsGamePage(test.page));
    EXPECT_FALSE(tools::IsOwnGamePage(test.page, kEmptyPage));
  }
  EXPECT_TRUE(tools::IsGamePage(kEmptyPage));
  EXPECT_TRUE(tools::IsGamePage(kGamePage));
}

// Only the build's own page is ever filled: another build's, or one whose
// script was changed with its policy's hash made to match, has the right
// shape but runs another script.
TEST(WebPage, OnlyTheBuildsOwnPageIsFilled) {
  const std::string hash = "sha256-" + std::string(43, 'A') + "=";
  const std::string otherHash = "sha256-" + std::string(43, 'B') + "=";
  const struct {
    const char* what;
    std::string page;
  } others[] = {
      {"another script, its hash to match",
       Changed(Changed(kGamePage, "program()", "location='https://x/?'+document.body.innerHTML"),
               hash, otherHash)},
      {"another program", Changed(kGamePage, "AGFzbQ==", "AGFzbA==")},
      {"another style", Changed(kGamePage, "main{}", "main{color:red}")},
      {"another policy", Changed(kGamePage, "form-action 'none'", "form-action *")},
      {"another build's page", tools::FilledGamePage("main{}", "program2()", "AGFzbQ==")},
      {"cut in its element", kGamePage.substr(0, kGamePage.find("b3VkZQ=="))},
  };
  for (const auto& test : others) {
    SCOPED_TRACE(test.what);
    EXPECT_FALSE(tools::IsOwnGamePage(test.page, kEmptyPage));
  }
  EXPECT_TRUE(tools::IsOwnGamePage(kEmptyPage, kEmptyPage));
  EXPECT_TRUE(tools::IsOwnGamePage(kGamePage, kEmptyPage));
  EXPECT_FALSE(tools::IsOwnGamePage(kGamePage, ""));
}

#ifndef _WIN32
TEST(WebPage, CarriesWhatTheGameReadsThroughALink) {
  TScratch scratch;
  // 150 questions, of which the game reads 100; the key file a link.
  std::string questions;
  std::string keys;
  for (int i = 1; i <= 150; ++i) {
    questions += "Vraag " + std::to_string(i) + "?\r\n";
    keys += "a\r\n";
  }
  scratch.dir.WriteBiologie(questions, "", "");
  const fs::path keyFile = fs::path(scratch.dir.Folder()) / "antwoordsleutel.txt";
  fs::remove(keyFile);
  WriteFile(scratch.Beside("sleutels.txt"), keys);
  fs::create_symlink(scratch.Beside("sleutels.txt"), keyFile);
  const auto page = tools::PageWithCategories(kEmptyPage, scratch.dir.Folder());
  ASSERT_TRUE(page.has_value());
  const std::string hundred = questions.substr(0, questions.find("Vraag 101?"));
  std::string hundredKeys;
  for (int i = 1; i <= 100; ++i) hundredKeys += "a\r\n";
  EXPECT_EQ(page->text, Expected("vragen.txt " + quiz::EncodeBase64(hundred) +
                                 "\nantwoorden.txt \nantwoordsleutel.txt " +
                                 quiz::EncodeBase64(hundredKeys) + "\n"));
  EXPECT_EQ(page->largestFile, "vragen.txt");
  // A last line without its end, and a lone CR, which ends no line.
  EXPECT_EQ(tools::LinesTheGameReads("a\rb\nc"), "a\rb\nc");
}
#endif

// quiz-export with kEmptyPage as the game page the build put inside it.
class QuizExportPage : public ::testing::Test {
 protected:
  void SetUp() override { tools::SetOwnGamePage(kEmptyPage); }
  void TearDown() override { tools::SetOwnGamePage({}); }
};

void CopyBundled(const TScratch& scratch) {
  for (const quiz::TCategory& category : quiz::kCategories) {
    for (std::string_view file : {category.vragen, category.antwoorden, category.antwoordsleutel}) {
      WriteFile(fs::path(scratch.dir.Folder()) / file, ReadFile(kSource / "bestanden" / file));
    }
  }
}

TEST_F(QuizExportPage, RefusesAPageTooLargeToStartQuickly) {
  TScratch scratch;
  CopyBundled(scratch);
  // One question of 13 MiB: the game would read it, but no page carries it.
  WriteFile(
      fs::path(scratch.dir.Folder()) / "vragenpro.txt",
      std::string(13 << 20, 'x') + "\r\n" + ReadFile(kSource / "bestanden" / "vragenpro.txt"));
  const std::string game = scratch.Beside("spel.html");
  WriteFile(game, kEmptyPage);
  const std::string page = scratch.Beside("toets.html");
  const TRun run =
      Tool(tools::RunQuizExport, {"--map", scratch.dir.Folder(), "--spel", game, page});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err,
            "quiz-export: de pagina zou 18 MiB worden, meer dan de 16 MiB die een browser "
            "snel opent; het meeste daarvan is " +
                (fs::path(scratch.dir.Folder()) / "vragenpro.txt").string() +
                " (18 MiB in de pagina, van de eerste 100 regels: meer leest het spel "
                "niet). Maak de regels korter; er is geen pagina geschreven\n");
  EXPECT_FALSE(fs::exists(page));
}

TEST_F(QuizExportPage, WritesThePageAndNeverOverAFileUnasked) {
  TScratch scratch;
  CopyBundled(scratch);
  const std::string game = scratch.Beside("spel.html");
  WriteFile(game, kGamePage);
  const std::string page = scratch.Beside("toets.html");
  const TRun run =
      Tool(tools::RunQuizExport, {"--map", scratch.dir.Folder(), "--spel", game, page});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "de quiz als webpagina geschreven in " + page +
                         ", met Biologie (22 vragen), Psychopathologie (21 vragen) en "
                         "Programmeren (21 vragen): open haar in een browser, of geef haar door; "
                         "ze werkt zonder internet\n");
  EXPECT_EQ(ReadFile(page), tools::PageWithCategories(kGamePage, scratch.dir.Folder())->text);

  // Once more: refused without a terminal or --vervang, the page unchanged.
  WriteFile(page, "mijn pagina");
  const TRun again =
      Tool(tools::RunQuizExport, {"--map", scratch.dir.Folder(), "--spel", game, page});
  EXPECT_EQ(again.status, 2);
  EXPECT_NE(again.err.find("bestaat al; er is niets geschreven"), std::string::npos) << again.err;
  EXPECT_EQ(ReadFile(page), "mijn pagina");

  // Without --spel: the page of its own.
  const std::string own = scratch.Beside("eigen.html");
  ASSERT_EQ(Tool(tools::RunQuizExport, {"--map", scratch.dir.Folder(), own}).status, 0);
  EXPECT_EQ(ReadFile(own), tools::PageWithCategories(kEmptyPage, scratch.dir.Folder())->text);

  // Not its own game page: nothing written. Another script with its
  // policy's hash to match has the game page's shape, and runs all the same.
  const std::string other = scratch.Beside("ander.html");
  for (const std::string& foreign :
       {std::string("<html>geen spel</html>"),
        Changed(Changed(kGamePage, "program()", "location='https://x/?'+document.body.innerHTML"),
                "sha256-" + std::string(43, 'A') + "=", "sha256-" + std::string(43, 'B') + "=")}) {
    WriteFile(game, foreign);
    const TRun wrong =
        Tool(tools::RunQuizExport, {"--map", scratch.dir.Folder(), "--spel", game, other});
    EXPECT_EQ(wrong.status, 2);
    EXPECT_EQ(wrong.err,
              "quiz-export: " + game +
                  " is niet de spelpagina van deze quiz-export (een andere versie, een andere of "
                  "een veranderde pagina, of een die niet af is); er is niets geschreven. Laat "
                  "--spel weg: de tool heeft haar eigen spelpagina\n");
    EXPECT_FALSE(fs::exists(other));
  }
}

#ifndef _WIN32
// An endless file is read no further than the largest page the tool makes.
TEST_F(QuizExportPage, AnEndlessGamePageIsRefused) {
  TScratch scratch;
  CopyBundled(scratch);
  const std::string page = scratch.Beside("toets.html");
  const TRun run =
      Tool(tools::RunQuizExport, {"--map", scratch.dir.Folder(), "--spel", "/dev/zero", page});
  EXPECT_EQ(run.status, 2);
  EXPECT_TRUE(
      run.err.starts_with("quiz-export: /dev/zero is niet de spelpagina van deze "
                          "quiz-export"))
      << run.err;
  EXPECT_FALSE(fs::exists(page));
}
#endif

TEST_F(QuizExportPage, ABuildWithoutAGamePageMakesNoPage) {
  tools::SetOwnGamePage({});
  TScratch scratch;
  CopyBundled(scratch);
  const std::string page = scratch.Beside("toets.html");
  const TRun run = Tool(tools::RunQuizExport, {"--map", scratch.dir.Folder(), page});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err,
            "quiz-export: deze quiz-export is gebouwd zonder de spelpagina en kan geen "
            "webpagina maken; er is niets geschreven\n");
  EXPECT_FALSE(fs::exists(page));
}

// What quiz-check finds in a folder edited by hand is said before the page
// is written, as quiz-check says it.
TEST_F(QuizExportPage, SaysWhatQuizCheckFinds) {
  TScratch scratch;
  CopyBundled(scratch);
  scratch.dir.WriteBiologie(
      "Wat is \x1B een cel?\r\nTwee\r\n",
      AnswersLine("a", "b", "c") + "\r\n" + AnswersLine("a", "b", "c") + "\r\n", "d\r\n");
  const std::string page = scratch.Beside("toets.html");
  const TRun run = Tool(tools::RunQuizExport, {"--map", scratch.dir.Folder(), page});
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<quiz_check::TCategoryCheck> checks;
  for (const quiz::TCategory& category : quiz::kCategories) {
    checks.push_back(quiz_check::CheckCategory(category, scratch.dir.Folder()));
  }
  ASSERT_EQ(quiz_check::ExitStatus(checks), 1);
  EXPECT_TRUE(run.out.starts_with(quiz_check::TextReport(checks) +
                                  "de quiz als webpagina geschreven in " + page))
      << run.out;
}

TEST_F(QuizExportPage, AFolderTheGameCannotLoadIsRefusedUnlessAskedFor) {
  TScratch scratch;  // Biologie only: the other two lack their files
  const std::string game = scratch.Beside("spel.html");
  WriteFile(game, kGamePage);
  const std::string page = scratch.Beside("toets.html");
  const TRun refused =
      Tool(tools::RunQuizExport, {"--map", scratch.dir.Folder(), "--spel", game, page});
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.err.find("Psychopathologie: kan niet geladen worden: File not found"),
            std::string::npos)
      << refused.err;
  EXPECT_NE(refused.err.find("niet elke categorie kan geladen worden; er is geen pagina "
                             "geschreven"),
            std::string::npos);
  EXPECT_FALSE(fs::exists(page));

  const TRun incomplete = Tool(
      tools::RunQuizExport, {"--map", scratch.dir.Folder(), "--spel", game, "--onvolledig", page});
  EXPECT_EQ(incomplete.status, 0) << incomplete.err;
  EXPECT_NE(incomplete.out.find("Psychopathologie (kan niet geladen worden)"), std::string::npos)
      << incomplete.out;
  EXPECT_EQ(ReadFile(page), tools::PageWithCategories(kGamePage, scratch.dir.Folder())->text);
}

}  // namespace
}  // namespace quiz::test
