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
  // The message that the code table gives.
  explicit EInOutError(int code) : EInOutError(code, IoErrorMessage(code)) {}
  EInOutError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
  int Code() const { return code_; }

 private:
  int code_;
};

// "I/O error n": a system error number that has no message of its own.
EInOutError OtherIoError(int systemError);

}  // namespace quiz
