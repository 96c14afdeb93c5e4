/*
 * Sorts errno values into the platform's error kinds and wraps the last one in an ESystemError.
 * LastError has to follow the failed call directly, since another call in between may change
 * errno.
 */
#include <cerrno>

#include "platform/system_error.h"

namespace platform {

TErrorKind KindOf(int number) {
  switch (number) {
    case ENOENT: return TErrorKind::NotFound;
    // Something on the way is not a folder, as when a.txt in "a.txt/b" is a file.
    case ENOTDIR: return TErrorKind::FolderNotFound;
    case EACCES:
    case EPERM: return TErrorKind::AccessDenied;
    case EWOULDBLOCK: return TErrorKind::InUse;
    case ENOSPC:
    case EDQUOT: return TErrorKind::DiskFull;
    case EROFS: return TErrorKind::ReadOnlyDisk;
    case EEXIST: return TErrorKind::Exists;
    case EISDIR: return TErrorKind::IsFolder;
    case ELOOP: return TErrorKind::IsLink;
    case EMFILE:
    case ENFILE: return TErrorKind::TooManyOpen;
    case EFBIG: return TErrorKind::TooLarge;
    case EIO: return TErrorKind::DeviceError;
    default: return TErrorKind::Other;
  }
}

ESystemError LastError(TOperation operation, const std::filesystem::path& path) {
  // Copied first, as building the exception allocates and may change errno.
  const int number = errno;
  return ESystemError(operation, path, number, KindOf(number));
}

int FileTooLargeNumber() { return EFBIG; }

}  // namespace platform
