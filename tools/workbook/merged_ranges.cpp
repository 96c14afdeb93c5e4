/*
 * Tells, while a sheet is read row by row, which merged range covers a cell of the current row.
 * Add queues ranges by their first row, Row ends the ones that are past and begins the ones now
 * reached, and Covering and Covered answer from the owners marked for that row. The active list
 * and the owner table hold indexes into ranges_, so nothing may be inserted before next_.
 */
#include "tools/workbook/merged_ranges.h"

#include <algorithm>

#include "tools/common/text.h"

namespace tools::workbook {

std::string TMerged::Name() const {
  return ColumnLetters(left) + std::to_string(top) + ":" + ColumnLetters(right) +
         std::to_string(bottom);
}

void TMergedRanges::Add(const TMerged& range) {
  if (range.top == 0 || range.left == 0 || range.bottom < range.top || range.right < range.left ||
      range.left > kMaxColumns || ranges_.size() == kMaxRanges) {
    return;
  }
  // Cells a hostile sheet could make each row visit are bounded here.
  const std::size_t rows = std::min(range.bottom - range.top + 1, kMaxCovered + 1);
  const std::size_t columns = std::min(range.right, kMaxColumns) - range.left + 1;
  // Refusing here keeps covered_ at or below kMaxCovered, so the subtraction cannot wrap. E3:E4
  // counts 2 rows by 1 column, so 2.
  if (rows > kMaxCovered || rows * columns > kMaxCovered - covered_) return;
  covered_ += rows * columns;
  // Kept in the order they start, which is the order a sheet names them in
  // mostly: a later one is put in place.
  const auto at =
      std::upper_bound(ranges_.begin() + static_cast<std::ptrdiff_t>(next_), ranges_.end(), range,
                       [](const TMerged& a, const TMerged& b) { return a.top < b.top; });
  ranges_.insert(at, range);
  // A range that starts at or above the current row is begun at once; the ranges already active
  // stay as they are.
  if (range.top <= line_) Row(line_);
}

void TMergedRanges::Mark(std::size_t index, std::size_t owner) {
  const TMerged& range = ranges_[index];
  for (std::size_t c = range.left; c <= std::min(range.right, kMaxColumns); ++c) {
    // When a range ends, a column that an overlapping range took over keeps its new owner.
    if (owner != kNone) {
      owner_[c] = owner;
    } else if (owner_[c] == index) {
      owner_[c] = kNone;
    }
  }
}

void TMergedRanges::Row(std::size_t line) {
  line_ = line;
  std::erase_if(active_, [&](std::size_t index) {
    if (ranges_[index].bottom >= line) return false;
    Mark(index, kNone);
    return true;
  });
  for (; next_ < ranges_.size() && ranges_[next_].top <= line; ++next_) {
    // Rows can be skipped, so a range may be over before it was ever begun.
    if (ranges_[next_].bottom < line) continue;
    active_.push_back(next_);
    Mark(next_, next_);
  }
}

std::string TMergedRanges::Covering(std::size_t column) const {
  if (column == 0 || column > kMaxColumns || owner_[column] == kNone) return {};
  const TMerged& range = ranges_[owner_[column]];
  if (range.top == line_ && range.left == column) return {};
  return range.Name();
}

std::vector<std::size_t> TMergedRanges::Covered() const {
  std::vector<std::size_t> columns;
  for (std::size_t index : active_) {
    const TMerged& range = ranges_[index];
    for (std::size_t c = range.left; c <= std::min(range.right, kMaxColumns); ++c) {
      // The owner check lists a column once where ranges overlap; the result follows the ranges,
      // not the column order.
      if (owner_[c] == index && (range.top != line_ || c != range.left)) columns.push_back(c);
    }
  }
  return columns;
}

}  // namespace tools::workbook
