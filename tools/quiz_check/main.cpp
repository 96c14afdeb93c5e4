// quiz-check: tells a quiz author what the game will make of a folder of
// category files, and what in them looks wrong.
#include "tools/common/tool_main.h"
#include "tools/quiz_check/cli.h"

#ifdef _WIN32
int wmain(int argc, wchar_t* argv[]) {
  return tools::RunTool("quiz-check", quiz_check::RunQuizCheck, quiz_check::RunQuizCheckOnItsOwn,
                        tools::ToolArguments(argc, argv));
}
#else
int main(int argc, char* argv[]) {
  tools::SetUpInstalledTool();
  return tools::RunTool("quiz-check", quiz_check::RunQuizCheck, quiz_check::RunQuizCheckOnItsOwn,
                        {argv + 1, argv + argc});
}
#endif
