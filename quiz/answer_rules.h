#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "quiz/window_ops.h"

namespace quiz {

inline constexpr std::string_view kInvalidAnswer = "Vul a,b of c in!";
inline constexpr std::string_view kRightAnswer = "Dat is juist!";
inline constexpr std::string_view kNoQuestions = "Deze categorie bevat geen vragen.";

// The score suffixes: after the last question, on "Ander quiz kiezen" and on "Stop".
inline constexpr std::string_view kSuffixLastQuestion = " %!";
inline constexpr std::string_view kSuffixOtherQuiz = "%!";
inline constexpr std::string_view kSuffixStop = "%";

// True only for exactly "a", "b" or "c": no trimming, no case folding.
bool IsValidAnswer(const std::string& answer);

// "Dit is helaas niet juist! Antwoord " + key + " is juist!"
std::string WrongAnswerMessage(const std::string& key);

// Shows the verdict; counts a right answer once the box is closed.
void CheckAnswer(TWindowOps& window, const std::string& key, const std::string& answer,
                 std::int32_t& aantalGoed);

// The whole percentage of `goed` out of `divisor`, rounded to nearest with
// ties to even. No answers (divisor 0) score 0.
double Percentage(std::int32_t goed, std::int32_t divisor);

// A score as a plain decimal numeral: "0", "67", "100".
std::string ScoreText(double score);

// "Jou score is " + score + suffix
std::string ScoreMessage(std::int32_t goed, std::int32_t divisor, std::string_view suffix);

void ShowScore(TWindowOps& window, std::int32_t goed, std::int32_t divisor,
               std::string_view suffix);

// Removes bytes 0 to 32 from both ends, as options are shown.
std::string TrimOption(std::string_view text);

}  // namespace quiz
