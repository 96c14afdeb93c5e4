#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "quiz/categories.h"
#include "quiz/category_files.h"
#include "tools/common/safe_file.h"

// Replacing a category's three files as one: the category is wholly the old
// one or wholly the new one, however the tool is stopped.
//
// The new files are written beside their places under fresh names and
// flushed; then a commit record (the journal) names each new file, its
// place and the name its predecessor is kept under. Only then is anything
// replaced. A run that finds a journal finishes that import; a run that
// finds new files but no journal removes them. When a replacement fails,
// the journal is turned round and what was replaced is put back.
namespace tools {

class TCategoryFolder {
 public:
  // Called after each step that changes the folder, numbered from 1: the
  // tests stop the transaction there, as a kill would.
  using TStepHook = std::function<void(int step)>;

  // Takes the folder's lock (waiting up to `patience` for another tool) and
  // finishes or cleans up what an earlier run left. Throws EFileError (or
  // EFolderBusy) with a Dutch message; a folder that does not exist is
  // refused, never made.
  explicit TCategoryFolder(std::filesystem::path folder,
                           std::chrono::milliseconds patience = std::chrono::seconds(3),
                           TStepHook hook = {});

  // What was found of an earlier run, one line each (empty when nothing).
  const std::vector<std::string>& Recovered() const { return recovered_; }

  // Replaces the three files of `category` with `files`; a file replaced is
  // kept as NAME.bak (NAME.bak2 and so on when that is taken). Returns the
  // backups made. Throws EFileError, after changing nothing or after
  // putting back what was replaced.
  std::vector<std::filesystem::path> Write(const quiz::TCategory& category,
                                           const quiz::TCategoryFiles& files);

  // The name of the commit record in a folder.
  static constexpr std::string_view kJournal = ".quiz-import.journaal";

 private:
  void Step();

  std::filesystem::path folder_;
  TFolderLock lock_;
  TStepHook hook_;
  int step_ = 0;
  std::vector<std::string> recovered_;
};

// For quiz-check, which changes nothing: a line saying that an import into
// `folder` was stopped before it was done, and how to finish it; nothing
// when there is none.
std::optional<std::string> UnfinishedImport(const std::filesystem::path& folder);

}  // namespace tools
