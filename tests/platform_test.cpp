// The platform layer: what each call leaves when it fails, and the kinds
// its failures are sorted into, on both systems.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "category_dir.h"
#include "platform/fault_hook.h"
#include "platform/folder_lock.h"
#include "platform/read_file.h"
#include "platform/status.h"
#include "platform/system_error.h"
#include "platform/write.h"

namespace quiz::test {
namespace {

namespace fs = std::filesystem;
using platform::ESystemError;
using platform::TErrorKind;
using platform::TOperation;

// Binary mode keeps line ends as they are on Windows. A file that cannot be opened gives an empty
// string.
std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Fails the first call of `operation`.
struct TFailFirst {
  // The flag lives inside the mutable lambda, so it is remembered from call to call: the first
  // matching operation throws, and later ones go through. Other operations are never touched.
  explicit TFailFirst(TOperation operation) {
    platform::SetFaultHook([operation, fired = false](TOperation op, const fs::path& path) mutable {
      if (op == operation && !fired) {
        fired = true;
        throw ESystemError(op, path, 28, TErrorKind::DiskFull);
      }
    });
  }
  // The hook outlives the call that sets it, so it is cleared here, also when a test leaves its
  // scope early.
  ~TFailFirst() { platform::SetFaultHook({}); }
};

TEST(Platform, ANewFileThatCannotBeWrittenWholeLeavesNothing) {
  // The file is open when the write or the flush fails: it is closed before
  // it goes (Windows keeps a file open without sharing).
  for (const TOperation failing : {TOperation::Write, TOperation::Flush}) {
    // A new folder for each pass, so a file left by the Write pass cannot disturb the Flush pass.
    TCategoryDir dir;
    const fs::path path = dir.Path("nieuw.txt");
    {
      TFailFirst fail(failing);
      EXPECT_THROW(platform::CreateNewFile(path, "inhoud"), ESystemError);
    }
    EXPECT_FALSE(platform::NameTaken(path));
    // The same name can be used again, which works only if the failed attempt left no file:
    // CreateNewFile refuses a name that is taken.
    platform::CreateNewFile(path, "inhoud");
    EXPECT_EQ(Contents(path), "inhoud");
  }
}

TEST(Platform, NeverWritesThroughANameThatIsTaken) {
  TCategoryDir dir;
  dir.Write("van.txt", "van de leraar");
  try {
    platform::CreateNewFile(dir.Path("van.txt"), "nieuw");
    // Reached when nothing was thrown. ADD_FAILURE does not return, so the check of the file's
    // contents after the try still runs.
    ADD_FAILURE() << "written over";
  } catch (const ESystemError& error) {
    EXPECT_EQ(error.Kind(), TErrorKind::Exists);
    EXPECT_EQ(error.Operation(), TOperation::Create);
  }
  EXPECT_EQ(Contents(dir.Path("van.txt")), "van de leraar");
}

TEST(Platform, SortsFailuresIntoKinds) {
  TCategoryDir dir;
  // A file that opens without trouble gives Other, which none of the comparisons below expects, so
  // a missing exception fails the test.
  const auto kindOfReading = [](const fs::path& path) {
    try {
      platform::TReadFile file(path);
    } catch (const ESystemError& error) {
      return error.Kind();
    }
    return TErrorKind::Other;
  };
  EXPECT_EQ(kindOfReading(dir.Path("weg.txt")), TErrorKind::NotFound);
  // The parent folder is missing here, not just the file, and that has a kind of its own.
  EXPECT_EQ(kindOfReading(dir.Path("geen-map/weg.txt")), TErrorKind::FolderNotFound);
  dir.Write("groot.txt", std::string(100, 'x'));
  try {
    // The cap is the largest size allowed: 100 bytes fail against 99 and are read whole against
    // 100.
    platform::ReadAll(dir.Path("groot.txt"), 99);
    ADD_FAILURE() << "read past the cap";
  } catch (const ESystemError& error) {
    EXPECT_EQ(error.Kind(), TErrorKind::TooLarge);
    EXPECT_EQ(error.Number(), platform::FileTooLargeNumber());
  }
  EXPECT_EQ(platform::ReadAll(dir.Path("groot.txt"), 100), std::string(100, 'x'));
}

TEST(Platform, ASecondNameHoldsTheSameBytes) {
  TCategoryDir dir;
  dir.Write("een.txt", "inhoud");
  platform::LinkOrCopy(dir.Path("een.txt"), dir.Path("twee.txt"));
  EXPECT_EQ(Contents(dir.Path("twee.txt")), "inhoud");
  EXPECT_EQ(platform::StatusOf(dir.Path("een.txt")).kind, platform::TNodeKind::File);
  // The second name exists by now, so the same call must fail and not replace it.
  EXPECT_THROW(platform::LinkOrCopy(dir.Path("een.txt"), dir.Path("twee.txt")), ESystemError);
}

TEST(Platform, AFolderInThePlaceOfTheLockIsSaidAtOnce) {
  TCategoryDir dir;
  fs::create_directory(dir.Path("slot"));
  try {
    // The failure must come out of the constructor; a lock that was made would run on into
    // ADD_FAILURE.
    platform::TFolderLock lock(dir.Path("slot"), std::chrono::seconds(5));
    ADD_FAILURE() << "a folder served as a lock";
  } catch (const ESystemError& error) {
    EXPECT_EQ(error.Kind(), TErrorKind::IsFolder);
  }
}

}  // namespace
}  // namespace quiz::test
