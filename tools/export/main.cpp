// quiz-export: a category becomes CSV for a spreadsheet.
#include "tools/common/tool_main.h"
#include "tools/export/export.h"

#ifdef _WIN32
int wmain(int argc, wchar_t* argv[]) {
  return tools::RunTool("quiz-export", tools::RunQuizExport, tools::RunQuizExportOnItsOwn,
                        tools::ToolArguments(argc, argv));
}
#else
int main(int argc, char* argv[]) {
  tools::SetUpInstalledTool();
  return tools::RunTool("quiz-export", tools::RunQuizExport, tools::RunQuizExportOnItsOwn,
                        {argv + 1, argv + argc});
}
#endif
