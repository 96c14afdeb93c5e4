#pragma once

// A scratch folder for quiz-import and quiz-export as a teacher runs them.
#include <filesystem>
#include <sstream>
#include <string>

#include "category_dir.h"
#include "quiz/categories.h"
#include "quiz/load_category.h"
#include "tool_run.h"
#include "tools/export/export.h"
#include "tools/import/import.h"
#include "tools/sheets/category_csv.h"

namespace quiz::test {

namespace fs = std::filesystem;

inline const fs::path kSource = QUIZ_SOURCE_DIR;

// A scratch folder with a "bestanden" holding the old Biologie, and room
// beside it for CSV files.
struct TScratch {
  TScratch() { dir.WriteBiologie("oud\r\n", AnswersLine("x", "y", "z") + "\r\n", "a\r\n"); }
  std::string Beside(const std::string& name) const {
    return (fs::path(dir.Folder()).parent_path() / name).string();
  }
  std::string Csv(const std::string& bytes) const {
    WriteFile(Beside("vragen.csv"), bytes);
    return Beside("vragen.csv");
  }
  TCategoryDir dir;
};

}  // namespace quiz::test
