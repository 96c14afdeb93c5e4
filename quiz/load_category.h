#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "quiz/categories.h"
#include "quiz/question_bank.h"

namespace quiz {

// Reads one category's three files in lockstep, one record per line, into a
// fresh list of at most TVragenlijst::kSlots records; lines past that are
// never read. Throws EInOutError when a file cannot be opened or read. The
// files are opened key file first, then questions, then answers.
std::vector<TAllevragen> LoadCategory(const std::string& vragen, const std::string& antwoorden,
                                      const std::string& antwoordsleutel);

// The same for a row of the category table, with its files in `folder`.
std::vector<TAllevragen> LoadCategory(const TCategory& category,
                                      std::string_view folder = kCategoryFolder);

}  // namespace quiz
