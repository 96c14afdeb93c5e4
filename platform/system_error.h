#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

// The one place below the game and the tools that calls the operating
// system for files: reading, creating fresh, replacing, locking, listing.
// Every failure is an ESystemError carrying the system's own number; the
// game words it in English, the tools in Dutch, each where it is shown.
namespace platform {

enum class TOperation {
  Open,
  Read,
  Create,
  Write,
  Flush,
  Rename,
  Link,
  Remove,
  MakeFolder,
  RemoveFolder,
  SyncFolder,
  List,
  Lock,
};

// What a system error number means on either system; the number itself
// stays what the system said.
enum class TErrorKind {
  Other,
  NotFound,        // the name does not exist, its folder does
  FolderNotFound,  // a folder on the way does not exist
  AccessDenied,
  InUse,  // another program holds the file (Windows), or the lock
  DiskFull,
  ReadOnlyDisk,
  Exists,
  IsFolder,
  IsLink,
  TooManyOpen,
  TooLarge,
  DeviceError,
};

class ESystemError : public std::runtime_error {
 public:
  ESystemError(TOperation operation, std::filesystem::path path, int number, TErrorKind kind);

  TOperation Operation() const { return operation_; }
  const std::filesystem::path& Path() const { return path_; }
  int Number() const { return number_; }
  TErrorKind Kind() const { return kind_; }

 private:
  TOperation operation_;
  std::filesystem::path path_;
  int number_;
  TErrorKind kind_;
};

// The kind of a system error number: errno on POSIX, GetLastError() on
// Windows.
TErrorKind KindOf(int number);

// The calling thread's last system error for `operation` on `path`.
ESystemError LastError(TOperation operation, const std::filesystem::path& path);

// The system's own number for "file too large": what a file over a cap
// fails with.
int FileTooLargeNumber();

}  // namespace platform
