#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/store/journal.h"

// The steps of one recorded replacement in a category folder. Each step
// can be done again after a stop, so a run that finds the record simply
// does all of its direction once more. Failures throw
// platform::ESystemError.
namespace tools::store {

class TTransaction {
 public:
  TTransaction(std::filesystem::path folder, TJournal journal);

  const TJournal& Journal() const { return journal_; }

  // Why going forward (or back) would fail or do harm now, in Dutch
  // ("bestanden/vragen.txt is alleen-lezen"); nothing when it can run. A
  // staged file must be the store's own: a plain file with one name, of
  // the size and fingerprint the record gives.
  std::optional<std::string> ForwardObstacle() const;
  std::optional<std::string> BackwardObstacle() const;

  // Writes the record in `forward` direction in one step. Throws only when
  // the record on disk is still the one before.
  void Record(bool forward);
  // Puts the staged files in their places, takes away the backup that was
  // put back (if this replacement puts one back), puts the new backup under
  // its final name, prunes the oldest backups, then removes the record.
  void Forward();
  // Puts back what was replaced and removes the rest, then the record.
  void Backward();
  // Removes the staged files and the backup folder of a replacement that
  // was never recorded; best effort.
  void Discard();

  // The targets that hold their new file already (read, for a message).
  std::vector<std::string> InPlace() const;
  // True once every staged file has been put in its place: from there the
  // replacement only goes forward.
  bool Committed() const;

 private:
  std::filesystem::path At(const std::string& name) const { return folder_ / name; }
  std::filesystem::path Backups() const;
  std::filesystem::path BackupOf(const TEntry& entry) const;
  // Whether `path` holds `entry`'s new bytes; the first throws when it
  // cannot be read, the second then says no.
  bool IsOwnNewFile(const std::filesystem::path& path, const TEntry& entry) const;
  bool SeemsOwnNewFile(const std::filesystem::path& path, const TEntry& entry) const;
  void RemoveBackupStaging();
  void RetireRestored();
  void PruneBackups();

  std::filesystem::path folder_;
  TJournal journal_;
};

}  // namespace tools::store
