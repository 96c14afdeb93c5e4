/*
 * Packs the outcome of a quiz run into a short typed code and reads such a code back. Encoding
 * checks the ranges, lays the fields out as a bit stream cut into five-bit digits, appends a
 * 20-bit check over those digits and spells them in groups of four. Decoding turns characters into
 * digits, learns the expected length from the head, tests length and check, and only then fills in
 * the result. Body and DecodeResult must agree on the order and width of every field. Fingerprint
 * separately reduces a page's files and settings to the two 12-bit numbers a code can carry.
 */
#include "quiz/result_code.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace quiz {

namespace {

// The position of a character is its digit's value. I, L, O and U are absent; DigitValue reads the
// first three as the digits they resemble and refuses U.
constexpr std::string_view kDigits = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr unsigned kFormat = 1;  // the layout below; a new layout takes the next number
constexpr unsigned kFormatBits = 3;
constexpr unsigned kFingerprintBits = 12;
constexpr unsigned kCheckBits = 20;
// Counts below the escape take seven bits; a larger one sixteen more.
constexpr unsigned kCountEscape = 127;
// The escape itself counts as zero extra, so a count of 130 is written as 127 and then 3, and the
// largest is 127 + 65535 = 65662.
constexpr std::size_t kMaxQuestions = kCountEscape + 0xFFFF;
// A question's outcome in three bits: none, or a letter and its verdict.
constexpr unsigned kMarkBits = 3;

std::uint32_t Fnv1a(std::uint32_t hash, std::string_view bytes) {
  for (char byte : bytes) {
    hash ^= static_cast<unsigned char>(byte);
    hash *= 16777619u;
  }
  return hash;
}

// Exclusive-or of the three 12-bit slices, so that the high bits of the hash count too; the
// topmost slice has only eight bits.
std::uint16_t Fold12(std::uint32_t hash) {
  return static_cast<std::uint16_t>((hash ^ (hash >> 12) ^ (hash >> 24)) & 0xFFF);
}

// Each element is one five-bit digit, fed in as a whole byte. The check therefore depends on the
// digits alone, not on dashes, letter case or an O typed for a 0.
std::uint32_t Crc32(const std::vector<std::uint8_t>& values) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::uint8_t value : values) {
    crc ^= value;
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// Five bits a digit, the last filled with zeros.
class TBitWriter {
 public:
  // Writes the low `bits` bits, highest first, and silently drops anything above them, so callers
  // must have checked the range. Fields run on across digits: format 1 in three bits leaves two
  // for the fingerprint, which makes the first digit 4 to 7.
  void Put(std::uint32_t value, unsigned bits) {
    for (unsigned i = bits; i-- > 0; ++at_) {
      if (at_ % 5 == 0) digits_.push_back(0);
      if ((value >> i) & 1u) digits_.back() |= static_cast<std::uint8_t>(1u << (4 - at_ % 5));
    }
  }
  const std::vector<std::uint8_t>& Digits() const { return digits_; }

 private:
  std::vector<std::uint8_t> digits_;
  std::size_t at_ = 0;
};

// Mirrors TBitWriter's bit order. It keeps a reference, so the digits must outlive it and stay
// unchanged while it reads.
class TBitReader {
 public:
  explicit TBitReader(const std::vector<std::uint8_t>& digits) : digits_(digits) {}
  // False once a read goes past the end.
  bool Get(unsigned bits, std::uint32_t& value) {
    value = 0;
    for (unsigned i = 0; i < bits; ++i, ++at_) {
      if (at_ / 5 >= digits_.size()) return false;
      value = (value << 1) | ((digits_[at_ / 5] >> (4 - at_ % 5)) & 1u);
    }
    return true;
  }
  std::size_t Read() const { return at_; }

 private:
  const std::vector<std::uint8_t>& digits_;
  std::size_t at_ = 0;
};

// Right answers get the even values: a wrong b is 1 + 1 * 2 = 3, a right b is 4. Zero is left for
// an unanswered question.
unsigned MarkValue(const TAnswerMark& mark) {
  if (mark.letter == 0) return 0;
  if (mark.letter < 'a' || mark.letter > 'c') {
    throw std::invalid_argument("a result holds only the letters a, b and c");
  }
  return 1 + static_cast<unsigned>(mark.letter - 'a') * 2 + (mark.right ? 1 : 0);
}

// Undoes MarkValue: for 4, (4 - 1) / 2 = 1 gives b, and the odd remainder means right. Three bits
// can also hold 7, which no mark produces.
std::optional<TAnswerMark> MarkOf(std::uint32_t value) {
  if (value == 0) return TAnswerMark{};
  if (value > 6) return std::nullopt;
  return TAnswerMark{static_cast<char>('a' + (value - 1) / 2), (value - 1) % 2 == 1};
}

// The value of a typed character, or -1 for one no code has.
int DigitValue(char c) {
  // Upper case comes first, so that the look-alike tests below catch o, i and l as well.
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (c == 'O') c = '0';
  if (c == 'I' || c == 'L') c = '1';
  const std::size_t at = kDigits.find(c);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// Everything but the check, as digits.
std::vector<std::uint8_t> Body(const TRunResult& result) {
  TBitWriter bits;
  bits.Put(kFormat, kFormatBits);
  bits.Put(result.quiz.quiz, kFingerprintBits);
  bits.Put(result.quiz.version, kFingerprintBits);
  bits.Put(result.category, 2);
  const std::size_t count = result.answers.size();
  // A count of exactly 127 must take the long form, because the reader treats 127 in the short
  // field as the escape.
  if (count < kCountEscape) {
    bits.Put(static_cast<std::uint32_t>(count), 7);
  } else {
    bits.Put(kCountEscape, 7);
    bits.Put(static_cast<std::uint32_t>(count - kCountEscape), 16);
  }
  bits.Put(result.score, 7);
  bits.Put(std::min(result.minute, kMaxResultMinute), 24);
  bits.Put(static_cast<std::uint32_t>(result.name.size()), 6);
  for (const TAnswerMark& mark : result.answers) bits.Put(MarkValue(mark), kMarkBits);
  for (char byte : result.name) bits.Put(static_cast<unsigned char>(byte), 8);
  return bits.Digits();
}

std::uint32_t Check(const std::vector<std::uint8_t>& body) {
  return Crc32(body) & ((1u << kCheckBits) - 1);
}

}  // namespace

TQuizFingerprint Fingerprint(const std::vector<TCarriedFile>& files,
                             const TPageSettings& settings) {
  std::uint32_t names = 2166136261u;
  for (std::size_t i = 0; i < kCategories.size(); ++i) {
    names = Fnv1a(names, settings.leftOut[i]         ? std::string_view("-")
                         : settings.names[i].empty() ? kCategories[i].caption
                                                     : std::string_view(settings.names[i]));
    // The line end separates the names: without it "ab", "c" would hash like "a", "bc".
    names = Fnv1a(names, std::string_view("\n", 1));
  }
  // The files in the order of their names: a page that carries the same
  // files is the same version, however it lists them.
  std::vector<const TCarriedFile*> sorted;
  for (const TCarriedFile& file : files) sorted.push_back(&file);
  std::sort(sorted.begin(), sorted.end(),
            [](const TCarriedFile* a, const TCarriedFile* b) { return a->name < b->name; });
  // Starts from the names' hash, so both fingerprints build on the same captions.
  std::uint32_t version = names;
  for (const TCarriedFile* file : sorted) {
    version = Fnv1a(version, file->name);
    // The size first, so that no two lists of files hash as one text.
    for (std::size_t size = file->bytes.size(); size > 0; size /= 10) {
      version = Fnv1a(version, std::string_view(&"0123456789"[size % 10], 1));
    }
    version = Fnv1a(version, ":");
    version = Fnv1a(version, file->bytes);
  }
  version = Fnv1a(version, SettingsLine(settings));
  return {Fold12(names), Fold12(version)};
}

std::uint32_t ResultMinute(std::int64_t unixSeconds) {
  if (unixSeconds <= kResultEpoch) return 0;
  // Whole minutes, rounded down: 90 seconds past the epoch is 1. The cap is applied in 64 bits,
  // before the narrowing could wrap.
  return static_cast<std::uint32_t>(
      std::min<std::int64_t>((unixSeconds - kResultEpoch) / 60, kMaxResultMinute));
}

std::string EncodeResult(const TRunResult& result) {
  // These checks must precede Body, whose fixed-width fields would cut off larger values. A bad
  // letter is refused later, by MarkValue.
  if (result.name.size() > kMaxResultName) {
    throw std::invalid_argument("a name in a result holds at most 40 characters");
  }
  if (result.score > 100) throw std::invalid_argument("a score is at most 100");
  if (result.category > 2) throw std::invalid_argument("a result has one of three categories");
  if (result.answers.size() > kMaxQuestions) {
    throw std::invalid_argument("a result holds at most 65662 questions");
  }
  std::vector<std::uint8_t> digits = Body(result);
  const std::uint32_t check = Check(digits);
  // Four digits, the check's highest five bits first, as DecodeResult reassembles them.
  for (unsigned shift = kCheckBits; shift > 0; shift -= 5) {
    digits.push_back(static_cast<std::uint8_t>((check >> (shift - 5)) & 31u));
  }
  std::string code;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && i % 4 == 0) code += '-';
    code += kDigits[digits[i]];
  }
  return code;
}

