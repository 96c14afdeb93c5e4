#include "quiz/io_error.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <exception>
#include <filesystem>
#include <string>

#include "category_dir.h"
#include "quiz/categories.h"
#include "quiz/load_category.h"

namespace quiz::test {
namespace {

// Loads and returns the failure's code and message, or "loaded".
std::string Failure(const std::string& vragen, const std::string& antwoorden,
                    const std::string& sleutel) {
  try {
    LoadCategory(vragen, antwoorden, sleutel);
  } catch (const EInOutError& error) {
    return std::to_string(error.Code()) + " " + error.what();
  }
  return "loaded";
}

TEST(IoErrorMessage, NamesEachCode) {
  EXPECT_EQ(IoErrorMessage(2), "File not found");
  EXPECT_EQ(IoErrorMessage(3), "Invalid filename");
  EXPECT_EQ(IoErrorMessage(4), "Too many open files");
  EXPECT_EQ(IoErrorMessage(5), "File access denied");
  EXPECT_EQ(IoErrorMessage(100), "Read beyond end of file");
  EXPECT_EQ(IoErrorMessage(101), "Disk full");
  EXPECT_EQ(IoErrorMessage(106), "Invalid numeric input");
  EXPECT_EQ(IoErrorMessage(32), "I/O error 32");
  EXPECT_EQ(IoErrorMessage(21), "I/O error 21");
}

TEST(LoadCategoryFailure, MapsTheCausesToCodes) {
  TCategoryDir dir;
  dir.Write("q", "v\r\n");
  dir.Write("o", "x\r\n");
  dir.Write("k", "a\r\n");
  std::filesystem::create_directory(dir.Path("map"));
  const std::string nowhere = dir.Path("geen-map/k");

  EXPECT_EQ(Failure(dir.Path("q"), dir.Path("o"), dir.Path("k")), "loaded");
  EXPECT_EQ(Failure(dir.Path("q"), dir.Path("o"), dir.Path("weg")), "2 File not found");
  EXPECT_EQ(Failure(dir.Path("q"), dir.Path("o"), nowhere), "3 Invalid filename");
  // A file standing where a folder should be.
  EXPECT_EQ(Failure(dir.Path("q"), dir.Path("o"), dir.Path("k/k")), "3 Invalid filename");
  // A folder standing where a file should be opens, but cannot be read.
  EXPECT_EQ(Failure(dir.Path("map"), dir.Path("o"), dir.Path("k")), "21 I/O error 21");
}

TEST(LoadCategoryFailure, OpensKeyFileThenQuestionsThenAnswers) {
  TCategoryDir dir;
  const std::string missing = dir.Path("weg");           // code 2
  const std::string no_folder = dir.Path("geen-map/x");  // code 3
  EXPECT_EQ(Failure(no_folder, no_folder, missing), "2 File not found");
  EXPECT_EQ(Failure(missing, no_folder, no_folder), "3 Invalid filename");
  EXPECT_EQ(Failure(missing, no_folder, dir.Path("")), "2 File not found");
  EXPECT_EQ(Failure(no_folder, missing, dir.Path("")), "3 Invalid filename");
}

TEST(LoadCategoryFailure, MissingBestandenIsAnInvalidFilename) {
  TCategoryDir dir;
  std::filesystem::remove(dir.Folder());
  try {
    LoadCategory(kCategories[1], dir.Folder());
    FAIL() << "loaded without a folder";
  } catch (const EInOutError& error) {
    EXPECT_EQ(error.Code(), kInvalidFilename);
    EXPECT_STREQ(error.what(), "Invalid filename");
  }
}

TEST(LoadCategoryFailure, TooManyOpenFiles) {
  TCategoryDir dir;
  dir.WriteBiologie("v\n", "o\n", "a\n");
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
