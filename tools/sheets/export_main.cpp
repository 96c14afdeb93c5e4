// quiz-export: a category becomes CSV for a spreadsheet.
#include "tools/common/tool_main.h"
#include "tools/sheets/cli.h"

QUIZ_TOOL_MAIN(tools::RunQuizExport, tools::RunQuizExportOnItsOwn)
