#pragma once

#include <filesystem>
#include <istream>
#include <optional>
#include <ostream>
#include <string_view>

// A tool started by a double-click or by dropping a file onto it, as
// Windows users start programs: it has a console window of its own, which
// closes the moment the tool ends.
namespace tools {

// True when the tool's console belongs to it alone (Windows); a tool started
// from a command prompt, or anywhere on Linux, shares its caller's.
bool StartedOnItsOwn();

// The folder the running program lies in.
std::filesystem::path ProgramFolder();

// Asks `question` on `out` until `in` gives a whole number from 1 to
// `count`; nothing when the input ends first.
std::optional<int> AskNumber(std::istream& in, std::ostream& out, std::string_view question,
                             int count);

// Keeps the console window open until the reader presses Enter.
void WaitForEnter(std::istream& in, std::ostream& out);

}  // namespace tools
