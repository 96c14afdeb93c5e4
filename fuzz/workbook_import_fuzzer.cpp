// Feeds quiz-import's reading of a workbook any bytes. It either refuses
// them with a clear error or a list of problems, writing nothing, or gives
// files that load in the game, and that come back byte for byte through an
// export and import as .xlsx and as .ods.
#include <cstdint>
#include <cstdlib>

#include "imported.h"
#include "tools/sheets/category_workbook.h"
#include "tools/workbook/workbook_error.h"
#include "tools/workbook/zip_read.h"

#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tools::workbook::SkipChecksums();
  return 0;
}
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tools::TSheetImport first;
  try {
    first = tools::ImportWorkbook({reinterpret_cast<const char*>(data), size}, "");
  } catch (const tools::workbook::EWorkbookError&) {
    return 0;
  }
  const auto records = quiz::fuzz::LoadImported(first);
  if (!records) return 0;
  for (const auto kind : {tools::workbook::TKind::Xlsx, tools::workbook::TKind::Ods}) {
    try {
      const tools::TSheetImport again =
          tools::ImportWorkbook(tools::ExportWorkbook(*records, kind, "Blad"), "");
      if (!again.problems.empty() || !quiz::fuzz::SameFiles(first, again)) std::abort();
    } catch (const tools::workbook::EWorkbookError&) {
      std::abort();  // what was imported can always be exported
    }
  }
  return 0;
}
