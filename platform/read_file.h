#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

namespace platform {

// A file opened for reading only. Other readers may share it; on Windows a
// program that holds it open for writing makes the open fail (error 32).
// Failures throw ESystemError; a missing file is NotFound when its folder
// exists and FolderNotFound when it does not.
class TReadFile {
 public:
  explicit TReadFile(const std::filesystem::path& path);
  ~TReadFile();
  TReadFile(const TReadFile&) = delete;
  TReadFile& operator=(const TReadFile&) = delete;

  // Reads up to `size` bytes into `buffer`; 0 means no more data. A pipe
  // with nothing in it counts as ended rather than waited for.
  std::size_t Read(char* buffer, std::size_t size);

  // The size of a regular file, or 0 when the size is not known.
  std::size_t SizeHint() const { return sizeHint_; }

 private:
  struct TOpen;  // the system's handle, with its owner
  std::filesystem::path path_;
  std::unique_ptr<TOpen> open_;
  std::size_t sizeHint_ = 0;
};

// The whole file's bytes, read as above; a file of more than `cap` bytes
// fails as the system's "file too large".
std::string ReadAll(const std::filesystem::path& path, std::size_t cap);

}  // namespace platform
