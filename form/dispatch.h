#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>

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

// The program's start, under the one policy for a failure before the
// message loop runs, where nothing of the window can be trusted: the
// failure is shown in a box of its own (`show`, given the caption
// kStartFailureCaption and the error box's text), and the program ends
// with exit code 1. Otherwise what `run` returns.
int Started(const std::function<int()>& run,
            const std::function<void(std::string_view caption, const std::string& text)>& show);

}  // namespace form
