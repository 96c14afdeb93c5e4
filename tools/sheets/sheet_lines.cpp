/*
 * Writes the problems found in a sheet as lines of text, in a shape that depends on for_. Heading
 * and Line share out the naming of the file: on a command line Heading is empty and Line puts the
 * file in front, elsewhere Heading names it and Line only indents. Only console text passes
 * through Wrapped.
 */
#include "tools/sheets/sheet_lines.h"

#include "tools/common/text.h"

namespace tools {

namespace {

// A Windows console is 80 or 120 characters wide: a line of 79 fits both.
constexpr std::size_t kConsoleWidth = 79;

// The characters of UTF-8 `text`, as a console counts them.
std::size_t Characters(std::string_view text) {
  std::size_t count = 0;
  // A byte of the form 10xxxxxx continues a character and is not counted: "é" is the two bytes C3
  // A9 and counts as one.
  for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

}  // namespace

std::string Wrapped(std::string_view text, std::size_t width, std::string_view indent) {
  std::string wrapped;
  std::size_t column = 0;
  bool firstOfLine = true;
  while (!text.empty()) {
    const auto end = text.find(' ');
    const std::string_view word = text.substr(0, end);
    const std::size_t length = Characters(word);
    // The 1 is the blank before the word. With width 77 and column 70, a word of 6 ends at 77 and
    // stays; one of 7 would end at 78 and moves down.
    if (!firstOfLine && column + 1 + length > width) {
      wrapped += "\n";
      wrapped += indent;
      column = Characters(indent);
      firstOfLine = true;
    }
    if (!firstOfLine) {
      wrapped += ' ';
      ++column;
    }
    wrapped += word;
    column += length;
    firstOfLine = false;
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return wrapped;
}

std::string TSheetLines::Heading() const {
  if (for_ == TFor::CommandLine) return {};
  return "In " + file_ + (sheet_.empty() ? "" : " (blad " + Printable(sheet_) + ")") + ":\n";
}

std::string TSheetLines::Line(const TSheetProblem& problem, bool workbook,
                              std::string_view kind) const {
  std::string where;
  if (workbook) {
    where = "rij " + std::to_string(problem.line) +
            (problem.column.empty() ? "" : ", " + problem.column) + ": ";
  } else {
    where = (for_ == TFor::CommandLine ? "" : "regel ") + std::to_string(problem.line) + ": " +
            (problem.column.empty() ? "" : problem.column + ": ");
  }
  const std::string text = where + std::string(kind) + problem.message;
  // Wrapped does not see the two blanks put in front here, so they are taken off its width.
  if (for_ == TFor::Console) return "  " + Wrapped(text, kConsoleWidth - 2, "    ") + "\n";
  if (for_ == TFor::Page) return "  " + text + "\n";
  const std::string file = file_ + (sheet_.empty() ? "" : ", blad " + Printable(sheet_));
  return file + (workbook ? ": " : ":") + text + "\n";
}

std::string TSheetLines::Text(std::string_view text) const {
  if (for_ != TFor::Console) return std::string(text) + "\n";
  return Wrapped(text, kConsoleWidth, "  ") + "\n";
}

}  // namespace tools
