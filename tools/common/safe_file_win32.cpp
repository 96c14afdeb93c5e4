/*
 * Creates, replaces, backs up and removes files through Win32 calls, and turns GetLastError's
 * number into an EFileError with a Dutch reason. CreateNewFile flushes the bytes before PutInPlace
 * moves them over the old name, and that move is written through, which leaves SyncFolder nothing
 * to do. Share modes carry the rest: the folder lock is a file opened without sharing, and
 * WhyNotReplaceable finds out whether another program is in the way by opening the file for
 * deletion.
 */
#include <windows.h>

#include <thread>

#include "quiz/text_reader.h"
#include "tools/common/cli_dutch.h"
#include "tools/common/safe_file.h"

namespace tools {

namespace fs = std::filesystem;

namespace {

std::string Reason(DWORD err) {
  switch (err) {
    case ERROR_ACCESS_DENIED: return "geen toestemming";
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return "het is geopend in een ander programma";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return "de schijf is vol";
    case ERROR_WRITE_PROTECT: return "de schijf is alleen-lezen";
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return "die naam bestaat al";
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return "het bestand of de map bestaat niet";
    default: return "Windows-fout " + std::to_string(err);
  }
}

[[noreturn]] void Fail(const std::string& what, const fs::path& path, DWORD err) {
  throw EFileError(what + " " + TextOf(path) + ": " + Reason(err));
}

// Owns one HANDLE. Both INVALID_HANDLE_VALUE, which CreateFileW returns on failure, and null count
// as none, so the destructor passes neither to CloseHandle.
class THandle {
 public:
  explicit THandle(HANDLE handle) : handle_(handle) {}
  ~THandle() {
    if (Valid()) ::CloseHandle(handle_);
  }
  THandle(const THandle&) = delete;
  THandle& operator=(const THandle&) = delete;
  bool Valid() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
  HANDLE Get() const { return handle_; }
  BOOL Close() {
    const BOOL closed = ::CloseHandle(handle_);
    // Marks the handle as gone, so the destructor does not close it a second time.
    handle_ = INVALID_HANDLE_VALUE;
    return closed;
  }

 private:
  HANDLE handle_;
};

}  // namespace

void CreateNewFile(const fs::path& path, std::string_view bytes) {
  // CREATE_NEW fails on any existing name, a link included, so nothing is
  // ever written through a name someone else made.
  THandle file(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL, nullptr));
  // Thrown before the try block, so the DeleteFileW below is never aimed at a file that already
  // had this name.
  if (!file.Valid()) Fail("kan niet maken:", path, ::GetLastError());
  try {
    while (!bytes.empty()) {
      // WriteFile counts in a 32-bit DWORD, so the bytes go in pieces of at most 1073741824: 2.5
      // GiB takes pieces of 1, 1 and 0.5 GiB.
      const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
      DWORD written = 0;
      if (!::WriteFile(file.Get(), bytes.data(), chunk, &written, nullptr)) {
        Fail("kan niet schrijven in", path, ::GetLastError());
      }
      bytes.remove_prefix(written);
    }
    if (!::FlushFileBuffers(file.Get())) {
      Fail("kan niet naar de schijf schrijven:", path, ::GetLastError());
    }
    if (!file.Close()) Fail("kan niet afsluiten:", path, ::GetLastError());
  } catch (...) {
    ::DeleteFileW(path.c_str());
    throw;
  }
}

