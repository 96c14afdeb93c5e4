#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// The tools' writes to a teacher's folder, one implementation per system:
// files are created fresh (never through a name that already exists, never
// through a link), flushed to disk before they take a place, and put in
// place by one atomic rename. Failures throw EFileError with a Dutch
// message that names the file.
namespace tools {

class EFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Writes `bytes` to a new file at `path` and flushes it to disk. Fails when
// anything (a file, a link, a folder) already has that name.
void CreateNewFile(const std::filesystem::path& path, std::string_view bytes);

// Puts `from` in the place of `to` in one step, replacing what was there.
void PutInPlace(const std::filesystem::path& from, const std::filesystem::path& to);

// Makes `backup` (a free name) hold the bytes of `file`: a second name for
// the same file where the system allows it, a copy flushed to disk
// otherwise.
void KeepAsBackup(const std::filesystem::path& file, const std::filesystem::path& backup);

// Removes a file or a link itself (never what a link points at). Returns
// false when there was nothing to remove.
bool RemoveFile(const std::filesystem::path& path);

// True when anything, a dangling link included, has this name.
bool NameTaken(const std::filesystem::path& path);

// Flushes the folder's list of names to disk, so that renames in it last.
void SyncFolder(const std::filesystem::path& folder);

// Why `path` cannot be replaced now, in Dutch ("is alleen-lezen", "is
// geopend in een ander programma", ...), or nothing when it can (or does
// not exist).
std::optional<std::string> WhyNotReplaceable(const std::filesystem::path& path);

// The identity of the file a path leads to (through links), to tell two
// names of one file apart from two files; nothing when it does not exist.
struct TFileIdentity {
  std::uint64_t device = 0;
  std::uint64_t file = 0;
  bool operator==(const TFileIdentity&) const = default;
};
std::optional<TFileIdentity> IdentityOf(const std::filesystem::path& path);

// Sixteen hexadecimal digits no one can guess in advance.
std::string RandomName();

// One writer at a time in a folder: held from construction to destruction.
// A second one waits up to `patience`, then throws EFolderBusy. The lock
// goes with the process, so a killed tool never leaves the folder locked.
class EFolderBusy : public EFileError {
 public:
  using EFileError::EFileError;
};

class TFolderLock {
 public:
  TFolderLock(const std::filesystem::path& folder, std::chrono::milliseconds patience);
  ~TFolderLock();
  TFolderLock(const TFolderLock&) = delete;
  TFolderLock& operator=(const TFolderLock&) = delete;

  // The lock file's name in the folder; the tools leave it alone otherwise.
  static constexpr std::string_view kName = ".quiz-import.slot";

 private:
  std::filesystem::path path_;
#ifdef _WIN32
  void* handle_ = nullptr;
#else
  int fd_ = -1;
#endif
};

}  // namespace tools
