#pragma once

#include <istream>
#include <optional>
#include <ostream>
#include <string_view>

// A tool started by a double-click or by dropping a file onto it, as
// Windows users start programs: it has a console window of its own, which
// closes the moment the tool ends.
namespace tools {

// Asks `question` on `out` until `in` gives a whole number from 1 to
// `count`; nothing when the input ends first.
std::optional<int> AskNumber(std::istream& in, std::ostream& out, std::string_view question,
                             int count);

// Keeps the console window open until the reader presses Enter.
void WaitForEnter(std::istream& in, std::ostream& out);

}  // namespace tools
