// Exports are workbooks of text that come back byte for byte, also after a
// spreadsheet saved them again; the template.
#include <gtest/gtest.h>

#include "workbook_fixture.h"

namespace quiz::test {
namespace {

TEST(WorkbookExport, EveryCellIsTextAndComesBackByteForByte) {
  TCategoryDir dir;
  dir.WriteBiologie(
      "007\r\n1/2\r\n=2+2\r\n  twee spaties ervoor\r\nveel   spaties  \r\n_x0041_ & <b> \"q\"\r\n",
      AnswersLine("1.000", "56", "x") + "\r\n" + AnswersLine("+31", "01/02/26", "y") + "\r\n" +
          AnswersLine("=A1", "TRUE", "z") + "\r\n" + AnswersLine(" a", "b ", "  c") + "\r\n" +
          AnswersLine("12:30", "1e5", "-3") + "\r\n" + AnswersLine("\x80 \xE9", "_x005F_", "y") +
          "\r\n",
      "a\r\nb\r\nc\r\na\r\nb\r\nc\r\n");
  const std::vector<TAllevragen> records = LoadCategory(kCategories[0], dir.Folder());
  for (const TKind kind : {TKind::Xlsx, TKind::Ods}) {
    SCOPED_TRACE(kind == TKind::Xlsx ? "xlsx" : "ods");
    const std::string book = tools::ExportWorkbook(records, kind, "Biologie");
    EXPECT_EQ(tools::workbook::KindOf(book), kind);
    std::vector<std::string> firstColumn;
    tools::workbook::ReadSheet(book, "Biologie", [&](const tools::TSheetRow& row) {
      for (const auto& cell : row.cells) EXPECT_EQ(cell.refusal, "");
      firstColumn.push_back(row.cells.at(0).text);
      return true;
    });
    EXPECT_EQ(firstColumn,
              (std::vector<std::string>{"vraag", "007", "1/2", "=2+2", "  twee spaties ervoor",
                                        "veel   spaties  ", "_x0041_ & <b> \"q\""}));
    if (kind == TKind::Ods) {
      // Rows below the questions are text too, for the questions to come.
      EXPECT_NE(tools::workbook::TZipReader(book)
                    .Read("content.xml")
                    .find("<table:table-row table:number-rows-repeated=\"1000\"><table:table-cell "
                          "table:style-name=\"ce1\" table:number-columns-repeated=\"5\"/>"),
                std::string::npos);
    }
    const TSheetImport again = ImportWorkbook(book, "");
    EXPECT_EQ(Problems(again), std::vector<std::string>{});
    EXPECT_EQ(again.files.vragen, ReadFile(dir.Path("vragen.txt")));
    EXPECT_EQ(again.files.antwoorden, ReadFile(dir.Path("antwoorden.txt")));
    EXPECT_EQ(again.files.sleutel, ReadFile(dir.Path("antwoordsleutel.txt")));
  }
  // Exports of these records opened in LibreOffice Calc and saved again,
  // the .xlsx as .ods and the .ods as .xlsx: every cell stayed text.
  for (const char* name : {"export-opnieuw-bewaard.ods", "export-opnieuw-bewaard.xlsx"}) {
    SCOPED_TRACE(name);
    const TSheetImport resaved = ImportWorkbook(ReadFile(kWorkbooks / name), "");
    EXPECT_EQ(Problems(resaved), std::vector<std::string>{});
    EXPECT_EQ(resaved.files.vragen, ReadFile(dir.Path("vragen.txt")));
    EXPECT_EQ(resaved.files.antwoorden, ReadFile(dir.Path("antwoorden.txt")));
    EXPECT_EQ(resaved.files.sleutel, ReadFile(dir.Path("antwoordsleutel.txt")));
  }

  // A control character: .xlsx spells it out and the import names it, as
  // from a CSV; .ods cannot hold it at all.
  dir.WriteBiologie("een\x01twee\r\n", AnswersLine("x", "y", "z") + "\r\n", "a\r\n");
  const std::vector<TAllevragen> control = LoadCategory(kCategories[0], dir.Folder());
  EXPECT_EQ(Problems(ImportWorkbook(tools::ExportWorkbook(control, TKind::Xlsx, "B"), "")),
            std::vector<std::string>{"rij 2, kolom A (vraag): teken 4 is U+0001, een onzichtbaar "
                                     "stuurteken; "
                                     "de game toont dat niet goed, haal het weg"});
  EXPECT_EQ(Failure([&] { tools::ExportWorkbook(control, TKind::Ods, "B"); }),
            "rij 2, kolom 1 bevat het stuurteken 0x01, dat een .ods-bestand niet kan bevatten; "
            "haal het weg of kies .xlsx");
}

// The blank workbook a teacher fills in: the header row, every column text;
// the one that ships is the one the tool writes.
TEST(WorkbookExport, TheTemplateIsAHeaderRowOfTextColumns) {
  EXPECT_EQ(tools::Template(), ReadFile(fs::path(QUIZ_SOURCE_DIR) / "docs/vragen-sjabloon.xlsx"));
  EXPECT_EQ(Problems(ImportWorkbook(tools::Template(), "")),
            std::vector<std::string>{"rij 1: er staan geen vragen onder de kopregel"});
  TCategoryDir dir;
  const std::string book = (fs::path(dir.Folder()).parent_path() / "toets.xlsx").string();
  const TRun run = Tool(tools::RunQuizExport, {"--sjabloon", book});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "een lege werkmap geschreven in " + book +
                         ": typ de vragen onder de kopregel en importeer haar met quiz-import\n");
  EXPECT_EQ(ReadFile(book), tools::Template());
}

}  // namespace
}  // namespace quiz::test
