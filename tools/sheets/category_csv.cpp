#include "tools/sheets/category_csv.h"

#include "tools/common/text.h"
#include "tools/sheets/category_import.h"
#include "tools/sheets/csv.h"

namespace tools {

namespace {

std::string RightTrimmedBlanks(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

std::string ColumnLetters(std::size_t column) {
  std::string letters;
  for (; column > 0; column = (column - 1) / 26) {
    letters.insert(letters.begin(), static_cast<char>('A' + (column - 1) % 26));
  }
  return letters;
}

TCsvImport ImportCsv(std::string_view bytes) {
  TCsvImport result;
  try {
    const TCsvText text = DecodeCsv(bytes);
    result.encoding = text.encoding;
    TCsvReader reader(text.utf8);
    TImporter importer(result, reader.Separator());
    TCsvRow row;
    try {
      while (reader.Next(row) && importer.Row(row)) {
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
                    Windows1252ToUtf8(RightTrimmedBlanks(record.AntwoordA)),
                    Windows1252ToUtf8(RightTrimmedBlanks(record.AntwoordB)),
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
      csv += CsvField(row[i], kSeparator);
    }
    csv += "\r\n";
  }
  return csv;
}

}  // namespace tools
