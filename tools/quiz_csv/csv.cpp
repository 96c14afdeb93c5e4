/*
 * Reads CSV bytes into rows of fields and writes single fields back. ReadCsv first brings the
 * bytes to UTF-8, then picks the separator from the first line, and only then walks the text once,
 * tracking quotes and the place where each field starts.
 */
#include "tools/quiz_csv/csv.h"

#include <array>

#include "tools/common/text.h"

namespace tools {

namespace {

// Counts each candidate up to the first line break outside quotes. A tie goes to the earlier one
// and a line with none gives ';': `vraag;a,b` counts 1, 1 and 0 and so keeps ';'.
char DetectSeparator(std::string_view text) {
  std::array<std::size_t, 3> counts{};
  constexpr std::array<char, 3> kSeparators{';', ',', '\t'};
  bool quoted = false;
  for (char c : text) {
    if (c == '"') quoted = !quoted;
    if (!quoted && (c == '\n' || c == '\r')) break;
    for (std::size_t i = 0; i < kSeparators.size(); ++i) {
      if (!quoted && c == kSeparators[i]) ++counts[i];
    }
  }
  std::size_t best = 0;
  for (std::size_t i = 1; i < counts.size(); ++i) {
    if (counts[i] > counts[best]) best = i;
  }
  return kSeparators[best];
}

}  // namespace

TCsvFile ReadCsv(std::string_view bytes) {
  TCsvFile file;
  std::string text;
  if (bytes.starts_with("\xEF\xBB\xBF")) {
    file.encoding = "UTF-8 met byte-order mark";
    text = bytes.substr(3);
  } else if (IsValidUtf8(bytes)) {
    file.encoding = "UTF-8";
    text = bytes;
  } else {
    file.encoding = "Windows-1252";
    text = Windows1252ToUtf8(bytes);
  }
  file.separator = DetectSeparator(text);

  std::vector<TCsvField> row;
  TCsvField field{{}, 1, 1};
  std::size_t line = 1;
  bool quoted = false;
  bool any = false;  // the row has begun
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"') {
        if (i + 1 < text.size() && text[i + 1] == '"') {
          field.text += '"';
          ++i;
        } else {
          quoted = false;
        }
      } else {
        if (c == '\n') ++line;
        field.text += c;
      }
      continue;
    }
    // A quote opens a quoted field only while the field is still empty; in `5" buis` it is plain
    // text.
    if (c == '"' && field.text.empty()) {
      quoted = true;
      any = true;
    } else if (c == file.separator) {
      row.push_back(field);
      field = {{}, line, row.size() + 1};
      any = true;
    } else if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      // A blank line adds no row but still counts as a line, while a line holding just `""` gives
      // a row with one empty field.
      if (any || !field.text.empty()) {
        row.push_back(field);
        file.rows.push_back(row);
      }
      row.clear();
      ++line;
      field = {{}, line, 1};
      any = false;
    } else {
      field.text += c;
      any = true;
    }
  }
  // `field.line` still holds the line where the field began, so the error points there and not at
  // the end of the file.
  if (quoted) throw ECsvError(field.line, field.column, "een aanhalingsteken wordt nooit gesloten");
  if (any || !field.text.empty()) {
    row.push_back(field);
    file.rows.push_back(row);
  }
  return file;
}

std::string CsvField(std::string_view text, char separator) {
  const bool quote =
      text.find_first_of(std::string{separator, '"', '\r', '\n'}) != std::string_view::npos ||
      (!text.empty() && (text.front() == ' ' || text.back() == ' '));
  if (!quote) return std::string(text);
  std::string field = "\"";
  for (char c : text) {
    // Doubling turns `a"b` into `"a""b"`, which ReadCsv reads back as one quote.
    if (c == '"') field += '"';
    field += c;
  }
  return field + "\"";
}

}  // namespace tools
