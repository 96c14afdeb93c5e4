#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The five columns of a sheet of questions, and the wordings teachers give
// their headers.
namespace tools {

inline constexpr std::array<std::string_view, 5> kColumnNames{"vraag", "a", "b", "c", "sleutel"};
inline constexpr std::size_t kQuestionColumn = 0, kKeyColumn = 4;

// Which of the five columns `header` names (from 0), in any case, with
// blanks and a closing ":", "." or ")" left out: "Vraag", "Antwoord A",
// "optie b)", "Juiste antwoord:". Nothing for any other text.
std::optional<std::size_t> ColumnNamed(std::string_view header);

// The wordings a column is known by, for a message: "sleutel" (ook goed:
// "juiste antwoord", ...).
std::string KnownNames(std::size_t column);

}  // namespace tools
