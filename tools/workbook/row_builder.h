#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/workbook/sheet.h"

namespace tools::workbook {

// The start of `text` that a cell keeps: kMaxCellCharacters characters and
// one more, so that a longer text is known to be cut. A long shared string
// is copied only this far, however often it is used.
std::string_view Gathered(std::string_view text);

// Gathers one row's cells as a sheet's XML names them, within the caps, and
// hands rows on within the sheet's cap.
class TRowBuilder {
 public:
  // A new row; `hidden` when the teacher hid it.
  void Begin(std::size_t line, bool hidden = false);
  // The columns (from 1) the teacher hid, for every row from now on.
  void HideColumn(std::size_t column);
  // A cell at `column` (from 1), `repeat` times side by side; an empty one
  // only moves the count of columns on, unless a merged range (`merged`,
  // "E6:E7") covers it. Throws EWorkbookError for a row past kMaxRowBytes.
  void Add(std::size_t column, std::string text, std::string refusal, std::size_t repeat = 1,
           std::string merged = {});
  // Hands the row to `sink` `times` times (at most kMaxRepeatedRows) when it
  // holds anything; false when the sink needs no more. Throws
  // EWorkbookError once the sheet has handed on more than kMaxSheetBytes.
  bool End(const TRowSink& sink, std::size_t times = 1);
  std::size_t Line() const { return row_.line; }

 private:
  TSheetRow row_;
  std::vector<bool> hiddenColumns_;
  std::size_t bytes_ = 0;       // this row's text
  std::size_t sheetBytes_ = 0;  // every row's handed on so far
};

}  // namespace tools::workbook
