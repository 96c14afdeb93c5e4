/*
 * Finds the user's own folders through the Windows shell, with no value when it cannot name one.
 */
#include <windows.h>
// After windows.h, which they build on.
#include <knownfolders.h>
#include <shlobj.h>

#include "platform/user_folders.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

std::optional<fs::path> Known(REFKNOWNFOLDERID id) {
  PWSTR path = nullptr;
  std::optional<fs::path> folder;
  // The path is copied into `folder` before the shell's buffer is freed; that free is due after a
  // failure too.
  if (SUCCEEDED(::SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path))) folder = path;
  ::CoTaskMemFree(path);
  return folder;
}

}  // namespace

std::optional<fs::path> UserDataFolder() { return Known(FOLDERID_LocalAppData); }

std::optional<fs::path> DocumentsFolder() { return Known(FOLDERID_Documents); }

}  // namespace platform
