#pragma once

#include <stdexcept>
#include <string>

namespace quiz {

// Codes of input/output failures, numbered as the game's players and quiz
// authors know them from Windows.
inline constexpr int kFileNotFound = 2;
inline constexpr int kInvalidFilename = 3;
inline constexpr int kTooManyOpenFiles = 4;
inline constexpr int kFileAccessDenied = 5;

// The English message shown for a failure code.
std::string IoErrorMessage(int code);

// A category file that could not be opened or read.
class EInOutError : public std::runtime_error {
 public:
  explicit EInOutError(int code) : std::runtime_error(IoErrorMessage(code)), code_(code) {}
  int Code() const { return code_; }

 private:
  int code_;
};

// Maps a failed open of `path` (error number `err`) to a failure code. A
// missing file only counts as "not found" when its folder exists; a missing
// folder reads as an invalid file name.
int OpenErrorCode(int err, const std::string& path);

// Maps a failed read to a failure code.
int ReadErrorCode(int err);

}  // namespace quiz
