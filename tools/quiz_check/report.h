#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/quiz_check/category_check.h"

namespace quiz_check {

// The report for people, in UTF-8: per category the number of questions or
// the error, then each warning with file and line.
std::string TextReport(const std::vector<TCategoryCheck>& checks);

// The same as JSON, every field as loaded, in UTF-8.
std::string JsonReport(std::string_view folder, const std::vector<TCategoryCheck>& checks);

// One category as the game loads it, record by record: the question, the
// options as shown (trimmed) and the key, which points at its option.
std::string PreviewReport(const TCategoryCheck& check);

// 0 clean, 1 warnings, 2 a category cannot be loaded.
int ExitStatus(const std::vector<TCategoryCheck>& checks);

}  // namespace quiz_check
