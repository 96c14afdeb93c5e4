#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "quiz/question_bank.h"
#include "tools/sheets/category_csv.h"
#include "tools/workbook/sheet.h"

// A category to and from a workbook (.xlsx or .ods), with the same mapping,
// checks and problems as its CSV.
namespace tools {

// Reads the sheet named `sheet` (the first when empty). Problems name the
// sheet's rows ("rij 5") and columns. Throws workbook::EWorkbookError for a
// workbook that cannot be read at all.
TSheetImport ImportWorkbook(std::string_view bytes, std::string_view sheet);

// The records as a workbook of `kind` with one sheet, named `sheet`, every
// cell text. Throws workbook::EWorkbookError for text the kind cannot hold.
std::string ExportWorkbook(const std::vector<quiz::TAllevragen>& records, workbook::TKind kind,
                           const std::string& sheet);

}  // namespace tools
