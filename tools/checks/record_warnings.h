#pragma once

#include <string>
#include <vector>

#include "quiz/question_bank.h"
#include "tools/common/encoded_text.h"

// What the game plays as it stands, but hardly as its author meant it:
// told by quiz-check of a folder's files, and by quiz-import of a sheet
// before it writes them.
namespace tools::checks {

enum class TField { Question, OptionA, OptionB, OptionC, Key };

struct TRecordWarning {
  TField field;
  TUtf8 message;
  // What its repeats are counted as; the message when empty.
  std::string kind;
};

// An empty option, a key that points at one, all three options empty, a
// question or option too wide for the window. `record` as loaded: options
// a and b with the blanks that fill their columns.
std::vector<TRecordWarning> RecordWarnings(const quiz::TAllevragen& record);

}  // namespace tools::checks
