#pragma once

#include <optional>
#include <vector>

#include "quiz/question_bank.h"
#include "tools/sheets/category_csv.h"

namespace quiz::fuzz {

// What every import must hold to: a refusal writes nothing; what it takes
// holds 1 to 100 questions that load in the game as they were read. The
// records loaded, or nothing for a refusal; aborts on a breach.
std::optional<std::vector<TAllevragen>> LoadImported(const tools::TSheetImport& import);

// The same three files, byte for byte.
bool SameFiles(const tools::TSheetImport& a, const tools::TSheetImport& b);

}  // namespace quiz::fuzz
