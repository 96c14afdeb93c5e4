// Workbooks a spreadsheet program saved read as their CSV does; typed cells
// are refused by name, with their value as the sheet shows it; the edges
// of both formats.
#include <gtest/gtest.h>

#include "workbook_fixture.h"

namespace quiz::test {
namespace {

TEST(WorkbookImport, ASheetSavedByLibreOfficeReadsAsItsCsv) {
  const TSheetImport csv = tools::ImportCsv(ReadFile(kWorkbooks / "werkmap-vragen.csv"));
  ASSERT_TRUE(csv.problems.empty());
  // Columns in another case, a note column with a decimal beside them, an
  // integer in the general format, "007", "1/2", "=2+2" and "12:30" typed
  // as text, three empty rows at the end.
  EXPECT_EQ(csv.files.antwoorden.substr(0, 65), AnswersLine("46", "23", "007") + "\r\n");
  for (const char* name : {"werkmap.xlsx", "werkmap.ods"}) {
    SCOPED_TRACE(name);
    const TSheetImport book = ImportWorkbook(ReadFile(kWorkbooks / name), "");
    EXPECT_EQ(Problems(book), std::vector<std::string>{});
    EXPECT_EQ(book.questions, 3u);
    EXPECT_EQ(book.files.vragen, csv.files.vragen);
    EXPECT_EQ(book.files.antwoorden, csv.files.antwoorden);
    EXPECT_EQ(book.files.sleutel, csv.files.sleutel);
    // The note column is named, not dropped without a word.
    EXPECT_EQ(Lines(book.notes),
              (std::vector<std::string>{"rij 1: de kolom F (Opmerking) wordt niet gebruikt; de "
                                        "quiz leest alleen vraag, a, b, c en sleutel",
                                        "rij 3, kolom E (Sleutel): sleutel \" A \" gelezen als "
                                        "\"a\""}));
  }
}

// Each typed cell is named, with its value as the spreadsheet shows it: an
// .xlsx in Dutch (the program formats the stored number), an .ods as the
// file shows it (LibreOffice saved this one in English).
TEST(WorkbookImport, RefusesNumbersDatesTruthValuesAndFormulasByCell) {
  const std::string advice =
      "; maak de kolom op als Tekst en typ de cel opnieuw, zodat er staat wat de game moet tonen";
  const auto expected = [&advice](const std::string& decimal, const std::string& percentage,
                                  const std::string& large) {
    return std::vector<std::string>{
        "rij 2, kolom B (a): deze cel is een getal (" + decimal +
            ") dat niet als geheel getal in de standaardopmaak staat" + advice,
        "rij 2, kolom C (b): deze cel is een datum (2-1-2026)" + advice,
        "rij 2, kolom D (c): deze cel is een waarheidswaarde (WAAR of ONWAAR)" + advice,
        "rij 3, kolom A (vraag): deze cel bevat een formule" + advice,
        "rij 3, kolom B (a): deze cel is een tijd (12:30)" + advice,
        "rij 3, kolom C (b): deze cel is een percentage (" + percentage + ")" + advice,
        "rij 3, kolom D (c): deze cel is een getal (" + large +
            ") dat niet als geheel getal in de standaardopmaak staat" + advice,
    };
  };
  const TSheetImport xlsx = ImportWorkbook(ReadFile(kWorkbooks / "werkmap.xlsx"), "fout");
  EXPECT_EQ(Problems(xlsx), expected("1,5", "50 %", "1E+12"));
  const TSheetImport ods = ImportWorkbook(ReadFile(kWorkbooks / "werkmap.ods"), "fout");
  EXPECT_EQ(Problems(ods), expected("1.5", "50%", "1000000000000"));
  for (const TSheetImport* book : {&xlsx, &ods}) {
    EXPECT_EQ(book->files.vragen, "");
    EXPECT_EQ(book->files.antwoorden, "");
  }
}

// Stored numbers as a Dutch spreadsheet shows them.
TEST(WorkbookImport, NumbersAndDatesAreShownTheDutchWay) {
  using namespace tools::workbook::refusal;
  EXPECT_EQ(DutchNumber("0.5"), "0,5");
  EXPECT_EQ(DutchNumber("-3.25"), "-3,25");
  EXPECT_EQ(DutchNumber("1000000000000"), "1E+12");
  EXPECT_EQ(DutchNumber("123456789012"), "1,23457E+11");
  EXPECT_EQ(DutchNumber("1.5E-10"), "1,5E-10");
  EXPECT_EQ(DutchPercentage("0.21"), "21 %");
  EXPECT_EQ(DutchPercentage("0.125"), "12,5 %");
  EXPECT_EQ(DutchDate("46006", false), "15-12-2025");
  EXPECT_EQ(DutchDate("46006.5", false), "15-12-2025 12:00");
  EXPECT_EQ(DutchDate("0.520833333", false), "12:30");
  EXPECT_EQ(DutchDate("59", false), "28-2-1900");
  EXPECT_EQ(DutchDate("61", false), "1-3-1900");
  EXPECT_EQ(DutchDate("44544", true), "15-12-2025");
  EXPECT_EQ(DutchIsoDate("2026-12-15"), "15-12-2026");
  EXPECT_EQ(DutchIsoDate("2026-12-15T08:05:00"), "15-12-2026 08:05");
}

TEST(WorkbookImport, AsksForASheetThatIsThereByName) {
  const std::string xlsx = ReadFile(kWorkbooks / "werkmap.xlsx");
  const std::string ods = ReadFile(kWorkbooks / "werkmap.ods");
  EXPECT_EQ(Failure([&] { ImportWorkbook(xlsx, "Toets"); }),
            "de werkmap heeft geen blad \"Toets\"; ze heeft \"Vragen\", \"Fout\"");
  EXPECT_EQ(Failure([&] { ImportWorkbook(ods, "Toets"); }),
            "het rekenblad heeft geen blad \"Toets\"; het heeft \"Vragen\", \"Fout\"");
  EXPECT_EQ(ImportWorkbook(ods, "VRAGEN").questions, 3u);
}

TEST(WorkbookImport, OfficeOpenXmlTextIsReadAsShown) {
  // Shared strings with runs and a phonetic guide; "_x005F_" stands for
  // "_", "_x000D_" for a carriage return; cells named out of order or not
  // at all; a custom format that shows decimals, an error value.
  const std::string strings =
      "<si><t>vraag</t></si><si><t>a</t></si><si><t>b</t></si><si><t>c</t></si>"
      "<si><t>sleutel</t></si><si><r><t>Wat is </t></r><r><t xml:space=\"preserve\">H2O? "
      "</t></r><rPh><t>uitspraak</t></rPh></si><si><t>_x005F_x0041_ &amp; &lt;b&gt;</t></si>"
      "<si><t>een_x000D_twee</t></si>";
  const std::string styles =
      "<numFmts><numFmt numFmtId=\"170\" formatCode=\"0.00\"/></numFmts>"
      "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"170\"/><xf numFmtId=\"49\"/></cellXfs>";
  const std::string rows =
      "<row r=\"1\"><c t=\"s\"><v>0</v></c><c t=\"s\"><v>1</v></c><c t=\"s\"><v>2</v></c>"
      "<c t=\"s\"><v>3</v></c><c t=\"s\"><v>4</v></c></row>"
      "<row r=\"4\"><c r=\"E4\" t=\"inlineStr\"><is><t>A</t></is></c><c r=\"A4\" t=\"s\"><v>5</v>"
      "</c><c r=\"B4\" s=\"0\"><v>56</v></c><c r=\"C4\" s=\"2\"><v>-7</v></c>"
      "<c r=\"D4\" t=\"s\"><v>6</v></c></row>"
      "<row r=\"6\"><c r=\"A6\" t=\"s\"><v>7</v></c><c r=\"B6\" s=\"1\"><v>3</v></c>"
      "<c r=\"C6\" t=\"e\"><v>#N/A</v></c><c r=\"E6\" t=\"str\"><v>b</v></c></row>";
  const TSheetImport good =
      ImportWorkbook(Xlsx(rows.substr(0, rows.find("<row r=\"6\"")), strings, styles), "");
  EXPECT_EQ(Problems(good), std::vector<std::string>{});
  EXPECT_EQ(good.files.vragen, "Wat is H2O? \r\n");
  EXPECT_EQ(good.files.antwoorden, AnswersLine("56", "-7", "_x0041_ & <b>") + "\r\n");
  EXPECT_EQ(good.files.sleutel, "a\r\n");

  const TSheetImport bad = ImportWorkbook(Xlsx(rows, strings, styles), "eerste");
  const std::string advice =
      "; maak de kolom op als Tekst en typ de cel opnieuw, zodat er staat wat de game moet tonen";
  EXPECT_EQ(Problems(bad),
            (std::vector<std::string>{
                "rij 6, kolom A (vraag): dit veld bevat een regelovergang; de game toont elke "
                "vraag, optie en sleutel op één regel",
                "rij 6, kolom B (a): deze cel is een getal (3) dat niet als geheel getal in de "
                "standaardopmaak staat" +
                    advice,
                "rij 6, kolom C (b): deze cel is een foutwaarde" + advice}));
}

TEST(WorkbookImport, OpenDocumentBlanksRepeatsAndCommentsAreReadAsShown) {
  const std::string rows =
      OdsHeader() +
      // Repeated twice: two questions. Blanks at the start of a paragraph
      // and doubled ones count only when spelled out with <text:s/>.
      "<table:table-row table:number-rows-repeated=\"2\">" +
      OdsCell(
          "  Twee<text:s text:c=\"2\"/>keer  <text:span>dezelfde</text:span>"
          "<office:annotation><text:p>een opmerking</text:p></office:annotation>") +
      OdsCell("<text:s/>x", " table:number-columns-repeated=\"2\"") +
      OdsCell("56", " office:value-type=\"float\" office:value=\"56\"") + OdsCell("c") +
      "</table:table-row>"
      // A sheet's usual tail: a million empty rows, 16,384 empty columns.
      "<table:table-row table:number-rows-repeated=\"1048576\"><table:table-cell "
      "table:number-columns-repeated=\"16384\"/></table:table-row>";
  const TSheetImport book = ImportWorkbook(Ods(rows), "");
  EXPECT_EQ(Problems(book), std::vector<std::string>{});
  EXPECT_EQ(book.files.vragen, "Twee  keer dezelfde\r\nTwee  keer dezelfde\r\n");
  EXPECT_EQ(book.files.antwoorden,
            AnswersLine(" x", " x", "56") + "\r\n" + AnswersLine(" x", " x", "56") + "\r\n");

  // A note in a column without a name is pointed at.
  const TSheetImport note = ImportWorkbook(
      Ods(OdsHeader() + "<table:table-row>" + OdsCell("v") + OdsCell("x") + OdsCell("y") +
          OdsCell("z") + OdsCell("a") + OdsCell("", " table:number-columns-repeated=\"2\"") +
          OdsCell("let op") + "</table:table-row>"),
      "");
  EXPECT_EQ(Problems(note),
            std::vector<std::string>{"rij 2, kolom H: deze kolom heeft geen naam in de kopregel, "
                                     "maar hier staat iets; geef haar een naam of haal het weg"});
}

// The edges of both formats, each a slip that would read a cell wrongly or
// refuse a good workbook.
TEST(WorkbookReader, EdgesOfTheFormats) {
  const std::string header =
      "<row r=\"1\"><c t=\"s\"><v>0</v></c><c t=\"s\"><v>1</v></c><c t=\"s\"><v>2</v></c>"
      "<c t=\"s\"><v>3</v></c><c t=\"s\"><v>4</v></c></row>";
  const std::string strings =
      "<si><t>vraag</t></si><si><t>a</t></si><si><t>b</t></si><si><t>c</t></si>"
      "<si><t>sleutel</t></si>";
  const auto question = [](const std::string& b) {
    return "<row r=\"2\"><c t=\"inlineStr\"><is><t>v</t></is></c><c t=\"inlineStr\"><is><t>x</t>"
           "</is></c>" +
           b +
           "<c t=\"inlineStr\"><is><t>z</t></is></c><c t=\"inlineStr\"><is><t>a</t></is></c>"
           "</row>";
  };
  // Re-packed by Info-ZIP: extra fields in the local headers that the
  // central directory does not have, and a comment of 402 bytes.
  const TSheetImport infoZip = ImportWorkbook(ReadFile(kWorkbooks / "info-zip.xlsx"), "");
  EXPECT_EQ(Problems(infoZip), std::vector<std::string>{});
  EXPECT_EQ(infoZip.files.vragen,
            ImportWorkbook(ReadFile(kWorkbooks / "werkmap.xlsx"), "").files.vragen);

  // A stored part is checked against its CRC as a deflated one is.
  std::string stored = Ods(OdsHeader());
  stored[stored.find("application/vnd") + 3] ^= 0x20;
  EXPECT_EQ(Failure([&] { ImportWorkbook(stored, ""); }),
            "de werkmap is beschadigd of onvolledig (het deel mimetype is beschadigd)");

  // A shared string one past the table.
  EXPECT_EQ(Failure([&] {
              ImportWorkbook(Xlsx(header + question("<c t=\"s\"><v>5</v></c>"), strings), "");
            }),
            "een cel verwijst naar een tekst die er niet is");

  // Eleven digits are what the general format shows; twelve are "1,23457E+11".
  EXPECT_EQ(ImportWorkbook(Xlsx(header + question("<c><v>12345678901</v></c>"), strings), "")
                .files.antwoorden,
            AnswersLine("x", "12345678901", "z") + "\r\n");
  EXPECT_EQ(
      Problems(ImportWorkbook(Xlsx(header + question("<c><v>123456789012</v></c>"), strings), "")),
      std::vector<std::string>{
          "rij 2, kolom C (b): deze cel is een getal (1,23457E+11) dat niet als geheel "
          "getal in de standaardopmaak staat; maak de kolom op als Tekst en typ de cel "
          "opnieuw, zodat er staat wat de game moet tonen"});

  // An escape at the very end of a cell, and one cut short there.
  EXPECT_EQ(
      ImportWorkbook(
          Xlsx(header + question("<c t=\"inlineStr\"><is><t>y_x0041_</t></is></c>"), strings), "")
          .files.antwoorden,
      AnswersLine("x", "yA", "z") + "\r\n");
  EXPECT_EQ(
      ImportWorkbook(
          Xlsx(header + question("<c t=\"inlineStr\"><is><t>y_x004</t></is></c>"), strings), "")
          .files.antwoorden,
      AnswersLine("x", "y_x004", "z") + "\r\n");

  // Rows after repeated ones keep the sheet's numbers; a float shown as
  // "5,00" is not the integer 5.
  const std::string repeated = OdsHeader() + "<table:table-row table:number-rows-repeated=\"3\">" +
                               OdsCell("v") + OdsCell("x") + OdsCell("y") + OdsCell("z") +
                               OdsCell("a") + "</table:table-row>" + "<table:table-row>" +
                               OdsCell("w") + OdsCell("x") +
                               OdsCell("5,00", " office:value-type=\"float\" office:value=\"5\"") +
                               OdsCell("z") + OdsCell("a") + "</table:table-row>";
  EXPECT_EQ(Problems(ImportWorkbook(Ods(repeated), "")),
            std::vector<std::string>{
                "rij 5, kolom C (b): deze cel is een getal (5,00) dat niet als geheel getal in de "
                "standaardopmaak staat; maak de kolom op als Tekst en typ de cel opnieuw, zodat "
                "er staat wat de game moet tonen"});
}

// Text far to the right is refused by its cell, as in column F.
TEST(WorkbookReader, TextPastTheLastColumnKeptIsRefusedByCell) {
  const std::string header =
      "<row r=\"1\"><c t=\"inlineStr\"><is><t>vraag</t></is></c><c t=\"inlineStr\"><is><t>a</t>"
      "</is></c><c t=\"inlineStr\"><is><t>b</t></is></c><c t=\"inlineStr\"><is><t>c</t></is></c>"
      "<c t=\"inlineStr\"><is><t>sleutel</t></is></c>";
  const std::string row2 =
      "<row r=\"2\"><c t=\"inlineStr\"><is><t>v</t></is></c><c t=\"inlineStr\"><is><t>x</t></is>"
      "</c><c t=\"inlineStr\"><is><t>y</t></is></c><c t=\"inlineStr\"><is><t>z</t></is></c>"
      "<c t=\"inlineStr\"><is><t>a</t></is></c>";
  const std::string far = "<c r=\"XFD2\" t=\"inlineStr\"><is><t>weg</t></is></c>";
  EXPECT_EQ(Problems(ImportWorkbook(Xlsx(header + "</row>" + row2 + far + "</row>"), "")),
            std::vector<std::string>{"rij 2, kolom XFD: deze kolom heeft geen naam in de "
                                     "kopregel, maar hier staat iets; geef haar een naam of haal "
                                     "het weg"});
  const std::string farther = "<c r=\"AAAA1\" t=\"inlineStr\"><is><t>weg</t></is></c>";
  EXPECT_EQ(Problems(ImportWorkbook(Xlsx(header + farther + "</row>" + row2 + "</row>"), "")),
            std::vector<std::string>{"rij 1, kolom AAAA: hier staat iets, ver voorbij de kolommen "
                                     "die een vraag gebruikt; haal het weg"});
  // The same in a CSV file of more than 1,024 fields.
  std::string csv = "vraag;a;b;c;sleutel\nv;x;y;z;a" + std::string(1100, ';') + "weg\n";
  EXPECT_EQ(tools::ImportCsv(csv).problems.size(), 1u);
}

}  // namespace
}  // namespace quiz::test
