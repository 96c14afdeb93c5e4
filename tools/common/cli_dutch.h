#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "quiz/categories.h"

namespace CLI {
class App;
}

namespace tools {

// Gives a command line all in Dutch: the help flag, the headings of the
// help text and the groups. Call before adding options.
void SpeakDutch(CLI::App& app);

// Parses `arguments`. Returns the exit status when the tool is done already:
// 0 after printing the help to `out`, 2 after a complaint and the usage on
// `err`; nothing when the tool goes on.
std::optional<int> Parse(CLI::App& app, const std::vector<std::string>& arguments,
                         std::ostream& out, std::ostream& err);

// "1 vraag", "25 vragen".
std::string QuestionCount(std::size_t count);

// The category names as a tool takes them: "biologie, psychopathologie of
// programmeren".
std::string CategoryChoices();

// A category by its name, in any case ("biologie", "Psychopathologie");
// otherwise nullptr, after telling `err` what `tool` takes.
const quiz::TCategory* FindCategory(const std::string& name, std::string_view tool,
                                    std::ostream& err);

}  // namespace tools

#include "platform/paths.h"

namespace tools {

// Paths given on the command line, and shown in messages, are UTF-8 on
// every system.
using platform::PathOf;
using platform::TextOf;

}  // namespace tools
