/*
 * Checks a sheet import by writing its files to a folder and reading them back with LoadCategory.
 * LoadImported aborts on a breach, which a fuzzer sees as a crash, and passes the records on for a
 * second export. SameFiles then compares the two imports.
 */
#include "imported.h"

#include <cstdlib>

#include "category_dir.h"
#include "quiz/load_category.h"

namespace quiz::fuzz {

std::optional<std::vector<TAllevragen>> LoadImported(const tools::TSheetImport& import) {
  // Made once and used again by every later call.
  static const test::TCategoryDir folder;  // TMPDIR=/dev/shm speeds it up
  if (!import.problems.empty()) {
    if (!import.files.vragen.empty() || !import.files.antwoorden.empty() ||
        !import.files.sleutel.empty()) {
      std::abort();  // a refusal writes nothing
    }
    return std::nullopt;
  }
  if (import.questions == 0 || import.questions > 100) std::abort();
  const TCategory& category = kCategories[0];
  folder.Write(category.vragen, import.files.vragen);
  folder.Write(category.antwoorden, import.files.antwoorden);
  folder.Write(category.antwoordsleutel, import.files.sleutel);
  std::vector<TAllevragen> records = LoadCategory(category, folder.Folder());
  // A different count means the game divides the files into questions otherwise than the importer
  // did.
  if (records.size() != import.questions) std::abort();
  return records;
}

bool SameFiles(const tools::TSheetImport& a, const tools::TSheetImport& b) {
  return a.files.vragen == b.files.vragen && a.files.antwoorden == b.files.antwoorden &&
         a.files.sleutel == b.files.sleutel;
}

}  // namespace quiz::fuzz
