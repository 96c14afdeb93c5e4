#include "quiz/quiz_flow.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "quiz/answer_rules.h"
#include "quiz/load_category.h"

namespace quiz {

namespace {

// In the order the window hides them at creation.
constexpr std::array kQuizControls{TControl::Label1, TControl::Label2,  TControl::Label4,
                                   TControl::Label5, TControl::Button3, TControl::Button1,
                                   TControl::Label3, TControl::Edit1};
constexpr std::array kMenuControls{TControl::Panel1, TControl::Panel2, TControl::Panel3,
                                   TControl::Label6};

}  // namespace

void TQuiz::FormCreate() {
  for (TControl control : kQuizControls) window_.SetVisible(control, false);
}

void TQuiz::ShowQuizControls() {
  for (TControl control : kMenuControls) window_.SetVisible(control, false);
  for (TControl control : kQuizControls) window_.SetVisible(control, true);
  inQuiz_ = true;
}

void TQuiz::ShowMenu() {
  // All eight quiz controls go, so no answer can be given while no
  // question is on display.
  for (TControl control : kQuizControls) window_.SetVisible(control, false);
  for (TControl control : kMenuControls) window_.SetVisible(control, true);
  inQuiz_ = false;
}

void TQuiz::StartCategory(const TCategory& category) {
  // Load first: a file that fails leaves the window, the counters and the
  // table exactly as they were.
  std::vector<TAllevragen> records = LoadCategory(category, folder_);
  if (records.empty()) {
    window_.ShowMessage(std::string(kNoQuestions));
    return;
  }
  const std::vector<std::int32_t> numbers = Ordered(records);
  // Then show the first question, still before anything is committed: if
  // that fails, the labels get back what they showed, and nothing else has
  // changed.
  try {
    Present(records.front());
  } catch (...) {
    try {
      RestorePresented();
    } catch (...) {
      // Showing the old question failed as well; the first failure is the
      // one to report.
    }
    throw;
  }
  ShowQuizControls();
  state_.VraagNummer = 1;
  state_.AantalGoed = 0;
  const auto count = static_cast<std::int32_t>(records.size());
  for (std::int32_t slot = 1; slot <= count; ++slot) {
    state_.Vragenlijst[slot] = std::move(records[static_cast<std::size_t>(slot - 1)]);
  }
  state_.AantalVragen = count;
  state_.Records = numbers;
  state_.Antwoorden.assign(records.size(), 0);
  // A category of the program's own list; one from elsewhere (a test's) has none.
  const auto known = std::find_if(kCategories.begin(), kCategories.end(),
                                  [&](const TCategory& c) { return c.vragen == category.vragen; });
  state_.Categorie =
      known == kCategories.end() ? -1 : static_cast<std::int32_t>(known - kCategories.begin());
  state_.Positie = 1;
  presented_ = 1;
}

std::vector<std::int32_t> TQuiz::Ordered(std::vector<TAllevragen>& records) const {
  std::vector<std::int32_t> numbers(records.size());
  for (std::size_t i = 0; i < records.size(); ++i) numbers[i] = static_cast<std::int32_t>(i + 1);
  if (!order_) return numbers;
  const std::vector<std::size_t> order = order_(records.size());
  // Each record once, or the files' order.
  std::vector<bool> seen(records.size(), false);
  if (order.size() != records.size()) return numbers;
  for (std::size_t at : order) {
    if (at >= records.size() || seen[at]) return numbers;
    seen[at] = true;
  }
  std::vector<TAllevragen> shuffled;
  shuffled.reserve(records.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    shuffled.push_back(std::move(records[order[i]]));
    numbers[i] = static_cast<std::int32_t>(order[i] + 1);
  }
  records = std::move(shuffled);
  return numbers;
}

void TQuiz::PresentQuestion(std::int32_t slot) {
  Present(state_.Vragenlijst[slot]);
  presented_ = slot;
}

void TQuiz::Present(const TAllevragen& question) {
  window_.SetCaption(TControl::Label1, question.Vraag);
  window_.SetCaption(TControl::Label2, TrimOption(question.AntwoordA));
  window_.SetCaption(TControl::Label4, TrimOption(question.AntwoordB));
  window_.SetCaption(TControl::Label5, TrimOption(question.AntwoordC));
}

void TQuiz::RestorePresented() {
  if (presented_ == 0) {
    Present(TAllevragen{});
  } else {
    Present(state_.Vragenlijst[presented_]);
  }
}

void TQuiz::Button1Click() {
  if (!inQuiz_) return;
  const bool last = state_.VraagNummer == state_.AantalVragen;
  state_.JuistAntwoord = state_.Vragenlijst[state_.Positie].Sleutel;
  state_.GegevenAntwoord = window_.EditText();
  window_.ClearEdit();
  if (!IsValidAnswer(state_.GegevenAntwoord)) {
    window_.ShowMessage(std::string(kInvalidAnswer));
    return;
  }
  CheckAnswer(window_, state_.JuistAntwoord, state_.GegevenAntwoord, state_.AantalGoed);
  state_.Antwoorden[static_cast<std::size_t>(state_.Positie - 1)] = state_.GegevenAntwoord[0];
  if (!last) {
    ++state_.Positie;
    PresentQuestion(state_.Positie);
    ++state_.VraagNummer;
    return;
  }
  // The last question stays on display while the score box is up.
  ++state_.VraagNummer;
  ShowScore(window_, state_.AantalGoed, state_.VraagNummer - 1, kSuffixLastQuestion);
  ShowMenu();
  window_.ClearEdit();
}

void TQuiz::Button3Click() {
  if (!inQuiz_) return;
  ShowScore(window_, state_.AantalGoed, state_.VraagNummer - 1, kSuffixOtherQuiz);
  ShowMenu();
}

void TQuiz::Button2Click() {
  if (state_.VraagNummer != 0) {
    ShowScore(window_, state_.AantalGoed, state_.VraagNummer - 1, kSuffixStop);
  }
  window_.Terminate();
}

}  // namespace quiz