TDecodedResult DecodeResult(std::string_view code) {
  TDecodedResult decoded;
  std::vector<std::uint8_t> digits;
  for (char c : code) {
    if (c == '-' || c == ' ' || c == '\t') continue;
    const int value = DigitValue(c);
    if (value < 0) {
      decoded.fault = TCodeFault::kMistyped;
      return decoded;
    }
    digits.push_back(static_cast<std::uint8_t>(value));
  }
  constexpr std::size_t kCheckDigits = kCheckBits / 5;
  // What the head says of the length comes before the check: a code cut
  // short is said to be so, even though its check no longer holds.
  TBitReader bits(digits);
  TRunResult& result = decoded.result;
  std::uint32_t format = 0, quizPrint = 0, version = 0, category = 0, count = 0, score = 0,
                minute = 0, nameLength = 0;
  const bool head = bits.Get(kFormatBits, format) && bits.Get(kFingerprintBits, quizPrint) &&
                    bits.Get(kFingerprintBits, version) && bits.Get(2, category) &&
                    bits.Get(7, count);
  std::uint32_t more = 0;
  // The extra 16 bits are read only after the escape; otherwise `more` stays 0 and the addition
  // below changes nothing.
  const bool counted = head && (count < kCountEscape || bits.Get(16, more)) && bits.Get(7, score) &&
                       bits.Get(24, minute) && bits.Get(6, nameLength);
  if (!counted) {
    decoded.fault = TCodeFault::kCutShort;
    return decoded;
  }
  count += more;
  // Ten questions and a five-byte name take 73 + 30 + 40 = 143 bits, rounded up to 29 digits, or
  // 33 with the check.
  const std::size_t bodyBits = bits.Read() + std::size_t{count} * kMarkBits + nameLength * 8;
  const std::size_t bodyDigits = (bodyBits + 4) / 5;
  if (digits.size() < bodyDigits + kCheckDigits) {
    decoded.fault = TCodeFault::kCutShort;
    return decoded;
  }
  const std::vector<std::uint8_t> body(digits.begin(),
                                       digits.begin() + static_cast<std::ptrdiff_t>(bodyDigits));
  std::uint32_t check = 0;
  for (std::size_t i = bodyDigits; i < bodyDigits + kCheckDigits; ++i)
    check = check << 5 | digits[i];
  // Too few digits were handled above, so a length mismatch here means surplus ones. The ranges
  // are tested even when the check holds, since the fields' widths allow larger values.
  if (digits.size() != bodyDigits + kCheckDigits || check != Check(body) || format != kFormat ||
      category > 2 || score > 100 || nameLength > kMaxResultName) {
    decoded.fault = TCodeFault::kMistyped;
    return decoded;
  }
  result.quiz = {static_cast<std::uint16_t>(quizPrint), static_cast<std::uint16_t>(version)};
  result.category = static_cast<std::uint8_t>(category);
  result.score = static_cast<std::uint8_t>(score);
  result.minute = minute;
  for (std::uint32_t i = 0; i < count; ++i) {
    std::uint32_t value = 0;
    // The length test above guarantees these bits exist, so Get's answer can be ignored here and
    // for the name.
    bits.Get(kMarkBits, value);
    const std::optional<TAnswerMark> mark = MarkOf(value);
    if (!mark) {
      // By now `result` is partly filled, so a caller must look at the fault before using it.
      decoded.fault = TCodeFault::kMistyped;
      return decoded;
    }
    result.answers.push_back(*mark);
  }
  for (std::uint32_t i = 0; i < nameLength; ++i) {
    std::uint32_t byte = 0;
    bits.Get(8, byte);
    result.name += static_cast<char>(byte);
  }
  return decoded;
}

}  // namespace quiz
