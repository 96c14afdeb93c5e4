// Workbooks to and from a category: what a spreadsheet program saved reads
// as its CSV does, typed cells are refused by name, exports come back byte
// for byte, and hostile archives end in a clear error.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "category_dir.h"
#include "quiz/categories.h"
#include "quiz/load_category.h"
#include "tool_run.h"
#include "tools/sheets/category_csv.h"
#include "tools/sheets/category_workbook.h"
#include "tools/sheets/cli.h"
#include "tools/workbook/refusals.h"
#include "tools/workbook/sheet.h"
#include "tools/workbook/workbook_error.h"
#include "tools/workbook/zip_read.h"
#include "tools/workbook/zip_write.h"

namespace quiz::test {
namespace {

namespace fs = std::filesystem;
using tools::ImportWorkbook;
using tools::TSheetImport;
using tools::workbook::EWorkbookError;
using tools::workbook::TKind;
using tools::workbook::WriteZip;

// Saved by LibreOffice Calc from werkmap.fods (soffice --headless
// --convert-to xlsx, ods, and csv with ";" in UTF-8), and from this
// program's own exports (export-opnieuw-bewaard.*).
const fs::path kWorkbooks = fs::path(QUIZ_SOURCE_DIR) / "tests/fixtures/workbook";

// The column text already holds its own label, such as "kolom B (a)", so it goes in unchanged. It
// is empty for a problem of a whole row, which then reads "rij 1: ...".
std::vector<std::string> Lines(const std::vector<tools::TSheetProblem>& problems) {
  std::vector<std::string> lines;
  for (const auto& problem : problems) {
    lines.push_back("rij " + std::to_string(problem.line) +
                    (problem.column.empty() ? "" : ", " + problem.column) + ": " + problem.message);
  }
  return lines;
}

// Tests compare this list with an empty vector instead of asking for empty(), so a failing run
// prints the messages themselves.
std::vector<std::string> Problems(const TSheetImport& import) { return Lines(import.problems); }

// What a workbook that cannot be read says; "" when it can.
template <typename Read>
std::string Failure(Read read) {
  // Only EWorkbookError is turned into text. Any other exception leaves this helper and fails the
  // test, so a bad archive that ends in, say, std::out_of_range does not pass for a clear error.
  try {
    read();
  } catch (const EWorkbookError& error) {
    return error.what();
  }
  // An expected message never equals "", so a workbook that is read when it should be refused
  // fails the comparison.
  return "";
}

// Shared by the archives built by hand below. It declares no part types at all, so the good
// workbooks made with it show that the reader finds its parts without them.
const std::string kContentTypes =
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>";

// An .xlsx of one sheet whose sheetData is `rows`, with shared strings and
// styles as given.
std::string Xlsx(const std::string& rows, const std::string& strings = "",
                 const std::string& styles = "") {
  // The part names are deliberately not the usual ones: the reader has to follow the relationships
  // to xl/boek.xml and on to the sheet, the strings and the styles.
  const std::string main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
  const std::string relationship =
      "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
  const std::string package = "http://schemas.openxmlformats.org/package/2006/relationships";
  // The order of the parts matters to WithCentralField, which counts them from 0: xl/boek.xml is
  // part 2 and the sheet, last in the archive, is part 6. The targets come in three forms,
  // absolute ("/xl/boek.xml"), relative to the workbook's folder ("bladen/een.xml") and with ".."
  // ("../xl/stijlen.xml"), and each has to resolve. Rows, strings and styles are pasted in as raw
  // XML, so callers escape them.
  return WriteZip(
      {{"[Content_Types].xml", kContentTypes},
       {"_rels/.rels", "<Relationships xmlns=\"" + package + "\"><Relationship Id=\"r1\" Type=\"" +
                           relationship + "/officeDocument\" Target=\"/xl/boek.xml\"/>" +
                           "</Relationships>"},
       {"xl/boek.xml", "<workbook xmlns=\"" + main + "\" xmlns:r=\"" + relationship +
                           "\"><sheets><sheet name=\"Eerste\" sheetId=\"1\" r:id=\"s1\"/>"
                           "</sheets></workbook>"},
       {"xl/_rels/boek.xml.rels",
        "<Relationships xmlns=\"" + package + "\"><Relationship Id=\"s1\" Type=\"" + relationship +
            "/worksheet\" Target=\"bladen/een.xml\"/><Relationship Id=\"s2\" Type=\"" +
            relationship + "/sharedStrings\" Target=\"teksten.xml\"/><Relationship Id=\"s3\" " +
            "Type=\"" + relationship + "/styles\" Target=\"../xl/stijlen.xml\"/></Relationships>"},
       {"xl/teksten.xml", "<sst xmlns=\"" + main + "\">" + strings + "</sst>"},
       {"xl/stijlen.xml", "<styleSheet xmlns=\"" + main + "\">" + styles + "</styleSheet>"},
       {"xl/bladen/een.xml",
        "<worksheet xmlns=\"" + main + "\"><sheetData>" + rows + "</sheetData></worksheet>"}},
      false);
}

// An .ods whose only table holds `rows`.
std::string Ods(const std::string& rows) {
  // OpenDocument wants the mimetype part first and uncompressed. The true at the end goes with
  // that: the CRC case in EdgesOfTheFormats finds the mimetype as plain bytes in the archive and
  // changes one of them.
  return WriteZip(
      {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
       {"content.xml",
        "<office:document-content "
        "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
        "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body>"
        "<office:spreadsheet><table:table table:name=\"Blad1\">" +
            rows + "</table:table></office:spreadsheet></office:body></office:document-content>"}},
      true);
}

// Both arguments are raw XML. The attributes follow the element name directly, so they have to
// start with a space. Without an office:value-type the cell counts as text.
std::string OdsCell(const std::string& inside, const std::string& attributes = "") {
  return "<table:table-cell" + attributes + "><text:p>" + inside + "</text:p></table:table-cell>";
}

std::string OdsHeader() {
  std::string row = "<table:table-row>";
  // The five names put the question in column A, the options in B to D and the key in E; the cell
  // names in the expected messages follow from that order.
  for (const char* name : {"vraag", "a", "b", "c", "sleutel"}) row += OdsCell(name);
  return row + "</table:table-row>";
}

TEST(WorkbookImport, ASheetSavedByLibreOfficeReadsAsItsCsv) {
  const TSheetImport csv = tools::ImportCsv(ReadFile(kWorkbooks / "werkmap-vragen.csv"));
  // An assertion that stops the test, because the CSV result is the yardstick for everything
  // below.
  ASSERT_TRUE(csv.problems.empty());
  // Columns in another case, a note column with a decimal beside them, an
  // integer in the general format, "007", "1/2", "=2+2" and "12:30" typed
  // as text, three empty rows at the end.
  EXPECT_EQ(csv.files.antwoorden.substr(0, 65), AnswersLine("46", "23", "007") + "\r\n");
  for (const char* name : {"werkmap.xlsx", "werkmap.ods"}) {
    SCOPED_TRACE(name);
    // The workbook has two sheets, "Vragen" and "Fout". With an empty name the first is read, and
    // the typed cells on the second do not count against it.
    const TSheetImport book = ImportWorkbook(ReadFile(kWorkbooks / name), "");
    EXPECT_EQ(Problems(book), std::vector<std::string>{});
    EXPECT_EQ(book.questions, 3u);
    EXPECT_EQ(book.files.vragen, csv.files.vragen);
    EXPECT_EQ(book.files.antwoorden, csv.files.antwoorden);
    EXPECT_EQ(book.files.sleutel, csv.files.sleutel);
    // A key that was tidied up is a note, not a problem: " A " becomes "a", the teacher is told,
    // and the import still goes through.
    EXPECT_EQ(Lines(book.notes), std::vector<std::string>{"rij 3, kolom E (Sleutel): sleutel "
                                                          "\" A \" gelezen als \"a\""});
  }
}

// Each typed cell is named, with its value as the spreadsheet shows it: an
// .xlsx in Dutch (the program formats the stored number), an .ods as the
// file shows it (LibreOffice saved this one in English).
TEST(WorkbookImport, RefusesNumbersDatesTruthValuesAndFormulasByCell) {
  // The tail that the refusals of typed cells share. It is spelled out here and not taken from the
  // program, so a change of wording there shows up as a failure.
  const std::string advice =
      "; maak de kolom op als Tekst en typ de cel opnieuw, zodat er staat wat de game moet tonen";
  // The parameters are the three values that read differently in the two formats: 1,5 against 1.5,
  // 50 % against 50%, and 1E+12 against 1000000000000. The other four lines have to be the same
  // for both files.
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
  // The sheet is called "Fout"; asking for "fout" also checks that case does not matter in a
  // sheet's name.
  const TSheetImport xlsx = ImportWorkbook(ReadFile(kWorkbooks / "werkmap.xlsx"), "fout");
  EXPECT_EQ(Problems(xlsx), expected("1,5", "50 %", "1E+12"));
  const TSheetImport ods = ImportWorkbook(ReadFile(kWorkbooks / "werkmap.ods"), "fout");
  EXPECT_EQ(Problems(ods), expected("1.5", "50%", "1000000000000"));
  for (const TSheetImport* book : {&xlsx, &ods}) {
    // One refused cell empties the result for the whole sheet, so a caller that writes these files
    // cannot end up with half a category.
    EXPECT_EQ(book->files.vragen, "");
    EXPECT_EQ(book->files.antwoorden, "");
  }
}

// Stored numbers as a Dutch spreadsheet shows them.
TEST(WorkbookImport, NumbersAndDatesAreShownTheDutchWay) {
  using namespace tools::workbook::refusal;
  EXPECT_EQ(DutchNumber("0.5"), "0,5");
  EXPECT_EQ(DutchNumber("-3.25"), "-3,25");
  // The general format shows at most eleven digits. 1000000000000 has thirteen and becomes 1E+12;
  // 123456789012 has twelve and is rounded to six significant digits, 1,23457E+11.
  EXPECT_EQ(DutchNumber("1000000000000"), "1E+12");
  EXPECT_EQ(DutchNumber("123456789012"), "1,23457E+11");
  EXPECT_EQ(DutchNumber("1.5E-10"), "1,5E-10");
  EXPECT_EQ(DutchPercentage("0.21"), "21 %");
  EXPECT_EQ(DutchPercentage("0.125"), "12,5 %");
  // The whole part of a stored date counts days, the fraction is the part of a day: 46006.5 is
  // half a day past 15-12-2025, so 12:00. Without a fraction no time is shown.
  EXPECT_EQ(DutchDate("46006", false), "15-12-2025");
  EXPECT_EQ(DutchDate("46006.5", false), "15-12-2025 12:00");
  // With no whole days only the time is left. 0.520833333 of a day is a fraction of a second short
  // of 12:30, so the conversion has to round; cutting off would give 12:29.
  EXPECT_EQ(DutchDate("0.520833333", false), "12:30");
  // The 1900 date system counts a 29 February 1900 that never existed, as day 60. Day 59 is
  // therefore 28 February and day 61 is 1 March, and the days before and after the gap need a
  // different offset.
  EXPECT_EQ(DutchDate("59", false), "28-2-1900");
  EXPECT_EQ(DutchDate("61", false), "1-3-1900");
  // The second argument selects the date system that starts in 1904, whose numbers are 1462 lower
  // for the same day: 46006 - 1462 = 44544.
  EXPECT_EQ(DutchDate("44544", true), "15-12-2025");
  EXPECT_EQ(DutchIsoDate("2026-12-15"), "15-12-2026");
  // Seconds are dropped, and a date without a time part, as above, gets no 00:00 behind it.
  EXPECT_EQ(DutchIsoDate("2026-12-15T08:05:00"), "15-12-2026 08:05");
}

TEST(WorkbookImport, AsksForASheetThatIsThereByName) {
  const std::string xlsx = ReadFile(kWorkbooks / "werkmap.xlsx");
  const std::string ods = ReadFile(kWorkbooks / "werkmap.ods");
  // The message lists the sheets in the order of the workbook, so the teacher can copy the right
  // name. The two formats have their own wording, "de werkmap" and "het rekenblad", each with its
  // own pronoun.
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
  // A cell's s attribute is an index into cellXfs, not a format number. s="0" is the general
  // format, s="1" the custom "0.00" and s="2" the built-in text format 49.
  const std::string styles =
      "<numFmts><numFmt numFmtId=\"170\" formatCode=\"0.00\"/></numFmts>"
      "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"170\"/><xf numFmtId=\"49\"/></cellXfs>";
  // Row 1 names no cells, so they count from A. Row 4 starts with E4 and goes back to A4, so a
  // reader that only counted would put the key in the question's column. Rows 2, 3 and 5 are
  // absent, yet the problems below must still say row 6.
  const std::string rows =
      "<row r=\"1\"><c t=\"s\"><v>0</v></c><c t=\"s\"><v>1</v></c><c t=\"s\"><v>2</v></c>"
      "<c t=\"s\"><v>3</v></c><c t=\"s\"><v>4</v></c></row>"
      "<row r=\"4\"><c r=\"E4\" t=\"inlineStr\"><is><t>A</t></is></c><c r=\"A4\" t=\"s\"><v>5</v>"
      "</c><c r=\"B4\" s=\"0\"><v>56</v></c><c r=\"C4\" s=\"2\"><v>-7</v></c>"
      "<c r=\"D4\" t=\"s\"><v>6</v></c></row>"
      "<row r=\"6\"><c r=\"A6\" t=\"s\"><v>7</v></c><c r=\"B6\" s=\"1\"><v>3</v></c>"
      "<c r=\"C6\" t=\"e\"><v>#N/A</v></c><c r=\"E6\" t=\"str\"><v>b</v></c></row>";
  // Cut just before row 6, the rows are still complete XML, and only the well-behaved cells of
  // rows 1 and 4 are left.
  const TSheetImport good =
      ImportWorkbook(Xlsx(rows.substr(0, rows.find("<row r=\"6\"")), strings, styles), "");
  EXPECT_EQ(Problems(good), std::vector<std::string>{});
  // The two runs are joined and keep their blanks, also the one at the end; the phonetic guide
  // "uitspraak" is not part of the shown text.
  EXPECT_EQ(good.files.vragen, "Wat is H2O? \r\n");
  // An escape is decoded once: "_x005F_" gives "_", and the "_x0041_" this produces stays as it
  // is. A second pass would turn it into "A". The -7 is a stored number, but its text format shows
  // it just so.
  EXPECT_EQ(good.files.antwoorden, AnswersLine("56", "-7", "_x0041_ & <b>") + "\r\n");
  EXPECT_EQ(good.files.sleutel, "a\r\n");

  const TSheetImport bad = ImportWorkbook(Xlsx(rows, strings, styles), "eerste");
  const std::string advice =
      "; maak de kolom op als Tekst en typ de cel opnieuw, zodat er staat wat de game moet tonen";
  // B6 holds a plain 3, yet is refused: its format "0.00" would show 3,00, and the reader does not
  // guess which of the two the teacher meant. The carriage return in A6 came from "_x000D_" and is
  // caught only after decoding.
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
  // The second cell is repeated over columns B and C, so 56 lands in D and "c" in E. A reader that
  // ignored the repeat would take 56 for option b and miss the key. The tail of empty rows has to
  // be passed over without storing 1,048,576 rows of 16,384 cells.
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
  // The blanks at the start are gone, text:s with a count of 2 gives two, the doubled blank before
  // the span becomes one, and the annotation's own paragraph is left out.
  EXPECT_EQ(book.files.vragen, "Twee  keer dezelfde\r\nTwee  keer dezelfde\r\n");
  EXPECT_EQ(book.files.antwoorden,
            AnswersLine(" x", " x", "56") + "\r\n" + AnswersLine(" x", " x", "56") + "\r\n");

  // A note in a column without a name is pointed at.
  const TSheetImport note = ImportWorkbook(
      Ods(OdsHeader() + "<table:table-row>" + OdsCell("v") + OdsCell("x") + OdsCell("y") +
          OdsCell("z") + OdsCell("a") + OdsCell("", " table:number-columns-repeated=\"2\"") +
          OdsCell("let op") + "</table:table-row>"),
      "");
  // Five cells and two repeated empty ones make seven, so "let op" stands in the eighth column, H.
  // The empty cells in F and G have no name above them either, but give no problem.
  EXPECT_EQ(Problems(note),
            std::vector<std::string>{"rij 2, kolom H: deze kolom heeft geen naam in de kopregel, "
                                     "maar hier staat iets; geef haar een naam of haal het weg"});
}

TEST(WorkbookExport, EveryCellIsTextAndComesBackByteForByte) {
  TCategoryDir dir;
  // Nearly every field is one that a spreadsheet would change if it were typed in: a leading zero,
  // a fraction, a formula, a date, a truth value, an exponent, blanks at the edges. The bytes 0x80
  // and 0xE9 are not valid UTF-8 here, so they survive only if export and import convert them in
  // opposite ways.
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
    // The kind is recognised from the bytes alone; no file name is involved here.
    EXPECT_EQ(tools::workbook::KindOf(book), kind);
    std::vector<std::string> firstColumn;
    // Reads the sheet below the level of the import, to see the cells before any tidying. at(0)
    // throws on a row without cells, so an empty row handed over here would fail the test.
    tools::workbook::ReadSheet(book, "Biologie", [&](const tools::TSheetRow& row) {
      for (const auto& cell : row.cells) EXPECT_EQ(cell.refusal, "");
      firstColumn.push_back(row.cells.at(0).text);
      return true;
    });
    // The header and six questions, nothing more. For .ods that also means that the 1,000 empty
    // rows of text format below them are not handed to the callback.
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
    // Compared with the files on disk and not with the records, so line ends and padding count
    // too.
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
    // These files are still the ones the fixtures were exported from. The control character case
    // below overwrites them, so it has to stay after this loop.
    EXPECT_EQ(resaved.files.vragen, ReadFile(dir.Path("vragen.txt")));
    EXPECT_EQ(resaved.files.antwoorden, ReadFile(dir.Path("antwoorden.txt")));
    EXPECT_EQ(resaved.files.sleutel, ReadFile(dir.Path("antwoordsleutel.txt")));
  }

