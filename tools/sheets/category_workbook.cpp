/*
 * Carries a category between workbook bytes and records: reading feeds rows one by one to a
 * TImporter in workbook mode, writing puts the output of CategoryRows into a single table.
 */
#include "tools/sheets/category_workbook.h"

#include "tools/sheets/category_import.h"
#include "tools/workbook/workbook_write.h"

namespace tools {

TSheetImport ImportWorkbook(std::string_view bytes, std::string_view sheet) {
  TSheetImport result;
  result.workbook = true;
  TImporter importer(result, TImporter::kWorkbook);
  // An exception here skips Finish and drops the half-filled result.
  workbook::ReadSheet(bytes, sheet,
                      [&importer](const TSheetRow& row) { return importer.Row(row); });
  importer.Finish();
  return result;
}

std::string ExportWorkbook(const std::vector<quiz::TAllevragen>& records, workbook::TKind kind,
                           const std::string& sheet) {
  const workbook::TTable table{sheet, CategoryRows(records)};
  return workbook::WriteWorkbook(table, kind);
}

}  // namespace tools
