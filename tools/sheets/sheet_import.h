#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "tools/common/category_files.h"

// What an import made of a sheet, from a CSV file or a workbook alike.
namespace tools {

// One mistake, or one warning, where the teacher finds it in the sheet.
struct TSheetProblem {
  std::size_t line = 0;  // from 1: a CSV file's line, or the sheet's row
  std::string column;    // "kolom B (a)"; empty when it is about the whole row
  std::string message;   // in Dutch
};

struct TSheetImport {
  tools::TCategoryFiles files;
  std::size_t questions = 0;
  std::string encoding;  // in Dutch; empty for a workbook
  // What was read differently from what stood there.
  std::vector<TSheetProblem> notes;
  // Every mistake, up to kMaxProblems; the files must not be written when
  // there is any.
  std::vector<TSheetProblem> problems;
  std::size_t problemsNotShown = 0;
  // What the game will play, but hardly as the teacher meant it.
  std::vector<TSheetProblem> warnings;
  std::size_t warningsNotShown = 0;
  bool workbook = false;  // read from a workbook: lines are the sheet's rows
};

inline constexpr std::size_t kMaxProblems = 50;

}  // namespace tools