void PutInPlace(const fs::path& from, const fs::path& to) {
  // MOVEFILE_COPY_ALLOWED is left out, so a move to another volume fails instead of turning into a
  // copy, which would not be one step.
  if (!::MoveFileExW(from.c_str(), to.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    Fail("kan niet vervangen:", to, ::GetLastError());
  }
}

void KeepAsBackup(const fs::path& file, const fs::path& backup) {
  // A second name where NTFS allows it; a USB stick with FAT gets a copy.
  if (::CreateHardLinkW(backup.c_str(), file.c_str(), nullptr)) return;
  const DWORD err = ::GetLastError();
  // A taken name is refused here, while any other error leads to the copy below.
  if (err == ERROR_ALREADY_EXISTS || err == ERROR_FILE_EXISTS) {
    Fail("kan de reservekopie niet maken:", backup, err);
  }
  const std::string bytes = quiz::ReadFileBytes(TextOf(file));
  fs::path beside = backup;
  beside += "." + RandomName() + ".tmp";
  CreateNewFile(beside, bytes);
  // Without MOVEFILE_REPLACE_EXISTING the move fails when something took the backup's name in the
  // meantime.
  if (!::MoveFileExW(beside.c_str(), backup.c_str(), MOVEFILE_WRITE_THROUGH)) {
    const DWORD moveError = ::GetLastError();
    ::DeleteFileW(beside.c_str());
    Fail("kan de reservekopie niet maken:", backup, moveError);
  }
}

bool RemoveFile(const fs::path& path) {
  if (::DeleteFileW(path.c_str())) return true;
  const DWORD err = ::GetLastError();
  if (err == ERROR_FILE_NOT_FOUND || err == ERROR_PATH_NOT_FOUND) return false;
  Fail("kan niet weghalen:", path, err);
}

bool NameTaken(const fs::path& path) {
  return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void SyncFolder(const fs::path&) {
  // MOVEFILE_WRITE_THROUGH has already put each rename on the disk.
}

std::optional<std::string> WhyNotReplaceable(const fs::path& path) {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return std::nullopt;
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return "is een map";
  if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) return "is alleen-lezen";
  // A program that holds the file open without letting others delete or
  // rename it would make the replacement fail halfway.
  THandle probe(::CreateFileW(path.c_str(), DELETE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!probe.Valid()) {
    const DWORD err = ::GetLastError();
    if (err == ERROR_SHARING_VIOLATION || err == ERROR_LOCK_VIOLATION) {
      return "is geopend in een ander programma; sluit het daar eerst";
    }
    if (err == ERROR_ACCESS_DENIED) return "mag niet vervangen worden (geen toestemming)";
  }
  return std::nullopt;
}

std::optional<TFileIdentity> IdentityOf(const fs::path& path) {
  // Asking for no access rights is enough to read a file's identity, even while another program
  // has it open, and FILE_FLAG_BACKUP_SEMANTICS lets a folder be opened too.
  THandle file(::CreateFileW(path.c_str(), 0,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!file.Valid()) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(file.Get(), &info)) return std::nullopt;
  // The index comes in two halves of 32 bits: high 1 and low 2 make 4294967298. It tells files
  // apart within one volume, hence the serial number beside it.
  return TFileIdentity{info.dwVolumeSerialNumber,
                       (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
}

// Tries first and looks at the clock afterwards, so even a patience of zero gets one try. Between
// tries it sleeps 50 ms.
TFolderLock::TFolderLock(const fs::path& folder, std::chrono::milliseconds patience)
    : path_(folder / kName) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  for (;;) {
    // Opened without sharing: a second tool gets a sharing violation until
    // this one ends, however it ends, and the file goes with the handle.
    HANDLE handle =
        ::CreateFileW(path_.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                      FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
      handle_ = handle;
      return;
    }
    const DWORD err = ::GetLastError();
    // A file whose deletion is still pending answers with ERROR_ACCESS_DENIED, so the lock file of
    // a tool that is just ending counts as busy and is tried again.
    if (err != ERROR_SHARING_VIOLATION && err != ERROR_ACCESS_DENIED) {
      Fail("kan de map niet vastzetten:", path_, err);
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      throw EFolderBusy("een ander programma schrijft op dit moment in " + TextOf(folder) +
                        "; probeer het over een paar tellen opnieuw");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

// Closing the handle also deletes the lock file, through FILE_FLAG_DELETE_ON_CLOSE. The destructor
// runs only after a constructor that returned, so handle_ is open here.
TFolderLock::~TFolderLock() { ::CloseHandle(static_cast<HANDLE>(handle_)); }

}  // namespace tools
