#include "tools/sheets/category_csv.h"

#include <algorithm>

#include "tools/common/answers_line.h"
#include "tools/common/text.h"
#include "tools/sheets/category_import.h"
#include "tools/sheets/csv.h"

namespace tools {

namespace {

// A field that begins with =, +, - or @ (after any apostrophes) would be a
// formula in a spreadsheet that opens the CSV file: the export puts one
// apostrophe before it, which makes it text there, and the import takes
// one away again, so that every text comes back byte for byte.
bool LooksLikeAFormula(std::string_view text) {
  const auto first = text.find_first_not_of('\'');
  return first != std::string_view::npos &&
         std::string_view("=+-@").find(text[first]) != std::string_view::npos;
}

}  // namespace

TSheetImport ImportCsv(std::string_view bytes) {
  TSheetImport result;
  try {
    const TCsvText text = DecodeCsv(bytes);
    result.encoding = text.encoding;
    TCsvReader reader(text.utf8);
    TImporter importer(result, reader.Separator());
    // A file of ASCII alone may be Windows-1252 too: it is when a
    // spreadsheet put "?" for the only characters beyond ASCII.
    const bool ascii = std::all_of(bytes.begin(), bytes.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (text.encoding == "Windows-1252" || (text.encoding == "UTF-8" && ascii)) {
      importer.WatchQuestionMarks();
    }
    TSheetRow row;
    try {
      while (reader.Next(row)) {
        for (TSheetCell& cell : row.cells) {
          if (cell.text.starts_with('\'') && LooksLikeAFormula(cell.text)) cell.text.erase(0, 1);
        }
        if (!importer.Row(row)) break;
      }
      importer.Finish();
    } catch (const ECsvError& error) {
      importer.Problem(error.Line(), error.Column(), error.what());
      importer.Finish(false);
    }
  } catch (const ECsvError& error) {
    result.problems.push_back({error.Line(), {}, error.what()});
  }
  if (!result.problems.empty()) result.files = {};
  return result;
}

std::vector<std::vector<std::string>> CategoryRows(const std::vector<quiz::TAllevragen>& records) {
  std::vector<std::vector<std::string>> rows{{"vraag", "a", "b", "c", "sleutel"}};
  for (const quiz::TAllevragen& record : records) {
    rows.push_back({Windows1252ToUtf8(record.Vraag),
                    Windows1252ToUtf8(tools::UnfilledOption(record.AntwoordA)),
                    Windows1252ToUtf8(tools::UnfilledOption(record.AntwoordB)),
                    Windows1252ToUtf8(record.AntwoordC), Windows1252ToUtf8(record.Sleutel)});
  }
  return rows;
}

std::string ExportCsv(const std::vector<quiz::TAllevragen>& records) {
  constexpr char kSeparator = ';';
  std::string csv = "\xEF\xBB\xBF";
  for (const std::vector<std::string>& row : CategoryRows(records)) {
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (i > 0) csv += kSeparator;
      csv += CsvField(LooksLikeAFormula(row[i]) ? "'" + row[i] : row[i], kSeparator);
    }
    csv += "\r\n";
  }
  return csv;
}

}  // namespace tools
