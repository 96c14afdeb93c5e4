#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// CSV as spreadsheet programs export it (RFC 4180: fields in double quotes
// may hold the separator, line breaks and "" for a quote).
namespace tools {

// A mistake in the CSV, at its line and column (both from 1).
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

struct TCsvField {
  std::string text;  // UTF-8
  std::size_t line = 0;
  std::size_t column = 0;
};

struct TCsvFile {
  std::string encoding;  // "UTF-8 met byte-order mark", "UTF-8" or "Windows-1252"
  char separator = ';';
  std::vector<std::vector<TCsvField>> rows;
};

// Reads a CSV export: UTF-8 with or without a byte-order mark, or
// Windows-1252 (whatever is no valid UTF-8); the separator (";", "," or a
// tab) is the one the first line holds most of outside quotes. Throws
// ECsvError for a quote that is never closed.
TCsvFile ReadCsv(std::string_view bytes);

// One field as CSV: quoted when it holds the separator, a quote, a line
// break or blanks at either end.
std::string CsvField(std::string_view text, char separator);

}  // namespace tools
