// Feeds quiz-import's reading of a CSV any bytes. What it accepts must load
// in the game as it was read, and exporting and importing it again must
// give the same three files, byte for byte; what it refuses, it refuses
// whole.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "category_dir.h"
#include "quiz/load_category.h"
#include "tools/quiz_csv/category_csv.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const quiz::test::TCategoryDir folder;  // TMPDIR=/dev/shm speeds it up
  const tools::TCsvImport first = tools::ImportCsv({reinterpret_cast<const char*>(data), size});
  if (!first.problems.empty()) {
    if (!first.files.vragen.empty() || !first.files.antwoorden.empty() ||
        !first.files.sleutel.empty()) {
      std::abort();  // a refusal writes nothing
    }
    return 0;
  }
  if (first.questions == 0 || first.questions > 100) std::abort();

  const quiz::TCategory& category = quiz::kCategories[0];
  folder.Write(category.vragen, first.files.vragen);
  folder.Write(category.antwoorden, first.files.antwoorden);
  folder.Write(category.antwoordsleutel, first.files.sleutel);
  const std::vector<quiz::TAllevragen> records = quiz::LoadCategory(category, folder.Folder());
  if (records.size() != first.questions) std::abort();

  const tools::TCsvImport again = tools::ImportCsv(tools::ExportCsv(records));
  if (!again.problems.empty() || again.files.vragen != first.files.vragen ||
      again.files.antwoorden != first.files.antwoorden ||
      again.files.sleutel != first.files.sleutel) {
    std::abort();
  }
  return 0;
}
