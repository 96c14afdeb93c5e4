#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <thread>

#include "platform/fault_hook.h"
#include "platform/folder_lock.h"
#include "platform/posix/descriptor.h"
#include "platform/system_error.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

int OpenLockFile(const fs::path& path) {
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  // A lock file left by another user's program that was killed: a lock
  // needs no more than reading.
  if (fd < 0 && errno == EACCES) {
    fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    // No lock file, and none may be made: the folder is what is denied.
    if (fd < 0 && errno == ENOENT) errno = EACCES;
  }
  return fd;
}

}  // namespace

struct TFolderLock::THeld {
  posix::TDescriptor fd;
};

TFolderLock::TFolderLock(const fs::path& path, std::chrono::milliseconds patience) : path_(path) {
  detail::BeforeCall(TOperation::Lock, path_);
  const auto deadline = std::chrono::steady_clock::now() + patience;
  for (;;) {
    const int fd = OpenLockFile(path_);
    if (fd < 0) throw LastError(TOperation::Lock, path_);
    auto held = std::make_unique<THeld>(THeld{posix::TDescriptor(fd)});
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      // The holder before us may have removed the name after we opened
      // it: then this lock guards nothing, and we start again.
      struct stat mine {};
      struct stat named {};
      if (::fstat(fd, &mine) == 0 && ::lstat(path_.c_str(), &named) == 0 &&
          mine.st_ino == named.st_ino && mine.st_dev == named.st_dev) {
        held_ = std::move(held);
        return;
      }
    } else if (errno != EWOULDBLOCK) {
      throw LastError(TOperation::Lock, path_);
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      throw ESystemError(TOperation::Lock, path_, EWOULDBLOCK, TErrorKind::InUse);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

TFolderLock::~TFolderLock() {
  // The name goes first, while the lock still keeps others out.
  ::unlink(path_.c_str());
}

}  // namespace platform
