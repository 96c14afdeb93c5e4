/*
 * Creates, replaces, backs up and removes files through POSIX calls, and turns a failing call's
 * errno into an EFileError with a Dutch reason. The pieces fit one order: CreateNewFile flushes
 * the bytes under a spare name, PutInPlace renames them over the old one, and SyncFolder makes
 * that rename last. TFolderLock keeps the tools that take it out of each other's way; as an flock
 * it does not bind programs that never ask for it.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "quiz/text_reader.h"
#include "tools/common/cli_dutch.h"
#include "tools/common/safe_file.h"

namespace tools {

namespace fs = std::filesystem;

namespace {

std::string Reason(int err) {
  switch (err) {
    case EACCES:
    case EPERM: return "geen toestemming";
    case ENOSPC:
    case EDQUOT: return "de schijf is vol";
    case EROFS: return "de schijf is alleen-lezen";
    case EEXIST: return "die naam bestaat al";
    case ENOENT: return "het bestand of de map bestaat niet";
    case ELOOP: return "het is een koppeling";
    case EISDIR: return "het is een map";
    case EIO: return "leesfout of schrijffout op de schijf";
    default: return std::strerror(err);
  }
}

[[noreturn]] void Fail(const std::string& what, const fs::path& path, int err) {
  throw EFileError(what + " " + TextOf(path) + ": " + Reason(err));
}

// Owns one file descriptor; a negative number means there is none to close. It cannot be copied,
// as two owners would close the same number twice.
class TDescriptor {
 public:
  explicit TDescriptor(int fd) : fd_(fd) {}
  ~TDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  TDescriptor(const TDescriptor&) = delete;
  TDescriptor& operator=(const TDescriptor&) = delete;
  int Get() const { return fd_; }
  // Closes now, so that a failing close is seen.
  int Close() {
    const int result = ::close(fd_);
    // Forgotten even when close fails: the number may soon belong to another file, and the
    // destructor must not close that one.
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

void WriteAll(int fd, std::string_view bytes, const fs::path& path) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      Fail("kan niet schrijven in", path, errno);
    }
    // write may take only part of the bytes: of 10000 with 4096 taken, the next turn offers the
    // last 5904.
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace

void CreateNewFile(const fs::path& path, std::string_view bytes) {
  TDescriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
  // Thrown before the try block, so the unlink below never removes a file that was already there.
  if (fd.Get() < 0) Fail("kan niet maken:", path, errno);
  try {
    WriteAll(fd.Get(), bytes, path);
    if (::fsync(fd.Get()) != 0) Fail("kan niet naar de schijf schrijven:", path, errno);
    if (fd.Close() != 0) Fail("kan niet afsluiten:", path, errno);
  } catch (...) {
    ::unlink(path.c_str());
    throw;
  }
}

// The name changes hands in one step, so a reader finds the old file or the new one, never a gap.
// Both paths must be on one file system.
void PutInPlace(const fs::path& from, const fs::path& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) Fail("kan niet vervangen:", to, errno);
}

void KeepAsBackup(const fs::path& file, const fs::path& backup) {
  // A second name costs nothing and keeps every byte; a file system
  // without hard links gets a copy.
  if (::link(file.c_str(), backup.c_str()) == 0) return;
  if (errno == EEXIST) Fail("kan de reservekopie niet maken:", backup, errno);
  const std::string bytes = quiz::ReadFileBytes(file.string());
  fs::path beside = backup;
  beside += "." + RandomName() + ".tmp";
  CreateNewFile(beside, bytes);
  if (::link(beside.c_str(), backup.c_str()) != 0) {
    // Saved first, because unlink may overwrite errno.
    const int err = errno;
    ::unlink(beside.c_str());
    Fail("kan de reservekopie niet maken:", backup, err);
  }
  ::unlink(beside.c_str());
}

bool RemoveFile(const fs::path& path) {
  if (::unlink(path.c_str()) == 0) return true;
  if (errno == ENOENT) return false;
  Fail("kan niet weghalen:", path, errno);
}

bool NameTaken(const fs::path& path) {
  struct stat info {};
  // lstat looks at the link itself, so a dangling link counts as taken where stat would miss it.
  return ::lstat(path.c_str(), &info) == 0;
}

void SyncFolder(const fs::path& folder) {
  TDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.Get() < 0 || ::fsync(fd.Get()) != 0) {
    Fail("kan de map niet naar de schijf schrijven:", folder, errno);
  }
}

std::optional<std::string> WhyNotReplaceable(const fs::path& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return std::nullopt;
  if (S_ISDIR(info.st_mode)) return "is een map";
  // A teacher may have protected a file on purpose; root could overwrite
  // it all the same, so the mode is read rather than tried.
  if (S_ISREG(info.st_mode) && (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
    return "is alleen-lezen";
  }
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  struct stat folderInfo {};
  if (::stat(folder.c_str(), &folderInfo) != 0) return "ligt in een map die niet bestaat";
  const uid_t me = ::geteuid();
  if (me != 0) {
    // A rename changes the folder and not the file, so it is the folder that must be writable.
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
      return "ligt in een map waarin je niet mag schrijven";
    // In a folder with the sticky bit only the owner may replace a file.
    if ((folderInfo.st_mode & S_ISVTX) != 0 && info.st_uid != me && folderInfo.st_uid != me) {
      return "is van een andere gebruiker in een gedeelde map";
    }
  }
  return std::nullopt;
}

std::optional<TFileIdentity> IdentityOf(const fs::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  return TFileIdentity{static_cast<std::uint64_t>(info.st_dev),
                       static_cast<std::uint64_t>(info.st_ino)};
}

// Looks at the clock only after a failed try, so a patience of zero still gets one. With 120 ms
// the tries fall at about 0, 50, 100 and 150 ms, and the last one throws if it fails too.
TFolderLock::TFolderLock(const fs::path& folder, std::chrono::milliseconds patience)
    : path_(folder / kName) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  for (;;) {
    // Without O_CLOEXEC a program started from here could inherit the descriptor and keep the
    // flock after this one closes it.
    fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd_ < 0) Fail("kan de map niet vastzetten:", path_, errno);
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
      // The holder before us may have removed the name after we opened
      // it: then this lock guards nothing, and we start again.
      struct stat held {};
      struct stat named {};
      if (::fstat(fd_, &held) == 0 && ::lstat(path_.c_str(), &named) == 0 &&
          held.st_ino == named.st_ino && held.st_dev == named.st_dev) {
        return;
      }
    } else if (errno != EWOULDBLOCK) {
      const int err = errno;
      ::close(fd_);
      Fail("kan de map niet vastzetten:", path_, err);
    }
    ::close(fd_);
    fd_ = -1;
    if (std::chrono::steady_clock::now() >= deadline) {
      throw EFolderBusy("een ander programma schrijft op dit moment in " + TextOf(folder) +
                        "; probeer het over een paar tellen opnieuw");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

// Unlinks while the lock is still held. If it closed first, another tool could lock the file and
// pass its name check just before the name vanished, and a third would then lock a fresh file
// beside it.
TFolderLock::~TFolderLock() {
  ::unlink(path_.c_str());
  ::close(fd_);
}

}  // namespace tools
