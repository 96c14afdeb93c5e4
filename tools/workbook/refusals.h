#pragma once

#include <string>
#include <string_view>

// Why a cell is not read as text, the same for both kinds of workbook,
// with the value as the teacher sees it in a Dutch spreadsheet.
namespace tools::workbook::refusal {

std::string Formula();
std::string Boolean();
std::string Error();
// `shown`: "1,5", "1E+12".
std::string Number(std::string_view shown);
// `shown`: "21 %".
std::string Percentage(std::string_view shown);
// `shown`: "€ 5,00".
std::string Currency(std::string_view shown);
// `shown`: "15-12-2026", "12:30", "15-12-2026 12:30"; a date without a
// time of day is a date, a time without a day a time.
std::string Date(std::string_view shown);
std::string Time(std::string_view shown);

// "56" or "-3": an integer as the general format shows it, with no more
// digits than a spreadsheet shows before it turns to "1E+12".
bool IsPlainInteger(std::string_view value);

// A stored number (".5", "1000000000000") as a Dutch spreadsheet shows it
// in the general format: "0,5", "1E+12".
std::string DutchNumber(std::string_view value);
// As a percentage: "21 %" for 0.21.
std::string DutchPercentage(std::string_view value);
// A day number of a workbook (from 1900, or from 1904 when `from1904`) as
// a Dutch date, with the time of day when it has one: "15-12-2026 12:30",
// or only "12:30" for a time without a day.
std::string DutchDate(std::string_view serial, bool from1904);
// An ISO date or date and time ("2026-12-15", "2026-12-15T12:30:00") the
// same way.
std::string DutchIsoDate(std::string_view iso);

}  // namespace tools::workbook::refusal
