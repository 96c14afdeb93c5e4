#pragma once

#include <iostream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>

#include "tools/common/wide.h"

// The tools take their arguments and write their reports in UTF-8 on
// Windows too: the arguments come in as UTF-16, the console is told.
#define QUIZ_TOOL_MAIN(run)                                                   \
  int wmain(int argc, wchar_t* argv[]) {                                      \
    ::SetConsoleOutputCP(CP_UTF8);                                            \
    std::vector<std::string> arguments;                                       \
    for (int i = 1; i < argc; ++i) arguments.push_back(tools::Utf8(argv[i])); \
    return run(arguments, std::cout, std::cerr);                              \
  }
#else
#define QUIZ_TOOL_MAIN(run)                                                            \
  int main(int argc, char* argv[]) {                                                   \
    return run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr); \
  }
#endif
