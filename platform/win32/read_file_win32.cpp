#include <windows.h>

#include <algorithm>

#include "platform/fault_hook.h"
#include "platform/read_file.h"
#include "platform/system_error.h"
#include "platform/win32/owned.h"

namespace platform {

struct TReadFile::TOpen {
  win32::THandle file;
};

TReadFile::TReadFile(const std::filesystem::path& path) : path_(path) {
  detail::BeforeCall(TOperation::Open, path_);
  // Other readers may share the file, as they may share any file a program
  // only reads; a program that holds it open for writing makes the open
  // fail with a sharing violation (32).
  win32::THandle file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) throw LastError(TOperation::Open, path_);
  LARGE_INTEGER size{};
  if (::GetFileType(file.Get()) == FILE_TYPE_DISK && ::GetFileSizeEx(file.Get(), &size) &&
      size.QuadPart > 0) {
    sizeHint_ = static_cast<std::size_t>(size.QuadPart);
  }
  open_ = std::make_unique<TOpen>(TOpen{std::move(file)});
}

TReadFile::~TReadFile() = default;

std::size_t TReadFile::Read(char* buffer, std::size_t size) {
  detail::BeforeCall(TOperation::Read, path_);
  // ReadFile takes at most 4 GiB a call; the callers' buffers are far
  // smaller.
  const auto wanted = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
  DWORD got = 0;
  if (::ReadFile(open_->file.Get(), buffer, wanted, &got, nullptr)) return got;
  const DWORD err = ::GetLastError();
  if (err == ERROR_BROKEN_PIPE || err == ERROR_HANDLE_EOF) return 0;
  throw LastError(TOperation::Read, path_);
}

}  // namespace platform
