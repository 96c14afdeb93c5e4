#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// One sheet of a workbook (.xlsx or .ods), read a row at a time as the text
// the teacher sees in each cell.
namespace tools::workbook {

enum class TKind { None, Xlsx, Ods };

// What `bytes` hold, by their content rather than a file name.
TKind KindOf(std::string_view bytes);

struct TCell {
  std::string text;        // UTF-8, at most kMaxCellCharacters characters
  std::size_t column = 0;  // from 1
  bool cut = false;        // it held more than kMaxCellCharacters
  // Why the cell cannot be read as text (a date, a formula), in Dutch;
  // empty when it can.
  std::string refusal;
};

struct TRow {
  std::size_t number = 0;    // from 1, as the sheet numbers it
  std::vector<TCell> cells;  // one per column up to the last that holds anything
  std::size_t width = 0;     // that column, counting those past kMaxColumns
};

inline constexpr std::size_t kMaxCellCharacters = 65536;
inline constexpr std::size_t kMaxColumns = 1024;
// The most text one row may hold, so that no cell repeated or shared
// across a row makes reading cost more than this.
inline constexpr std::size_t kMaxRowBytes = std::size_t{16} << 20;
// Rows a repeat in an OpenDocument sheet is followed for; nobody types the
// same question more often.
inline constexpr std::size_t kMaxRepeatedRows = 1000;

// Called for each row that holds anything, in order; returns false when it
// needs no more.
using TRowSink = std::function<bool(const TRow&)>;

// Reads the sheet named `sheet`, or the first when it is empty, of an
// .xlsx or .ods workbook. Throws EWorkbookError for a workbook that cannot
// be read or has no such sheet.
void ReadSheet(std::string_view bytes, std::string_view sheet, const TRowSink& sink);

namespace detail {
void ReadXlsx(std::string_view bytes, std::string_view sheet, const TRowSink& sink);
void ReadOds(std::string_view bytes, std::string_view sheet, const TRowSink& sink);
}  // namespace detail

}  // namespace tools::workbook