  // A control character: .xlsx spells it out and the import names it, as
  // from a CSV; .ods cannot hold it at all.
  dir.WriteBiologie("een\x01twee\r\n", AnswersLine("x", "y", "z") + "\r\n", "a\r\n");
  const std::vector<TAllevragen> control = LoadCategory(kCategories[0], dir.Folder());
  // The message counts characters from 1: "een" takes three, so U+0001 is the fourth. The row is 2
  // because the header is row 1.
  EXPECT_EQ(Problems(ImportWorkbook(tools::ExportWorkbook(control, TKind::Xlsx, "B"), "")),
            std::vector<std::string>{"rij 2, kolom A (vraag): teken 4 is U+0001, een onzichtbaar "
                                     "stuurteken; "
                                     "de game toont dat niet goed, haal het weg"});
  // XML 1.0 has no way to write U+0001, not even as a character reference, and .ods has no escape
  // of its own like "_x0001_". The export refuses instead of dropping the character silently.
  EXPECT_EQ(Failure([&] { tools::ExportWorkbook(control, TKind::Ods, "B"); }),
            "rij 2, kolom 1 bevat het stuurteken 0x01, dat een .ods-bestand niet kan bevatten; "
            "haal het weg of kies .xlsx");
}

// The blank workbook a teacher fills in: the header row, every column text;
// the one that ships is the one the tool writes.
TEST(WorkbookExport, TheTemplateIsAHeaderRowOfTextColumns) {
  // Equal byte for byte, so the writer may put nothing in the archive that differs between runs,
  // such as the current time. After a change to the writer or the template the shipped workbook
  // has to be written again.
  EXPECT_EQ(tools::Template(), ReadFile(fs::path(QUIZ_SOURCE_DIR) / "docs/vragen-sjabloon.xlsx"));
  // The header itself is accepted; the only complaint is that there are no questions, and it
  // belongs to the row and not to a column.
  EXPECT_EQ(Problems(ImportWorkbook(tools::Template(), "")),
            std::vector<std::string>{"rij 1: er staan geen vragen onder de kopregel"});
  TCategoryDir dir;
  // Written beside the category's folder, not in it, so the category holds only its own files.
  const std::string book = (fs::path(dir.Folder()).parent_path() / "toets.xlsx").string();
  const TRun run = Tool(tools::RunQuizExport, {"--sjabloon", book});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "een lege werkmap geschreven in " + book +
                         ": typ de vragen onder de kopregel en importeer haar met quiz-import\n");
  EXPECT_EQ(ReadFile(book), tools::Template());
}

