/*
 * Sorts number formats into a few kinds, from a format code or a built-in id, and collects the
 * format of each cell style as styles.xml is parsed. TStyles looks a custom format up the moment
 * its xf arrives, so the numFmt elements have to come before cellXfs, as they do in the schema's
 * order.
 */
#include "tools/workbook/xlsx_styles.h"

#include <algorithm>

namespace tools::workbook::detail {

TFormat FormatOfCode(std::string_view code) {
  if (code == "General" || code.empty()) return TFormat::General;
  if (code == "@") return TFormat::Text;
  // Letters in quotes, after a backslash or in brackets are not placeholders: "[Red]0" is a Number
  // although it holds a d, and 0" days" likewise.
  bool quoted = false;
  bool bracket = false;
  for (std::size_t i = 0; i < code.size(); ++i) {
    const char c = code[i];
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '\\') {
      // Skips the escaped character, so that \d does not read as a day.
      ++i;
    } else if (c == '[') {
      bracket = true;
    } else if (c == ']') {
      bracket = false;
    } else if (!bracket && std::string_view("dDmMyYhHsS").find(c) != std::string_view::npos) {
      return TFormat::Date;
    } else if (!bracket && c == '%') {
      return TFormat::Percent;
    }
  }
  return TFormat::Number;
}

TFormat BuiltInFormat(long id) {
  if (id == 0) return TFormat::General;
  if (id == 49) return TFormat::Text;
  if (id == 9 || id == 10) return TFormat::Percent;
  if ((id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) ||
      (id >= 50 && id <= 58)) {
    return TFormat::Date;
  }
  return TFormat::Number;
}

TCellFormat CellFormatOfCode(std::string_view code) {
  // Zeros alone: a whole number with at least that many digits.
  if (!code.empty() && code.find_first_not_of('0') == std::string_view::npos) {
    return {TFormat::Number, code.size()};
  }
  return {FormatOfCode(code), 0};
}

TCellFormat BuiltInCellFormat(long id) {
  if (id == 1) return {TFormat::Number, 1};  // "0"
  return {BuiltInFormat(id), 0};
}

// The limit is tested before each multiplication, so the largest result is 10,000,009, which fits
// a 32-bit long; signs and spaces give -1.
long Number(std::string_view text) {
  long value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9' || value > 1'000'000) return -1;
    value = value * 10 + (c - '0');
  }
  return text.empty() ? -1 : value;
}

void TStyles::Start(std::string_view, std::string_view local,
                    const std::vector<TXmlAttribute>& attributes) {
  if (local == "numFmt") {
    custom[Number(AttributeOf(attributes, "numFmtId"))] =
        CellFormatOfCode(AttributeOf(attributes, "formatCode"));
  } else if (local == "cellXfs") {
    // Only the xf elements in cellXfs count: cellStyleXfs holds xf elements too, and taking those
    // in would shift every index in formats.
    inCellFormats_ = true;
  } else if (local == "xf" && inCellFormats_) {
    const long id = Number(AttributeOf(attributes, "numFmtId"));
    const auto found = custom.find(id);
    // A file's own format goes before the built-in one of the same id. An id of -1 that custom
    // lacks falls back to 0, General.
    formats.push_back(found != custom.end() ? found->second : BuiltInCellFormat(std::max(id, 0L)));
  }
}

void TStyles::End(std::string_view, std::string_view local) {
  if (local == "cellXfs") inCellFormats_ = false;
}

}  // namespace tools::workbook::detail
