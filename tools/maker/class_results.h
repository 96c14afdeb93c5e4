#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "quiz/categories.h"
#include "quiz/result_code.h"
#include "tools/workbook/workbook_write.h"

// What a class did: the result codes pupils handed in, one a line, read
// against the quiz the maker holds, as a table per pupil and per question,
// and each line that holds no good code, with why.
namespace tools::maker {

// The quiz the codes are read against.
struct TQuizForResults {
  quiz::TQuizFingerprint fingerprint;
  std::array<std::string, std::size(quiz::kCategories)> names;  // on the panels, UTF-8
  // Each category's questions, in the files' order, UTF-8.
  std::array<std::vector<std::string>, std::size(quiz::kCategories)> questions;
};

struct TPupilResult {
  std::size_t line = 0;  // from 1
  quiz::TRunResult result;
  std::string name;    // UTF-8
  std::string moment;  // "2026-12-23 14:20", local time
};

struct TQuestionResult {
  std::size_t category = 0;
  std::size_t number = 0;  // from 1, in the files' order
  std::string text;        // UTF-8
  std::size_t answered = 0;
  std::size_t right = 0;
  char mostWrong = 0;  // the wrong letter chosen most often; 0 when none
};

struct TRefusedLine {
  std::size_t line = 0;
  std::string why;  // "regel 4: ..."
};

struct TClassResults {
  std::vector<TPupilResult> pupils;  // in the order handed in
  std::vector<TQuestionResult> questions;
  std::vector<TRefusedLine> refused;
};

// Reads `text`: one code a line, on its own or as a field of a CSV line (a
// chat's or a form's export), empty lines passed over.
TClassResults ReadClassResults(std::string_view text, const TQuizForResults& quiz);

// Both tables on one sheet, for a workbook: the pupils first, each name
// and score in cells of their own, then the questions.
workbook::TTable ResultsTable(const TClassResults& results, const TQuizForResults& quiz);

// "75%": the share of `part` in `whole`, rounded; "-" for no whole.
std::string Share(std::size_t part, std::size_t whole);

}  // namespace tools::maker
