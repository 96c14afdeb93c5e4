#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "quiz/category_files.h"
#include "quiz/question_bank.h"

// A category to and from the CSV of a spreadsheet.
namespace tools {

// One mistake in the CSV, where the teacher finds it in the sheet.
struct TCsvProblem {
  std::size_t line = 0;  // from 1
  std::string column;    // "kolom B (a)"; empty when it is about the whole line
  std::string message;   // in Dutch
};

struct TCsvImport {
  quiz::TCategoryFiles files;
  std::size_t questions = 0;
  std::string encoding;            // in Dutch
  std::vector<std::string> notes;  // what was read differently from what stood there
  // Every mistake, up to kMaxProblems; the files must not be written when
  // there is any.
  std::vector<TCsvProblem> problems;
  std::size_t problemsNotShown = 0;
  bool sheet = false;  // read from a workbook: `line` is the sheet's row
};

inline constexpr std::size_t kMaxProblems = 50;

// "A" for column 1, "Z" for 26, "AA" for 27, as spreadsheets name them.
std::string ColumnLetters(std::size_t column);

// Turns a spreadsheet's CSV (a header row naming vraag, a, b, c and sleutel
// in any order and case, then one row per question) into the three files:
// Windows-1252, CR LF, options a and b filled out to 30 columns. Every
// mistake that would make the game show something other than meant is a
// problem: an option a or b over 30 characters, a character Windows-1252
// cannot hold, a control character, a key that is not a, b or c, a line
// break in a field, a row with missing or extra fields, more than 100
// questions, none at all.
TCsvImport ImportCsv(std::string_view bytes);

// The records as the rows of a sheet, in UTF-8, the header row first.
// Options a and b lose the blanks that filled them out; the import puts
// them back.
std::vector<std::vector<std::string>> CategoryRows(const std::vector<quiz::TAllevragen>& records);

// Records as CSV that spreadsheet programs open with the accents intact:
// UTF-8 with a byte-order mark, ";" between fields, CR LF. Options a and b
// lose the blanks that filled them out; ImportCsv puts them back.
std::string ExportCsv(const std::vector<quiz::TAllevragen>& records);

}  // namespace tools
