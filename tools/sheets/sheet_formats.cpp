/*
 * Picks a format from kSheetFormats by the end of a file name, and lets that choice decide whether
 * records are written as CSV text or as a workbook.
 */
#include "tools/sheets/sheet_formats.h"

#include "tools/common/text.h"
#include "tools/sheets/category_csv.h"
#include "tools/sheets/category_workbook.h"

namespace tools {

const TSheetFormat& FormatOfName(std::string_view name) {
  const std::string lower = AsciiLower(name);
  for (const TSheetFormat& format : kSheetFormats) {
    if (lower.ends_with(format.extension)) return format;
  }
  // An index into kSheetFormats, so the .csv row must stay third in that table.
  return kSheetFormats[2];  // CSV
}

std::string AcceptedExtensions() {
  std::string accepted;
  for (const TSheetFormat& format : kSheetFormats) {
    accepted += (accepted.empty() ? "" : ",") + std::string(format.extension);
  }
  return accepted;
}

// `sheet` is used for workbooks only; a name such as "lijst.txt" goes to ExportCsv without it.
std::string WrittenAs(const std::vector<quiz::TAllevragen>& records, std::string_view name,
                      const std::string& sheet) {
  const TSheetFormat& format = FormatOfName(name);
  return format.kind == workbook::TKind::None ? ExportCsv(records)
                                              : ExportWorkbook(records, format.kind, sheet);
}

}  // namespace tools
