#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/common/sheet_row.h"

// One sheet of a workbook (.xlsx or .ods), read a row at a time as the text
// the teacher sees in each cell.
namespace tools::workbook {

enum class TKind { None, Xlsx, Ods };

// What `bytes` hold, by their content rather than a file name.
TKind KindOf(std::string_view bytes);

// The most text one row may hold, and the most one sheet may hand on
// (repeated rows and cells counted each time), so that no cell repeated or
// shared across a sheet makes reading cost more than this.
inline constexpr std::size_t kMaxRowBytes = std::size_t{16} << 20;
inline constexpr std::size_t kMaxSheetBytes = std::size_t{64} << 20;
// Rows a repeat in an OpenDocument sheet is followed for; nobody types the
// same question more often.
inline constexpr std::size_t kMaxRepeatedRows = 1000;

// Called for each row that holds anything, in order; returns false when it
// needs no more.
using TRowSink = std::function<bool(const TSheetRow&)>;

// Reads the sheet named `sheet`, or the first when it is empty, of an
// .xlsx or .ods workbook. Throws EWorkbookError for a workbook that cannot
// be read or has no such sheet.
void ReadSheet(std::string_view bytes, std::string_view sheet, const TRowSink& sink);

// The names of the workbook's sheets, in its order. Throws EWorkbookError
// as ReadSheet does.
std::vector<std::string> SheetNames(std::string_view bytes);

namespace detail {
void ReadXlsx(std::string_view bytes, std::string_view sheet, const TRowSink& sink);
void ReadOds(std::string_view bytes, std::string_view sheet, const TRowSink& sink);
std::vector<std::string> XlsxSheetNames(std::string_view bytes);
std::vector<std::string> OdsSheetNames(std::string_view bytes);
}  // namespace detail

}  // namespace tools::workbook
