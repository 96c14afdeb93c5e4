#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/fault_hook.h"
#include "platform/posix/descriptor.h"
#include "platform/read_file.h"
#include "platform/system_error.h"

namespace platform {

namespace {

bool FolderOfExists(const std::filesystem::path& path) {
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  struct stat info {};
  return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

struct TReadFile::TOpen {
  posix::TDescriptor fd;
};

TReadFile::TReadFile(const std::filesystem::path& path) : path_(path) {
  detail::BeforeCall(TOperation::Open, path_);
  // Non-blocking, so that a pipe standing in for a file cannot stall the
  // program; regular files ignore the flag.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    const int err = errno;
    // A missing file only counts as "not found" when its folder exists.
    const TErrorKind kind =
        err == ENOENT && !FolderOfExists(path) ? TErrorKind::FolderNotFound : KindOf(err);
    throw ESystemError(TOperation::Open, path_, err, kind);
  }
  open_ = std::make_unique<TOpen>(TOpen{posix::TDescriptor(fd)});
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
    sizeHint_ = static_cast<std::size_t>(info.st_size);
  }
}

TReadFile::~TReadFile() = default;

std::size_t TReadFile::Read(char* buffer, std::size_t size) {
  detail::BeforeCall(TOperation::Read, path_);
  ssize_t got = 0;
  do {
    got = ::read(open_->fd.Get(), buffer, size);
  } while (got < 0 && errno == EINTR);
  if (got >= 0) return static_cast<std::size_t>(got);
  if (errno == EAGAIN) return 0;  // an empty pipe: nothing more to come now
  throw LastError(TOperation::Read, path_);
}

}  // namespace platform
