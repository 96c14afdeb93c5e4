/*
 * Checks the message texts that belong to I/O codes, and which code a failed load reports. The
 * load tests go through Failure, which turns an exception into "code message", or call
 * LoadCategory directly on a folder that was removed first.
 */
#include "quiz/io_error.h"

#include <gtest/gtest.h>

#include <string>

#include "category_dir.h"
#include "load_failure.h"
#include "quiz/categories.h"
#include "quiz/load_category.h"

namespace quiz::test {
namespace {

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
  // Number 5 has two texts: IoErrorMessage names it, while OtherIoError keeps the code and gives
  // the general wording.
  EXPECT_EQ(OtherIoError(5).Code(), 5);
  EXPECT_STREQ(OtherIoError(5).what(), "I/O error 5");
}

TEST(LoadCategoryFailure, OpensKeyFileThenQuestionsThenAnswers) {
  TCategoryDir dir;
  const std::string missing = dir.Path("weg");           // code 2
  const std::string no_folder = dir.Path("geen-map/x");  // code 3
  dir.Write("k", "a\r\n");
  const std::string present = dir.Path("k");
  // The bad paths carry different codes, so the code that comes back shows which file was opened
  // first. Here the key's 2 wins over the 3 of the other two.
  EXPECT_EQ(Failure(no_folder, no_folder, missing), "2 File not found");
  EXPECT_EQ(Failure(missing, no_folder, no_folder), "3 Invalid filename");
  EXPECT_EQ(Failure(missing, no_folder, present), "2 File not found");
  EXPECT_EQ(Failure(no_folder, missing, present), "3 Invalid filename");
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

}  // namespace
}  // namespace quiz::test
