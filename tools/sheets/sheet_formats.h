#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "quiz/question_bank.h"
#include "tools/workbook/sheet.h"

// The formats a category travels in to and from a spreadsheet, in one
// table: what a file name asks for by its extension, what a file input
// offers, and what reads and writes each. A workbook is known by its
// content when read, whatever its name; anything else is read as CSV text.
namespace tools {

struct TSheetFormat {
  std::string_view extension;  // ".xlsx", in lower case
  workbook::TKind kind;        // None: CSV text
};

inline constexpr std::array<TSheetFormat, 4> kSheetFormats{{
    {".xlsx", workbook::TKind::Xlsx},
    {".ods", workbook::TKind::Ods},
    {".csv", workbook::TKind::None},
    {".txt", workbook::TKind::None},
}};

// The format `name` asks for by its extension, in any case; CSV otherwise.
const TSheetFormat& FormatOfName(std::string_view name);

// What a file input takes: ".xlsx,.ods,.csv,.txt".
std::string AcceptedExtensions();

// The records in the format `name` asks for, on a sheet called `sheet`
// where it has sheets. Throws workbook::EWorkbookError.
std::string WrittenAs(const std::vector<quiz::TAllevragen>& records, std::string_view name,
                      const std::string& sheet);

}  // namespace tools