// Sets the 32-bit field `offset` bytes into the central directory entry of
// the archive's part `index` (from 0).
std::string WithCentralField(std::string archive, int index, std::size_t offset,
                             std::uint32_t value) {
  // Each entry of the central directory starts with this signature, and the search moves on four
  // bytes to get past the one just found. The index has to be one the archive has, and the
  // signature must not occur earlier in a part's data.
  std::size_t at = archive.find("PK\x01\x02");
  for (int i = 0; i < index; ++i) at = archive.find("PK\x01\x02", at + 4);
  // ZIP stores its numbers with the lowest byte first. Two neighbouring 16-bit fields can
  // therefore be set at once, the first in the low half of the value.
  for (std::size_t i = 0; i < 4; ++i)
    archive[at + offset + i] = static_cast<char>(value >> (8 * i));
  return archive;
}

TEST(WorkbookHostile, EndsInAClearErrorWithinBounds) {
  const std::string good = Xlsx("");
  // 15 MiB of blanks stays below the limit of 16 MiB for one part, so it is the ratio of 200 that
  // has to stop it.
  const std::string bomb = Xlsx(std::string(15 << 20, ' '));
  std::string millionRows;
  // Each row is 11 characters and its number, 16,888,896 in all for a million rows, just over the
  // 16,777,216 of 16 MiB. A much smaller count would no longer reach the limit.
  for (int r = 1; r <= 1'000'000; ++r) millionRows += "<row r=\"" + std::to_string(r) + "\"/>";
  std::string deep;
  // The rows are never closed. The limit of 256 levels is reached first, so the error is about the
  // depth and not about the missing end tags.
  for (int i = 0; i < 300; ++i) deep += "<row>";
  // Expanded, this would be only 10 x 10 x 3 = 300 characters. The refusal is for the DTD itself,
  // before any entity counts, so the size does not matter. The archive it goes into has no
  // relationships; the part is found by its usual name.
  const std::string laughs =
      "<?xml version=\"1.0\"?><!DOCTYPE lol [<!ENTITY lol \"lol\"><!ENTITY lol1 "
      "\"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\"><!ENTITY lol2 "
      "\"&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;\">]><sst>&lol2;</sst>";
  std::string damaged = good;
  // The first central directory entry follows directly on the data of the last part, so three
  // bytes before it is still inside the sheet. The exclusive or always changes the byte, whatever
  // it was.
  damaged[damaged.find("PK\x01\x02") - 3] ^= 0x55;  // in the last part's data
  // One string of 16 MiB (of letters deflate cannot pack past the ratio)
  // shared by rows of 200 cells.
  std::string letters((16 << 20) - 200, 'a');
  // A fixed seed gives the same letters on every run. The higher bits are used because the low
  // bits of such a generator repeat quickly, which deflate would pack too well. The 200 bytes held
  // back above leave room for the markup, so the part stays under 16 MiB.
  std::uint32_t seed = 7;
  for (char& c : letters)
    c = static_cast<char>('a' + ((seed = seed * 1103515245 + 12345) >> 16) % 26);
  // 1,600 cells refer to the one string, which would come to some 25 GiB if each held its own
  // copy. Five references already pass 64 MiB, so the limit has to count the text per cell and not
  // per string.
  std::string sharedRows;
  for (int r = 1; r <= 8; ++r) {
    sharedRows += "<row r=\"" + std::to_string(r) + "\">";
    for (int c = 0; c < 200; ++c) sharedRows += "<c t=\"s\"><v>0</v></c>";
    sharedRows += "</row>";
  }
  std::string attributes = "<row r=\"1\"";
  // The names all differ, a0 to a299, because a repeated name would already be an error in XML and
  // hide the limit of 256.
  for (int i = 0; i < 300; ++i) attributes += " a" + std::to_string(i) + "=\"\"";
  attributes += "/>";
  // In a central directory entry offset 24 is the unpacked size; 0xFFFFFFF0 stays below
  // 0xFFFFFFFF, which marks Zip64. Offset 8 holds the flags and then the method: 0x00080009 is
  // flags 0x0009, with bit 0 for encrypted, and method 8, deflate. The repeated blanks come to 256
  // x 65,536 = 16 MiB a row, so the fifth of the 1,000 rows passes 64 MiB.
  const struct {
    const char* name;
    std::string bytes;
    // The whole message, compared exactly, so each case has to be stopped by its own limit and not
    // by another that happens to come first.
    std::string says;
  } cases[] = {
      {"cut in half", good.substr(0, good.size() / 2),
       "de werkmap is beschadigd of onvolledig (het einde van het archief ontbreekt)"},
      {"a zip bomb", bomb,
       "het deel xl/bladen/een.xml pakt uit tot meer dan 200 keer zijn grootte; dat doet geen "
       "werkmap"},
      {"a million empty rows", Xlsx(millionRows),
       "het deel xl/bladen/een.xml is groter dan 16 MiB; zo groot is geen blad met vragen"},
      {"a part said to be 4 GiB", WithCentralField(good, 6, 24, 0xFFFFFFF0),
       "het deel xl/bladen/een.xml is groter dan 16 MiB; zo groot is geen blad met vragen"},
      {"a damaged part", damaged,
       "de werkmap is beschadigd of onvolledig (xl/bladen/een.xml pakt niet goed uit)"},
      {"a password", WithCentralField(good, 2, 8, 0x00080009),
       "de werkmap is met een wachtwoord versleuteld; sla haar zonder op"},
      {"billion laughs",
       WriteZip({{"[Content_Types].xml", kContentTypes}, {"xl/workbook.xml", laughs}}, false),
       "het deel xl/workbook.xml heeft een DTD; die leest dit programma niet"},
      {"nested too deep", Xlsx(deep), "het deel xl/bladen/een.xml nest dieper dan 256 niveaus"},
      {"a 16 MiB string shared by many cells", Xlsx(sharedRows, "<si><t>" + letters + "</t></si>"),
       "het blad bevat meer dan 64 MiB tekst; zo groot is geen blad met vragen"},
      {"an element with 300 attributes", Xlsx(attributes),
       "het deel xl/bladen/een.xml heeft een element met meer dan 256 eigenschappen"},
      {"repeated rows of repeated cells of blanks",
       Ods("<table:table-row table:number-rows-repeated=\"1000\"><table:table-cell "
           "table:number-columns-repeated=\"256\"><text:p><text:s text:c=\"65536\"/></text:p>"
           "</table:table-cell></table:table-row>"),
       "het blad bevat meer dan 64 MiB tekst; zo groot is geen blad met vragen"},
      {"a binary workbook",
       WriteZip({{"[Content_Types].xml", kContentTypes},
                 {"_rels/.rels",
                  "<Relationships><Relationship Id=\"r1\" Type=\"http://schemas.openxmlformats.org/"
                  "officeDocument/2006/relationships/officeDocument\" Target=\"xl/workbook.bin\"/>"
                  "</Relationships>"}},
                false),
       "dit is een binaire Excel-werkmap (.xlsb); sla haar op als .xlsx"},
      {"some other archive", WriteZip({{"hallo.txt", "hallo"}}, false),
       "dit zip-archief is geen werkmap van Excel (.xlsx) of LibreOffice/OpenOffice (.ods)"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(Failure([&] { ImportWorkbook(test.bytes, ""); }), test.says);
  }
}

// The edges of both formats, each a slip that would read a cell wrongly or
// refuse a good workbook.
TEST(WorkbookReader, EdgesOfTheFormats) {
  // The cells refer to the shared strings by number, so this header works only together with the
  // five strings below.
  const std::string header =
      "<row r=\"1\"><c t=\"s\"><v>0</v></c><c t=\"s\"><v>1</v></c><c t=\"s\"><v>2</v></c>"
      "<c t=\"s\"><v>3</v></c><c t=\"s\"><v>4</v></c></row>";
  const std::string strings =
      "<si><t>vraag</t></si><si><t>a</t></si><si><t>b</t></si><si><t>c</t></si>"
      "<si><t>sleutel</t></si>";
  // Builds row 2 with the given cell as option b. No cell has a reference, so the position comes
  // from the order alone and the given cell lands in column C.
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
  // Turns the "l" of "application" into "L". The length stays the same and there is nothing to
  // unpack, so only the checksum can notice.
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
  // Without its fourth digit and closing underscore this is no escape, and it stays as typed. The
  // decoder has to check how much text is left before it looks for them.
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
  // The header is row 1 and the repeated row stands for 2, 3 and 4, so the next is row 5. The
  // message quotes the shown text "5,00" and not the stored value 5.
  EXPECT_EQ(Problems(ImportWorkbook(Ods(repeated), "")),
            std::vector<std::string>{
                "rij 5, kolom C (b): deze cel is een getal (5,00) dat niet als geheel getal in de "
                "standaardopmaak staat; maak de kolom op als Tekst en typ de cel opnieuw, zodat "
                "er staat wat de game moet tonen"});
}

// Text far to the right is refused by its cell, as in column F.
TEST(WorkbookReader, TextPastTheLastColumnKeptIsRefusedByCell) {
  // Header and row 2 are left without their end tag, so that each case can add a cell to one of
  // them before closing it.
  const std::string header =
      "<row r=\"1\"><c t=\"inlineStr\"><is><t>vraag</t></is></c><c t=\"inlineStr\"><is><t>a</t>"
      "</is></c><c t=\"inlineStr\"><is><t>b</t></is></c><c t=\"inlineStr\"><is><t>c</t></is></c>"
      "<c t=\"inlineStr\"><is><t>sleutel</t></is></c>";
  const std::string row2 =
      "<row r=\"2\"><c t=\"inlineStr\"><is><t>v</t></is></c><c t=\"inlineStr\"><is><t>x</t></is>"
      "</c><c t=\"inlineStr\"><is><t>y</t></is></c><c t=\"inlineStr\"><is><t>z</t></is></c>"
      "<c t=\"inlineStr\"><is><t>a</t></is></c>";
  // XFD is column 16,384, the last that an .xlsx sheet can have. The cell is far past the columns
  // used, but its text must not be lost in silence.
  const std::string far = "<c r=\"XFD2\" t=\"inlineStr\"><is><t>weg</t></is></c>";
  EXPECT_EQ(Problems(ImportWorkbook(Xlsx(header + "</row>" + row2 + far + "</row>"), "")),
            std::vector<std::string>{"rij 2, kolom XFD: deze kolom heeft geen naam in de "
                                     "kopregel, maar hier staat iets; geef haar een naam of haal "
                                     "het weg"});
  // AAAA is column 18,279, even past XFD. It stands in the header row, where the advice to give
  // the column a name would make no sense, so the message differs.
  const std::string farther = "<c r=\"AAAA1\" t=\"inlineStr\"><is><t>weg</t></is></c>";
  EXPECT_EQ(Problems(ImportWorkbook(Xlsx(header + farther + "</row>" + row2 + "</row>"), "")),
            std::vector<std::string>{"rij 1, kolom AAAA: hier staat iets, ver voorbij de kolommen "
                                     "die een vraag gebruikt; haal het weg"});
  // The same in a CSV file of more than 1,024 fields.
  std::string csv = "vraag;a;b;c;sleutel\nv;x;y;z;a" + std::string(1100, ';') + "weg\n";
  // Five fields and 1,100 separators put "weg" in field 1,105. It is one problem, not one for each
  // empty field before it.
  EXPECT_EQ(tools::ImportCsv(csv).problems.size(), 1u);
}

// A name from inside the archive cannot steer the teacher's terminal.
TEST(WorkbookCli, ControlCharactersFromTheArchiveArePrintedSpelledOut) {
  TCategoryDir dir;
  const std::string book = (fs::path(dir.Folder()).parent_path() / "titel.xlsx").string();
  // The first sequence would set the title of a terminal window, the second would clear the
  // screen.
  const std::string name = "x\x1b]0;TITEL\x07\x1b[2J";
  // A name used twice is an error that quotes the name, which is how the text from the archive
  // gets into the message.
  WriteFile(book, WriteZip({{name, "a"}, {name, "b"}}, false));
  const TRun run = Tool(tools::RunQuizImport, {"--map", dir.Folder(), "biologie", book});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "quiz-import: " + book +
                         ": de werkmap is beschadigd of onvolledig (het deel "
                         "x<0x1B>]0;TITEL<0x07><0x1B>[2J staat er twee keer in); er is niets "
                         "geschreven\n");
}

