#include <windows.h>

#include <algorithm>
#include <string>

#include "quiz/file.h"
#include "quiz/io_error.h"

namespace quiz {

namespace {

// Windows' own error numbers are the failure codes: 2, 3, 4 and 5 have
// messages of their own, any other number n reads "I/O error n".
EInOutError Failure(DWORD err) {
  const auto code = static_cast<int>(err);
  switch (code) {
    case kFileNotFound:
    case kInvalidFilename:
    case kTooManyOpenFiles:
    case kFileAccessDenied: return EInOutError(code);
    default: return OtherIoError(code);
  }
}

std::wstring Wide(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int size =
      ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  if (size <= 0) throw Failure(::GetLastError());
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
  return wide;
}

}  // namespace

EInOutError FileTooLarge() { return OtherIoError(ERROR_FILE_TOO_LARGE); }

TFile::TFile(const std::string& path) {
  // Other readers may share the file, as they may share any file a game
  // only reads; a program that holds it open for writing makes the open
  // fail with a sharing violation (32).
  HANDLE handle = ::CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) throw Failure(::GetLastError());
  handle_ = handle;
  LARGE_INTEGER size{};
  if (::GetFileType(handle) == FILE_TYPE_DISK && ::GetFileSizeEx(handle, &size) &&
      size.QuadPart > 0) {
    sizeHint_ = static_cast<std::size_t>(size.QuadPart);
  }
}

TFile::~TFile() { ::CloseHandle(static_cast<HANDLE>(handle_)); }

std::size_t TFile::Read(char* buffer, std::size_t size) {
  // ReadFile takes at most 4 GiB a call; the reader's buffer is far smaller.
  const auto wanted = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
  DWORD got = 0;
  if (::ReadFile(static_cast<HANDLE>(handle_), buffer, wanted, &got, nullptr)) return got;
  const DWORD err = ::GetLastError();
  if (err == ERROR_BROKEN_PIPE || err == ERROR_HANDLE_EOF) return 0;
  throw Failure(err);
}

}  // namespace quiz
