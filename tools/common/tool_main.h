#pragma once

#include <iostream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>

#include "tools/common/cli_dutch.h"
#include "tools/common/on_its_own.h"
#include "tools/common/wide.h"

// The tools take their arguments and write their reports in UTF-8 on
// Windows too: the arguments come in as UTF-16, the console is told. One
// started by a double-click or a drop works from what was dropped, with
// the categories beside it, and keeps its window open until Enter.
#define QUIZ_TOOL_MAIN(run, onItsOwn)                                                           \
  int wmain(int argc, wchar_t* argv[]) {                                                        \
    ::SetConsoleOutputCP(CP_UTF8);                                                              \
    ::SetConsoleCP(CP_UTF8);                                                                    \
    std::vector<std::string> arguments;                                                         \
    for (int i = 1; i < argc; ++i) arguments.push_back(tools::Utf8(argv[i]));                   \
    if (!tools::StartedOnItsOwn()) return run(arguments, std::cout, std::cerr);                 \
    const int status = onItsOwn(arguments, tools::TextOf(tools::ProgramFolder() / "bestanden"), \
                                std::cin, std::cout, std::cerr);                                \
    tools::WaitForEnter(std::cin, std::cout);                                                   \
    return status;                                                                              \
  }
#else
#define QUIZ_TOOL_MAIN(run, onItsOwn)                                                  \
  int main(int argc, char* argv[]) {                                                   \
    return run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr); \
  }
#endif
