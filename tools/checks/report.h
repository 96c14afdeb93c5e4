#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/checks/category_check.h"

namespace quiz_check {

// The report for people, in UTF-8: an import that was stopped halfway
// (`unfinished`, if any), then per category the number of questions or the
// error, then each warning with file and line.
std::string TextReport(const std::vector<TCategoryCheck>& checks,
                       const std::optional<std::string>& unfinished = std::nullopt);

// The same as JSON, every field as loaded, in UTF-8. A field longer than a
// label can show is cut there, and its record lists it under "afgekapt";
// a stopped import is told under "unfinishedImport".
std::string JsonReport(std::string_view folder, const std::vector<TCategoryCheck>& checks,
                       const std::optional<std::string>& unfinished = std::nullopt);

// One category as the game loads it, record by record: the question, the
// options as shown (trimmed) and the key, which points at its option.
// Control characters are spelled out, and a field is cut where a label
// stops showing it.
std::string PreviewReport(const TCategoryCheck& check);

// 0 clean, 1 warnings, 2 a category cannot be loaded.
int ExitStatus(const std::vector<TCategoryCheck>& checks);

}  // namespace quiz_check
