#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

// Changes to a folder, each one call that either happens whole or not at
// all. Failures throw ESystemError.
namespace platform {

// Writes `bytes` to a new file at `path` and flushes it to disk. Fails when
// anything (a file, a link, a folder) already has that name, so nothing is
// ever written through a name someone else made; on a failure after the
// file was made, it is removed again.
void CreateNewFile(const std::filesystem::path& path, std::string_view bytes);

// Puts `from` in the place of `to` in one step, replacing a file there.
void Rename(const std::filesystem::path& from, const std::filesystem::path& to);

// Makes the free name `second` hold the bytes of `file`: a second name for
// the same file where the file system allows it (nothing is copied), a
// copy flushed to disk otherwise. A copy is made in memory, so a file of
// more than kMaxCopyBytes (far more than any category file) fails as too
// large.
inline constexpr std::size_t kMaxCopyBytes = std::size_t{64} << 20;
void LinkOrCopy(const std::filesystem::path& file, const std::filesystem::path& second);

// Removes a file or a link itself (never what a link points at). False when
// there was nothing to remove.
bool Remove(const std::filesystem::path& path);

// Makes a folder; fails when the name is taken.
void MakeFolder(const std::filesystem::path& path);

// Removes an empty folder. False when there was none.
bool RemoveFolder(const std::filesystem::path& path);

// Flushes the folder's list of names to disk, so that renames in it last.
void SyncFolder(const std::filesystem::path& folder);

}  // namespace platform
