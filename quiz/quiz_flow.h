#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "quiz/categories.h"
#include "quiz/question_bank.h"
#include "quiz/window_ops.h"

namespace quiz {

// Where a run stands. All zero or empty when the program starts.
struct TQuizState {
  TVragenlijst Vragenlijst;
  std::int32_t VraagNummer = 0;   // question on display, from 1; 0 before any run
  std::int32_t AantalGoed = 0;    // right answers in the run
  std::int32_t AantalVragen = 0;  // records of the category on play
  std::int32_t Positie = 0;       // slot of the question on display
  std::string JuistAntwoord;      // key of the question last answered
  std::string GegevenAntwoord;    // what the player typed for it
  // The record of the category files (from 1) in each slot of the run on
  // play, in the slots' order: 1, 2, 3 ... unless the run is shuffled.
  std::vector<std::int32_t> Records;
  // The letter the game accepted in each slot of the run; 0 while the slot
  // is unanswered.
  std::vector<char> Antwoorden;
  // The category on play, from 0; -1 before any run.
  std::int32_t Categorie = -1;
};

// The order a run presents a category's records in, given how many there
// are: their numbers from 0, each once. By default the files' order; a
// quiz page may shuffle each run.
using TOrder = std::function<std::vector<std::size_t>(std::size_t count)>;

// The operations that the window's events run. One object lives as long as
// the program; it changes the window only through TWindowOps. A category
// file that cannot be read throws EInOutError out of the panel handlers,
// with nothing changed.
class TQuiz {
 public:
  explicit TQuiz(TWindowOps& window, std::string folder = std::string(kCategoryFolder))
      : window_(window), folder_(std::move(folder)) {}

  void FormCreate();
  void Panel1Click() { StartCategory(kCategories[0]); }
  void Panel2Click() { StartCategory(kCategories[1]); }
  void Panel3Click() { StartCategory(kCategories[2]); }
  void Button1Click();  // "Volgende vraag"
  void Button2Click();  // "Stop"
  void Button3Click();  // "Ander quiz kiezen"

  void StartCategory(const TCategory& category);
  // Each run from now on presents its records in `order`'s order; an order
  // that is not one of all the records is passed over.
  void SetOrder(TOrder order) { order_ = std::move(order); }
  void PresentQuestion(std::int32_t slot);

  const TQuizState& State() const { return state_; }
  // True while a question is on display, between a category start and the
  // return to the menu.
  bool InQuiz() const { return inQuiz_; }

 private:
  void ShowQuizControls();
  void ShowMenu();
  // Sets the four question labels from one record.
  void Present(const TAllevragen& question);
  // Puts back on the labels the slot they showed last.
  void RestorePresented();
  // `records` in the run's order; the record number of each, from 1.
  std::vector<std::int32_t> Ordered(std::vector<TAllevragen>& records) const;

  TWindowOps& window_;
  std::string folder_;
  TQuizState state_;
  bool inQuiz_ = false;
  std::int32_t presented_ = 0;  // slot on the question labels; 0: none yet
  TOrder order_;
};

}  // namespace quiz
