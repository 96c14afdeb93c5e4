#pragma once

#include <cstdint>
#include <string>

#include "quiz/quiz_flow.h"
#include "quiz/result_code.h"

namespace quiz {

// The run in `state` as a result: each record's accepted letter and
// verdict, whatever order the run presented them in, and the score as the
// last score box showed it. `state` holds a run once a category started.
TRunResult RunResult(const TQuizState& state, TQuizFingerprint quiz, std::uint32_t minute,
                     std::string name);

}  // namespace quiz
