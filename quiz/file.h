#pragma once

#include <cstddef>
#include <string>

namespace quiz {

// A category file opened for reading: the one place where the quiz logic
// meets the operating system. POSIX and Win32 each have their own
// implementation; the line rules above it are shared. Failures throw
// EInOutError with the system's own failure number (Windows) or the
// matching one (POSIX).
class TFile {
 public:
  // Opens an existing file for reading. `path` is UTF-8.
  explicit TFile(const std::string& path);
  ~TFile();
  TFile(const TFile&) = delete;
  TFile& operator=(const TFile&) = delete;

  // Reads up to `size` bytes into `buffer`; 0 means no more data. A pipe
  // with nothing in it counts as ended rather than waited for.
  std::size_t Read(char* buffer, std::size_t size);

  // The size of a regular file, or 0 when the size is not known.
  std::size_t SizeHint() const { return sizeHint_; }

 private:
#ifdef _WIN32
  void* handle_ = nullptr;
#else
  int fd_ = -1;
#endif
  std::size_t sizeHint_ = 0;
};

class EInOutError;

// The failure of a file that holds more than a category may: the system's
// own "file too large" (EFBIG on POSIX, ERROR_FILE_TOO_LARGE on Windows).
EInOutError FileTooLarge();

}  // namespace quiz
