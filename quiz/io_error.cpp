/*
 * Gives failures the code and English text the game shows. GameFailure picks by the kind of a
 * platform failure, and whatever has no code of its own goes through OtherIoError with its system
 * number.
 */
#include "quiz/io_error.h"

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

EInOutError OtherIoError(int systemError) {
  // The message is passed in, not looked up: 5 must read "I/O error 5" here, while
  // IoErrorMessage(5) gives "File access denied".
  return EInOutError(systemError, "I/O error " + std::to_string(systemError));
}

EInOutError GameFailure(const platform::ESystemError& failure) {
  switch (failure.Kind()) {
    case platform::TErrorKind::NotFound: return EInOutError(kFileNotFound);
    case platform::TErrorKind::FolderNotFound: return EInOutError(kInvalidFilename);
    case platform::TErrorKind::TooManyOpen: return EInOutError(kTooManyOpenFiles);
    case platform::TErrorKind::AccessDenied: return EInOutError(kFileAccessDenied);
    // A Windows sharing violation ends here and reads "I/O error 32".
    default: return OtherIoError(failure.Number());
  }
}

EInOutError FileTooLarge() { return OtherIoError(platform::FileTooLargeNumber()); }

}  // namespace quiz
