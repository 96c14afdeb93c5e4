/*
 * Builds a run's result from the quiz state, moving each accepted letter from the slot where it
 * was presented to the place of its record.
 */
#include "quiz/run_result.h"

#include "quiz/answer_rules.h"

namespace quiz {

TRunResult RunResult(const TQuizState& state, TQuizFingerprint quiz, std::uint32_t minute,
                     std::string name) {
  TRunResult result;
  result.quiz = quiz;
  result.category = static_cast<std::uint8_t>(state.Categorie < 0 ? 0 : state.Categorie);
  result.answers.resize(state.Records.size());
  for (std::size_t slot = 0; slot < state.Records.size() && slot < state.Antwoorden.size();
       ++slot) {
    const char letter = state.Antwoorden[slot];
    if (letter == 0) continue;
    const std::string& key = state.Vragenlijst[static_cast<std::int32_t>(slot) + 1].Sleutel;
    // Records count from 1, so record 3 fills answers[2]. A key such as "a " matches no letter,
    // because only one-character keys can count as right.
    result.answers[static_cast<std::size_t>(state.Records[slot] - 1)] = {
        letter, key.size() == 1 && key[0] == letter};
  }
  // With VraagNummer 5 and 3 right, the score is 3 of 4, so 75.
  result.score = static_cast<std::uint8_t>(
      Percentage(state.AantalGoed, state.VraagNummer > 0 ? state.VraagNummer - 1 : 0));
  result.minute = minute;
  result.name = std::move(name);
  return result;
}

}  // namespace quiz
