#pragma once

#include <filesystem>
#include <functional>

#include "platform/system_error.h"

// A seam for tests that fail the file system on purpose: the hook is
// called before every call this layer makes to change, lock, list or read
// a file, and may throw (an ESystemError as the system would, or anything
// else to stop the program there as a kill would); the call is then not
// made. Queries of a name's status and the release of a lock are never
// failed. No hook is set outside tests.
namespace platform {

using TFaultHook = std::function<void(TOperation operation, const std::filesystem::path& path)>;

void SetFaultHook(TFaultHook hook);

namespace detail {
void BeforeCall(TOperation operation, const std::filesystem::path& path);
}  // namespace detail

}  // namespace platform
