/*
 * Looks at what a path names: its kind, size and identity, whether it can be replaced, and which
 * names a folder holds. Attributes are read by name first, and a short-lived handle then supplies
 * what they cannot tell. Only ListFolder reports a system failure by throwing; the others answer
 * with an empty or default result.
 */
#include <windows.h>

#include "platform/fault_hook.h"
#include "platform/status.h"
#include "platform/system_error.h"
#include "platform/win32/owned.h"
#include "platform/win32/utf16.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// Opens the name itself (a link as a link) only to look at it.
win32::THandle OpenToLook(const fs::path& path, DWORD flags) {
  // Access 0 asks for no right to read or write, so even a file held open without sharing can be
  // looked at. FILE_FLAG_BACKUP_SEMANTICS is what lets CreateFileW open a folder.
  return win32::THandle(
      ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | flags, nullptr));
}

TFileIdentity IdentityIn(const BY_HANDLE_FILE_INFORMATION& info) {
  // The high half is widened before the shift, as shifting 32 bits by 32 is undefined: high 1 and
  // low 2 give 4294967298.
  return {info.dwVolumeSerialNumber,
          (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
}

}  // namespace

TStatus StatusOf(const fs::path& path) {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return {};
  TStatus status;
  status.ownedByMe = true;
  // The link test comes first because a link to a folder carries the directory attribute too.
  status.kind = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 ? TNodeKind::Link
                : (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0   ? TNodeKind::Folder
                                                                 : TNodeKind::File;
  const win32::THandle file = OpenToLook(path, FILE_FLAG_OPEN_REPARSE_POINT);
  BY_HANDLE_FILE_INFORMATION info{};
  // When the open fails, the kind still stands and the fields below keep their defaults.
  if (file && ::GetFileInformationByHandle(file.Get(), &info)) {
    status.links = info.nNumberOfLinks;
    status.size = (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
    status.identity = IdentityIn(info);
  }
  return status;
}

std::optional<TFileIdentity> IdentityOf(const fs::path& path) {
  // Without FILE_FLAG_OPEN_REPARSE_POINT a link is followed, so the identity is its target's,
  // where StatusOf gives the link's own.
  const win32::THandle file = OpenToLook(path, 0);
  BY_HANDLE_FILE_INFORMATION info{};
  if (!file || !::GetFileInformationByHandle(file.Get(), &info)) return std::nullopt;
  return IdentityIn(info);
}

TObstacle WhyNotReplaceable(const fs::path& path) {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return TObstacle::None;
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return TObstacle::IsFolder;
  if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) return TObstacle::ReadOnly;
  // A program that holds the file open without letting others delete or
  // rename it would make the replacement fail halfway.
  const win32::THandle probe(
      ::CreateFileW(path.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!probe) {
    const DWORD err = ::GetLastError();
    if (err == ERROR_SHARING_VIOLATION || err == ERROR_LOCK_VIOLATION) return TObstacle::InUse;
    if (err == ERROR_ACCESS_DENIED) return TObstacle::AccessDenied;
  }
  return TObstacle::None;
}

std::vector<std::string> ListFolder(const fs::path& folder) {
  detail::BeforeCall(TOperation::List, folder);
  WIN32_FIND_DATAW found{};
  const win32::TFind search(::FindFirstFileW((folder / L"*").c_str(), &found));
  if (!search) throw LastError(TOperation::List, folder);
  std::vector<std::string> names;
  // FindFirstFileW has already filled in the first entry, so it is handled before the next is
  // asked for.
  do {
    const std::wstring_view name = found.cFileName;
    if (name != L"." && name != L"..") names.push_back(win32::Utf8(name));
  } while (::FindNextFileW(search.Get(), &found));
  return names;
}

}  // namespace platform
