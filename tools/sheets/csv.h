#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "tools/common/sheet_row.h"

// CSV as spreadsheet programs export it (RFC 4180: fields in double quotes
// may hold the separator, line breaks and "" for a quote).
namespace tools {

// A mistake in the CSV, at its line and column (both from 1; column 0 when
// it is about a whole line).
class ECsvError : public std::runtime_error {
 public:
  ECsvError(std::size_t line, std::size_t column, const std::string& message)
      : std::runtime_error(message), line_(line), column_(column) {}
  std::size_t Line() const { return line_; }
  std::size_t Column() const { return column_; }

 private:
  std::size_t line_;
  std::size_t column_;
};

// The text of a CSV export in UTF-8, its encoding found for the whole
// file: UTF-8 with or without a byte-order mark, UTF-16 with one (what a
// spreadsheet saves as "Unicode text"), or Windows-1252. Throws ECsvError
// for a file that mixes UTF-8 and Windows-1252 lines, or that is no CSV at
// all (a workbook).
struct TCsvText {
  std::string encoding;  // in Dutch, for messages
  std::string utf8;
};
TCsvText DecodeCsv(std::string_view bytes);

// Reads rows one at a time, so that only one row is held however large the
// file; the separator (";", "," or a tab) is the one the first line that
// holds any has most of, outside quotes.
class TCsvReader {
 public:
  explicit TCsvReader(std::string_view utf8);
  char Separator() const { return separator_; }
  // The next row that holds anything; false at the end. Throws ECsvError
  // for a quote that is never closed.
  bool Next(TSheetRow& row);

 private:
  std::string_view text_;
  std::size_t at_ = 0;
  std::size_t line_ = 1;
  char separator_ = ';';
};

// One field as CSV: quoted when it holds the separator, a quote, a line
// break or blanks at either end.
std::string CsvField(std::string_view text, char separator);

}  // namespace tools
