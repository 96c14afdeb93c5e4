#pragma once

#include <stdexcept>
#include <string>

#include "platform/system_error.h"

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
  // The message that the code table gives.
  explicit EInOutError(int code) : EInOutError(code, IoErrorMessage(code)) {}
  EInOutError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
  int Code() const { return code_; }

 private:
  int code_;
};

// "I/O error n": a system error number that has no message of its own.
EInOutError OtherIoError(int systemError);

// The failure of a file call as the game reports it: a missing file, a
// missing folder, too many open files and a denied access have codes 2 to
// 5 (Windows' own numbers for them); any other system error number n reads
// "I/O error n", so that EIO (5 on Linux) is never taken for "File access
// denied".
EInOutError GameFailure(const platform::ESystemError& failure);

// The failure of a file that holds more than a category may: the system's
// own "file too large" (EFBIG on POSIX, ERROR_FILE_TOO_LARGE on Windows).
EInOutError FileTooLarge();

}  // namespace quiz
