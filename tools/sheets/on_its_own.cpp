#include "tools/common/on_its_own.h"

#include <algorithm>
#include <filesystem>

#include "platform/user_folders.h"
#include "quiz/categories.h"
#include "tools/common/cli_dutch.h"
#include "tools/common/text.h"
#include "tools/sheets/cli.h"
#include "tools/sheets/cli_shared.h"

namespace tools {

namespace {

namespace fs = std::filesystem;

// The category a file is named after ("Biologie.csv"), or the one the
// teacher picks by number; nothing when the input ends first.
const quiz::TCategory* ChooseCategory(const fs::path& file, std::string_view question,
                                      std::istream& in, std::ostream& out) {
  const std::string stem = AsciiLower(TextOf(file.stem()));
  for (const quiz::TCategory& category : quiz::kCategories) {
    if (stem == AsciiLower(category.caption)) return &category;
  }
  std::string menu = std::string(question) + "\n";
  for (std::size_t i = 0; i < quiz::kCategories.size(); ++i) {
    menu += "  " + std::to_string(i + 1) + " " + std::string(quiz::kCategories[i].caption) + "\n";
  }
  menu += "Nummer: ";
  const auto number = AskNumber(in, out, menu, static_cast<int>(quiz::kCategories.size()));
  return number ? &quiz::kCategories[static_cast<std::size_t>(*number - 1)] : nullptr;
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
  return RunQuizImportIn(arguments, out, err, true);
}

int RunQuizExportOnItsOwn(const std::vector<std::string>& files, const std::string& folder,
                          std::istream& in, std::ostream& out, std::ostream& err) {
  if (!files.empty()) {
    out << "quiz-export schrijft een categorie als werkmap (.xlsx) voor een rekenblad; sleep "
           "er niets op, maar dubbelklik erop.\n";
    return 2;
  }
  const quiz::TCategory* category =
      ChooseCategory({}, "Welke categorie moet als werkmap (.xlsx) geschreven worden?", in, out);
  if (category == nullptr) return 2;
  // A workbook, since every cell in it is text: a spreadsheet changes none.
  // Beside the categories, or for the installed game (an empty folder) in
  // the teacher's documents.
  const std::string name = AsciiLower(category->caption) + ".xlsx";
  std::optional<fs::path> beside = PathOf(folder).parent_path();
  if (folder.empty()) beside = platform::DocumentsFolder();
  if (!beside) {
    err << "quiz-export: de map Documenten is niet te vinden\n";
    return 2;
  }
  // Asked as on the command line: the old workbook is kept beside it.
  std::vector<std::string> arguments{std::string(category->caption), TextOf(*beside / name)};
  if (!folder.empty()) arguments.insert(arguments.begin(), {"--map", folder});
  return RunQuizExport(arguments, out, err, &in);
}

}  // namespace tools
