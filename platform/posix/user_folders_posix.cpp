/*
 * Finds the user's folders from environment variables alone, without checking that they exist.
 */
#include <cstdlib>

#include "platform/user_folders.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

std::optional<fs::path> Absolute(const char* name) {
  const char* value = std::getenv(name);
  // An empty value fails here too, since its first character is the terminating zero.
  if (value == nullptr || value[0] != '/') return std::nullopt;
  return fs::path(value);
}

}  // namespace

std::optional<fs::path> UserDataFolder() {
  if (auto data = Absolute("XDG_DATA_HOME")) return data;
  if (auto home = Absolute("HOME")) return *home / ".local" / "share";
  return std::nullopt;
}

std::optional<fs::path> DocumentsFolder() { return Absolute("HOME"); }

}  // namespace platform
