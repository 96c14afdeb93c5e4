/*
 * Calls the quiz's handlers through member pointers and turns a std::exception into a call to the
 * front end. Clicked and Created both end in Run; Started catches the same way but answers with an
 * exit code.
 */
#include "form/dispatch.h"

#include "form/design.h"
#include "form/error_text.h"

namespace form {

void Run(quiz::TQuiz& quiz, void (quiz::TQuiz::*handler)(), const TReport& report) {
  try {
    (quiz.*handler)();
  } catch (const std::exception& failure) {
    // Only what derives from std::exception stops here; anything else thrown passes on to the
    // caller.
    report(failure);
  }
}

void Clicked(quiz::TQuiz& quiz, quiz::TControl control, const TReport& report) {
  if (const auto handler = Design(control).click) Run(quiz, handler, report);
}

void Created(quiz::TQuiz& quiz, const TReport& report) {
  Run(quiz, &quiz::TQuiz::FormCreate, report);
}

int Started(const std::function<int()>& run,
            const std::function<void(std::string_view caption, const std::string& text)>& show) {
  try {
    return run();
  } catch (const std::exception& failure) {
    show(kStartFailureCaption, ErrorText(failure.what()));
    return 1;
  }
}

}  // namespace form
