#pragma once

#include <vector>

#include "tools/common/embedded.h"

// The files the maker page carries inside its program: the game page it
// fills, and the bundled categories it starts with.
namespace tools::maker {

const std::vector<TEmbedded>& Embedded();

}  // namespace tools::maker
