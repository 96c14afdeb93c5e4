#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "tools/workbook/xml.h"

// The number formats of an .xlsx's cell styles, as much as the import needs
// of them: what kind of value a number cell shows.
namespace tools::workbook::detail {

enum class TFormat { General, Text, Date, Percent, Number };

// A cell style's number format: its kind, and for a whole number shown
// with at least so many digits ("000" shows 7 as "007"), that many.
struct TCellFormat {
  TFormat kind = TFormat::General;
  std::size_t digits = 0;
};

// A number format's kind from its code: a date or time when it shows a
// day, month, year, hour or second outside quotes and brackets.
TFormat FormatOfCode(std::string_view code);
TFormat BuiltInFormat(long id);
// The format of a code or a built-in number format.
TCellFormat CellFormatOfCode(std::string_view code);
TCellFormat BuiltInCellFormat(long id);

// A small whole number as the parts write it, or -1.
long Number(std::string_view text);

// The number format of each cell style.
class TStyles : public TXmlHandler {
 public:
  void Start(std::string_view space, std::string_view local,
             const std::vector<TXmlAttribute>& attributes) override;
  void End(std::string_view space, std::string_view local) override;
  void Text(std::string_view) override {}

  std::map<long, TCellFormat> custom;
  std::vector<TCellFormat> formats;

 private:
  bool inCellFormats_ = false;
};

}  // namespace tools::workbook::detail
