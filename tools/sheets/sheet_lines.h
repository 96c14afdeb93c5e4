#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "tools/sheets/sheet_import.h"

namespace tools {

// How lines about a sheet are written. On a command line each names its
// file first, as compilers do, so that an editor can take the teacher
// there. In a console window of its own (a file dropped on quiz-import.exe)
// the file is named once, above them, and each line is wrapped at words to
// the window's width. On a page (the maker) the file is named once, above
// them, and the page wraps them.
class TSheetLines {
 public:
  enum class TFor { CommandLine, Console, Page };

  TSheetLines(std::string file, std::string sheet, TFor where)
      : file_(std::move(file)), sheet_(std::move(sheet)), for_(where) {}
  TSheetLines(std::string file, std::string sheet, bool console)
      : TSheetLines(std::move(file), std::move(sheet),
                    console ? TFor::Console : TFor::CommandLine) {}

  // "In toets.xlsx (blad Week2):" once, in a console or on a page; nothing
  // on a command line.
  std::string Heading() const;
  // "toets.xlsx, blad Week2: rij 5, kolom B (a): " + `kind` + the message,
  // with its line end; "vragen.csv:5: kolom B (a): ..." for a CSV file.
  std::string Line(const TSheetProblem& problem, bool workbook, std::string_view kind = {}) const;
  // Any other text, wrapped in a console.
  std::string Text(std::string_view text) const;

 private:
  std::string file_;
  std::string sheet_;
  TFor for_;
};

// `text` broken at blanks into lines of at most `width` characters (a
// longer word stands alone), each after `indent` but the first.
std::string Wrapped(std::string_view text, std::size_t width, std::string_view indent);

}  // namespace tools
