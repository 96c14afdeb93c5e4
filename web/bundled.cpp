#include "web/bundled.h"

#include "platform/paths.h"
#include "platform/system_error.h"
#include "platform/write.h"
#include "quiz/page_carrier.h"

namespace web {

void UnpackCategories(std::string_view text, const std::string& folder) {
  try {
    platform::MakeFolder(platform::PathOf(folder));
  } catch (const platform::ESystemError&) {
    // There already: the files go into it all the same.
  }
  for (const quiz::TCarriedFile& file : quiz::CarriedFiles(text)) {
    try {
      platform::CreateNewFile(platform::PathOf(folder) / file.name, file.bytes);
    } catch (const platform::ESystemError&) {
      // Not there, as a file the page lacks: its category says so.
    }
  }
}

}  // namespace web
