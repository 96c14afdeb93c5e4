/*
 * Decides whether a file can be imported and words the outcome for the user. ImportSheet picks the
 * workbook or the CSV route by the first bytes and returns an import only when it has no problems;
 * otherwise it returns nothing and leaves the full message in `refusal`. ProblemsReport builds
 * that message from the collected problems, while WarningsReport and WithWarnings word what a
 * successful import still has to tell. An empty `tool` leaves out the name in front of the
 * messages.
 */
#include "tools/sheets/import_report.h"

#include "quiz/page_carrier.h"
#include "tools/common/text.h"
#include "tools/sheets/category_csv.h"
#include "tools/sheets/category_workbook.h"
#include "tools/workbook/workbook_error.h"

namespace tools {

std::optional<TSheetImport> ImportSheet(std::string_view bytes, const TSheetLines& lines,
                                        std::string_view file, std::string_view sheet,
                                        std::string_view tool, std::string& refusal) {
  const std::string said = tool.empty() ? std::string() : std::string(tool) + ": ";
  // Any zip archive takes the workbook route, .xlsx and .ods alike; everything else, an old .xls
  // included, goes on as CSV.
  const bool isWorkbook = bytes.starts_with("PK\x03\x04");
  // A quiz page is no sheet: it is said so, not read as a CSV file whose
  // header columns are missing.
  if (!isWorkbook && quiz::CarrierPlace(bytes)) {
    refusal = said + std::string(file) +
              (tool.empty() ? " is een quizpagina; kies haar onder Verder met een quizpagina\n"
                            : " is een quizpagina, geen blad met vragen; open haar in "
                              "kennisquiz-maken.html onder Verder met een quizpagina, of "
                              "importeer de werkmap waaruit ze gemaakt is\n");
    return std::nullopt;
  }
  // A sheet name given with a CSV is refused rather than ignored.
  if (!isWorkbook && !sheet.empty()) {
    refusal = said + std::string(file) +
              " is geen werkmap (.xlsx of .ods); --blad geldt alleen voor een werkmap\n";
    return std::nullopt;
  }
  TSheetImport import;
  // Only workbook errors become a refusal here; any other exception goes on to the caller.
  try {
    import = isWorkbook ? ImportWorkbook(bytes, sheet) : ImportCsv(bytes);
  } catch (const workbook::EWorkbookError& error) {
    // Names from inside the archive reach the message: nothing in them may
    // steer the terminal.
    refusal =
        said + std::string(file) + ": " + Printable(error.what()) + "; er is niets geschreven\n";
    return std::nullopt;
  }
  if (!import.problems.empty()) {
    refusal = ProblemsReport(lines, file, import, tool);
    return std::nullopt;
  }
  return import;
}

std::string ProblemsReport(const TSheetLines& lines, std::string_view file,
                           const TSheetImport& import, std::string_view tool) {
  std::string text = lines.Heading();
  for (const TSheetProblem& problem : import.problems) text += lines.Line(problem, import.workbook);
  if (import.problemsNotShown > 0) {
    text += lines.Text("en nog " + std::to_string(import.problemsNotShown) + " fouten");
  }
  // The total includes problems that were counted but not listed: 20 listed and 5 not shown give
  // "25 fouten".
  const std::size_t count = import.problems.size() + import.problemsNotShown;
  text += lines.Text((tool.empty() ? std::string() : std::string(tool) + ": ") +
                     std::to_string(count) + (count == 1 ? " fout" : " fouten") + " in " +
                     std::string(file) + "; er is niets geschreven");
  return text;
}

std::string WarningsReport(const TSheetLines& lines, const TSheetImport& import) {
  // With nothing to say the result is empty, without even the heading.
  if (import.notes.empty() && import.warnings.empty()) return {};
  std::string text = lines.Heading();
  for (const TSheetProblem& note : import.notes) text += lines.Line(note, import.workbook);
  for (const TSheetProblem& warning : import.warnings) {
    text += lines.Line(warning, import.workbook, "let op: ");
  }
  if (import.warningsNotShown > 0) {
    text += lines.Text("en nog " + std::to_string(import.warningsNotShown) + " waarschuwingen");
  }
  return text;
}

// The result is a tail for a sentence, such as ", met 3 waarschuwingen (hierboven)". That last
// word means "above", so WarningsReport has to be printed first. Notes are not counted.
std::string WithWarnings(const TSheetImport& import) {
  const std::size_t warnings = import.warnings.size() + import.warningsNotShown;
  if (warnings == 0) return {};
  return ", met " + std::to_string(warnings) +
         (warnings == 1 ? " waarschuwing" : " waarschuwingen") + " (hierboven)";
}

}  // namespace tools
