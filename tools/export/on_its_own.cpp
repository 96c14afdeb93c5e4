// quiz-export started on its own: a double-click writes a workbook.
#include "tools/common/on_its_own.h"

#include <algorithm>
#include <filesystem>

#include "platform/user_folders.h"
#include "quiz/categories.h"
#include "tools/common/cli_dutch.h"
#include "tools/common/text.h"
#include "tools/export/export.h"

namespace tools {

namespace fs = std::filesystem;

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
