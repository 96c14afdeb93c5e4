#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

// quiz-export: a category becomes a workbook or CSV for a spreadsheet, or
// the whole quiz one web page.
namespace tools {

// quiz-export with its arguments (the program's name left out). Exit
// status 0 done, 2 nothing written (the complaint on `err`). `terminal` is
// where a person can answer a question, or null when nobody can: then the
// tool never asks.
int RunQuizExport(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                  std::istream* terminal);

// The blank workbook quiz-export --sjabloon writes: the header row, every
// column text.
std::string Template();

// The same started on its own (a double-click): it asks for a category and
// writes NAME.xlsx beside the folder (in the teacher's documents for the
// installed game); something dropped onto it is refused.
int RunQuizExportOnItsOwn(const std::vector<std::string>& files, const std::string& folder,
                          std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace tools
