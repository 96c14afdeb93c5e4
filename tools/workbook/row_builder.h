#pragma once

#include <string>

#include "tools/workbook/sheet.h"

namespace tools::workbook {

// Gathers one row's cells as a sheet's XML names them, within the caps.
class TRowBuilder {
 public:
  void Begin(std::size_t number);
  // A cell at `column` (from 1), `repeat` times side by side; an empty one
  // only moves the count of columns on.
  void Add(std::size_t column, std::string text, std::string refusal, std::size_t repeat = 1);
  // Hands the row to `sink` when it holds anything; false when the sink
  // needs no more. Throws EWorkbookError for a row past kMaxRowBytes.
  bool End(const TRowSink& sink, std::size_t times = 1);
  std::size_t Number() const { return row_.number; }

 private:
  TRow row_;
  std::size_t bytes_ = 0;
};

}  // namespace tools::workbook
