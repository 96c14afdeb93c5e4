#pragma once

#include <vector>

#include "tools/common/embedded.h"

// What quiz-export carries inside itself: the build's game page, when the
// build had one.
namespace tools::exporting {

const std::vector<TEmbedded>& Embedded();

}  // namespace tools::exporting
