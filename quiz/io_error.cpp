#include "quiz/io_error.h"

#include <sys/stat.h>

#include <cerrno>

namespace quiz {

std::string IoErrorMessage(int code) {
  switch (code) {
    case kFileNotFound: return "File not found";
    case kInvalidFilename: return "Invalid filename";
    case kTooManyOpenFiles: return "Too many open files";
    case kFileAccessDenied: return "File access denied";
    case 100: return "Read beyond end of file";
    case 101: return "Disk full";
    case 106: return "Invalid numeric input";
    default: return "I/O error " + std::to_string(code);
  }
}

namespace {

bool FolderOfExists(const std::string& path) {
  const auto slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  struct stat info {};
  return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

int CommonErrorCode(int err) {
  switch (err) {
    case EMFILE:
    case ENFILE: return kTooManyOpenFiles;
    case EACCES:
    case EPERM: return kFileAccessDenied;
    default: return err;
  }
}

}  // namespace

int OpenErrorCode(int err, const std::string& path) {
  if (err == ENOTDIR) return kInvalidFilename;
  if (err == ENOENT) return FolderOfExists(path) ? kFileNotFound : kInvalidFilename;
  return CommonErrorCode(err);
}

int ReadErrorCode(int err) { return CommonErrorCode(err); }

}  // namespace quiz
