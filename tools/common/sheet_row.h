#pragma once

#include <cstddef>
#include <string>
#include <vector>

// One row of a sheet as the importer takes it, from a CSV file and from a
// workbook alike.
namespace tools {

// No cell the game can show is longer; a longer one is cut here and
// marked, so that a hostile file costs no more memory than the cap.
inline constexpr std::size_t kMaxCellCharacters = 65536;
// More columns than any sheet of questions has; the rest are counted only.
inline constexpr std::size_t kMaxColumns = 1024;

struct TSheetCell {
  std::string text;        // UTF-8, at most kMaxCellCharacters characters
  std::size_t line = 0;    // where it begins: a CSV file's line, or the sheet's row
  std::size_t column = 0;  // from 1
  bool cut = false;        // it held more than kMaxCellCharacters
  // Why a workbook's cell cannot be read as text (a date, a formula), in
  // Dutch; empty when it can, as it always can in a CSV file.
  std::string refusal;
  // A workbook's column the teacher hid.
  bool hidden = false;
  // The cells it was merged with ("E6:E7"), when it is one a merged range
  // covers: its text is that range's first cell's.
  std::string merged;
};

// An empty cell where a row has none written.
inline TSheetCell EmptyCell(std::size_t line, std::size_t column) {
  TSheetCell cell;
  cell.line = line;
  cell.column = column;
  return cell;
}

struct TSheetRow {
  std::vector<TSheetCell> cells;  // at most kMaxColumns
  std::size_t line = 0;           // where the row begins
  std::size_t width = 0;          // cells in the row, counting those past kMaxColumns
  // The first column past kMaxColumns that holds anything, or 0.
  std::size_t overflow = 0;
  // A workbook's row the teacher hid (or a filter hides).
  bool hidden = false;
};

// "A" for column 1, "Z" for 26, "AA" for 27, as spreadsheets name them.
inline std::string ColumnLetters(std::size_t column) {
  std::string letters;
  for (; column > 0; column = (column - 1) / 26) {
    letters.insert(letters.begin(), static_cast<char>('A' + (column - 1) % 26));
  }
  return letters;
}

}  // namespace tools
