// Hostile files that only a POSIX file system can hold.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "category_dir.h"
#include "hostile_outcome.h"
#include "quiz/categories.h"
#include "quiz/io_error.h"
#include "quiz/load_category.h"

namespace quiz::test {
namespace {

const TCategory& kBio = kCategories[0];

TEST(HostileFiles, PipeInPlaceOfAFileReadsAsEmpty) {
  const std::string ok = "v\r\n";
  TCategoryDir dir;
  dir.WriteBiologie(ok, ok, ok);
  std::filesystem::remove(dir.Path(kBio.antwoordsleutel));
  ASSERT_EQ(::mkfifo(dir.Path(kBio.antwoordsleutel).c_str(), 0600), 0);
  EXPECT_EQ(Outcome(dir), "0 records");
}

TEST(HostileFiles, UnreadableFileIsAccessDenied) {
  TCategoryDir dir;
  dir.WriteBiologie("v\r\n", "o\r\n", "a\r\n");
  ASSERT_EQ(::chmod(dir.Path(kBio.antwoorden).c_str(), 0), 0);
  if (::geteuid() != 0) {
    EXPECT_EQ(Outcome(dir), "File access denied");
    return;
  }
  // Root reads everything: try as the unprivileged user "nobody" instead.
  std::filesystem::permissions(
      std::filesystem::path(dir.Folder()).parent_path(),
      std::filesystem::perms::owner_all | std::filesystem::perms::others_exec);
  std::filesystem::permissions(dir.Folder(), std::filesystem::perms::owner_all |
                                                 std::filesystem::perms::others_read |
                                                 std::filesystem::perms::others_exec);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    constexpr uid_t kNobody = 65534;
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(99);
    try {
      LoadCategory(kBio, dir.Folder());
      ::_exit(0);
    } catch (const EInOutError& error) {
      ::_exit(error.Code());
    }
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_NE(WEXITSTATUS(status), 99) << "cannot become nobody";
  EXPECT_EQ(WEXITSTATUS(status), kFileAccessDenied);
}

TEST(HostileFiles, EndlessDevicesStopAtTheCap) {
  for (const char* device : {"/dev/zero", "/dev/full", "/dev/urandom"}) {
    SCOPED_TRACE(device);
    TCategoryDir dir;
    dir.WriteBiologie("v\r\n", "o\r\n", "a\r\n");
    std::filesystem::remove(dir.Path(kBio.vragen));
    std::filesystem::create_symlink(device, dir.Path(kBio.vragen));
    const std::string outcome = Outcome(dir);
    if (std::string(device) == "/dev/urandom") {
      // Random bytes hold line feeds: the first line ends long before the
      // cap. One time in 256 the first byte is a Ctrl-Z, and the file has
      // ended before it began.
      EXPECT_TRUE(outcome == "1 records" || outcome == "0 records") << outcome;
    } else {
      EXPECT_EQ(outcome, "I/O error 27");
    }
  }
}

}  // namespace
}  // namespace quiz::test
