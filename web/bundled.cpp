#include "web/bundled.h"

#include <sys/stat.h>

#include <cstdio>

#include "quiz/page_carrier.h"

namespace web {

void UnpackCategories(std::string_view text, const std::string& folder) {
  ::mkdir(folder.c_str(), 0755);
  for (const quiz::TCarriedFile& file : quiz::CarriedFiles(text)) {
    const std::string path = folder + "/" + file.name;
    if (std::FILE* out = std::fopen(path.c_str(), "wb")) {
      std::fwrite(file.bytes.data(), 1, file.bytes.size(), out);
      std::fclose(out);
    }
  }
}

}  // namespace web
