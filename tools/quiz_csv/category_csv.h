#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "quiz/categories.h"
#include "quiz/question_bank.h"

// A category to and from the CSV of a spreadsheet.
namespace tools {

// The bytes of a category's three files.
struct TCategoryFiles {
  std::string vragen;
  std::string antwoorden;
  std::string sleutel;
};

// Turns a spreadsheet's CSV (a header row naming vraag, a, b, c and sleutel
// in any order and case, then one row per question) into the three files:
// Windows-1252, CR LF, options a and b filled out to 30 columns. Adds to
// `notes` what it read differently from what stood there (a key trimmed or
// lower-cased). Throws ECsvError, with the CSV's line and column, for what
// the game could not show as meant: an option a or b over 30 characters, a
// character that Windows-1252 cannot hold, a key that is not a, b or c, a
// line break in a field, more than 100 questions.
TCategoryFiles ImportCsv(std::string_view csv, std::vector<std::string>& notes);

// Records as CSV that spreadsheet programs open with the accents intact:
// UTF-8 with a byte-order mark, ";" between fields, CR LF. Options a and b
// lose the blanks that filled them out; ImportCsv puts them back.
std::string ExportCsv(const std::vector<quiz::TAllevragen>& records);

// Writes the three files of `category` into `folder`: all three or none
// (each is written beside its place first, then renamed). A file replaced
// is kept as NAME.bak (NAME.bak2 and so on when that exists). Returns the
// backups made. Throws std::runtime_error with a Dutch message.
std::vector<std::filesystem::path> WriteCategory(const std::filesystem::path& folder,
                                                 const quiz::TCategory& category,
                                                 const TCategoryFiles& files);

}  // namespace tools
