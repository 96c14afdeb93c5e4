#pragma once

#include <string>
#include <vector>

#include "tools/workbook/sheet.h"

// A one-sheet workbook whose every cell is typed and formatted as text, so
// that a spreadsheet program keeps "007", "1/2" and "=2+2" as they stand,
// with columns wide enough for what they hold and nothing else.
namespace tools::workbook {

struct TTable {
  std::string name;                            // the sheet's name
  std::vector<std::vector<std::string>> rows;  // UTF-8; the first is the header
};

std::string WriteXlsx(const TTable& table);
// Throws EWorkbookError for a control character, which the format cannot
// hold.
std::string WriteOds(const TTable& table);
// The one of the two that `kind` names.
std::string WriteWorkbook(const TTable& table, TKind kind);

namespace detail {
// Text with &, <, > and " escaped for XML.
std::string XmlEscaped(std::string_view text);
// Each column's width in characters, from its longest cell.
std::vector<std::size_t> ColumnWidths(const TTable& table);
}  // namespace detail

}  // namespace tools::workbook
