#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "quiz/file.h"
#include "quiz/io_error.h"

namespace quiz {

namespace {

bool FolderOfExists(const std::string& path) {
  const auto slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  struct stat info {};
  return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Only the causes that have a Windows code of their own get it; any other
// error number n reads "I/O error n", so that EIO (5) is never taken for
// "File access denied".
EInOutError Failure(int err) {
  switch (err) {
    case EMFILE:
    case ENFILE: return EInOutError(kTooManyOpenFiles);
    case EACCES:
    case EPERM: return EInOutError(kFileAccessDenied);
    default: return OtherIoError(err);
  }
}

EInOutError OpenFailure(int err, const std::string& path) {
  // A missing file only counts as "not found" when its folder exists; a
  // missing folder reads as an invalid file name.
  if (err == ENOTDIR) return EInOutError(kInvalidFilename);
  if (err == ENOENT) return EInOutError(FolderOfExists(path) ? kFileNotFound : kInvalidFilename);
  return Failure(err);
}

}  // namespace

EInOutError FileTooLarge() { return OtherIoError(EFBIG); }

TFile::TFile(const std::string& path) {
  // Non-blocking, so that a pipe standing in for a category file cannot
  // stall the game; regular files ignore the flag.
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd_ < 0) throw OpenFailure(errno, path);
  struct stat info {};
  if (::fstat(fd_, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
    sizeHint_ = static_cast<std::size_t>(info.st_size);
  }
}

TFile::~TFile() { ::close(fd_); }

std::size_t TFile::Read(char* buffer, std::size_t size) {
  ssize_t got = 0;
  do {
    got = ::read(fd_, buffer, size);
  } while (got < 0 && errno == EINTR);
  if (got >= 0) return static_cast<std::size_t>(got);
  if (errno == EAGAIN) return 0;  // an empty pipe: nothing more to come now
  throw Failure(errno);
}

}  // namespace quiz
