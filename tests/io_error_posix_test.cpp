// Failure codes as the POSIX file layer maps them.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <exception>
#include <filesystem>
#include <string>

#include "category_dir.h"
#include "load_failure.h"
#include "quiz/categories.h"

namespace quiz::test {
namespace {

TEST(LoadCategoryFailure, MapsTheCausesToCodes) {
  TCategoryDir dir;
  dir.Write("q", "v\r\n");
  dir.Write("o", "x\r\n");
  dir.Write("k", "a\r\n");
  std::filesystem::create_directory(dir.Path("map"));
  std::filesystem::create_symlink("/proc/self/mem", dir.Path("mem"));

  const struct {
    const char* cause;
    std::string key;
    std::string outcome;
  } cases[] = {
      {"all present", dir.Path("k"), "loaded"},
      {"missing file", dir.Path("weg"), "2 File not found"},
      {"missing folder", dir.Path("geen-map/k"), "3 Invalid filename"},
      {"a file where a folder should be", dir.Path("k/k"), "3 Invalid filename"},
      // Opens, but cannot be read (EISDIR).
      {"a folder where a file should be", dir.Path("map"), "21 I/O error 21"},
      // A read that fails with EIO: error number 5, which is not "access
      // denied" however Windows numbers that.
      {"a read failing with EIO", dir.Path("mem"), "5 I/O error 5"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.cause);
    EXPECT_EQ(Failure(dir.Path("q"), dir.Path("o"), test.key), test.outcome);
  }
}

TEST(LoadCategoryFailure, TooManyOpenFiles) {
  TCategoryDir dir;
  dir.WriteBiologie("v\n", "o\n", "a\n");
  // A failure of the same kind first, with files to spare: the undefined
  // behaviour sanitizer checks an object's type once, through a pipe, and
  // would take a pipe it cannot open for a broken object.
  EXPECT_EQ(Failure(dir.Path("weg"), dir.Path("weg"), dir.Path("weg")), "2 File not found");
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
  // Only the standard streams fit, so the key file cannot be opened.
  rlimit tight = saved;
  tight.rlim_cur = 3;
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &tight), 0);
  std::exception_ptr failure;
  try {
    LoadCategory(kCategories[0], dir.Folder());
  } catch (const EInOutError&) {
    failure = std::current_exception();
  }
  // Look at the failure only with the limit lifted: the sanitizers' own
  // checks need files too.
  setrlimit(RLIMIT_NOFILE, &saved);
  ASSERT_TRUE(failure);
  try {
    std::rethrow_exception(failure);
  } catch (const EInOutError& error) {
    EXPECT_EQ(error.Code(), kTooManyOpenFiles);
    EXPECT_STREQ(error.what(), "Too many open files");
  }
}

}  // namespace
}  // namespace quiz::test
