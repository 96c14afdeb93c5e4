#pragma once

#include <string>
#include <string_view>

// The answers file's one line per record, written as the loader reads it:
// options a and b in fixed columns of kOptionWidth characters, filled out
// with blanks, then option c to the end of the line.
namespace tools {

// The line for options `a` and `b` (at most kOptionWidth characters each)
// and `c`, without its line end.
std::string AnswersLine(std::string_view a, std::string_view b, std::string_view c);

// Option a or b as its author typed it: without the blanks that fill its
// column (a blank the author typed at its end goes with them).
std::string_view UnfilledOption(std::string_view option);

}  // namespace tools
