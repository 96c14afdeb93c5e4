#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "tools/checks/category_check.h"

// The warnings about one category, gathered into its check.
namespace quiz_check {

class TChecker {
 public:
  explicit TChecker(TCategoryCheck& check) : check_(check) {}

  // `kind` groups warnings that may repeat on many lines (by default the
  // message itself): past the first few of a kind in a file, they are only
  // counted.
  void Warn(std::size_t file, std::int64_t line, const tools::TUtf8& message,
            std::string kind = {});
  // One warning for each kind that was cut short.
  void SumUpRepeats();

  // Bytes the loader takes as they are but that rarely mean what the author
  // wanted: a byte-order mark, UTF-8, a lone CR, a Ctrl-Z before the end
  // (raw_checks.cpp). Throws quiz::EInOutError as the game would.
  void CheckRawBytes(std::size_t file);
  // Files of unequal length; records as loaded (record_checks.cpp).
  void CheckLineCounts(const std::array<std::int64_t, 3>& lines, std::int64_t records);
  void CheckRecord(std::int64_t line, const quiz::TAllevragen& record);

 private:
  void CheckCharacters(std::size_t file, std::int64_t line, const std::string& text);

  struct TRepeat {
    std::int64_t count = 0;
    std::int64_t firstHidden = 0;
  };

  TCategoryCheck& check_;
  std::map<std::pair<std::size_t, std::string>, TRepeat> repeats_;
};

// The files of a category, by their place in TCategoryCheck::files.
inline constexpr std::size_t kQuestionFile = 0, kAnswersFile = 1, kKeyFile = 2;

}  // namespace quiz_check
