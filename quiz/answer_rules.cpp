#include "quiz/answer_rules.h"

#include <cmath>

namespace quiz {

bool IsValidAnswer(const std::string& answer) {
  return answer == "a" || answer == "b" || answer == "c";
}

std::string WrongAnswerMessage(const std::string& key) {
  return "Dit is helaas niet juist! Antwoord " + key + " is juist!";
}

void CheckAnswer(TWindowOps& window, const std::string& key, const std::string& answer,
                 std::int32_t& aantalGoed) {
  if (key == answer) {
    window.ShowMessage(std::string(kRightAnswer));
    ++aantalGoed;
  } else {
    window.ShowMessage(WrongAnswerMessage(key));
  }
}

double Percentage(std::int32_t goed, std::int32_t divisor) {
  if (divisor == 0) return 0.0;
  // nearbyint follows the default rounding mode: to nearest, ties to even.
  return std::nearbyint(static_cast<double>(goed) * 100.0 / divisor);
}

std::string ScoreText(double score) {
  // A score is whole (Percentage rounds it) and at most 100: its digits as
  // an integer's, which no locale changes.
  return std::to_string(static_cast<long long>(score));
}

std::string ScoreMessage(std::int32_t goed, std::int32_t divisor, std::string_view suffix) {
  std::string message = "Jou score is " + ScoreText(Percentage(goed, divisor));
  message += suffix;
  return message;
}

void ShowScore(TWindowOps& window, std::int32_t goed, std::int32_t divisor,
               std::string_view suffix) {
  window.ShowMessage(ScoreMessage(goed, divisor, suffix));
}

std::string TrimOption(std::string_view text) {
  auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return std::string(text);
}

}  // namespace quiz
