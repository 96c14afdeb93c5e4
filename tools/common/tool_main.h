#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "tools/common/player_folder.h"

// A tool's run from its main: its arguments, where it writes, and where it
// can ask a person (standard input when it is a terminal; nothing
// otherwise, and a tool then never waits for an answer).
namespace tools {

using TToolRun = int (*)(const std::vector<std::string>& arguments, std::ostream& out,
                         std::ostream& err, std::istream* terminal);
// A tool started by a double-click or a drop (Windows): what was dropped,
// and the folder it works on.
using TToolOnItsOwn = int (*)(const std::vector<std::string>& files, const std::string& folder,
                              std::istream& in, std::ostream& out, std::ostream& err);

// Runs the tool `name` ("quiz-import") on the program's arguments (UTF-8).
// On Windows the console is told UTF-8, and a tool with a console of its
// own works from what was dropped, with the categories beside it (or,
// installed by Kennisquiz.msi, the player's own), and keeps its window open
// until Enter. Whatever fails that nothing else caught is said in Dutch,
// with exit status 2: a tool never ends in a crash.
int RunTool(std::string_view name, TToolRun run, TToolOnItsOwn onItsOwn,
            const std::vector<std::string>& arguments);

#ifdef _WIN32
// wmain's arguments in UTF-8.
std::vector<std::string> ToolArguments(int argc, wchar_t* argv[]);
#endif

// An installed Linux build is told where its bundled categories lie, and
// then works on the installed game's own folder for the player.
inline void SetUpInstalledTool() {
#ifdef QUIZ_BUNDLED_DATA
  SetBundledData(QUIZ_BUNDLED_DATA);
#endif
}

}  // namespace tools
