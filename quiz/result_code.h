#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "quiz/page_carrier.h"

// A pupil's run as a short code the pupil hands to the teacher: typed from
// a screen, copied or photographed. It holds which quiz it is, the category,
// each question's accepted letter and verdict, the score the game showed,
// the moment and an optional name. Letters and digits of Crockford's base
// 32 in groups of four; a check of 20 bits refuses a mistyped or cut code.
namespace quiz {

// Which quiz a code comes from: `quiz` from the categories' names on the
// panels (a quiz keeps it while its questions are edited), `version` from
// every file and choice the page carries. Twelve bits each.
struct TQuizFingerprint {
  std::uint16_t quiz = 0;
  std::uint16_t version = 0;

  bool operator==(const TQuizFingerprint&) const = default;
};
TQuizFingerprint Fingerprint(const std::vector<TCarriedFile>& files, const TPageSettings& settings);

// A question's outcome in a run: the letter the game accepted for it and
// its verdict; no letter when the run ended before it was answered.
struct TAnswerMark {
  char letter = 0;  // 'a', 'b', 'c', or 0
  bool right = false;

  bool operator==(const TAnswerMark&) const = default;
};

// A name or number the pupil may add, in Windows-1252 bytes.
inline constexpr std::size_t kMaxResultName = 40;
// The moments a code can hold: whole minutes from 2026-01-01 00:00 UTC,
// for 31 years.
inline constexpr std::int64_t kResultEpoch = 1767225600;  // 2026-01-01T00:00:00Z
inline constexpr std::uint32_t kMaxResultMinute = (1u << 24) - 1;

struct TRunResult {
  TQuizFingerprint quiz;
  std::uint8_t category = 0;         // from 0
  std::vector<TAnswerMark> answers;  // by the category's record, from its first
  std::uint8_t score = 0;            // the percentage the game showed, 0 to 100
  std::uint32_t minute = 0;          // from kResultEpoch
  std::string name;                  // Windows-1252, at most kMaxResultName bytes

  bool operator==(const TRunResult&) const = default;
};

// The minute of a moment in seconds since 1970, bounded to what a code holds.
std::uint32_t ResultMinute(std::int64_t unixSeconds);

// The code, in groups of four joined by "-". Throws std::invalid_argument
// for what no code can hold: a name too long, a score above 100, a letter
// other than a, b and c, a category beyond the third.
std::string EncodeResult(const TRunResult& result);

enum class TCodeFault {
  kNone,
  kMistyped,  // a character no code has, or the check does not hold
  kCutShort,  // fewer characters than the code says it has
};
struct TDecodedResult {
  TCodeFault fault = TCodeFault::kNone;
  TRunResult result;  // when no fault
};
// Reads a code as a person may have typed it: case, spaces and dashes do
// not matter, and O, I and L are read as 0, 1 and 1.
TDecodedResult DecodeResult(std::string_view code);

}  // namespace quiz
