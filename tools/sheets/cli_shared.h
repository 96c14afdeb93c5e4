#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "tools/sheets/category_csv.h"
#include "tools/store/category_store.h"

// What quiz-import and quiz-export share on their command lines.
namespace tools {

inline constexpr int kFailure = 2;

// The folder as the teacher reads it back: absolute, without "." and "..".
std::string Absolute(const std::filesystem::path& folder);

// The folder taken for this tool alone, after finishing what an earlier
// import left; the lines saying so go to `out`, a refusal to `err`. A tool
// that only reads also opens a folder it may not write.
std::unique_ptr<store::TCategoryStore> OpenStore(const std::string& folder, std::string_view tool,
                                                 std::ostream& out, std::ostream& err,
                                                 store::TAccess access = store::TAccess::Write);

// A file's bytes, read as the game reads its own (never waiting on a pipe,
// no more than its cap); nothing after a complaint in Dutch.
std::optional<std::string> ReadInput(const std::string& name, std::string_view tool,
                                     std::ostream& err);

// The sheet in `file` (a workbook's `sheet`, or its first) read and
// checked; nothing after every problem in it was named on `err` (in a
// console window of its own, as TSheetLines writes there).
std::optional<TSheetImport> ReadSheet(const std::string& file, const std::string& sheet,
                                      bool console, std::ostream& err);

// quiz-import's run, in a console window of its own when `console`.
int RunQuizImportIn(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                    bool console);

// The command that puts `category`'s last backup in `folder` back, as the
// teacher types it (with --map only when it is not the default).
std::string RestoreCommand(const std::string& folder, std::string_view category);

// A tool's last word: written, or the failure to write it reported.
int Finish(int status, std::ostream& out, std::ostream& err, std::string_view tool);

}  // namespace tools
