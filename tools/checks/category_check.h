#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "quiz/categories.h"
#include "quiz/question_bank.h"
#include "tools/common/encoded_text.h"

namespace quiz_check {

struct TWarning {
  std::string file;       // path of the file, as given
  std::int64_t line = 0;  // from 1
  tools::TUtf8 message;
};

struct TLoadError {
  int code = 0;
  std::string message;  // as the game words it
  std::string where;    // in Dutch: the path that was looked for, if known
};

// What the game makes of one category, and what its author should look at.
struct TCategoryCheck {
  std::string caption;
  std::vector<std::string> files;  // question, answers and key file
  std::optional<TLoadError> error;
  std::vector<quiz::TAllevragen> records;  // empty when error is set
  std::vector<TWarning> warnings;
};

// Loads a category with the game's own loader and looks for authoring faults.
TCategoryCheck CheckCategory(const quiz::TCategory& category, std::string_view folder);

// Windows-1252 bytes with their invisible characters spelled out, for
// warnings: "a " becomes "a<spatie>", a tab "<tab>", other control bytes
// "<0x01>".
std::string Visible(std::string_view text);

// The same for a text that belongs in one line of a warning: its first 40
// bytes, then how long it is.
std::string VisibleShort(std::string_view text);

}  // namespace quiz_check
