/*
 * Builds the Dutch messages that say why a cell is refused, and turns stored values into the text
 * a Dutch spreadsheet would show in them. The message functions share one closing advice. The
 * Dutch... functions parse the raw value, through NumberOf for numbers and serial dates, and hand
 * back at most its first 40 bytes when it cannot be read, so a message can still quote something.
 * Serial dates go on through DateAndTime and Civil to become a calendar day.
 */
#include "tools/workbook/refusals.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace tools::workbook::refusal {

namespace {

const std::string kAdvice =
    "maak de kolom op als Tekst en typ de cel opnieuw, zodat er staat wat de game moet tonen";

// With "is een datum" and "5-3-2024" this starts "deze cel is een datum (5-3-2024); "; an empty
// `shown` leaves the brackets out.
std::string Is(std::string_view what, std::string_view shown = {}) {
  return "deze cel " + std::string(what) + (shown.empty() ? "" : " (" + std::string(shown) + ")") +
         "; " + kAdvice;
}

std::string WithComma(std::string text) {
  for (char& c : text) {
    if (c == '.') c = ',';
  }
  return text;
}

// Day, month and year of a day counted from 1970-01-01 (Howard Hinnant's
// civil-from-days).
void Civil(long long days, int& year, int& month, int& day) {
  // Moves day 0 to 1 March of year 0, so that a leap day falls at the end of a counted year. Day 0
  // of 1970 becomes 719468: era 4, year 369 of it, day 306, which comes out as 1-1-1970.
  days += 719468;
  // Division truncates toward zero, so days before the first era are shifted to round down
  // instead.
  const long long era = (days >= 0 ? days : days - 146096) / 146097;
  const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
  const unsigned yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const unsigned shifted = (5 * dayOfYear + 2) / 153;
  day = static_cast<int>(dayOfYear - (153 * shifted + 2) / 5 + 1);
  month = static_cast<int>(shifted < 10 ? shifted + 3 : shifted - 9);
  // January and February belong to the counted year that began the March before, hence the extra
  // 1.
  year = static_cast<int>(static_cast<long long>(yearOfEra) + era * 400 + (month <= 2));
}

// Expects minutes within one day, 0 to 1439. With neither flag set it still gives a time, "00:00".
std::string DateAndTime(long long days, int minutes, bool withDay, bool withTime) {
  char text[48] = "";
  int year = 0, month = 0, day = 0;
  Civil(days, year, month, day);
  if (withDay && withTime) {
    std::snprintf(text, sizeof text, "%d-%d-%d %02d:%02d", day, month, year, minutes / 60,
                  minutes % 60);
  } else if (withDay) {
    std::snprintf(text, sizeof text, "%d-%d-%d", day, month, year);
  } else {
    std::snprintf(text, sizeof text, "%02d:%02d", minutes / 60, minutes % 60);
  }
  return text;
}

}  // namespace

std::string Formula() { return Is("bevat een formule"); }
std::string Boolean() { return Is("is een waarheidswaarde (WAAR of ONWAAR)"); }
std::string Error() { return Is("is een foutwaarde"); }
// Has its own sentence because the value stands in the middle of it, where Is would put it at the
// end.
std::string Number(std::string_view shown) {
  return "deze cel is een getal (" + std::string(shown) +
         ") dat niet als geheel getal in de standaardopmaak staat; " + kAdvice;
}
std::string Percentage(std::string_view shown) { return Is("is een percentage", shown); }
std::string Currency(std::string_view shown) { return Is("is een bedrag", shown); }
std::string Date(std::string_view shown) { return Is("is een datum", shown); }
std::string Time(std::string_view shown) { return Is("is een tijd", shown); }

