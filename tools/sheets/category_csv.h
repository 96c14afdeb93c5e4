#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "quiz/question_bank.h"
#include "tools/common/category_files.h"
#include "tools/sheets/sheet_import.h"

// A category to and from the CSV of a spreadsheet.
namespace tools {

// Turns a spreadsheet's CSV (a header row naming vraag, a, b, c and sleutel
// in any order and case, then one row per question) into the three files:
// Windows-1252, CR LF, options a and b filled out to 30 columns. Every
// mistake that would make the game show something other than meant is a
// problem: an option a or b over 30 characters, a character Windows-1252
// cannot hold, a control character, a key that is not a, b or c, a line
// break in a field, a row with missing or extra fields, more than 100
// questions, none at all.
TSheetImport ImportCsv(std::string_view bytes);

// The records as the rows of a sheet, in UTF-8, the header row first.
// Options a and b lose the blanks that filled them out; the import puts
// them back.
std::vector<std::vector<std::string>> CategoryRows(const std::vector<quiz::TAllevragen>& records);

// Records as CSV that spreadsheet programs open with the accents intact:
// UTF-8 with a byte-order mark, ";" between fields, CR LF. Options a and b
// lose the blanks that filled them out; ImportCsv puts them back.
std::string ExportCsv(const std::vector<quiz::TAllevragen>& records);

}  // namespace tools
