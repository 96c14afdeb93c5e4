// Feeds quiz-import's reading of a workbook any bytes. It either refuses
// them with a clear error or a list of problems, writing nothing, or gives
// files that load in the game, and that come back byte for byte through an
// export and import as .xlsx and as .ods.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "category_dir.h"
#include "quiz/load_category.h"
#include "tools/quiz_csv/category_workbook.h"
#include "tools/workbook/workbook_error.h"

namespace {

bool SameFiles(const tools::TCsvImport& a, const tools::TCsvImport& b) {
  return a.files.vragen == b.files.vragen && a.files.antwoorden == b.files.antwoorden &&
         a.files.sleutel == b.files.sleutel;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const quiz::test::TCategoryDir folder;  // TMPDIR=/dev/shm speeds it up
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  tools::TCsvImport first;
  try {
    first = tools::ImportWorkbook(bytes, "");
  } catch (const tools::workbook::EWorkbookError&) {
    return 0;
  }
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

  for (const auto kind : {tools::workbook::TKind::Xlsx, tools::workbook::TKind::Ods}) {
    try {
      const tools::TCsvImport again =
          tools::ImportWorkbook(tools::ExportWorkbook(records, kind, "Blad"), "");
      if (!again.problems.empty() || !SameFiles(first, again)) std::abort();
    } catch (const tools::workbook::EWorkbookError&) {
      std::abort();  // what was imported can always be exported
    }
  }
  return 0;
}
