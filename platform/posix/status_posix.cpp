/*
 * Looks at names with lstat, stat and access and turns the answers into the platform's own types.
 * StatusOf and WhyNotReplaceable judge the name itself, so a link stays a link, while IdentityOf
 * follows links to the file behind them. Nothing is held between calls, so an answer can be out of
 * date by the time it is used.
 */
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <memory>

#include "platform/fault_hook.h"
#include "platform/status.h"
#include "platform/system_error.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// An inode number is unique only within its device, so both are needed to tell files apart.
TFileIdentity IdentityIn(const struct stat& info) {
  return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

}  // namespace

TStatus StatusOf(const fs::path& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return {};
  TStatus status;
  status.kind = S_ISREG(info.st_mode)   ? TNodeKind::File
                : S_ISDIR(info.st_mode) ? TNodeKind::Folder
                : S_ISLNK(info.st_mode) ? TNodeKind::Link
                                        : TNodeKind::Other;
  status.links = static_cast<std::uint64_t>(info.st_nlink);
  status.size = static_cast<std::uint64_t>(info.st_size);
  status.ownedByMe = info.st_uid == ::geteuid();
  status.identity = IdentityIn(info);
  return status;
}

std::optional<TFileIdentity> IdentityOf(const fs::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  return IdentityIn(info);
}

// A rename changes the folder's entry and not the old file's contents, so after the file's kind
// and mode the folder decides. The first obstacle found is the answer.
TObstacle WhyNotReplaceable(const fs::path& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return TObstacle::None;
  if (S_ISDIR(info.st_mode)) return TObstacle::IsFolder;
  // A teacher may have protected a file on purpose; root could overwrite
  // it all the same, so the mode is read rather than tried.
  if (S_ISREG(info.st_mode) && (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
    // Mode 0444 has no write bit and ends here; 0464 has the group's and goes on, whether or not
    // this user is in that group.
    return TObstacle::ReadOnly;
  }
  // A bare name such as "a.txt" has an empty parent path, which stat would not find.
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  struct stat folderInfo {};
  if (::stat(folder.c_str(), &folderInfo) != 0) return TObstacle::FolderMissing;
  const uid_t me = ::geteuid();
  // Root is held back by neither the folder's write bits nor the sticky bit.
  if (me != 0) {
    if (::access(folder.c_str(), W_OK | X_OK) != 0) return TObstacle::FolderNotWritable;
    // In a folder with the sticky bit only the owner may replace a file.
    if ((folderInfo.st_mode & S_ISVTX) != 0 && info.st_uid != me && folderInfo.st_uid != me) {
      return TObstacle::OwnedByOther;
    }
  }
  return TObstacle::None;
}

std::vector<std::string> ListFolder(const fs::path& folder) {
  detail::BeforeCall(TOperation::List, folder);
  // Closes the folder on every way out, also when adding a name throws; a null pointer is not
  // passed to closedir.
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
  if (!dir) throw LastError(TOperation::List, folder);
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(dir.get())) {
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
      names.emplace_back(entry->d_name);
    }
  }
  return names;
}

}  // namespace platform
