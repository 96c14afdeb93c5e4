#include "tools/workbook/row_builder.h"

#include <algorithm>

#include "tools/workbook/workbook_error.h"

namespace tools::workbook {

namespace {

// `text` cut after kMaxCellCharacters UTF-8 characters; true when it was.
bool Cut(std::string& text) {
  std::size_t characters = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80 &&
        ++characters > kMaxCellCharacters) {
      text.resize(at);
      return true;
    }
  }
  return false;
}

}  // namespace

void TRowBuilder::Begin(std::size_t number) {
  row_.number = number;
  row_.cells.clear();
  row_.width = 0;
  bytes_ = 0;
}

void TRowBuilder::Add(std::size_t column, std::string text, std::string refusal,
                      std::size_t repeat) {
  if (text.empty() && refusal.empty()) return;
  TCell cell;
  cell.cut = Cut(text);
  cell.text = std::move(text);
  cell.refusal = std::move(refusal);
  row_.width = std::max(row_.width, column + repeat - 1);
  for (std::size_t c = column; c < column + repeat && c <= kMaxColumns; ++c) {
    bytes_ += cell.text.size() + cell.refusal.size();
    if (bytes_ > kMaxRowBytes) {
      throw EWorkbookError("rij " + std::to_string(row_.number) + " bevat meer dan " +
                           std::to_string(kMaxRowBytes >> 20) +
                           " MiB tekst; zo groot is geen rij met een vraag");
    }
    while (row_.cells.size() + 1 < c) {
      row_.cells.push_back({{}, row_.cells.size() + 1, false, {}});
    }
    if (row_.cells.size() + 1 == c) {
      row_.cells.push_back(cell);
      row_.cells.back().column = c;
    } else if (c <= row_.cells.size()) {
      row_.cells[c - 1] = cell;  // a sheet that names a cell twice: the last one counts
      row_.cells[c - 1].column = c;
    }
  }
}

bool TRowBuilder::End(const TRowSink& sink, std::size_t times) {
  if (row_.width == 0) return true;
  const std::size_t first = row_.number;
  for (std::size_t i = 0; i < std::min(times, kMaxRepeatedRows); ++i) {
    row_.number = first + i;
    if (!sink(row_)) return false;
  }
  return true;
}

}  // namespace tools::workbook
