#pragma once

#include <filesystem>
#include <istream>
#include <optional>
#include <ostream>
#include <string_view>

#include "quiz/categories.h"

// A tool started by a double-click or by dropping a file onto it, as
// Windows users start programs: it has a console window of its own, which
// closes the moment the tool ends.
namespace tools {

// Asks `question` on `out` until `in` gives a whole number from 1 to
// `count`; nothing when the input ends first.
std::optional<int> AskNumber(std::istream& in, std::ostream& out, std::string_view question,
                             int count);

// The category a file is named after ("Biologie.csv"), or the one the
// teacher picks by number after `question`; nothing when the input ends
// first.
const quiz::TCategory* ChooseCategory(const std::filesystem::path& file, std::string_view question,
                                      std::istream& in, std::ostream& out);

// Keeps the console window open until the reader presses Enter.
void WaitForEnter(std::istream& in, std::ostream& out);

}  // namespace tools
