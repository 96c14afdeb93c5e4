// Failure codes on Windows: the system's own error numbers, passed on.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>

#include "category_dir.h"
#include "load_failure.h"
#include "quiz/categories.h"
#include "quiz/load_category.h"

namespace quiz::test {
namespace {

// CreateFileW takes a wide string, so the path is converted through std::filesystem::path.
std::wstring Wide(const std::string& path) { return std::filesystem::path(path).wstring(); }

TEST(LoadCategoryFailure, PassesOnWindowsErrorNumbers) {
  TCategoryDir dir;
  dir.Write("q", "v\r\n");
  dir.Write("o", "x\r\n");
  dir.Write("k", "a\r\n");
  dir.Write("bezet", "a\r\n");
  std::filesystem::create_directory(dir.Path("map"));
  const std::filesystem::path folder = dir.Folder();

  // Another program holds this one open for writing and shares it with no
  // one: a sharing violation.
  HANDLE held = ::CreateFileW(Wide(dir.Path("bezet")).c_str(), GENERIC_WRITE, 0, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  // Without this handle the "bezet" row below would find an ordinary readable file, so the test
  // stops here if the open failed.
  ASSERT_NE(held, INVALID_HANDLE_VALUE);

  // The questions and answers files exist in each row; the key path alone decides the outcome.
  const struct {
    const char* cause;
    std::string key;
    std::string outcome;
  } cases[] = {
      {"all present", dir.Path("k"), "loaded"},
      {"missing file", dir.Path("weg"), "2 File not found"},
      {"missing folder", (folder / "geen-map" / "k").string(), "3 Invalid filename"},
      {"file held open for writing", dir.Path("bezet"), "32 I/O error 32"},
      {"a folder where a file should be", dir.Path("map"), "5 File access denied"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.cause);
    EXPECT_EQ(Failure(dir.Path("q"), dir.Path("o"), test.key), test.outcome);
  }
  ::CloseHandle(held);
  // Once the handle is closed the same file loads, which shows that the 32 came from the sharing
  // and not from what the file holds.
  EXPECT_EQ(Failure(dir.Path("q"), dir.Path("o"), dir.Path("bezet")), "loaded");
}

// The game's own paths: "bestanden\" and the file name, below the current
// directory.
TEST(LoadCategoryFailure, ReadsBestandenBelowTheCurrentDirectory) {
  TCategoryDir dir;
  dir.WriteBiologie("Wat is een cel?\r\n", "De kleinste eenheid\r\n", "a\r\n");
  EXPECT_EQ(CategoryPath(kCategoryFolder, kCategories[0].vragen), "bestanden\\vragen.txt");

  // The current directory belongs to the whole process. It is saved here and put back before the
  // ASSERT below, which could leave the test early.
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(std::filesystem::path(dir.Folder()).parent_path());
  const auto records = LoadCategory(kCategories[0]);
  // Stays empty if the second load does not throw, and the comparison at the end then fails.
  std::string missing;
  try {
    // The folder exists but holds the files of Biologie alone, hence code 2 and not 3.
    LoadCategory(kCategories[1]);
  } catch (const EInOutError& error) {
    missing = std::to_string(error.Code()) + " " + error.what();
  }
  std::filesystem::current_path(before);

  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].Vraag, "Wat is een cel?");
  EXPECT_EQ(missing, "2 File not found");
}

}  // namespace
}  // namespace quiz::test
