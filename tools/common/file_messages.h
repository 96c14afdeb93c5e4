#pragma once

#include <string>

#include "platform/status.h"
#include "platform/system_error.h"

// The platform layer's failures in the tools' Dutch, where they are shown.
namespace tools {

// Why: "de schijf is vol", "geen toestemming", "systeemfout 1234".
std::string DutchReason(const platform::ESystemError& failure);

// What could not be done, to which file, and why: "kan niet vervangen:
// bestanden/vragen.txt: de schijf is vol".
std::string DutchFailure(const platform::ESystemError& failure);

// Why a file cannot be replaced, after its name: "is alleen-lezen".
std::string DutchObstacle(platform::TObstacle obstacle);

}  // namespace tools
