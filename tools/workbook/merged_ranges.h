#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "tools/common/sheet_row.h"

// The merged cells of a sheet, as its rows are read in order: which range
// covers a cell of the current row, found at once however many there are.
namespace tools::workbook {

// A range of merged cells, by its first and last row and column.
struct TMerged {
  std::size_t top = 0, left = 0, bottom = 0, right = 0;
  std::string Name() const;  // "E3:E4"
};

class TMergedRanges {
 public:
  TMergedRanges() : owner_(kMaxColumns + 1, kNone) {}

  // Takes a range that starts at the current row or below it. Past
  // kMaxRanges ranges or kMaxCovered cells in all, a range is passed over:
  // its cells are then read as they are written. A sheet of questions
  // merges a few.
  void Add(const TMerged& range);
  // Moves on to row `line`; rows come in increasing order.
  void Row(std::size_t line);
  // The name of the range that covers `column` of the current row, when it
  // is not that range's first cell; empty otherwise.
  std::string Covering(std::size_t column) const;
  // Each column of the current row a range covers but not as its first.
  std::vector<std::size_t> Covered() const;

  static constexpr std::size_t kMaxRanges = 1024;
  static constexpr std::size_t kMaxCovered = std::size_t{1} << 20;

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  void Mark(std::size_t index, std::size_t owner);

  std::vector<TMerged> ranges_;      // in the order they start
  std::size_t next_ = 0;             // the first range not yet begun
  std::vector<std::size_t> active_;  // ranges covering the current row
  std::vector<std::size_t> owner_;   // per column of the row: its range, or kNone
  std::size_t line_ = 0;
  std::size_t covered_ = 0;
};

}  // namespace tools::workbook
