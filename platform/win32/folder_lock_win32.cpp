#include <windows.h>

#include <thread>

#include "platform/fault_hook.h"
#include "platform/folder_lock.h"
#include "platform/system_error.h"
#include "platform/win32/owned.h"

namespace platform {

namespace fs = std::filesystem;

struct TFolderLock::THeld {
  win32::THandle file;
};

TFolderLock::TFolderLock(const fs::path& path, std::chrono::milliseconds patience) : path_(path) {
  detail::BeforeCall(TOperation::Lock, path_);
  const auto deadline = std::chrono::steady_clock::now() + patience;
  for (;;) {
    // Opened without sharing: a second program gets a sharing violation
    // until this one ends, however it ends, and the file goes with the
    // handle.
    win32::THandle file(::CreateFileW(path_.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                      OPEN_ALWAYS,
                                      FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
    if (file) {
      held_ = std::make_unique<THeld>(THeld{std::move(file)});
      return;
    }
    const DWORD err = ::GetLastError();
    const DWORD attributes = ::GetFileAttributesW(path_.c_str());
    const bool noFile =
        attributes == INVALID_FILE_ATTRIBUTES && (::GetLastError() == ERROR_FILE_NOT_FOUND);
    // No file, and none may be made: the folder is what is denied.
    if (err == ERROR_ACCESS_DENIED && noFile) {
      throw ESystemError(TOperation::Lock, path_, static_cast<int>(err), TErrorKind::AccessDenied);
    }
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      throw ESystemError(TOperation::Lock, path_, static_cast<int>(err), TErrorKind::IsFolder);
    }
    // Access is denied for a moment while the holder before us deletes the
    // file; for good when the file is not ours to open.
    if (err != ERROR_SHARING_VIOLATION && err != ERROR_ACCESS_DENIED) {
      throw ESystemError(TOperation::Lock, path_, static_cast<int>(err),
                         KindOf(static_cast<int>(err)));
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      throw ESystemError(
          TOperation::Lock, path_, static_cast<int>(err),
          err == ERROR_SHARING_VIOLATION ? TErrorKind::InUse : TErrorKind::AccessDenied);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

TFolderLock::~TFolderLock() = default;

}  // namespace platform
