#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Questions about names in a folder. They never throw: a name that cannot
// be looked at counts as absent.
namespace platform {

enum class TNodeKind { None, File, Folder, Link, Other };

// The identity of a file (not of a name), to tell two names of one file
// from two files.
struct TFileIdentity {
  std::uint64_t device = 0;
  std::uint64_t file = 0;
  bool operator==(const TFileIdentity&) const = default;
};

// The name itself: a link is a link, not what it points at.
struct TStatus {
  TNodeKind kind = TNodeKind::None;
  std::uint64_t links = 0;  // names the file has
  std::uint64_t size = 0;
  bool ownedByMe = false;  // POSIX: made by this user; Windows: always
  TFileIdentity identity;
};
TStatus StatusOf(const std::filesystem::path& path);

// True when anything, a dangling link included, has this name.
inline bool NameTaken(const std::filesystem::path& path) {
  return StatusOf(path).kind != TNodeKind::None;
}

// The file a path leads to, through links; nothing when there is none.
std::optional<TFileIdentity> IdentityOf(const std::filesystem::path& path);

// Why a replacement of `path` by a rename would fail now; None when it
// would not (or nothing has that name).
enum class TObstacle {
  None,
  IsFolder,
  ReadOnly,
  InUse,         // held open by another program (Windows)
  AccessDenied,  // the user may not replace it
  FolderMissing,
  FolderNotWritable,
  OwnedByOther,  // in a shared folder where only the owner may replace it
};
TObstacle WhyNotReplaceable(const std::filesystem::path& path);

// The names in a folder (UTF-8), without "." and "..". Throws ESystemError.
std::vector<std::string> ListFolder(const std::filesystem::path& folder);

}  // namespace platform
