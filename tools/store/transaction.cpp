#include "tools/store/transaction.h"

#include <algorithm>
#include <map>

#include "platform/paths.h"
#include "platform/read_file.h"
#include "platform/status.h"
#include "platform/system_error.h"
#include "platform/write.h"
#include "quiz/text_reader.h"
#include "tools/common/file_messages.h"
#include "tools/store/backup_names.h"

namespace tools::store {

namespace fs = std::filesystem;
using platform::TNodeKind;

TTransaction::TTransaction(fs::path folder, TJournal journal)
    : folder_(std::move(folder)), journal_(std::move(journal)) {}

fs::path TTransaction::Backups() const { return folder_ / kBackupFolder; }

fs::path TTransaction::BackupOf(const TEntry& entry) const {
  return Backups() / journal_.backupStaging / entry.target;
}

// Throws ESystemError when the file cannot be read: then nobody knows.
bool TTransaction::IsOwnNewFile(const fs::path& path, const TEntry& entry) const {
  const platform::TStatus status = platform::StatusOf(path);
  if (status.kind != TNodeKind::File || status.size != entry.size) return false;
  return Digest(platform::ReadAll(path, quiz::kMaxFileBytes)) == entry.digest;
}

bool TTransaction::SeemsOwnNewFile(const fs::path& path, const TEntry& entry) const {
  try {
    return IsOwnNewFile(path, entry);
  } catch (const platform::ESystemError&) {
    return false;
  }
}

std::optional<std::string> TTransaction::ForwardObstacle() const {
  for (const TEntry& entry : journal_.entries) {
    const fs::path staged = At(entry.staged);
    const platform::TStatus status = platform::StatusOf(staged);
    if (status.kind == TNodeKind::None) continue;  // in place already
    // Only a plain file of the store's own making, with no second name
    // that could tie the category file to a file elsewhere.
    if (status.kind != TNodeKind::File || status.links != 1 || !status.ownedByMe ||
        !SeemsOwnNewFile(staged, entry)) {
      return platform::TextOf(staged) + " is niet het nieuwe bestand dat het verslag noemt";
    }
    if (const auto why = platform::WhyNotReplaceable(At(entry.target));
        why != platform::TObstacle::None) {
      return platform::TextOf(At(entry.target)) + " " + DutchObstacle(why);
    }
    // What it replaces must be kept first.
    if (entry.predecessor && platform::NameTaken(At(entry.target)) &&
        platform::StatusOf(BackupOf(entry)).kind == TNodeKind::None) {
      return "de reservekopie " + platform::TextOf(BackupOf(entry)) + " ontbreekt";
    }
  }
  return std::nullopt;
}

std::optional<std::string> TTransaction::BackwardObstacle() const {
  for (const TEntry& entry : journal_.entries) {
    if (platform::NameTaken(At(entry.staged))) continue;  // only the staged file goes
    if (entry.predecessor) {
      const TNodeKind kind = platform::StatusOf(BackupOf(entry)).kind;
      if (kind == TNodeKind::None) continue;  // back already
      // The store keeps only plain files there; a link put in its place
      // would become the category file and lead out of the folder.
      if (kind != TNodeKind::File) {
        return "de reservekopie " + platform::TextOf(BackupOf(entry)) + " is geen bestand";
      }
    } else if (!SeemsOwnNewFile(At(entry.target), entry)) {
      continue;  // not the new file (or not to be read now): it stays
    }
    if (const auto why = platform::WhyNotReplaceable(At(entry.target));
        why != platform::TObstacle::None) {
      return platform::TextOf(At(entry.target)) + " " + DutchObstacle(why);
    }
  }
  return std::nullopt;
}

void TTransaction::Record(bool forward) {
  journal_.forward = forward;
  const fs::path temp = At(JournalTempName());
  platform::CreateNewFile(temp, Serialise(journal_));
  try {
    platform::Rename(temp, At(std::string(kJournalName)));
  } catch (const platform::ESystemError&) {
    try {
      platform::Remove(temp);
    } catch (const platform::ESystemError&) {
      // Left for the next run's tidying.
    }
    throw;
  }
  // The record is what it says now. A forward record the disk would not
  // confirm is a failure like any other, said with what the next run does;
  // a record turned round is written on the way out of a failure already.
  try {
    platform::SyncFolder(folder_);
  } catch (const platform::ESystemError&) {
    if (forward) throw;
  }
}

void TTransaction::Forward() {
  for (const TEntry& entry : journal_.entries) {
    if (platform::NameTaken(At(entry.staged))) platform::Rename(At(entry.staged), At(entry.target));
  }
  platform::SyncFolder(folder_);
  // The backup put back goes before the new one takes its name, so that a
  // new backup of the same second gets the plain name.
  RetireRestored();
  const fs::path staging = Backups() / journal_.backupStaging;
  if (!journal_.backupStaging.empty() && platform::NameTaken(staging)) {
    // A folder of that name made since the record was written gets a
    // second one of the same moment beside it.
    std::string final = journal_.backupFinal;
    for (int n = 2; platform::NameTaken(Backups() / final); ++n) {
      final = BackupName(BackupMoment(journal_.backupFinal), CategoryOf(journal_).caption, n);
    }
    platform::Rename(staging, Backups() / final);
    platform::SyncFolder(Backups());
  }
  PruneBackups();
  platform::Remove(At(std::string(kJournalName)));
  platform::SyncFolder(folder_);
}

void TTransaction::Backward() {
  for (const TEntry& entry : journal_.entries) {
    if (platform::NameTaken(At(entry.staged))) {
      platform::Remove(At(entry.staged));
    } else if (entry.predecessor) {
      if (platform::NameTaken(BackupOf(entry))) platform::Rename(BackupOf(entry), At(entry.target));
    } else if (IsOwnNewFile(At(entry.target), entry)) {
      // The category had no such file: the new one goes, and only when it
      // is byte for byte the one this replacement made.
      platform::Remove(At(entry.target));
    }
  }
  platform::SyncFolder(folder_);
  RemoveBackupStaging();
  platform::Remove(At(std::string(kJournalName)));
  platform::SyncFolder(folder_);
}

void TTransaction::RemoveBackupStaging() {
  if (journal_.backupStaging.empty()) return;
  const fs::path staging = Backups() / journal_.backupStaging;
  try {
    if (platform::StatusOf(staging).kind != TNodeKind::Folder) return;
    // What is left in it are second names of files still in place.
    for (const TEntry& entry : journal_.entries) platform::Remove(staging / entry.target);
    platform::RemoveFolder(staging);
  } catch (const platform::ESystemError&) {
    // What stays is tidied up by the next run, before it does anything.
  }
}

// The backup that was put back is in the category now. It leaves the list
// in one rename, under a name that any run tidies away, so a stop halfway
// never leaves half a backup under a backup's name.
void TTransaction::RetireRestored() {
  if (journal_.restored.empty()) return;
  // Once the new backup has its final name, this was done: that name may
  // be the one the backup put back had.
  if (!journal_.backupStaging.empty() && !platform::NameTaken(Backups() / journal_.backupStaging)) {
    return;
  }
  const fs::path restored = Backups() / journal_.restored;
  if (platform::StatusOf(restored).kind != TNodeKind::Folder) return;  // gone already
  const fs::path retired = Backups() / BackupStagingName();
  platform::Rename(restored, retired);
  platform::SyncFolder(Backups());
  try {
    const quiz::TCategory& category = CategoryOf(journal_);
    for (std::string_view file : {category.vragen, category.antwoorden, category.antwoordsleutel}) {
      platform::Remove(retired / file);
    }
    platform::RemoveFolder(retired);
  } catch (const platform::ESystemError&) {
    // Tidied up by the next run, before it does anything.
  }
}

void TTransaction::Discard() {
  for (const TEntry& entry : journal_.entries) {
    try {
      platform::Remove(At(entry.staged));
    } catch (const platform::ESystemError&) {
      // As above.
    }
  }
  RemoveBackupStaging();
}

void TTransaction::PruneBackups() {
  if (journal_.backupStaging.empty()) return;
  try {
    const quiz::TCategory& category = CategoryOf(journal_);
    std::vector<std::string> names = BackupsOldestFirst(Backups(), category.caption);
    for (std::size_t i = 0; i + kKeptBackups < names.size(); ++i) {
      const fs::path old = Backups() / names[i];
      try {
        for (std::string_view file :
             {category.vragen, category.antwoorden, category.antwoordsleutel}) {
          platform::Remove(old / file);
        }
        platform::RemoveFolder(old);  // fails, and stays, when the teacher put more in it
      } catch (const platform::ESystemError&) {
      }
    }
  } catch (const platform::ESystemError&) {
    // An old backup that stays costs nothing but room.
  }
}

bool TTransaction::Committed() const {
  return std::none_of(
      journal_.entries.begin(), journal_.entries.end(),
      [this](const TEntry& entry) { return platform::NameTaken(At(entry.staged)); });
}

std::vector<std::string> TTransaction::InPlace() const {
  std::vector<std::string> targets;
  for (const TEntry& entry : journal_.entries) {
    if (SeemsOwnNewFile(At(entry.target), entry)) targets.push_back(entry.target);
  }
  return targets;
}

}  // namespace tools::store
