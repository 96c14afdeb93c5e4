#pragma once

#include <iostream>
#include <string>
#include <vector>

#include "platform/process.h"
#include "tools/common/player_folder.h"

// A tool's run: its arguments, where it writes, and where it can ask a
// person (standard input when it is a terminal; nothing otherwise, and a
// tool then never waits for an answer).
#ifdef _WIN32
#include "platform/win32/utf16.h"
#include "tools/common/cli_dutch.h"
#include "tools/common/on_its_own.h"

// The tools take their arguments and write their reports in UTF-8 on
// Windows too: the arguments come in as UTF-16, the console is told. One
// started by a double-click or a drop works from what was dropped, with
// the categories beside it (or, installed by Kennisquiz.msi, the player's
// own), and keeps its window open until Enter.
#define QUIZ_TOOL_MAIN(run, onItsOwn)                                                       \
  int wmain(int argc, wchar_t* argv[]) {                                                    \
    platform::UseUtf8Console();                                                             \
    const std::string onItsOwnFolder = tools::FolderOnItsOwn();                             \
    std::vector<std::string> arguments;                                                     \
    for (int i = 1; i < argc; ++i) arguments.push_back(platform::win32::Utf8(argv[i]));     \
    if (!platform::ConsoleOfItsOwn()) {                                                     \
      return run(arguments, std::cout, std::cerr,                                           \
                 platform::InputIsTerminal() ? &std::cin : nullptr);                        \
    }                                                                                       \
    const int status = onItsOwn(arguments, onItsOwnFolder, std::cin, std::cout, std::cerr); \
    tools::WaitForEnter(std::cin, std::cout);                                               \
    return status;                                                                          \
  }
#else
// An installed build is told where its bundled categories lie, and then
// works on the installed game's own folder for the player.
#ifdef QUIZ_BUNDLED_DATA
#define QUIZ_TOOL_SETUP() tools::SetBundledData(QUIZ_BUNDLED_DATA)
#else
#define QUIZ_TOOL_SETUP() (void)0
#endif
#define QUIZ_TOOL_MAIN(run, onItsOwn)                                                 \
  int main(int argc, char* argv[]) {                                                  \
    QUIZ_TOOL_SETUP();                                                                \
    return run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr, \
               platform::InputIsTerminal() ? &std::cin : nullptr);                    \
  }
#endif
