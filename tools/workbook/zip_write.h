#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tools::workbook {

// A zip archive of the parts a workbook needs, in the given order; the
// first is stored as it is when `storeFirst` (OpenDocument wants its
// "mimetype" so), the others are deflated. Dated 1 January 1980, so that
// the same workbook always gives the same bytes.
struct TZipPart {
  std::string name;
  std::string bytes;
};
std::string WriteZip(const std::vector<TZipPart>& parts, bool storeFirst);

}  // namespace tools::workbook
