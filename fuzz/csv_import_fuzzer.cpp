// Feeds quiz-import's reading of a CSV any bytes. What it accepts must load
// in the game as it was read, and exporting and importing it again must
// give the same three files, byte for byte; what it refuses, it refuses
// whole.
#include <cstdint>
#include <cstdlib>

#include "imported.h"
#include "tools/sheets/category_csv.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const tools::TSheetImport first = tools::ImportCsv({reinterpret_cast<const char*>(data), size});
  const auto records = quiz::fuzz::LoadImported(first);
  if (!records) return 0;
  const tools::TSheetImport again = tools::ImportCsv(tools::ExportCsv(*records));
  if (!again.problems.empty() || !quiz::fuzz::SameFiles(first, again)) std::abort();
  return 0;
}
