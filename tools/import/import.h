#pragma once

#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tools/sheets/sheet_import.h"

// quiz-import: a sheet becomes a category's three files; a stopped import
// is finished; a backup is put back.
namespace tools {

// quiz-import with its arguments (the program's name left out). Exit
// status 0 done, 2 nothing written (the complaint on `err`). `terminal` is
// where a person can answer a question, or null when nobody can: then the
// tool never asks.
int RunQuizImport(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                  std::istream* terminal);

// quiz-import's run, in a console window of its own when `console`.
int RunQuizImportIn(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                    bool console);

// The same started on its own (a double-click, or a file dropped onto it):
// `files` are what was dropped, `folder` the categories' folder beside the
// program; questions go to `out`, answers come from `in`. It takes one
// sheet and its category from its name or by number.
int RunQuizImportOnItsOwn(const std::vector<std::string>& files, const std::string& folder,
                          std::istream& in, std::ostream& out, std::ostream& err);

// The sheet in `file` (a workbook's `sheet`, or its first) read and
// checked; nothing after every problem in it was named on `err` (in a
// console window of its own, as TSheetLines writes there).
std::optional<TSheetImport> ReadSheet(const std::string& file, const std::string& sheet,
                                      bool console, std::ostream& err);

}  // namespace tools
