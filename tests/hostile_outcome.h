#pragma once

#include <string>
#include <vector>

#include "category_dir.h"
#include "quiz/question_bank.h"

namespace quiz::test {

// Loads Biologie from `dir` and returns "N records" or the failure's
// message; checks on the way that no field holds what the line rules drop.
std::string Outcome(const TCategoryDir& dir, std::vector<TAllevragen>* records = nullptr);

}  // namespace quiz::test
