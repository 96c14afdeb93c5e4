#include "tools/sheets/header_names.h"

#include <vector>

#include "tools/common/text.h"

namespace tools {

namespace {

// Besides each column's own name; all in lower case, blanks single.
const std::array<std::vector<std::string_view>, 5> kOtherNames{{
    {"vragen", "de vraag", "vraagtekst", "tekst van de vraag"},
    {"antwoord a", "optie a", "keuze a", "mogelijkheid a", "alternatief a"},
    {"antwoord b", "optie b", "keuze b", "mogelijkheid b", "alternatief b"},
    {"antwoord c", "optie c", "keuze c", "mogelijkheid c", "alternatief c"},
    {"juiste antwoord", "antwoordsleutel", "goede antwoord", "het juiste antwoord",
     "juist antwoord", "het goede antwoord", "goed antwoord", "correct antwoord", "juiste optie",
     "juist", "goed", "antwoord"},
}};

// Lower case, blanks single and none at either end, no closing mark.
std::string Normalised(std::string_view header) {
  std::string text;
  for (const char c : AsciiLower(header)) {
    const bool blank = c == ' ' || c == '\t' || c == '\xA0';
    if (!blank) {
      text += c;
    } else if (!text.empty() && text.back() != ' ') {
      text += ' ';
    }
  }
  while (!text.empty() &&
         (text.back() == ' ' || text.back() == ':' || text.back() == '.' || text.back() == ')')) {
    text.pop_back();
  }
  return text;
}

}  // namespace

std::optional<std::size_t> ColumnNamed(std::string_view header) {
  // No header is long; a long text is not copied to find that out.
  if (header.size() > 64) return std::nullopt;
  const std::string text = Normalised(header);
  for (std::size_t column = 0; column < kColumnNames.size(); ++column) {
    if (text == kColumnNames[column]) return column;
    for (std::string_view other : kOtherNames[column]) {
      if (text == other) return column;
    }
  }
  return std::nullopt;
}

std::string KnownNames(std::size_t column) {
  const std::vector<std::string_view>& others = kOtherNames[column];
  std::string names = "\"" + std::string(kColumnNames[column]) + "\" (ook goed: ";
  for (std::size_t i = 0; i < 3 && i < others.size(); ++i) {
    names += (i == 0 ? "\"" : ", \"") + std::string(others[i]) + "\"";
  }
  return names + ")";
}

}  // namespace tools
