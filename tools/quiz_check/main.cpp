// quiz-check: tells a quiz author what the game will make of a folder of
// category files, and what in them looks wrong.
#include <iostream>

#include "tools/common/tool_main.h"
#include "tools/quiz_check/cli.h"

QUIZ_TOOL_MAIN(quiz_check::RunQuizCheck, quiz_check::RunQuizCheckOnItsOwn)
