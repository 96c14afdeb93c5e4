/*
 * Escapes text for XML, measures columns and picks the writer for a table; the escaping and the
 * widths are helpers in the detail namespace.
 */
#include "tools/workbook/workbook_write.h"

#include <algorithm>

namespace tools::workbook::detail {

std::string XmlEscaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    // One pass over the input, so the & of an entity just written is not escaped again.
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::vector<std::size_t> ColumnWidths(const TTable& table) {
  // Wide enough for most texts, never so wide the sheet becomes one column.
  constexpr std::size_t kNarrowest = 8, kWidest = 80;
  std::vector<std::size_t> widths;
  for (const auto& row : table.rows) {
    if (widths.size() < row.size()) widths.resize(row.size(), kNarrowest);
    for (std::size_t c = 0; c < row.size(); ++c) {
      const auto characters =
          static_cast<std::size_t>(std::count_if(row[c].begin(), row[c].end(), [](char b) {
            return (static_cast<unsigned char>(b) & 0xC0) != 0x80;
          }));
      // The lower bound is the width so far, so a column never shrinks: 5 characters ask for 7 and
      // stay at 8, 90 give 80.
      widths[c] = std::clamp(characters + 2, widths[c], kWidest);
    }
  }
  return widths;
}

}  // namespace tools::workbook::detail

namespace tools::workbook {

std::string WriteWorkbook(const TTable& table, TKind kind) {
  // Every kind but Ods, None included, gives an .xlsx.
  return kind == TKind::Ods ? WriteOds(table) : WriteXlsx(table);
}

}  // namespace tools::workbook
