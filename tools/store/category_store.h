#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/folder_lock.h"
#include "quiz/categories.h"
#include "quiz/category_files.h"
#include "tools/store/store_error.h"

// A folder of category files as the tools change it: a category's three
// files are replaced as one, so that the category is wholly the old one or
// wholly the new one however a tool is stopped, and what a replacement
// replaced is kept as one backup that can be put back.
//
// The new files are written beside their places under fresh names and
// flushed, the files they replace get second names in a new backup
// folder, and then a commit record (the journal) names it all. Only then
// is anything replaced. A run that finds a record finishes that
// replacement (or undoes it, when the record says so); a run that finds
// new files but no record removes them. When a replacement fails halfway,
// the record is turned round first and what was replaced is put back.
namespace tools::store {

struct TBackup {
  std::string name;  // "2026-12-15 16.34.40 Biologie"
  std::filesystem::path folder;
};

class TCategoryStore {
 public:
  // Takes the folder's lock (waiting up to `patience` for another tool) and
  // finishes or tidies up what an earlier run left. Throws EStoreError with
  // a Dutch message; a folder that does not exist is refused, never made.
  explicit TCategoryStore(std::filesystem::path folder,
                          std::chrono::milliseconds patience = std::chrono::seconds(3));
  ~TCategoryStore();

  // What was found of an earlier run, one line each (empty when nothing).
  const std::vector<std::string>& Recovered() const { return recovered_; }

  // Replaces the three files of `category` with `files`, keeping the ones
  // replaced as a backup. Returns the backup made, if anything was
  // replaced. Throws EStoreError saying what it left.
  std::optional<TBackup> Write(const quiz::TCategory& category, const quiz::TCategoryFiles& files);

  // The backups of `category`, newest first.
  std::vector<TBackup> Backups(const quiz::TCategory& category) const;

  // Puts `backup` back through the same replacement (so what it replaces is
  // kept as a backup in its turn), then removes `backup`, which the
  // category now holds. Returns the backup made.
  std::optional<TBackup> Restore(const quiz::TCategory& category, const TBackup& backup);

  const std::filesystem::path& Folder() const { return folder_; }

 private:
  static std::unique_ptr<platform::TFolderLock> Lock(const std::filesystem::path& folder,
                                                     std::chrono::milliseconds patience);
  // recovery.cpp: what an earlier run left, finished or tidied up.
  void Recover();
  void Tidy();

  std::filesystem::path folder_;
  std::unique_ptr<platform::TFolderLock> lock_;
  std::vector<std::string> recovered_;
};

// For quiz-check, which changes nothing: a line saying that an import into
// `folder` was stopped before it was done, and how to finish it; nothing
// when there is none.
std::optional<std::string> UnfinishedImport(const std::filesystem::path& folder);

}  // namespace tools::store
