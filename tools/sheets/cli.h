#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace tools {

// quiz-import and quiz-export with their arguments (the program's name
// left out). Exit status 0 done, 2 nothing written (the complaint on
// `err`). `terminal` is where a person can answer a question, or null when
// nobody can: then the tool never asks.
int RunQuizImport(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                  std::istream* terminal);
int RunQuizExport(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                  std::istream* terminal);

// The blank workbook quiz-export --sjabloon writes: the header row, every
// column text.
std::string Template();

// The same started on their own (a double-click, or a file dropped onto
// them): `files` are what was dropped, `folder` the categories' folder
// beside the program; questions go to `out`, answers come from `in`.
// quiz-import takes one sheet and its category from its name or by number;
// quiz-export asks for a category and writes NAME.xlsx beside the folder.
int RunQuizImportOnItsOwn(const std::vector<std::string>& files, const std::string& folder,
                          std::istream& in, std::ostream& out, std::ostream& err);
int RunQuizExportOnItsOwn(const std::vector<std::string>& files, const std::string& folder,
                          std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace tools
