/*
 * Creates, renames, links and removes names, and throws an ESystemError with errno when a system
 * call fails. A lasting replacement takes three calls in order: CreateNewFile puts the bytes on
 * disk under a fresh name, Rename moves it over the old one, and SyncFolder puts the changed
 * folder entry on disk.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "platform/fault_hook.h"
#include "platform/posix/descriptor.h"
#include "platform/read_file.h"
#include "platform/system_error.h"
#include "platform/write.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

void WriteAll(int fd, std::string_view bytes, const fs::path& path) {
  while (!bytes.empty()) {
    // Inside the loop, so it runs before each write, a retried one included.
    detail::BeforeCall(TOperation::Write, path);
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      // A signal came before any byte was written, so the same bytes are tried again.
      if (errno == EINTR) continue;
      throw LastError(TOperation::Write, path);
    }
    // write may take fewer bytes than asked: if 4096 of 10000 went, the next round offers the
    // other 5904.
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace

void CreateNewFile(const fs::path& path, std::string_view bytes) {
  detail::BeforeCall(TOperation::Create, path);
  // O_EXCL fails with EEXIST when the name is taken, even by a dangling link, so an existing file
  // is never opened and the unlink below is not reached for it.
  posix::TDescriptor fd(
      ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
  if (!fd.Valid()) throw LastError(TOperation::Create, path);
  try {
    WriteAll(fd.Get(), bytes, path);
    detail::BeforeCall(TOperation::Flush, path);
    // write may leave the bytes in the system's cache; fsync waits for the disk and reports its
    // errors.
    if (::fsync(fd.Get()) != 0) throw LastError(TOperation::Flush, path);
    if (fd.Close() != 0) throw LastError(TOperation::Flush, path);
  } catch (const ESystemError&) {
    // Ours alone, made a moment ago: it goes again, whatever happens next.
    ::unlink(path.c_str());
    // The exception already holds its number, so the unlink cannot change what is reported.
    throw;
  }
}

// An existing file at `to` is replaced in one step, so other programs find either the old file or
// the new one there.
void Rename(const fs::path& from, const fs::path& to) {
  detail::BeforeCall(TOperation::Rename, to);
  if (::rename(from.c_str(), to.c_str()) != 0) throw LastError(TOperation::Rename, to);
}

void LinkOrCopy(const fs::path& file, const fs::path& second) {
  detail::BeforeCall(TOperation::Link, second);
  if (::link(file.c_str(), second.c_str()) == 0) return;
  // Only a file system without hard links gets a copy.
  if (errno != EPERM && errno != EXDEV && errno != EMLINK && errno != ENOTSUP) {
    throw LastError(TOperation::Link, second);
  }
  // ReadAll runs first: a file over the cap throws before `second` is created. The copy is a file
  // of its own, with another identity than the first.
  CreateNewFile(second, ReadAll(file, kMaxCopyBytes));
}

bool Remove(const fs::path& path) {
  detail::BeforeCall(TOperation::Remove, path);
  if (::unlink(path.c_str()) == 0) return true;
  if (errno == ENOENT) return false;
  throw LastError(TOperation::Remove, path);
}

void MakeFolder(const fs::path& path) {
  detail::BeforeCall(TOperation::MakeFolder, path);
  if (::mkdir(path.c_str(), 0755) != 0) throw LastError(TOperation::MakeFolder, path);
}

bool RemoveFolder(const fs::path& path) {
  detail::BeforeCall(TOperation::RemoveFolder, path);
  // rmdir takes only an empty folder. ENOTEMPTY, for one that is not, has no case in KindOf and is
  // thrown as Other.
  if (::rmdir(path.c_str()) == 0) return true;
  if (errno == ENOENT) return false;
  throw LastError(TOperation::RemoveFolder, path);
}

void SyncFolder(const fs::path& folder) {
  detail::BeforeCall(TOperation::SyncFolder, folder);
  posix::TDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd.Valid() || ::fsync(fd.Get()) != 0) throw LastError(TOperation::SyncFolder, folder);
}

}  // namespace platform
