/*
 * Runs the check from the command line: parse the arguments, settle on a folder, check one
 * category or all of them, and write the report in one go at the end. Complaints about the call go
 * to the error stream, apart from the report. RunQuizCheckOnItsOwn only turns dropped files or a
 * given folder into arguments for RunQuizCheck, so both ways of starting share the same checks and
 * statuses.
 */
#include "tools/quiz_check/cli.h"

#include <CLI/CLI.hpp>
#include <algorithm>

#include "quiz/categories.h"
#include "tools/checks/category_check.h"
#include "tools/checks/report.h"
#include "tools/common/cli_dutch.h"
#include "tools/common/player_folder.h"
#include "tools/store/category_store.h"

namespace quiz_check {

namespace {

// The same number as the status for a category that cannot be loaded; a report that cannot be
// written returns it too.
constexpr int kUsageError = 2;

}  // namespace

int RunQuizCheck(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                 std::istream*) {
  CLI::App app(
      "Controleert de drie categorieën van de quiz in MAP: hoeveel vragen de game "
      "laadt, en wat er waarschijnlijk mis is, met bestand en regel.",
      "quiz-check");
  tools::SpeakDutch(app);
  bool json = false;
  std::string show;
  std::string folder(quiz::kCategoryFolder);
  app.add_flag("--json", json, "Schrijf het verslag als JSON, met elk veld zoals het geladen is.");
  app.add_option("--toon", show,
                 "Toon één categorie zoals de game haar laadt, vraag voor vraag (" +
                     tools::CategoryChoices() + ").")
      ->type_name("CATEGORIE");
  app.add_option("MAP", folder, "Map met de categoriebestanden (standaard: bestanden).")
      ->type_name("");
  if (const auto parsed = tools::Parse(app, arguments, out, err)) return *parsed;
  // Without a folder: "bestanden" here, or what the installed game plays.
  if (app.count("MAP") == 0) folder = tools::FolderToRead().path;
  // Reached with an explicitly empty MAP as well, since the default is looked up only when MAP was
  // not named at all.
  if (folder.empty()) {
    err << "quiz-check: de mapnaam is leeg\n" << app.help();
    return kUsageError;
  }

  std::string report;
  int status = 0;
  // A preview takes precedence over --json, and its status reflects only a load error: warnings
  // leave it at 0.
  if (!show.empty()) {
    const quiz::TCategory* category = tools::FindCategory(show, "quiz-check", err);
    if (category == nullptr) return kUsageError;
    const TCategoryCheck check = CheckCategory(*category, folder);
    report = PreviewReport(check);
    status = check.error ? 2 : 0;
  } else {
    std::vector<TCategoryCheck> checks;
    for (const quiz::TCategory& category : quiz::kCategories) {
      checks.push_back(CheckCategory(category, folder));
    }
    // An import stopped halfway may have left a category mixed.
    const auto unfinished = tools::store::UnfinishedImport(tools::PathOf(folder));
    report = json ? JsonReport(folder, checks, unfinished) : TextReport(checks, unfinished);
    // The higher status wins: an unfinished import lifts a 0 to 1, but a 2 stays 2.
    status = std::max(ExitStatus(checks), unfinished ? 1 : 0);
  }
  // A report that cannot be written (a full disk, a closed pipe) is a
  // failure, not a clean folder.
  out << report << std::flush;
  if (!out) {
    err << "quiz-check: het verslag kan niet geschreven worden\n";
    return kUsageError;
  }
  return status;
}

int RunQuizCheckOnItsOwn(const std::vector<std::string>& files, const std::string& folder,
                         std::istream&, std::ostream& out, std::ostream& err) {
  if (files.size() > 1) {
    out << "quiz-check controleert een map met categoriebestanden; sleep er één map op, of "
           "dubbelklik erop voor de map bestanden ernaast.\n";
    return kUsageError;
  }
  // An empty folder: the one the tools read when none is named.
  if (files.empty() && folder.empty()) return RunQuizCheck({}, out, err);
  // A dropped path goes before the given folder. With neither, the argument list above stays
  // empty, because passing an empty name would be refused instead of starting the search for a
  // folder.
  return RunQuizCheck({files.empty() ? folder : files.front()}, out, err);
}

}  // namespace quiz_check
