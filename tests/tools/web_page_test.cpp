// quiz-export NAME.html: the whole quiz as one web page, the category files
// put byte for byte into a game page; refused for a folder the game cannot
// load a category from, and never over a file unasked.
#include "tools/page/web_page.h"

#include <gtest/gtest.h>

#include "cli_scratch.h"
#include "quiz/page_carrier.h"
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

TEST(WebPage, OnlyAGamePageAsTheBuildMakesIt) {
  TScratch scratch;
  const auto changed = [](std::string page, std::string_view from, std::string_view to) {
    const std::size_t at = page.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return page.replace(at, from.size(), to);
  };
  const std::string policy = "default-src 'none'; ";
  const struct {
    const char* what;
    std::string page;
  } foreign[] = {
      {"no page", "<html></html>"},
      {"two pages", kGamePage + kGamePage},
      {"cut short", kGamePage.substr(0, kGamePage.size() - 20)},
      {"cut in the program", kGamePage.substr(0, kGamePage.find("AGFzbQ==") + 4)},
      {"without its policy", changed(kGamePage, policy, "")},
      {"a script of its own", changed(kGamePage, "</body>", "<script>fetch('x')</script></body>")},
      {"a script in the categories' element",
       changed(kGamePage, "b3VkZQ==", "</script><script>fetch('x')</script><script>")},
      {"an element with a handler", changed(kGamePage, "<main ", "<main onclick=\"x()\" ")},
      {"the script ended early", changed(kGamePage, "program()", "program()</script><img src=x>")},
      {"a style that loads", changed(kGamePage, "main{}", "</style><link rel=stylesheet>")},
      {"a program that is no base64", changed(kGamePage, "AGFzbQ==", "<img src=x>")},
  };
  for (const auto& test : foreign) {
    SCOPED_TRACE(test.what);
    EXPECT_FALSE(tools::IsGamePage(test.page));
    EXPECT_EQ(tools::PageWithCategories(test.page, scratch.dir.Folder()), std::nullopt);
  }
  EXPECT_TRUE(tools::IsGamePage(kEmptyPage));
  EXPECT_TRUE(tools::IsGamePage(kGamePage));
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

TEST(QuizExportPage, RefusesAPageTooLargeToStartQuickly) {
  TScratch scratch;
  for (const quiz::TCategory& category : quiz::kCategories) {
    for (std::string_view file : {category.vragen, category.antwoorden, category.antwoordsleutel}) {
      WriteFile(fs::path(scratch.dir.Folder()) / file, ReadFile(kSource / "bestanden" / file));
    }
  }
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

TEST(QuizExportPage, WritesThePageAndNeverOverAFileUnasked) {
  TScratch scratch;
  for (const quiz::TCategory& category : quiz::kCategories) {
    for (std::string_view file : {category.vragen, category.antwoorden, category.antwoordsleutel}) {
      WriteFile(fs::path(scratch.dir.Folder()) / file, ReadFile(kSource / "bestanden" / file));
    }
  }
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

  // Not a game page: nothing written.
  WriteFile(game, "<html>geen spel</html>");
  const std::string other = scratch.Beside("ander.html");
  const TRun wrong =
      Tool(tools::RunQuizExport, {"--map", scratch.dir.Folder(), "--spel", game, other});
  EXPECT_EQ(wrong.status, 2);
  EXPECT_EQ(wrong.err,
            "quiz-export: " + game +
                " is geen spelpagina van Kennisquiz zoals de bouw haar maakt (een andere "
                "pagina, een veranderde, of een die niet af is); er is niets geschreven\n");
  EXPECT_FALSE(fs::exists(other));
}

TEST(QuizExportPage, AFolderTheGameCannotLoadIsRefusedUnlessAskedFor) {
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
