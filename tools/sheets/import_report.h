#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "tools/sheets/sheet_import.h"
#include "tools/sheets/sheet_lines.h"

// What an import says about the sheet it read, on a command line and on
// the maker page alike.
namespace tools {

// Every mistake, then "TOOL: 3 fouten in FILE; er is niets geschreven"
// (without "TOOL: " when `tool` is empty).
std::string ProblemsReport(const TSheetLines& lines, std::string_view file,
                           const TSheetImport& import, std::string_view tool);

// What was read differently from what stood there, then every warning;
// empty when there is neither.
std::string WarningsReport(const TSheetLines& lines, const TSheetImport& import);

// A sheet's bytes read as quiz-import reads them: a workbook (known by its
// content) or a CSV file. Nothing, with the report of why in `refusal`,
// for a workbook that cannot be read or a sheet with any mistake.
std::optional<TSheetImport> ImportSheet(std::string_view bytes, const TSheetLines& lines,
                                        std::string_view file, std::string_view sheet,
                                        std::string_view tool, std::string& refusal);

// ", met 2 waarschuwingen (hierboven)", or nothing.
std::string WithWarnings(const TSheetImport& import);

}  // namespace tools