TEST(WorkbookCli, ImportNamesCellsAndExportWritesByName) {
  TCategoryDir dir;
  // A known question to start from, so that a refused import can be seen to leave the category as
  // it was.
  dir.WriteBiologie("oud\r\n", AnswersLine("x", "y", "z") + "\r\n", "a\r\n");
  const std::string beside = fs::path(dir.Folder()).parent_path().string();
  const std::string book = (kWorkbooks / "werkmap.ods").string();
  const TRun refused =
      Tool(tools::RunQuizImport, {"--map", dir.Folder(), "--blad", "Fout", "biologie", book});
  EXPECT_EQ(refused.status, 2);
  EXPECT_TRUE(refused.err.starts_with(
      book + ", blad Fout: rij 2, kolom B (a): deze cel is een getal (1.5)"))
      << refused.err;
  // Seven, one for each typed cell on the sheet "Fout": the count covers every problem and not
  // just the first.
  EXPECT_TRUE(
      refused.err.ends_with("quiz-import: 7 fouten in " + book + "; er is niets geschreven\n"))
      << refused.err;
  EXPECT_EQ(ReadFile(dir.Path("vragen.txt")), "oud\r\n");

  const std::string csv = (kWorkbooks / "werkmap-vragen.csv").string();
  const TRun sheetOfCsv =
      Tool(tools::RunQuizImport, {"--map", dir.Folder(), "--blad", "Vragen", "biologie", csv});
  EXPECT_EQ(sheetOfCsv.status, 2);
  EXPECT_EQ(sheetOfCsv.err, "quiz-import: " + csv +
                                " is geen werkmap (.xlsx of .ods); --blad geldt alleen voor een "
                                "werkmap\n");

  // Excel keeps .xls and workbooks with a password in the same container.
  const std::string locked = beside + "/slot.xlsx";
  // The eight bytes of the container's signature, filled up with zeros to 512. There is nothing
  // else in it, so the signature alone has to be enough for the advice.
  WriteFile(locked, std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1") + std::string(504, '\0'));
  const TRun old = Tool(tools::RunQuizImport, {"--map", dir.Folder(), "biologie", locked});
  EXPECT_EQ(old.status, 2);
  EXPECT_EQ(old.err, locked +
                         ":1: dit is een oud Excel-bestand (.xls) of een werkmap met een "
                         "wachtwoord, geen CSV; sla het op als Excel-werkmap (.xlsx) zonder "
                         "wachtwoord en importeer dat bestand\nquiz-import: 1 fout in " +
                         locked + "; er is niets geschreven\n");

  const std::string cut = beside + "/half.xlsx";
  // The directory of a ZIP archive is at its end, so a file cut off there has lost its list of
  // parts. That has to be reported as damage and not read as a CSV.
  WriteFile(cut, ReadFile(kWorkbooks / "werkmap.xlsx").substr(0, 3000));
  const TRun damaged = Tool(tools::RunQuizImport, {"--map", dir.Folder(), "biologie", cut});
  EXPECT_EQ(damaged.status, 2);
  EXPECT_EQ(damaged.err, "quiz-import: " + cut +
                             ": de werkmap is beschadigd of onvolledig (het einde van het archief "
                             "ontbreekt); er is niets geschreven\n");

  // The same file that was refused above for its sheet "Fout" is accepted now: without --blad only
  // the first sheet is judged.
  const TRun imported = Tool(tools::RunQuizImport, {"--map", dir.Folder(), "biologie", book});
  EXPECT_EQ(imported.status, 0) << imported.err;
  // The extension decides the format of an export, and in capitals it has to work too.
  const std::string exported = beside + "/UIT.XLSX";
  const TRun written = Tool(tools::RunQuizExport, {"--map", dir.Folder(), "biologie", exported});
  EXPECT_EQ(written.status, 0) << written.err;
  EXPECT_EQ(written.out, "Biologie: 3 vragen geschreven in " + exported + "\n");
  EXPECT_EQ(tools::workbook::KindOf(ReadFile(exported)), TKind::Xlsx);

  dir.WriteBiologie("een\x01twee\r\n", AnswersLine("x", "y", "z") + "\r\n", "a\r\n");
  const TRun control =
      Tool(tools::RunQuizExport, {"--map", dir.Folder(), "biologie", beside + "/uit.ods"});
  EXPECT_EQ(control.status, 2);
  EXPECT_EQ(control.err,
            "quiz-export: rij 2, kolom 1 bevat het stuurteken 0x01, dat een .ods-bestand niet kan "
            "bevatten; haal het weg of kies .xlsx; er is niets geschreven\n");
  // The refusal must not leave an empty or half-written file behind that could be taken for an
  // export.
  EXPECT_FALSE(fs::exists(beside + "/uit.ods"));
}

}  // namespace
}  // namespace quiz::test
