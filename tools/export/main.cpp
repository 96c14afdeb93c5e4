// quiz-export: a category becomes CSV for a spreadsheet, or the quiz a web
// page made from the game page the build put inside it.
#include "tools/common/tool_main.h"
#include "tools/export/embedded.h"
#include "tools/export/export.h"
#include "tools/page/own_page.h"

namespace {

void SetUpGamePage() {
  tools::SetOwnGamePage(tools::EmbeddedFile(tools::exporting::Embedded(), "kennisquiz-leeg.html"));
}

}  // namespace

#ifdef _WIN32
int wmain(int argc, wchar_t* argv[]) {
  SetUpGamePage();
  return tools::RunTool("quiz-export", tools::RunQuizExport, tools::RunQuizExportOnItsOwn,
                        tools::ToolArguments(argc, argv));
}
#else
int main(int argc, char* argv[]) {
  tools::SetUpInstalledTool();
  SetUpGamePage();
  return tools::RunTool("quiz-export", tools::RunQuizExport, tools::RunQuizExportOnItsOwn,
                        {argv + 1, argv + argc});
}
#endif
