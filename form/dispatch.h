#pragma once

#include <exception>
#include <functional>

#include "quiz/quiz_flow.h"
#include "quiz/window_ops.h"

// The one policy around every handler of the quiz flow, for every front
// end: a failure abandons the handler where it stands and is shown in the
// front end's error box (`report`); the window goes on as the handler left
// it. Each front end only forwards its events here and renders.
namespace form {

using TReport = std::function<void(const std::exception& failure)>;

// Runs `handler` of `quiz` under that policy.
void Run(quiz::TQuiz& quiz, void (quiz::TQuiz::*handler)(), const TReport& report);

// A click on `control`: runs the handler the design gives it, if any.
void Clicked(quiz::TQuiz& quiz, quiz::TControl control, const TReport& report);

// The window has been made: its creation handler.
void Created(quiz::TQuiz& quiz, const TReport& report);

}  // namespace form
