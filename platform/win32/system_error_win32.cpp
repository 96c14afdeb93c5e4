/*
 * Turns Windows error numbers into the kinds the callers tell apart, and builds the exception that
 * carries both number and kind. Several numbers may share one kind, so the number is kept for
 * messages that need it.
 */
#include <windows.h>

#include "platform/system_error.h"

namespace platform {

TErrorKind KindOf(int number) {
  switch (static_cast<DWORD>(number)) {
    case ERROR_FILE_NOT_FOUND: return TErrorKind::NotFound;
    case ERROR_PATH_NOT_FOUND: return TErrorKind::FolderNotFound;
    case ERROR_TOO_MANY_OPEN_FILES: return TErrorKind::TooManyOpen;
    case ERROR_ACCESS_DENIED: return TErrorKind::AccessDenied;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return TErrorKind::InUse;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return TErrorKind::DiskFull;
    case ERROR_WRITE_PROTECT: return TErrorKind::ReadOnlyDisk;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return TErrorKind::Exists;
    case ERROR_DIRECTORY: return TErrorKind::IsFolder;
    case ERROR_FILE_TOO_LARGE: return TErrorKind::TooLarge;
    case ERROR_CRC:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_GEN_FAILURE: return TErrorKind::DeviceError;
    default: return TErrorKind::Other;
  }
}

ESystemError LastError(TOperation operation, const std::filesystem::path& path) {
  // The thread's last error lasts only until another system call sets it, so LastError must be
  // called straight after the failure, before any cleanup.
  const auto number = static_cast<int>(::GetLastError());
  return ESystemError(operation, path, number, KindOf(number));
}

int FileTooLargeNumber() { return ERROR_FILE_TOO_LARGE; }

}  // namespace platform
