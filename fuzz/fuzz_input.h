#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "tools/common/category_files.h"

namespace quiz::fuzz {

// The three files of a category cut from one fuzz input: the first two
// bytes say where to cut the rest.
tools::TCategoryFiles SplitCategory(std::string_view input);

}  // namespace quiz::fuzz
