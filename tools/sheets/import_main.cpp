// quiz-import: a spreadsheet's CSV becomes a category's three files.
#include "tools/common/tool_main.h"
#include "tools/sheets/cli.h"

QUIZ_TOOL_MAIN(tools::RunQuizImport, tools::RunQuizImportOnItsOwn)
