#pragma once

#include <string>
#include <string_view>

// Why a cell is not read as text, the same for both kinds of workbook.
namespace tools::workbook::refusal {

inline const std::string kAdvice =
    "maak de kolom op als Tekst en typ de cel opnieuw, zodat er staat wat de game moet tonen";

inline std::string Formula() { return "deze cel bevat een formule; " + kAdvice; }
inline std::string Date() { return "deze cel is een datum of tijd; " + kAdvice; }
inline std::string Boolean() {
  return "deze cel is een waarheidswaarde (WAAR of ONWAAR); " + kAdvice;
}
inline std::string Error() { return "deze cel is een foutwaarde; " + kAdvice; }
inline std::string Number(std::string_view value) {
  return "deze cel is een getal (" + std::string(value) +
         ") dat niet als geheel getal in de standaardopmaak staat; " + kAdvice;
}

// "56" or "-3": an integer as the general format shows it, with no more
// digits than a spreadsheet shows before it turns to "1E+12".
inline bool IsPlainInteger(std::string_view value) {
  if (value.starts_with('-')) value.remove_prefix(1);
  if (value.empty() || value.size() > 11 || (value.size() > 1 && value[0] == '0')) return false;
  for (const char c : value) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace tools::workbook::refusal
