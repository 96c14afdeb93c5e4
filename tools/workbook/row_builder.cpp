/*
 * Builds one row at a time from cells given by column number, and passes finished rows to a sink
 * while counting the text they hold. The calls go Begin, then Add for each cell, then End; hidden
 * columns and the sheet's byte count outlive Begin, so one builder serves one whole sheet. Within
 * a row, cells[c - 1] is column c, with gaps filled by empty cells. Text past the caps on a cell's
 * characters or a row's columns is cut or left out, while too many bytes in a row or sheet throw.
 */
#include "tools/workbook/row_builder.h"

#include <algorithm>
#include <limits>

#include "tools/workbook/workbook_error.h"

namespace tools::workbook {

namespace {

// UTF-8 continuation bytes have the form 10xxxxxx, so counting the other bytes counts characters:
// "é" is two bytes and counts once.
bool StartsCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

// `text` cut after kMaxCellCharacters UTF-8 characters; true when it was.
bool Cut(std::string& text) {
  std::size_t characters = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (StartsCharacter(text[at]) && ++characters > kMaxCellCharacters) {
      // `at` is the first byte of the character that is one too many, so no character is split.
      text.resize(at);
      return true;
    }
  }
  return false;
}

std::size_t Times(std::size_t size, std::size_t repeat) {
  // The size test also keeps the division from dividing by zero.
  return size != 0 && repeat > std::numeric_limits<std::size_t>::max() / size
             ? std::numeric_limits<std::size_t>::max()
             : size * repeat;
}

}  // namespace

std::string_view Gathered(std::string_view text) {
  std::size_t characters = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (StartsCharacter(text[at]) && ++characters > kMaxCellCharacters + 1) {
      return text.substr(0, at);
    }
  }
  return text;
}

void TRowBuilder::Begin(std::size_t line, bool hidden) {
  row_.line = line;
  row_.cells.clear();
  row_.width = 0;
  row_.overflow = 0;
  row_.hidden = hidden;
  bytes_ = 0;
}

void TRowBuilder::HideColumn(std::size_t column) {
  if (column == 0 || column > kMaxColumns) return;
  if (hiddenColumns_.size() < column) hiddenColumns_.resize(column, false);
  hiddenColumns_[column - 1] = true;
}

void TRowBuilder::Add(std::size_t column, std::string text, std::string refusal, std::size_t repeat,
                      std::string merged) {
  if (text.empty() && refusal.empty() && merged.empty()) return;
  TSheetCell cell;
  cell.cut = Cut(text);
  cell.text = std::move(text);
  cell.refusal = std::move(refusal);
  cell.merged = std::move(merged);
  cell.line = row_.line;
  // Column 3 repeated 4 times ends at column 6; both must be at least 1.
  const std::size_t last = column + repeat - 1;
  row_.width = std::max(row_.width, last);
  // Every copy counts, also those past the columns that are kept.
  bytes_ = std::min(bytes_ + Times(cell.text.size() + cell.refusal.size(), repeat),
                    std::numeric_limits<std::size_t>::max() / 2);
  if (bytes_ > kMaxRowBytes) {
    throw EWorkbookError("rij " + std::to_string(row_.line) + " bevat meer dan " +
                         std::to_string(kMaxRowBytes >> 20) +
                         " MiB tekst; zo groot is geen rij met een vraag");
  }
  // The first column that is not kept: the cell's own when it starts past the cap, otherwise
  // kMaxColumns + 1 for a repeat that runs across it.
  if (last > kMaxColumns && row_.overflow == 0) row_.overflow = std::max(column, kMaxColumns + 1);
  for (std::size_t c = column; c <= std::min(last, kMaxColumns); ++c) {
    // With two cells present, a cell at column 5 first gets empty ones at 3 and 4.
    while (row_.cells.size() + 1 < c) {
      row_.cells.push_back(EmptyCell(row_.line, row_.cells.size() + 1));
    }
    if (row_.cells.size() + 1 == c) {
      row_.cells.push_back(cell);
    } else {
      row_.cells[c - 1] = cell;  // a cell named after one to its right
    }
    row_.cells[c - 1].column = c;
    row_.cells[c - 1].hidden = c <= hiddenColumns_.size() && hiddenColumns_[c - 1];
  }
}

bool TRowBuilder::End(const TRowSink& sink, std::size_t times) {
  if (row_.width == 0) return true;
  // A hidden column's place is known in every cell before it, too.
  for (TSheetCell& cell : row_.cells) {
    cell.hidden = cell.column <= hiddenColumns_.size() && hiddenColumns_[cell.column - 1];
  }
  const std::size_t first = row_.line;
  for (std::size_t i = 0; i < std::min(times, kMaxRepeatedRows); ++i) {
    sheetBytes_ += bytes_;
    if (sheetBytes_ > kMaxSheetBytes) {
      throw EWorkbookError("het blad bevat meer dan " + std::to_string(kMaxSheetBytes >> 20) +
                           " MiB tekst; zo groot is geen blad met vragen");
    }
    row_.line = first + i;
    for (TSheetCell& cell : row_.cells) cell.line = row_.line;
    if (!sink(row_)) return false;
  }
  return true;
}

}  // namespace tools::workbook
