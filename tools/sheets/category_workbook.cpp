#include "tools/sheets/category_workbook.h"

#include "tools/sheets/category_import.h"
#include "tools/workbook/workbook_write.h"

namespace tools {

TCsvImport ImportWorkbook(std::string_view bytes, std::string_view sheet) {
  TCsvImport result;
  result.sheet = true;
  TImporter importer(result, 0);
  TCsvRow fields;
  workbook::ReadSheet(bytes, sheet, [&](const workbook::TRow& row) {
    fields.line = row.number;
    fields.width = row.width;
    fields.fields.clear();
    for (const workbook::TCell& cell : row.cells) {
      fields.fields.push_back({cell.text, row.number, cell.column, cell.cut, cell.refusal});
    }
    return importer.Row(fields);
  });
  importer.Finish();
  return result;
}

std::string ExportWorkbook(const std::vector<quiz::TAllevragen>& records, workbook::TKind kind,
                           const std::string& sheet) {
  const workbook::TTable table{sheet, CategoryRows(records)};
  return kind == workbook::TKind::Ods ? workbook::WriteOds(table) : workbook::WriteXlsx(table);
}

}  // namespace tools
