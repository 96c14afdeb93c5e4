/*
 * Opens the category store for a command-line tool and turns the outcome into text: recovery lines
 * go to one stream, a refusal to the other with a null pointer as the result.
 */
#include "tools/store/open_store.h"

#include <chrono>

#include "platform/paths.h"

namespace tools {

std::unique_ptr<store::TCategoryStore> OpenStore(const std::string& folder, std::string_view tool,
                                                 std::ostream& out, std::ostream& err,
                                                 store::TAccess access) {
  try {
    auto opened = std::make_unique<store::TCategoryStore>(platform::PathOf(folder),
                                                          std::chrono::seconds(3), access);
    for (const std::string& line : opened->Recovered()) out << tool << ": " << line << "\n";
    return opened;
  } catch (const store::EStoreError& error) {
    err << tool << ": " << error.what() << "\n";
    return nullptr;
  }
}

}  // namespace tools
