/*
 * Keeps one hook for the whole process; what it throws goes through BeforeCall to the caller.
 */
#include "platform/fault_hook.h"

namespace platform {

namespace {

TFaultHook& Hook() {
  static TFaultHook hook;
  return hook;
}

}  // namespace

void SetFaultHook(TFaultHook hook) { Hook() = std::move(hook); }

namespace detail {

void BeforeCall(TOperation operation, const std::filesystem::path& path) {
  // Calling an empty std::function would throw std::bad_function_call.
  if (const TFaultHook& hook = Hook()) hook(operation, path);
}

}  // namespace detail

}  // namespace platform
