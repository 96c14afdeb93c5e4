#pragma once

#include <chrono>
#include <filesystem>
#include <memory>

namespace platform {

// One writer at a time in a folder: held from construction to destruction,
// through the lock file `path`, which goes with the process, so that a
// killed program never leaves the folder locked. A second one waits up to
// `patience`, then throws ESystemError (operation Lock, kind InUse). A lock
// file that cannot be opened is AccessDenied, a folder in its place
// IsFolder.
class TFolderLock {
 public:
  TFolderLock(const std::filesystem::path& path, std::chrono::milliseconds patience);
  ~TFolderLock();
  TFolderLock(const TFolderLock&) = delete;
  TFolderLock& operator=(const TFolderLock&) = delete;

 private:
  struct THeld;  // the lock file's handle, with its owner
  std::filesystem::path path_;
  std::unique_ptr<THeld> held_;
};

}  // namespace platform
