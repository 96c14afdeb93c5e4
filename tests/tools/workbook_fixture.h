/*
 * Builds small workbooks as byte strings in memory and turns the outcome of reading them into
 * plain strings a test can compare whole. Xlsx and Ods wrap the caller's rows in the XML parts
 * their format needs and zip them; OdsCell and OdsHeader supply rows for Ods. ImportWorkbook
 * reports on such bytes in two ways: Problems reads those in the returned import, Failure the text
 * of a thrown EWorkbookError. Rows and cell text go into the XML unescaped, so tests can pass
 * markup or break it on purpose.
 */
#pragma once

// What the workbook tests share: the fixtures LibreOffice saved, small
// workbooks made by hand, and problems as the teacher reads them.
#include <filesystem>
#include <string>
#include <vector>

#include "category_dir.h"
#include "quiz/categories.h"
#include "quiz/load_category.h"
#include "tool_run.h"
#include "tools/export/export.h"
#include "tools/import/import.h"
#include "tools/sheets/category_csv.h"
#include "tools/sheets/category_workbook.h"
#include "tools/workbook/refusals.h"
#include "tools/workbook/sheet.h"
#include "tools/workbook/workbook_error.h"
#include "tools/workbook/zip_read.h"
#include "tools/workbook/zip_write.h"

namespace quiz::test {

namespace fs = std::filesystem;
using tools::ImportWorkbook;
using tools::TSheetImport;
using tools::workbook::EWorkbookError;
using tools::workbook::TKind;
using tools::workbook::WriteZip;

// Saved by LibreOffice Calc from werkmap.fods (soffice --headless
// --convert-to xlsx, ods, and csv with ";" in UTF-8), and from this
// program's own exports (export-opnieuw-bewaard.*).
inline const fs::path kWorkbooks = fs::path(QUIZ_SOURCE_DIR) / "tests/fixtures/workbook";

inline std::vector<std::string> Lines(const std::vector<tools::TSheetProblem>& problems) {
  std::vector<std::string> lines;
  for (const auto& problem : problems) {
    lines.push_back("rij " + std::to_string(problem.line) +
                    (problem.column.empty() ? "" : ", " + problem.column) + ": " + problem.message);
  }
  return lines;
}

// Notes are left out, so an import that only reports an unused column gives an empty list here;
// pass import.notes to Lines to check those.
inline std::vector<std::string> Problems(const TSheetImport& import) {
  return Lines(import.problems);
}

// What a workbook that cannot be read says; "" when it can.
template <typename Read>
inline std::string Failure(Read read) {
  // Another kind of exception passes through and fails the test. What read() returns is dropped,
  // so an import that ends with a list of problems also gives an empty string.
  try {
    read();
  } catch (const EWorkbookError& error) {
    return error.what();
  }
  return "";
}

inline const std::string kContentTypes =
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>";

// An .xlsx of one sheet whose sheetData is `rows`, with shared strings and
// styles as given.
inline std::string Xlsx(const std::string& rows, const std::string& strings = "",
                        const std::string& styles = "") {
  const std::string main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
  const std::string relationship =
      "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
  const std::string package = "http://schemas.openxmlformats.org/package/2006/relationships";
  // Keep the order of the parts: tests patch the archive by position, with xl/boek.xml at index 2
  // and the sheet last, at index 6. The targets come in three forms, absolute, relative to xl/ and
  // with a step up (../xl/stijlen.xml), to be resolved by following the relationships.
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
inline std::string Ods(const std::string& rows) {
  // OpenDocument wants mimetype first and uncompressed; a test that damages this part finds it by
  // searching the archive's bytes for its text.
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

inline std::string OdsCell(const std::string& inside, const std::string& attributes = "") {
  // The attributes land right after the element name, so they must begin with a space.
  return "<table:table-cell" + attributes + "><text:p>" + inside + "</text:p></table:table-cell>";
}

inline std::string OdsHeader() {
  std::string row = "<table:table-row>";
  for (const char* name : {"vraag", "a", "b", "c", "sleutel"}) row += OdsCell(name);
  return row + "</table:table-row>";
}

}  // namespace quiz::test
