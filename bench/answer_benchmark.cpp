// One press of "Volgende vraag" through the quiz flow, with a fake window
// whose message boxes close at once.
#include <benchmark/benchmark.h>

#include <string>

#include "category_dir.h"
#include "fake_window.h"
#include "quiz/quiz_flow.h"

namespace {

void BM_AnswerQuestion(benchmark::State& state) {
  quiz::test::TCategoryDir dir;
  std::string vragen, antwoorden, sleutel;
  for (int i = 0; i < 100; ++i) {
    vragen += "Welk orgaan filtert afvalstoffen uit het bloed en maakt urine?\r\n";
    antwoorden += quiz::test::AnswersLine("De lever", "De milt", "De nieren") + "\r\n";
    sleutel += "c\r\n";
  }
  dir.WriteBiologie(vragen, antwoorden, sleutel);
  quiz::test::TFakeWindow window;
  quiz::TQuiz quiz(window, dir.Folder());
  quiz.FormCreate();
  quiz.Panel1Click();
  for (auto _ : state) {
    window.edit = "c";
    quiz.Button1Click();
    if (!quiz.InQuiz()) {  // a run of 100 is over: start the next one
      state.PauseTiming();
      window.messages.clear();
      quiz.Panel1Click();
      state.ResumeTiming();
    }
  }
}

BENCHMARK(BM_AnswerQuestion)->Unit(benchmark::kNanosecond);

}  // namespace
