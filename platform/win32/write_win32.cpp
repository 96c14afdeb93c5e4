#include <windows.h>

#include <algorithm>

#include "platform/fault_hook.h"
#include "platform/read_file.h"
#include "platform/system_error.h"
#include "platform/win32/owned.h"
#include "platform/write.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

void WriteAll(HANDLE file, std::string_view bytes, const fs::path& path) {
  while (!bytes.empty()) {
    detail::BeforeCall(TOperation::Write, path);
    const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
    DWORD written = 0;
    if (!::WriteFile(file, bytes.data(), chunk, &written, nullptr)) {
      throw LastError(TOperation::Write, path);
    }
    bytes.remove_prefix(written);
  }
}

}  // namespace

void CreateNewFile(const fs::path& path, std::string_view bytes) {
  detail::BeforeCall(TOperation::Create, path);
  // CREATE_NEW fails on any existing name, a link included, so nothing is
  // ever written through a name someone else made.
  win32::THandle file(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) throw LastError(TOperation::Create, path);
  try {
    WriteAll(file.Get(), bytes, path);
    detail::BeforeCall(TOperation::Flush, path);
    if (!::FlushFileBuffers(file.Get())) throw LastError(TOperation::Flush, path);
    if (!file.Reset()) throw LastError(TOperation::Flush, path);
  } catch (const ESystemError&) {
    // Closed first: a file still open without sharing cannot be deleted,
    // and would stay behind on a full disk.
    file.Reset();
    ::DeleteFileW(path.c_str());
    throw;
  }
}

void Rename(const fs::path& from, const fs::path& to) {
  detail::BeforeCall(TOperation::Rename, to);
  if (!::MoveFileExW(from.c_str(), to.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    throw LastError(TOperation::Rename, to);
  }
}

void LinkOrCopy(const fs::path& file, const fs::path& second) {
  detail::BeforeCall(TOperation::Link, second);
  // A second name where NTFS allows it; a USB stick with FAT gets a copy.
  if (::CreateHardLinkW(second.c_str(), file.c_str(), nullptr)) return;
  const DWORD err = ::GetLastError();
  if (err != ERROR_INVALID_FUNCTION && err != ERROR_NOT_SUPPORTED && err != ERROR_NOT_SAME_DEVICE &&
      err != ERROR_TOO_MANY_LINKS) {
    throw LastError(TOperation::Link, second);
  }
  CreateNewFile(second, ReadAll(file, kMaxCopyBytes));
}

bool Remove(const fs::path& path) {
  detail::BeforeCall(TOperation::Remove, path);
  if (::DeleteFileW(path.c_str())) return true;
  const DWORD err = ::GetLastError();
  if (err == ERROR_FILE_NOT_FOUND || err == ERROR_PATH_NOT_FOUND) return false;
  throw LastError(TOperation::Remove, path);
}

void MakeFolder(const fs::path& path) {
  detail::BeforeCall(TOperation::MakeFolder, path);
  if (!::CreateDirectoryW(path.c_str(), nullptr)) throw LastError(TOperation::MakeFolder, path);
}

bool RemoveFolder(const fs::path& path) {
  detail::BeforeCall(TOperation::RemoveFolder, path);
  if (::RemoveDirectoryW(path.c_str())) return true;
  const DWORD err = ::GetLastError();
  if (err == ERROR_FILE_NOT_FOUND || err == ERROR_PATH_NOT_FOUND) return false;
  throw LastError(TOperation::RemoveFolder, path);
}

void SyncFolder(const fs::path& folder) {
  // MOVEFILE_WRITE_THROUGH has already put each rename on the disk; the
  // call is still counted, so that tests fail it on both systems alike.
  detail::BeforeCall(TOperation::SyncFolder, folder);
}

}  // namespace platform
