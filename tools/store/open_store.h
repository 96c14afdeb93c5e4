#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "tools/store/category_store.h"

// The category store as a tool's command line opens it.
namespace tools {

// The folder taken for this tool alone, after finishing what an earlier
// import left; the lines saying so go to `out`, a refusal to `err`. A tool
// that only reads also opens a folder it may not write.
std::unique_ptr<store::TCategoryStore> OpenStore(const std::string& folder, std::string_view tool,
                                                 std::ostream& out, std::ostream& err,
                                                 store::TAccess access = store::TAccess::Write);

}  // namespace tools
