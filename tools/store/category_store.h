#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/folder_lock.h"
#include "quiz/categories.h"
#include "tools/common/category_files.h"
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

// What a tool means to do with the folder. A tool that only reads takes
// the lock where it can, so that it never reads an import half done; in a
// folder it may not write (read-only, or the installed game's bundled
// categories) it reads without one, since none of its user's imports can
// run there, but refuses a folder where one stopped halfway.
enum class TAccess { Write, Read };

class TCategoryStore {
 public:
  // Takes the folder's lock (waiting up to `patience` for another tool) and
  // finishes or tidies up what an earlier run left. Throws EStoreError with
  // a Dutch message; a folder that does not exist is refused, never made.
  explicit TCategoryStore(std::filesystem::path folder,
                          std::chrono::milliseconds patience = std::chrono::seconds(3),
                          TAccess access = TAccess::Write);
  ~TCategoryStore();

  // What was found of an earlier run, one line each (empty when nothing).
  const std::vector<std::string>& Recovered() const { return recovered_; }

  // Replaces the three files of `category` with `files`, keeping the ones
  // replaced as a backup. Returns the backup made, if anything was
  // replaced. Throws EStoreError saying what it left.
  std::optional<TBackup> Write(const quiz::TCategory& category, const tools::TCategoryFiles& files);

  // The backups of `category`, newest first.
  std::vector<TBackup> Backups(const quiz::TCategory& category) const;

  // Puts `backup` back through the same replacement (so what it replaces is
  // kept as a backup in its turn), which then removes `backup`: the
  // category holds it now. Returns the backup made. A backup that could
  // not be put back whole is refused before anything changes.
  std::optional<TBackup> Restore(const quiz::TCategory& category, const TBackup& backup);

  // Why `backup` cannot be put back ("bevat geen vragen"); nothing when it
  // can.
  std::optional<std::string> WhyNotRestorable(const quiz::TCategory& category,
                                              const TBackup& backup) const;

  const std::filesystem::path& Folder() const { return folder_; }

 private:
  // The lock, or nothing for a reader in a folder it may not write.
  static std::unique_ptr<platform::TFolderLock> Lock(const std::filesystem::path& folder,
                                                     std::chrono::milliseconds patience,
                                                     TAccess access);
  std::optional<TBackup> Replace(const quiz::TCategory& category,
                                 const tools::TCategoryFiles& files, const std::string& restored);
  // The backup's three files, only when each is a plain file and they hold
  // questions; otherwise why not.
  static std::optional<std::string> ReadBackup(const quiz::TCategory& category,
                                               const TBackup& backup, tools::TCategoryFiles& files);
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
