// quiz-import started on its own: a sheet dropped onto it.
#include "tools/common/on_its_own.h"

#include <algorithm>
#include <filesystem>

#include "platform/process.h"
#include "platform/status.h"
#include "quiz/categories.h"
#include "tools/common/cli_dutch.h"
#include "tools/common/text.h"
#include "tools/import/import.h"

namespace tools {

namespace fs = std::filesystem;

namespace {

// What to do next, in words: where the game and the maker page are found
// (the installed game's import has said the first).
std::string NextSteps(bool installed) {
  const bool maker = platform::StatusOf(platform::ProgramFolder() / "kennisquiz-maken.html").kind ==
                     platform::TNodeKind::File;
  std::string text = installed ? "" : "Speel ze met Quiz.exe in deze map.";
  if (maker) {
    text += installed ? "Een quizpagina voor de browser maak je met Kennisquiz - quiz maken in "
                        "het menu Start."
                      : " Een quizpagina voor de browser maak je met kennisquiz-maken.html in "
                        "deze map.";
  }
  return text.empty() ? text : "\n" + text + "\n";
}

}  // namespace

int RunQuizImportOnItsOwn(const std::vector<std::string>& files, const std::string& folder,
                          std::istream& in, std::ostream& out, std::ostream& err) {
  if (files.size() != 1) {
    out << "quiz-import maakt van een werkmap (.xlsx of .ods) of een CSV-bestand uit een "
           "rekenblad (kolommen vraag, a, b, c en sleutel) de drie bestanden van een "
           "categorie.\n\n"
           "Sleep de werkmap op quiz-import.exe. Heet ze biologie.xlsx, psychopathologie.xlsx "
           "of programmeren.xlsx, dan komen de vragen meteen in die categorie; anders vraagt "
           "quiz-import welke.\n\n"
           "In een opdrachtprompt: quiz-import biologie mijnvragen.xlsx\n";
    return files.empty() ? 0 : 2;
  }
  const fs::path file = PathOf(files.front());
  // A file that will be refused is refused before any question is asked.
  if (!ReadSheet(files.front(), {}, true, err)) return 2;
  const quiz::TCategory* category = ChooseCategory(
      file, "In welke categorie moeten de vragen uit " + TextOf(file.filename()) + "?", in, out);
  if (category == nullptr) return 2;
  // An empty folder: the installed game's own, made by the first import.
  std::vector<std::string> arguments{std::string(category->caption), files.front()};
  if (!folder.empty()) arguments.insert(arguments.begin(), {"--map", folder});
  const int status = RunQuizImportIn(arguments, out, err, true);
  if (status == 0) out << NextSteps(folder.empty());
  return status;
}

}  // namespace tools
