// quiz-export NAME.html: the whole quiz as one web page, the category files
// put byte for byte into a game page; refused for a folder the game cannot
// load a category from, and never over a file unasked.
#include "tools/sheets/web_page.h"

#include <gtest/gtest.h>

#include "cli_scratch.h"

namespace quiz::test {
namespace {

// A stand-in for the game page: only its element for the categories
// matters here.
const std::string kGamePage =
    "<html><body><main id=\"kennisquiz\"></main>\n"
    "<script type=\"text/plain\" id=\"kennisquiz-bestanden\">\n"
    "vragen.txt b3VkZQ==\n"
    "</script>\n<script>program()</script></body></html>\n";

std::string Expected(const std::string& lines) {
  return "<html><body><main id=\"kennisquiz\"></main>\n"
         "<script type=\"text/plain\" id=\"kennisquiz-bestanden\">\n" +
         lines + "</script>\n<script>program()</script></body></html>\n";
}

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
    EXPECT_EQ(tools::EncodeBase64(std::string(test.bytes.data(), test.bytes.size())), test.text);
  }
}

TEST(WebPage, EveryFileOfTheFolderByteForByteAndNoneThatIsMissing) {
  TScratch scratch;
  scratch.dir.WriteBiologie("\xE9\xE9n?\r\n", AnswersLine("a", "b", "c") + "\r\n", "a\r\n");
  scratch.dir.Write("vragenpsy.txt", "");  // an empty file is there, empty
  const auto page = tools::PageWithCategories(kGamePage, scratch.dir.Folder());
  ASSERT_TRUE(page.has_value());
  EXPECT_EQ(*page, Expected("vragen.txt " + tools::EncodeBase64("\xE9\xE9n?\r\n") +
                            "\n"
                            "antwoorden.txt " +
                            tools::EncodeBase64(AnswersLine("a", "b", "c") + "\r\n") +
                            "\n"
                            "antwoordsleutel.txt YQ0K\n"
                            "vragenpsy.txt \n"));
  // Made again from the page it made: the same page.
  EXPECT_EQ(tools::PageWithCategories(*page, scratch.dir.Folder()), page);
  // What is not a game page is not changed.
  EXPECT_EQ(tools::PageWithCategories("<html></html>", scratch.dir.Folder()), std::nullopt);
  EXPECT_EQ(tools::PageWithCategories(kGamePage + kGamePage, scratch.dir.Folder()), std::nullopt);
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
  EXPECT_EQ(ReadFile(page), tools::PageWithCategories(kGamePage, scratch.dir.Folder()));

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
            "quiz-export: " + game + " is geen pagina van Kennisquiz; er is niets geschreven\n");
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
  EXPECT_EQ(ReadFile(page), tools::PageWithCategories(kGamePage, scratch.dir.Folder()));
}

}  // namespace
}  // namespace quiz::test
