// quiz-import: a spreadsheet's CSV becomes a category's three files.
#include "tools/common/tool_main.h"
#include "tools/import/import.h"

#ifdef _WIN32
int wmain(int argc, wchar_t* argv[]) {
  return tools::RunTool("quiz-import", tools::RunQuizImport, tools::RunQuizImportOnItsOwn,
                        tools::ToolArguments(argc, argv));
}
#else
int main(int argc, char* argv[]) {
  tools::SetUpInstalledTool();
  // The list starts at argv + 1, so the tool gets its arguments without the program's own name;
  // started without arguments it gets an empty list.
  return tools::RunTool("quiz-import", tools::RunQuizImport, tools::RunQuizImportOnItsOwn,
                        {argv + 1, argv + argc});
}
#endif
