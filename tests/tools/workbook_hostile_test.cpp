// Hostile and damaged workbooks end in a clear error within bounds, and
// nothing from inside an archive can steer the teacher's terminal.
#include <gtest/gtest.h>

#include "workbook_fixture.h"

namespace quiz::test {
namespace {

// Sets the 32-bit field `offset` bytes into the central directory entry of
// the archive's part `index` (from 0).
std::string WithCentralField(std::string archive, int index, std::size_t offset,
                             std::uint32_t value) {
  // These four bytes open a central directory entry. Each further search starts 4 bytes past the
  // last hit, so index 2 takes two more. The archive must have more parts than the index, and its
  // packed data must not hold the same bytes by chance.
  std::size_t at = archive.find("PK\x01\x02");
  for (int i = 0; i < index; ++i) at = archive.find("PK\x01\x02", at + 4);
  // ZIP numbers are stored lowest byte first, and four bytes can cover two 16-bit fields:
  // 0x00080009 at offset 8 becomes 09 00 08 00, which is flags 9 (bit 0 means encrypted) and
  // method 8, deflate. Offset 24 is the unpacked size.
  for (std::size_t i = 0; i < 4; ++i)
    archive[at + offset + i] = static_cast<char>(value >> (8 * i));
  return archive;
}

TEST(WorkbookHostile, EndsInAClearErrorWithinBounds) {
  const std::string good = Xlsx("");
  // 15 MiB of spaces stays under the 16 MiB limit for one part, so it is the packing ratio that
  // has to refuse it.
  const std::string bomb = Xlsx(std::string(15 << 20, ' '));
  std::string millionRows;
  // A row takes 11 characters plus its digits, 16,888,896 bytes for the million, just over the
  // limit of 16,777,216; with 10,000 rows fewer the part would fit.
  for (int r = 1; r <= 1'000'000; ++r) millionRows += "<row r=\"" + std::to_string(r) + "\"/>";
  std::string deep;
  // The rows are never closed, so the depth limit has to strike while elements open, before the
  // missing end tags count.
  for (int i = 0; i < 300; ++i) deep += "<row>";
  // lol2 expands to only 10 x 10 x 3 = 300 characters: it is the DTD itself that is refused, not
  // the size of its text.
  const std::string laughs =
      "<?xml version=\"1.0\"?><!DOCTYPE lol [<!ENTITY lol \"lol\"><!ENTITY lol1 "
      "\"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\"><!ENTITY lol2 "
      "\"&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;\">]><sst>&lol2;</sst>";
  std::string damaged = good;
  // XOR changes the byte whatever it was and moves nothing, so the directory still fits and the
  // damage shows only when the part is unpacked.
  damaged[damaged.find("PK\x01\x02") - 3] ^= 0x55;  // in the last part's data
  // One string of 16 MiB (of letters deflate cannot pack past the ratio)
  // shared by rows of 200 cells.
  std::string letters((16 << 20) - 200, 'a');
  // The fixed seed gives the same letters on each run. The product wraps at 32 bits, and the shift
  // takes higher bits because the low ones of such a generator repeat after a short cycle, which
  // deflate could pack. The 200 bytes kept free leave room for the tags around the string within
  // 16 MiB.
  std::uint32_t seed = 7;
  for (char& c : letters)
    c = static_cast<char>('a' + ((seed = seed * 1103515245 + 12345) >> 16) % 26);
  // Four cells hold 64 MiB less 800 bytes and a fifth passes the limit; all 1,600 would hold about
  // 25 GiB. The text has to count for each cell, not once for the shared string.
  std::string sharedRows;
  for (int r = 1; r <= 8; ++r) {
    sharedRows += "<row r=\"" + std::to_string(r) + "\">";
    for (int c = 0; c < 200; ++c) sharedRows += "<c t=\"s\"><v>0</v></c>";
    sharedRows += "</row>";
  }
  std::string attributes = "<row r=\"1\"";
  for (int i = 0; i < 300; ++i) attributes += " a" + std::to_string(i) + "=\"\"";
  attributes += "/>";
  // Messages are compared whole, so a case also fails when another check refuses the workbook
  // first. The part said to be 4 GiB is really tiny and is refused on the size its entry states.
  // In the .ods case 256 cells of 65,536 blanks make 16 MiB a row, so the fifth of the 1,000 rows
  // passes 64 MiB.
  const struct {
    const char* name;
    std::string bytes;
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
      // What a spreadsheet would show otherwise than the import reads it.
      {"a cell named twice",
       Xlsx("<row r=\"2\"><c r=\"A2\" t=\"str\"><v>x</v></c><c r=\"B2\" t=\"str\"><v>y</v></c>"
            "<c r=\"A2\" t=\"str\"><v>z</v></c></row>"),
       "cel A2 staat twee keer in het blad; zo'n werkmap is beschadigd. Sla haar opnieuw op in "
       "een rekenblad"},
      {"a cell named twice, once by its place",
       Xlsx("<row r=\"2\"><c t=\"str\"><v>x</v></c><c r=\"A2\" t=\"str\"><v>z</v></c></row>"),
       "cel A2 staat twee keer in het blad; zo'n werkmap is beschadigd. Sla haar opnieuw op in "
       "een rekenblad"},
      {"a cell in another row", Xlsx("<row r=\"2\"><c r=\"C7\" t=\"str\"><v>x</v></c></row>"),
       "cel C7 staat in rij 2; zo'n werkmap is beschadigd. Sla haar opnieuw op in een rekenblad"},
      {"rows out of order",
       Xlsx("<row r=\"3\"><c r=\"A3\" t=\"str\"><v>x</v></c></row>"
            "<row r=\"2\"><c r=\"A2\" t=\"str\"><v>y</v></c></row>"),
       "rij 2 staat in het blad na rij 3; een werkmap die rijen twee keer of niet op volgorde "
       "noemt, is beschadigd. Sla haar opnieuw op in een rekenblad"},
      {"a row named twice",
       Xlsx("<row r=\"3\"><c r=\"A3\" t=\"str\"><v>x</v></c></row><row r=\"3\"/>"),
       "rij 3 staat in het blad na rij 3; een werkmap die rijen twee keer of niet op volgorde "
       "noemt, is beschadigd. Sla haar opnieuw op in een rekenblad"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    // The refusal must be thrown: an import that returned a list of problems would give an empty
    // string and fail the case.
    EXPECT_EQ(Failure([&] { ImportWorkbook(test.bytes, ""); }), test.says);
  }
}

// A name from inside the archive cannot steer the teacher's terminal.
TEST(WorkbookCli, ControlCharactersFromTheArchiveArePrintedSpelledOut) {
  TCategoryDir dir;
  const std::string book = (fs::path(dir.Folder()).parent_path() / "titel.xlsx").string();
  // ESC ]0; up to BEL sets a terminal's window title, and ESC [2J clears its screen.
  const std::string name = "x\x1b]0;TITEL\x07\x1b[2J";
  // Two parts of the same name make the reader fail with a message that quotes the name, which
  // carries the control characters to the error output.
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
  // The steps below share this folder and depend on their order: the refusals leave "oud" in
  // place, the import that succeeds replaces it, and the first export writes the three questions
  // imported.
  dir.WriteBiologie("oud\r\n", AnswersLine("x", "y", "z") + "\r\n", "a\r\n");
  const std::string beside = fs::path(dir.Folder()).parent_path().string();
  const std::string book = (kWorkbooks / "werkmap.ods").string();
  const TRun refused =
      Tool(tools::RunQuizImport, {"--map", dir.Folder(), "--blad", "Fout", "biologie", book});
  EXPECT_EQ(refused.status, 2);
  EXPECT_TRUE(refused.err.starts_with(
      book + ", blad Fout: rij 2, kolom B (a): deze cel is een getal (1.5)"))
      << refused.err;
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
  // The eight bytes that open an OLE compound file, filled up to its 512-byte header. The name
  // ends in .xlsx, so the refusal rests on the content.
  WriteFile(locked, std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1") + std::string(504, '\0'));
  const TRun old = Tool(tools::RunQuizImport, {"--map", dir.Folder(), "biologie", locked});
  EXPECT_EQ(old.status, 2);
  EXPECT_EQ(old.err, locked +
                         ":1: dit is een oud Excel-bestand (.xls) of een werkmap met een "
                         "wachtwoord, geen CSV; sla het op als Excel-werkmap (.xlsx) zonder "
                         "wachtwoord en importeer dat bestand\nquiz-import: 1 fout in " +
                         locked + "; er is niets geschreven\n");

  const std::string cut = beside + "/half.xlsx";
  // The record that closes a zip stands at its tail, so the first 3,000 bytes lack it while the
  // start still looks like a zip.
  WriteFile(cut, ReadFile(kWorkbooks / "werkmap.xlsx").substr(0, 3000));
  const TRun damaged = Tool(tools::RunQuizImport, {"--map", dir.Folder(), "biologie", cut});
  EXPECT_EQ(damaged.status, 2);
  EXPECT_EQ(damaged.err, "quiz-import: " + cut +
                             ": de werkmap is beschadigd of onvolledig (het einde van het archief "
                             "ontbreekt); er is niets geschreven\n");

  const TRun imported = Tool(tools::RunQuizImport, {"--map", dir.Folder(), "biologie", book});
  EXPECT_EQ(imported.status, 0) << imported.err;
  // The extension picks the format in capitals too; KindOf below checks the bytes written, not the
  // name.
  const std::string exported = beside + "/UIT.XLSX";
  const TRun written = Tool(tools::RunQuizExport, {"--map", dir.Folder(), "biologie", exported});
  EXPECT_EQ(written.status, 0) << written.err;
  EXPECT_EQ(written.out, "Biologie: 3 vragen geschreven in " + exported + "\n");
  EXPECT_EQ(tools::workbook::KindOf(ReadFile(exported)), TKind::Xlsx);

  // XML 1.0 does not allow U+0001. The error names row 2 because the header takes row 1.
  dir.WriteBiologie("een\x01twee\r\n", AnswersLine("x", "y", "z") + "\r\n", "a\r\n");
  const TRun control =
      Tool(tools::RunQuizExport, {"--map", dir.Folder(), "biologie", beside + "/uit.ods"});
  EXPECT_EQ(control.status, 2);
  EXPECT_EQ(control.err,
            "quiz-export: rij 2, kolom 1 bevat het stuurteken 0x01, dat een .ods-bestand niet kan "
            "bevatten; haal het weg of kies .xlsx; er is niets geschreven\n");
  // No earlier step wrote this name, so its absence shows that the failed export left no partial
  // file.
  EXPECT_FALSE(fs::exists(beside + "/uit.ods"));
}

}  // namespace
}  // namespace quiz::test
