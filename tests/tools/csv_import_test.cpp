// From a spreadsheet's CSV to a category's three files: what is read, and
// every mistake named with its line and the sheet's column. Mostly tables
// of cases, one row a mistake, which is why it runs past 300 lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "category_dir.h"
#include "tool_run.h"
#include "tools/common/sheet_row.h"
#include "tools/sheets/category_csv.h"

namespace quiz::test {
namespace {

using tools::ImportCsv;
using tools::TSheetImport;

const std::filesystem::path kSheets =
    std::filesystem::path(QUIZ_SOURCE_DIR) / "tests/fixtures/sheet";

// Problems, notes or warnings as the teacher reads them: "line: column:
// message".
std::vector<std::string> Lines(const std::vector<tools::TSheetProblem>& problems) {
  // A problem with a column reads "2: kolom A (vraag): ...". One about a whole row or the whole
  // file has an empty column, and that part is left out, as in "1: er staan geen vragen onder de
  // kopregel".
  std::vector<std::string> lines;
  for (const auto& problem : problems) {
    lines.push_back(std::to_string(problem.line) + ": " +
                    (problem.column.empty() ? "" : problem.column + ": ") + problem.message);
  }
  return lines;
}

// Compared with an empty list rather than checked for a count, so that a failing test prints the
// messages themselves.
std::vector<std::string> Problems(const TSheetImport& import) { return Lines(import.problems); }

// Three sheets that differ in encoding, separator, column order and letter case must end in the
// same bytes, since the files are always Windows-1252 with CR LF and the options in fixed order.
TEST(CsvImport, ReadsEveryEncodingAndSeparatorToTheSameBytes) {
  // Written by hand: Windows-1252, CR LF, a and b filled out to 30 columns.
  const std::string vragen = "Wat is \xE9\xE9n \x80?\r\nEn twee; drie, vier?\r\n";
  // Options a and b are each filled out to 30 characters and c is not: x and 29 spaces, y and 29
  // spaces, then z. In the second row b is empty and becomes 30 spaces, while the quotes around c
  // are part of its text, doubled in the CSV.
  const std::string antwoorden = std::string("x") + std::string(29, ' ') + "y" +
                                 std::string(29, ' ') + "z\r\n" + std::string(30, 'a') +
                                 std::string(30, ' ') + "\"c\"\r\n";
  const struct {
    const char* name;
    std::string csv;
    std::string encoding;
  } cases[] = {
      {"UTF-8 with a byte-order mark, ;",
       "\xEF\xBB\xBFvraag;a;b;c;sleutel\r\nWat is \xC3\xA9\xC3\xA9n \xE2\x82\xAC?;x;y;z;a\r\n"
       "\"En twee; drie, vier?\";" +
           std::string(30, 'a') + ";;\"\"\"c\"\"\";b\r\n",
       "UTF-8 met byte-order mark"},
      {"UTF-8, comma, columns in another order and case, quotes in the header",
       "\"Sleutel\",VRAAG,A,B,C\nA,Wat is \xC3\xA9\xC3\xA9n \xE2\x82\xAC?,x,y,z\n"
       "b,\"En twee; drie, vier?\"," +
           std::string(30, 'a') + ",,\"\"\"c\"\"\"\n",
       "UTF-8"},
      {"Windows-1252, tab, an empty row at the end",
       "vraag\ta\tb\tc\tsleutel\r\nWat is \xE9\xE9n \x80?\tx\ty\tz\ta\r\n"
       "En twee; drie, vier?\t" +
           std::string(30, 'a') + "\t\t\"\"\"c\"\"\"\tb\r\n\t\t\t\t\r\n",
       "Windows-1252"},
  };
  // The second sheet has an upper-case "A" as key, which gives a note and not a problem, so the
  // list of problems stays empty. The row of only tabs in the third is not counted as a question.
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    const TSheetImport import = ImportCsv(test.csv);
    EXPECT_EQ(Problems(import), std::vector<std::string>{});
    EXPECT_EQ(import.encoding, test.encoding);
    EXPECT_EQ(import.questions, 2u);
    EXPECT_EQ(import.files.vragen, vragen);
    EXPECT_EQ(import.files.antwoorden, antwoorden);
    EXPECT_EQ(import.files.sleutel, "a\r\nb\r\n");
  }
}

// toets.fods and fouten.fods saved by LibreOffice Calc the ways teachers
// save a sheet: CSV UTF-8 with commas, Windows-1252 with semicolons, and
// "Unicode text".
TEST(CsvImport, ASheetSavedEachWayGivesTheSameFiles) {
  // This result is the yardstick for the other two files below, so its questions and key are
  // spelled out by hand here.
  const TSheetImport utf8 = ImportCsv(ReadFile(kSheets / "toets-utf8-komma.csv"));
  EXPECT_EQ(Problems(utf8), std::vector<std::string>{});
  // Curly quotes and the en dash exist in Windows-1252 (\x91 to \x94 and \x96), so they are kept
  // and not reported. The literal is broken off after \x91 because the e of "energiecentrale" is a
  // hex digit and would be read as part of the escape.
  EXPECT_EQ(utf8.files.vragen,
            "Wat is \xE9\xE9n plus \xE9\xE9n?\r\nWat kost een \x93gratis\x94 app?\r\n"
            "Welk organel heet de \x91"
            "energiecentrale\x92?\r\nWat is H2O \x96 in gewone taal?\r\n"
            "Hoe heet de vader van de psychoanalyse?\r\n");
  EXPECT_EQ(utf8.files.sleutel, "a\r\nc\r\nb\r\na\r\nb\r\n");
  // The options are compared only with those of the UTF-8 sheet. The notes must agree as well, so
  // line numbers and columns may not depend on how the sheet was saved.
  for (const char* other : {"toets-1252-puntkomma.csv", "toets-unicode.txt"}) {
    SCOPED_TRACE(other);
    const TSheetImport import = ImportCsv(ReadFile(kSheets / other));
    EXPECT_EQ(Problems(import), std::vector<std::string>{});
    EXPECT_EQ(import.files.vragen, utf8.files.vragen);
    EXPECT_EQ(import.files.antwoorden, utf8.files.antwoorden);
    EXPECT_EQ(import.files.sleutel, utf8.files.sleutel);
    EXPECT_EQ(Lines(import.notes), Lines(utf8.notes));
  }
  // Problems come in order of line and then column. Positions count characters from 1: in "Wat is
  // H\xE2\x82\x82O?" the small 2 is the ninth. A character with a plain counterpart gets a
  // replacement, an invisible one is to be taken out, and both messages show the text that would
  // result.
  EXPECT_EQ(Problems(ImportCsv(ReadFile(kSheets / "fouten-utf8.csv"))),
            (std::vector<std::string>{
                "2: kolom A (vraag): teken 9 is \"\xE2\x82\x82\" (U+2082), dat niet bestaat in "
                "Windows-1252, de tekenset van de game; vervang het door \"2\" (dan staat er: "
                "\"Wat is H2O?\")",
                "3: kolom A (vraag): teken 19 is U+200B, een onzichtbare spatie, dat niet bestaat "
                "in Windows-1252, de tekenset van de game; haal het weg (dan staat er: \"Wat doet "
                "een enzym?\")",
                "3: kolom B (a): optie a is 34 tekens lang; in haar kolom passen er hoogstens 30",
                "4: kolom A (vraag): teken 8 is U+2212, een minteken dat op - lijkt, dat niet "
                "bestaat in Windows-1252, de tekenset van de game; vervang het door \"-\" (dan "
                "staat er: \"Wat is -5 + 5?\")",
                "4: kolom D (c): teken 1 is U+2212, een minteken dat op - lijkt, dat niet bestaat "
                "in Windows-1252, de tekenset van de game; vervang het door \"-\" (dan staat er: "
                "\"-10\")",
            }));
}

// The header has four semicolons and no comma, so the commas further down are plain text. A field
// too many is a mistake only if it holds something: "Een; twee?;x;y;z;a" gives 6 fields against 5
// and is refused, while the two empty fields after "v,x,y,z,a" are let pass.
TEST(CsvImport, TheSeparatorIsTheOneTheHeaderUses) {
  // Questions with more commas than semicolons do not sway it.
  const TSheetImport commas =
      ImportCsv("vraag;a;b;c;sleutel\nEen, twee, drie, vier?;x,y;y;z;a\nVijf, zes?;x;y;z;b\n");
  EXPECT_EQ(Problems(commas), std::vector<std::string>{});
  EXPECT_EQ(commas.files.vragen, "Een, twee, drie, vier?\r\nVijf, zes?\r\n");
  // An unquoted separator in a question makes one field too many.
  EXPECT_EQ(Problems(ImportCsv("vraag;a;b;c;sleutel\nEen; twee?;x;y;z;a\n")),
            std::vector<std::string>{
                "2: deze rij heeft meer velden dan de kopregel (6 tegen 5); staat er een \";\" "
                "in een tekst zonder aanhalingstekens eromheen?"});
  // Empty fields past the header's are what some exports add: no mistake.
  EXPECT_EQ(Problems(ImportCsv("vraag,a,b,c,sleutel\nv,x,y,z,a,,\n")), std::vector<std::string>{});
}

TEST(CsvImport, ReadsUnicodeTextInBothByteOrders) {
  // What a spreadsheet saves as "Unicode text": UTF-16 with a mark, tabs.
  const std::u16string text = u"vraag\ta\tb\tc\tsleutel\r\nH\u00e9?\tx\ty\tz\tB\r\n";
  for (const bool bigEndian : {false, true}) {
    SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
    // The mark U+FEFF at the start tells the byte order: FE FF puts the high byte first, FF FE the
    // low one.
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t unit : text) {
      // Each unit is split by hand, so the test does not depend on the byte order of the machine
      // it runs on: é, 0x00E9, becomes 00 E9 in big-endian and E9 00 in little-endian.
      const char high = static_cast<char>(unit >> 8);
      const char low = static_cast<char>(unit & 0xFF);
      bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    const TSheetImport import = ImportCsv(bytes);
    EXPECT_EQ(Problems(import), std::vector<std::string>{});
    // Both orders are reported under one name, so the encoding text does not tell them apart.
    EXPECT_EQ(import.encoding, "UTF-16");
    EXPECT_EQ(import.files.vragen, "H\xE9?\r\n");
    EXPECT_EQ(import.files.sleutel, "b\r\n");
    EXPECT_EQ(Lines(import.notes), std::vector<std::string>{"2: kolom E (sleutel): sleutel "
                                                            "\"B\" gelezen als \"b\""});
  }
}

TEST(CsvImport, OptionsFillThirtyColumnsAndNoMore) {
  const std::string thirty(30, 'x');
  // Exactly 30 is allowed. Options a and b then fill their columns to the last place, so in the
  // file they and c follow each other without a space.
  const TSheetImport fits = ImportCsv("vraag;a;b;c;sleutel\nv;" + thirty + ";" + thirty + ";c;a\n");
  EXPECT_EQ(Problems(fits), std::vector<std::string>{});
  EXPECT_EQ(fits.files.antwoorden, thirty + thirty + "c\r\n");
  // Thirty characters, not bytes: "é" is two bytes of UTF-8, one column.
  std::string accents;
  // 60 bytes that make 30 characters: a limit measured in bytes would refuse this option.
  for (int i = 0; i < 30; ++i) accents += "\xC3\xA9";
  EXPECT_EQ(Problems(ImportCsv("vraag;a;b;c;sleutel\nv;" + accents + ";b;c;a\n")),
            std::vector<std::string>{});
  EXPECT_EQ(Problems(ImportCsv("vraag;a;b;c;sleutel\nv;" + thirty + "x;b;c;a\n")),
            std::vector<std::string>{
                "2: kolom B (a): optie a is 31 tekens lang; in haar kolom passen er hoogstens 30"});
}

TEST(CsvImport, RefusesWhatTheGameWouldShowWrong) {
  std::string hundredAndOne = "vraag;a;b;c;sleutel\r\n";
  for (int i = 0; i < 101; ++i) hundredAndOne += "v;x;y;z;a\r\n";
  // If the reader went on after the limit, this open quote would add a second problem and the case
  // would fail.
  hundredAndOne += "\"never closed\r\n";  // past the 101st row: never read
  // Each sheet has one thing wrong. Some literals need care: a sheet with a NUL byte gets its
  // length spelled out (32, or 8 for the start of a zip file), because the text would otherwise
  // end at the NUL, and the 5 after the minus sign is written \x35 because a plain 5 would be read
  // as part of the escape before it.
  const struct {
    const char* name;
    std::string csv;
    // The whole message is compared, so changing a wording in the importer means changing it here
    // too.
    std::string problem;
  } cases[] = {
      {"option b over 30, CR LF",
       "vraag;a;b;c;sleutel\r\nv;x;y;z;a\r\nv;x;" + std::string(40, 'y') + ";z;a\r\n",
       "3: kolom C (b): optie b is 40 tekens lang; in haar kolom passen er hoogstens 30"},
      {"not in Windows-1252", "vraag;a;b;c;sleutel\nH\xE2\x82\x82O?;x;y;z;a\n",
       "2: kolom A (vraag): teken 2 is \"\xE2\x82\x82\" (U+2082), dat niet bestaat in "
       "Windows-1252, de tekenset van de game; vervang het door \"2\" (dan staat er: \"H2O?\")"},
      {"an invisible space", "vraag;a;b;c;sleutel\nv;x;y;z\xE2\x80\x8B;a\n",
       "2: kolom D (c): teken 2 is U+200B, een onzichtbare spatie, dat niet bestaat in "
       "Windows-1252, de tekenset van de game; haal het weg (dan staat er: \"z\")"},
      {"a minus sign", "vraag;a;b;c;sleutel\nv;x;\xE2\x88\x92\x35;z;a\n",
       "2: kolom C (b): teken 1 is U+2212, een minteken dat op - lijkt, dat niet bestaat in "
       "Windows-1252, de tekenset van de game; vervang het door \"-\" (dan staat er: \"-5\")"},
      {"NUL", std::string("vraag;a;b;c;sleutel\nv\0w;x;y;z;a\n", 32),
       "2: kolom A (vraag): teken 2 is U+0000, een onzichtbaar stuurteken; de game toont dat "
       "niet goed, haal het weg"},
      {"a tab in a ; file", "vraag;a;b;c;sleutel\nv;x\ty;y;z;a\n",
       "2: kolom B (a): teken 2 is U+0009, een tab; de game toont dat niet goed, haal het weg"},
      {"an escape sequence in the key", "vraag;a;b;c;sleutel\nv;x;y;z;\x1B[2J\n",
       "2: kolom E (sleutel): teken 1 is U+001B, een onzichtbaar stuurteken; de game toont dat "
       "niet goed, haal het weg"},
      {"a byte Windows-1252 leaves undefined", "vraag;a;b;c;sleutel\n\xE9\x81;x;y;z;a\n",
       "2: kolom A (vraag): teken 2 is U+0081, een onzichtbaar stuurteken; de game toont dat "
       "niet goed, haal het weg"},
      {"Ctrl-Z", "vraag;a;b;c;sleutel\nv;x;y;z\x1A;a\n",
       "2: kolom D (c): teken 2 is U+001A, een onzichtbaar stuurteken; de game toont dat niet "
       "goed, haal het weg"},
      {"key not a, b or c", "vraag;a;b;c;sleutel\nv;x;y;z;d\n",
       "2: kolom E (sleutel): sleutel \"d\" is geen a, b of c"},
      {"empty key", "vraag;a;b;c;sleutel\nv;x;y;z;\n",
       "2: kolom E (sleutel): sleutel \"\" is geen a, b of c"},
      {"empty question", "vraag;a;b;c;sleutel\n  ;x;y;z;a\n",
       "2: kolom A (vraag): de vraag is leeg"},
      {"a line break in a field", "vraag;a;b;c;sleutel\r\n\"twee\r\nregels\";x;y;z;a\r\n",
       "2: kolom A (vraag): dit veld bevat een regelovergang; de game toont elke vraag, optie en "
       "sleutel op één regel"},
      {"a field over 65,536 characters",
       "vraag;a;b;c;sleutel\nv;x;y;" + std::string(65537, 'z') + ";a\n",
       "2: kolom D (c): dit veld is langer dan 65536 tekens; de game toont er niet meer"},
      {"more than 100 questions", hundredAndOne,
       "102: meer dan 100 vragen; de game leest er hoogstens 100 per categorie"},
      {"a short row", "vraag;a;b;c;sleutel\nv;x;y\n",
       "2: deze rij heeft 3 velden, de kopregel 5; ontbreekt er een scheidingsteken, of staat er "
       "een regelovergang in een veld?"},
      {"no key column", "vraag;a;b;c\nv;x;y;z\n",
       "1: de kopregel mist de kolom \"sleutel\" (ook goed: \"juiste antwoord\", "
       "\"antwoordsleutel\", \"goede antwoord\"); regel 1 moet de kolommen vraag, a, b, c en "
       "sleutel noemen"},
      {"a column twice", "vraag;a;a;b;c;sleutel\nv;x;x;y;z;a\n",
       "1: de kolom \"a\" staat meer dan eens in de kopregel (kolom B en C); laat er één over"},
      // A title row above the header is passed over: what is below counts.
      {"a title row above a header with nothing below it",
       "Toets biologie;;;;\r\n\r\nvraag;a;b;c;sleutel\r\n",
       "1: er staan geen vragen onder de kopregel"},
      {"a title row as rich in commas as in semicolons: ; wins the tie",
       "Toets, deel 1; biologie\nvraag;a;b;c;sleutel\nv;x;y;z;d\n",
       "3: kolom E (sleutel): sleutel \"d\" is geen a, b of c"},
      {"only the header", "vraag;a;b;c;sleutel\r\n", "1: er staan geen vragen onder de kopregel"},
      {"only empty rows", "vraag;a;b;c;sleutel\n;;;;\n\n;;;;\n",
       "1: er staan geen vragen onder de kopregel"},
      {"nothing at all", "",
       "1: het bestand is leeg; de eerste regel moet de kolommen vraag, a, b, c en sleutel noemen"},
      {"a quote never closed", "vraag;a;b;c;sleutel\nv;\"x;y;z;a\n",
       "2: kolom B (a): een aanhalingsteken wordt nooit gesloten"},
      {"UTF-8 then a Windows-1252 line",
       "vraag;a;b;c;sleutel\n\xC3\xA9\xC3\xA9n;x;y;z;a\n\xE9;x;y;z;a\n",
       "3: het bestand mengt twee tekensets: regel 2 is UTF-8, regel 3 is Windows-1252 (geplakt "
       "uit een ander bestand?); sla het hele blad opnieuw op als \"CSV UTF-8\""},
      {"Windows-1252 then a UTF-8 line", "vraag;a;b;c;sleutel\n\xE9;x;y;z;a\n\xC3\xA9;x;y;z;a\n",
       "3: het bestand mengt twee tekensets: regel 3 is UTF-8, regel 2 is Windows-1252 (geplakt "
       "uit een ander bestand?); sla het hele blad opnieuw op als \"CSV UTF-8\""},
      {"a byte-order mark, then Windows-1252", "\xEF\xBB\xBFvraag;a;b;c;sleutel\nv\xE9;x;y;z;a\n",
       "2: het bestand begint met het kenmerk van UTF-8 (een byte-order mark), maar regel 2 is "
       "geen UTF-8 (waarschijnlijk Windows-1252); sla het hele blad opnieuw op als \"CSV UTF-8\""},
      {"an Excel workbook",
       std::string("PK\x03\x04\x14\0\0\0", 8) + "[Content_Types].xml xl/workbook.xml",
       "1: dit is een Excel-werkmap (.xlsx), geen CSV; sla het blad op als \"CSV UTF-8\" en "
       "importeer dat bestand"},
      {"an OpenDocument sheet",
       std::string("PK\x03\x04\x14\0\0\0", 8) +
           "mimetypeapplication/vnd.oasis.opendocument.spreadsheet",
       "1: dit is een OpenDocument-rekenblad (.ods), geen CSV; sla het blad op als \"CSV UTF-8\" "
       "en importeer dat bestand"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    const TSheetImport import = ImportCsv(test.csv);
    // The list must hold this one problem and no other, so a mistake may not set off a second
    // message. The field of 65,537 characters, for one, is called too long for a field and not
    // also too long for option c.
    EXPECT_EQ(Problems(import), std::vector<std::string>{test.problem});
    // A sheet with a problem gives no files at all, not even the rows that were right, so a caller
    // cannot write half a category.
    EXPECT_EQ(import.files.vragen, "");
    EXPECT_EQ(import.files.antwoorden, "");
    EXPECT_EQ(import.files.sleutel, "");
  }
}

TEST(CsvImport, NamesEveryMistakeInOneRun) {
  // Row 2 has a mistake in four of its five cells and row 3 has one more. The cell for c holds two
  // invisible spaces and a minus sign: the spaces are reported once, at character 5, the minus at
  // character 7, and only the last message for the cell shows the text with all of it mended,
  // "fout-".
  const TSheetImport import = ImportCsv(
      "vraag;a;b;c;sleutel\n"
      "H\xE2\x82\x82O is water;" +
      std::string(31, 'a') + ";goed;" + "fout\xE2\x80\x8B\xE2\x80\x8B\xE2\x88\x92;e\n" + "v;x;" +
      std::string(33, 'b') + ";z;a\n");
  EXPECT_EQ(Problems(import),
            (std::vector<std::string>{
                "2: kolom A (vraag): teken 2 is \"\xE2\x82\x82\" (U+2082), dat niet bestaat in "
                "Windows-1252, de tekenset van de game; vervang het door \"2\" (dan staat er: "
                "\"H2O is water\")",
                "2: kolom B (a): optie a is 31 tekens lang; in haar kolom passen er hoogstens 30",
                "2: kolom D (c): teken 5 is U+200B, een onzichtbare spatie, dat niet bestaat in "
                "Windows-1252, de tekenset van de game; haal het weg",
                "2: kolom D (c): teken 7 is U+2212, een minteken dat op - lijkt, dat niet bestaat "
                "in Windows-1252, de tekenset van de game; vervang het door \"-\" (dan staat er: "
                "\"fout-\")",
                "2: kolom E (sleutel): sleutel \"e\" is geen a, b of c",
                "3: kolom C (b): optie b is 33 tekens lang; in haar kolom passen er hoogstens 30",
            }));
  // Past the limit, the rest are counted.
  std::string many = "vraag;a;b;c;sleutel\n";
  // 60 rows with one wrong key each.
  for (int i = 0; i < 60; ++i) many += "v;x;y;z;d\n";
  const TSheetImport counted = ImportCsv(many);
  EXPECT_EQ(counted.problems.size(), tools::kMaxProblems);
  // 60 mistakes less the 10 only counted makes a limit of 50. This 10 is written out, so it has to
  // change along with kMaxProblems.
  EXPECT_EQ(counted.problemsNotShown, 10u);
}

TEST(CsvImport, ColumnsAreNamedAsTheSheetNamesThem) {
  // Counting starts at 1 and there is no letter for zero, so Z (26) is followed by AA (27).
  // One-letter and two-letter names together make 26 + 26 * 26 = 702, which puts AAA at 703.
  EXPECT_EQ(tools::ColumnLetters(1), "A");
  EXPECT_EQ(tools::ColumnLetters(26), "Z");
  EXPECT_EQ(tools::ColumnLetters(27), "AA");
  EXPECT_EQ(tools::ColumnLetters(52), "AZ");
  EXPECT_EQ(tools::ColumnLetters(703), "AAA");
  // A column the header names otherwise is named by its letter and header.
  EXPECT_EQ(Problems(ImportCsv("opmerking;Vraag;a;b;c;sleutel\nnotitie;v;x;y;z;q\n")),
            std::vector<std::string>{"2: kolom F (sleutel): sleutel \"q\" is geen a, b of c"});
}

TEST(CsvImport, NotesWhatItReadDifferently) {
  // The key " A" has a space and a capital, and is still taken as a. The note quotes it as it
  // stood in the sheet, space included. The plain "c" in the next row gives no note.
  const TSheetImport import = ImportCsv("vraag;a;b;c;sleutel\nv;x;y;z; A\nw;x;y;z;c\n");
  EXPECT_EQ(Problems(import), std::vector<std::string>{});
  EXPECT_EQ(import.files.sleutel, "a\r\nc\r\n");
  EXPECT_EQ(Lines(import.notes),
            std::vector<std::string>{"2: kolom E (sleutel): sleutel \" A\" gelezen als \"a\""});
}

// The wordings teachers give their headers, and a title row above them.
TEST(CsvImport, TakesTheCommonDutchHeaders) {
  const TSheetImport dutch = ImportCsv(
      "Vraag;Antwoord A;Antwoord B;Antwoord C;Juiste antwoord\nv;x;y;z;B\n"
      "w;x;y;z;a\n");
  EXPECT_EQ(Problems(dutch), std::vector<std::string>{});
  EXPECT_EQ(dutch.files.sleutel, "b\r\na\r\n");
  // The brackets hold the header as the teacher wrote it, "Juiste antwoord", and not the name
  // sleutel that it was matched to.
  EXPECT_EQ(
      Lines(dutch.notes),
      std::vector<std::string>{"2: kolom E (Juiste antwoord): sleutel \"B\" gelezen als \"b\""});
  // Punctuation after a header and a word such as "optie" or "keuze" before the letter do not get
  // in the way of matching it. Only the key is checked here, but a header that was not recognised
  // would have left it empty.
  EXPECT_EQ(ImportCsv("vraag:;optie a);keuze b.;C;antwoordsleutel\nv;x;y;z;c\n").files.sleutel,
            "c\r\n");
  // A title above the header is passed over, and said to be.
  const TSheetImport titled = ImportCsv(
      "Toets week 2;;;;\n\nVraag;Antwoord A;Antwoord B;Antwoord C;Juiste antwoord\nv;x;y;z;a\n");
  // The title is padded to five fields, as many as the header has, so the number of fields alone
  // cannot tell them apart.
  EXPECT_EQ(Problems(titled), std::vector<std::string>{});
  EXPECT_EQ(titled.files.vragen, "v\r\n");
  EXPECT_EQ(Lines(titled.notes),
            std::vector<std::string>{"1: de kopregel is regel 3; wat erboven staat, is "
                                     "overgeslagen"});
}

// What the game plays but hardly as meant is said right away, by row and
// column; the files are written all the same.
TEST(CsvImport, WarnsOfWhatQuizCheckWouldFlag) {
  // Row 2 has an empty option that is also the right answer, and gets a warning for each. In row 3
  // all options are empty, which gives one warning for the three together plus the one about the
  // key. The question in row 4 is too wide for the window.
  const TSheetImport import = ImportCsv(
      "vraag;a;b;c;sleutel\n"
      "Welke?;x;y;;c\n"
      "Leeg?;;;;a\n" +
      std::string(150, 'w') + ";x;y;z;a\n");
  // Warnings are kept apart from problems, and an import with only warnings still has its files
  // filled in, as the check after the list shows.
  EXPECT_EQ(Problems(import), std::vector<std::string>{});
  EXPECT_EQ(import.questions, 3u);
  EXPECT_EQ(Lines(import.warnings),
            (std::vector<std::string>{
                "2: kolom D (c): optie c is leeg",
                "2: kolom E (sleutel): de sleutel wijst naar optie c, maar die is leeg: de speler "
                "ziet het goede antwoord niet",
                "3: kolom B (a): alle drie de opties zijn leeg: de speler ziet drie lege stroken",
                "3: kolom E (sleutel): de sleutel wijst naar optie a, maar die is leeg: de speler "
                "ziet het goede antwoord niet",
                "4: kolom A (vraag): de vraag is te breed voor het venster (ongeveer 2321 pixels, "
                "er is plaats voor 854): de speler moet opzij schuiven om haar te lezen; maak "
                "haar korter"}));
  EXPECT_NE(import.files.vragen, "");
  // The same warnings in a sheet whose columns stand in another order name
  // the columns where they stand there.
  const TSheetImport reordered = ImportCsv(
      "sleutel;c;b;a;vraag\n"
      "c;;y;x;Welke?\n"
      "a;;;;Leeg?\n"
      "a;z;y;x;" +
      std::string(150, 'w') + "\n");
  // The order of the columns in the sheet has no effect on what is written, only on the letters in
  // the messages.
  EXPECT_EQ(reordered.files.vragen, import.files.vragen);
  // Within a row the warnings follow the order question, options, key, not the order of the sheet:
  // the one for c in column B still comes before the one for the key in column A.
  EXPECT_EQ(Lines(reordered.warnings),
            (std::vector<std::string>{
                "2: kolom B (c): optie c is leeg",
                "2: kolom A (sleutel): de sleutel wijst naar optie c, maar die is leeg: de speler "
                "ziet het goede antwoord niet",
                "3: kolom D (a): alle drie de opties zijn leeg: de speler ziet drie lege stroken",
                "3: kolom A (sleutel): de sleutel wijst naar optie a, maar die is leeg: de speler "
                "ziet het goede antwoord niet",
                "4: kolom E (vraag): de vraag is te breed voor het venster (ongeveer 2321 pixels, "
                "er is plaats voor 854): de speler moet opzij schuiven om haar te lezen; maak "
                "haar korter"}));
}

}  // namespace
}  // namespace quiz::test
