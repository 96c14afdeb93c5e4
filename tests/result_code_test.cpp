// A run's result code comes back exactly as it went out, and a code that
// was mistyped or cut short is refused, never misread.
#include "quiz/result_code.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace quiz::test {
namespace {

std::vector<TAnswerMark> Marks(std::string_view letters) {
  // "A" is a right a, "a" a wrong one, "-" no answer.
  std::vector<TAnswerMark> marks;
  for (char c : letters) {
    if (c == '-') {
      marks.push_back({});
    } else {
      const bool right = c >= 'A' && c <= 'C';
      marks.push_back({static_cast<char>(right ? c - 'A' + 'a' : c), right});
    }
  }
  return marks;
}

TRunResult Result(std::string_view letters, std::uint8_t score, std::string name = "") {
  TRunResult result;
  result.quiz = {0xABC, 0x123};
  result.category = 1;
  result.answers = Marks(letters);
  result.score = score;
  result.minute = ResultMinute(1797948000);  // 2026-12-23 13:20 UTC
  result.name = std::move(name);
  return result;
}

std::size_t Characters(const std::string& code) {
  return code.size() - static_cast<std::size_t>(std::count(code.begin(), code.end(), '-'));
}

TEST(ResultCode, EveryKindOfRunComesBackWhole) {
  struct TCase {
    std::string letters;
    std::uint8_t score;
    std::string name;
  };
  const std::string hundred = std::string(40, 'A') + std::string(30, 'b') + std::string(30, '-');
  const TCase cases[] = {
      {"", 0, ""},                                    // stopped before any question
      {"AaBbCc-", 50, ""},                            // every letter, both verdicts, one open
      {std::string(30, 'C'), 100, ""},                // all right
      {std::string(126, 'a'), 0, ""},                 // the last count of seven bits
      {std::string(127, 'B'), 100, ""},               // the first beyond it
      {hundred, 57, "Zoë van der Berg-Müller (4B)"},  // a name with accents, in its bytes
      {"-", 0, std::string(40, '\xFF')},              // the longest name, every bit set
  };
  for (const TCase& c : cases) {
    for (std::uint8_t score : {c.score, std::uint8_t{0}, std::uint8_t{100}}) {
      std::string name = c.name;
      // The name as Windows-1252, as the page gives it.
      for (std::size_t at; (at = name.find("\xC3\xAB")) != std::string::npos;)
        name.replace(at, 2, "\xEB");
      for (std::size_t at; (at = name.find("\xC3\xBC")) != std::string::npos;)
        name.replace(at, 2, "\xFC");
      const TRunResult result = Result(c.letters, score, name);
      const std::string code = EncodeResult(result);
      const TDecodedResult decoded = DecodeResult(code);
      ASSERT_EQ(decoded.fault, TCodeFault::kNone) << code;
      EXPECT_EQ(decoded.result, result) << code;
    }
  }
}

TEST(ResultCode, EveryScoreAndMomentComesBack) {
  for (int score = 0; score <= 100; ++score) {
    TRunResult result = Result("AbC", static_cast<std::uint8_t>(score));
    result.minute = static_cast<std::uint32_t>(score) * 160000;
    EXPECT_EQ(DecodeResult(EncodeResult(result)).result, result);
  }
  EXPECT_EQ(ResultMinute(0), 0u);
  EXPECT_EQ(ResultMinute(kResultEpoch + 119), 1u);
  EXPECT_EQ(ResultMinute(kResultEpoch + 60LL * 100000000), kMaxResultMinute);
}

TEST(ResultCode, IsShortEnoughToTypeFromAScreen) {
  EXPECT_EQ(Characters(EncodeResult(Result(std::string(10, 'A'), 100))), 25u);
  const std::string thirty = EncodeResult(Result(std::string(30, 'b'), 0));
  EXPECT_EQ(Characters(thirty), 37u);
  EXPECT_LE(thirty.size(), 48u);
  EXPECT_EQ(Characters(EncodeResult(Result(std::string(100, 'c'), 0))), 79u);
  // Groups of four, in letters and digits that cannot be taken for others.
  EXPECT_EQ(thirty.find_first_of("ILOUilou"), std::string::npos);
  EXPECT_EQ(thirty[4], '-');
}

TEST(ResultCode, ReadsWhatAPersonTyped) {
  const TRunResult result = Result("AbCa-", 40);
  std::string code = EncodeResult(result);
  std::string typed;
  for (char c : code) {
    if (c == '-') {
      typed += "  ";
    } else {
      typed += static_cast<char>(c == '0' ? 'o' : c == '1' ? 'l' : std::tolower(c));
    }
  }
  const TDecodedResult decoded = DecodeResult(" " + typed + "\t");
  ASSERT_EQ(decoded.fault, TCodeFault::kNone) << typed;
  EXPECT_EQ(decoded.result, result);
}

TEST(ResultCode, RefusesAChangedOrCutCode) {
  const std::string code = EncodeResult(Result(std::string(30, 'A') + "bc", 94, "Sem"));
  std::string digits = code;
  std::erase(digits, '-');
  const std::string alphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
  // Every character changed into every other.
  for (std::size_t at = 0; at < digits.size(); ++at) {
    for (char other : alphabet) {
      if (other == digits[at]) continue;
      std::string changed = digits;
      changed[at] = other;
      EXPECT_NE(DecodeResult(changed).fault, TCodeFault::kNone) << changed;
    }
  }
  // Two neighbours swapped.
  for (std::size_t at = 0; at + 1 < digits.size(); ++at) {
    if (digits[at] == digits[at + 1]) continue;
    std::string swapped = digits;
    std::swap(swapped[at], swapped[at + 1]);
    EXPECT_NE(DecodeResult(swapped).fault, TCodeFault::kNone) << swapped;
  }
  // Cut at every length, and one character too many.
  for (std::size_t length = 0; length < digits.size(); ++length) {
    EXPECT_EQ(DecodeResult(digits.substr(0, length)).fault, TCodeFault::kCutShort) << length;
  }
  EXPECT_EQ(DecodeResult(digits + "0").fault, TCodeFault::kMistyped);
  EXPECT_EQ(DecodeResult(code.substr(0, 5) + "U" + code.substr(6)).fault, TCodeFault::kMistyped);
}

TEST(ResultCode, RefusesWhatNoCodeHolds) {
  EXPECT_THROW(EncodeResult(Result("a", 0, std::string(41, 'x'))), std::invalid_argument);
  EXPECT_THROW(EncodeResult(Result("a", 101)), std::invalid_argument);
  TRunResult result = Result("a", 0);
  result.answers[0].letter = 'd';
  EXPECT_THROW(EncodeResult(result), std::invalid_argument);
  result = Result("a", 0);
  result.category = 3;
  EXPECT_THROW(EncodeResult(result), std::invalid_argument);
}

TEST(ResultCode, TheFingerprintTellsAQuizAndItsVersions) {
  const std::vector<TCarriedFile> files{{"vragen.txt", "Wat?\r\n"},
                                        {"antwoorden.txt", "a\r\nb\r\nc\r\n"}};
  TPageSettings settings;
  const TQuizFingerprint print = Fingerprint(files, settings);
  // The same files listed in another order are the same quiz, same version.
  EXPECT_EQ(Fingerprint({files[1], files[0]}, settings), print);
  // An edited question: the same quiz, another version.
  const TQuizFingerprint edited = Fingerprint({{"vragen.txt", "Wat!\r\n"}, files[1]}, settings);
  EXPECT_EQ(edited.quiz, print.quiz);
  EXPECT_NE(edited.version, print.version);
  // Shuffled runs: another version of the same quiz.
  settings.shuffled = true;
  EXPECT_EQ(Fingerprint(files, settings).quiz, print.quiz);
  EXPECT_NE(Fingerprint(files, settings).version, print.version);
  // Other panels: another quiz.
  settings.names[0] = "Planten";
  EXPECT_NE(Fingerprint(files, settings).quiz, print.quiz);
  EXPECT_LE(print.quiz, 0xFFF);
  EXPECT_LE(print.version, 0xFFF);
}

}  // namespace
}  // namespace quiz::test