bool IsPlainInteger(std::string_view value) {
  // The sign does not count toward the 11 digits. "0" and "-12" pass; "007", "1.0" and "1E5" do
  // not.
  if (value.starts_with('-')) value.remove_prefix(1);
  if (value.empty() || value.size() > 11 || (value.size() > 1 && value[0] == '0')) return false;
  for (const char c : value) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// A cell's number as the workbook writes it ("1.5E-3"), or nothing. The
// tools never change the C locale, so strtod reads the point, on every
// system (the web build's library has no from_chars for doubles); `whole`
// asks for nothing after the number.
std::optional<double> NumberOf(std::string_view value, bool whole) {
  // strtod needs a terminating null, which a string_view does not promise.
  const std::string text(value);
  // Only what from_chars reads: no blank or "+" before it, no hexadecimal.
  if (text.empty() ||
      !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-' || text[0] == '.') ||
      text.find_first_of("xX") != std::string::npos) {
    return std::nullopt;
  }
  char* end = nullptr;
  const double number = std::strtod(text.c_str(), &end);
  // Turns away a lone "-", a value too large for a double such as "1e999", and "-inf", which
  // strtod would accept.
  if (end == text.c_str() || (whole && end != text.c_str() + text.size()) ||
      !std::isfinite(number)) {
    return std::nullopt;
  }
  return number;
}

std::string DutchNumber(std::string_view value) {
  const std::optional<double> parsed = NumberOf(value, true);
  if (!parsed) return std::string(value.substr(0, 40));
  const double number = *parsed;
  char text[64];
  const double size = std::fabs(number);
  if (size != 0 && (size >= 1e11 || size < 1e-9)) {
    // The general format's scientific form: "1E+12", "1,5E-10".
    std::snprintf(text, sizeof text, "%.5E", number);
    // "1000000000000" prints as "1.00000E+12"; the zeros and then the bare point go, leaving
    // "1E+12". The point is always there to stop the loop.
    std::string scientific = text;
    const auto mark = scientific.find('E');
    std::string mantissa = scientific.substr(0, mark);
    while (mantissa.back() == '0') mantissa.pop_back();
    if (mantissa.back() == '.') mantissa.pop_back();
    std::string exponent = scientific.substr(mark + 1);  // "+12", "-010"
    const char sign = exponent[0];
    exponent.erase(0, 1);
    while (exponent.size() > 2 && exponent[0] == '0') exponent.erase(0, 1);
    return WithComma(mantissa) + "E" + sign + exponent;
  }
  // Ten significant digits hide binary rounding: "0.30000000000000004" shows as "0,3".
  std::snprintf(text, sizeof text, "%.10g", number);
  return WithComma(text);
}

std::string DutchPercentage(std::string_view value) {
  const std::optional<double> parsed = NumberOf(value, false);
  if (!parsed) return std::string(value.substr(0, 40));
  const double number = *parsed;
  char text[64];
  // "0.125" becomes "12,5 %".
  std::snprintf(text, sizeof text, "%.10g", number * 100);
  return WithComma(text) + " %";
}

std::string DutchDate(std::string_view serial, bool from1904) {
  const std::optional<double> parsed = NumberOf(serial, false);
  // An unreadable serial becomes -1 and so takes the same way out as one outside the range.
  const double number = parsed.value_or(-1);
  if (number < 0 || number > 2958466) {
    return std::string(serial.substr(0, 40));
  }
  auto whole = static_cast<long long>(number);
  const int minutes = static_cast<int>(std::lround((number - static_cast<double>(whole)) * 1440));
  // Day 1 is 1900-01-01, and the 1900 system counts a 29 February 1900
  // that never was; the 1904 system counts from 1904-01-01 as day 0.
  long long days = 0;
  if (from1904) {
    days = whole - 24107;  // 1904-01-01 from 1970-01-01
  } else {
    // Serial 1 gives -25567, which is 1-1-1900; from 60 on the extra day is no longer added, so 61
    // gives 1-3-1900.
    days = whole - 25569 + (whole < 60 ? 1 : 0);
  }
  // A fraction can round up to a full 1440 minutes: 45292.9999 becomes the next day, "2-1-2024",
  // without a time.
  if (minutes == 1440) ++days;
  // 45292.5 shows as "1-1-2024 12:00", and 0.5, with no whole day, as "12:00" alone.
  return DateAndTime(days, minutes % 1440, whole != 0, minutes % 1440 != 0);
}

std::string DutchIsoDate(std::string_view iso) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0;
  const std::string text(iso.substr(0, 40));
  // The count of fields read picks the form: "2024-03-05T14:30:00" fills five and shows "5-3-2024
  // 14:30", seconds dropped, while "2024-03-05" fills three. An hour without minutes is left out.
  const int read = std::sscanf(text.c_str(), "%d-%d-%dT%d:%d", &year, &month, &day, &hour, &minute);
  if (read < 3) return text;
  char shown[48];
  if (read >= 5) {
    std::snprintf(shown, sizeof shown, "%d-%d-%d %02d:%02d", day, month, year, hour, minute);
  } else {
    std::snprintf(shown, sizeof shown, "%d-%d-%d", day, month, year);
  }
  return shown;
}

}  // namespace tools::workbook::refusal
