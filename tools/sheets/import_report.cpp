#include "tools/sheets/import_report.h"

namespace tools {

std::string ProblemsReport(const TSheetLines& lines, std::string_view file,
                           const TSheetImport& import, std::string_view tool) {
  std::string text = lines.Heading();
  for (const TSheetProblem& problem : import.problems) text += lines.Line(problem, import.workbook);
  if (import.problemsNotShown > 0) {
    text += lines.Text("en nog " + std::to_string(import.problemsNotShown) + " fouten");
  }
  const std::size_t count = import.problems.size() + import.problemsNotShown;
  text += lines.Text((tool.empty() ? std::string() : std::string(tool) + ": ") +
                     std::to_string(count) + (count == 1 ? " fout" : " fouten") + " in " +
                     std::string(file) + "; er is niets geschreven");
  return text;
}

std::string WarningsReport(const TSheetLines& lines, const TSheetImport& import) {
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

std::string WithWarnings(const TSheetImport& import) {
  const std::size_t warnings = import.warnings.size() + import.warningsNotShown;
  if (warnings == 0) return {};
  return ", met " + std::to_string(warnings) +
         (warnings == 1 ? " waarschuwing" : " waarschuwingen") + " (hierboven)";
}

}  // namespace tools
