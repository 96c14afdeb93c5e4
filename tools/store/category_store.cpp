#include "tools/store/category_store.h"

#include <algorithm>

#include "platform/local_time.h"
#include "platform/paths.h"
#include "platform/read_file.h"
#include "platform/status.h"
#include "platform/write.h"
#include "quiz/text_reader.h"
#include "tools/common/file_messages.h"
#include "tools/store/backup_names.h"
#include "tools/store/completion.h"
#include "tools/store/journal.h"
#include "tools/store/transaction.h"

namespace tools::store {

namespace fs = std::filesystem;
using platform::ESystemError;
using platform::TextOf;
using platform::TNodeKind;

namespace {

// A folder the teacher named: written into, never made, since the game
// would not read a folder made by a typo.
const fs::path& ExistingFolder(const fs::path& folder) {
  if (platform::StatusOf(folder).kind != TNodeKind::Folder &&
      !(platform::StatusOf(folder).kind == TNodeKind::Link && fs::is_directory(folder))) {
    throw EStoreError(
        "de map " + TextOf(folder) + " bestaat niet; maak haar eerst, of kies een andere met --map",
        TLeft::Unchanged);
  }
  return folder;
}

}  // namespace

TCategoryStore::TCategoryStore(fs::path folder, std::chrono::milliseconds patience)
    : folder_(std::move(folder)), lock_(Lock(ExistingFolder(folder_), patience)) {
  Recover();
  Tidy();
}

TCategoryStore::~TCategoryStore() = default;

std::optional<TBackup> TCategoryStore::Write(const quiz::TCategory& category,
                                             const quiz::TCategoryFiles& files) {
  const std::string_view targets[] = {category.vragen, category.antwoorden,
                                      category.antwoordsleutel};
  const std::string* bytes[] = {&files.vragen, &files.antwoorden, &files.sleutel};
  // Everything that could stop a replacement halfway is looked at first.
  for (std::string_view target : targets) {
    const fs::path path = folder_ / target;
    if (const auto why = platform::WhyNotReplaceable(path); why != platform::TObstacle::None) {
      throw EStoreError(TextOf(path) + " " + DutchObstacle(why) + "; er is niets veranderd",
                        TLeft::Unchanged);
    }
  }
  const fs::path backups = folder_ / kBackupFolder;
  const TNodeKind backupsKind = platform::StatusOf(backups).kind;
  if (backupsKind != TNodeKind::None && backupsKind != TNodeKind::Folder) {
    throw EStoreError(TextOf(backups) +
                          " is geen map, maar daar bewaren de tools de reservekopieën; haal het "
                          "weg of geef het een andere naam; er is niets veranderd",
                      TLeft::Unchanged);
  }

  TJournal journal;
  const std::string moment = MomentOf(platform::LocalNow());
  for (std::size_t i = 0; i < 3; ++i) {
    journal.entries.push_back({StagedName(targets[i]), std::string(targets[i]), bytes[i]->size(),
                               Digest(*bytes[i]), platform::NameTaken(folder_ / targets[i])});
  }
  const bool anyPredecessor = std::any_of(journal.entries.begin(), journal.entries.end(),
                                          [](const TEntry& entry) { return entry.predecessor; });
  if (anyPredecessor) {
    journal.backupStaging = BackupStagingName();
    journal.backupFinal = BackupName(moment, category.caption);
  }
  TTransaction transaction(folder_, journal);
  try {
    for (std::size_t i = 0; i < 3; ++i) {
      platform::CreateNewFile(folder_ / journal.entries[i].staged, *bytes[i]);
    }
    if (anyPredecessor) {
      if (backupsKind == TNodeKind::None) platform::MakeFolder(backups);
      const fs::path staging = backups / journal.backupStaging;
      platform::MakeFolder(staging);
      for (const TEntry& entry : journal.entries) {
        if (entry.predecessor) platform::LinkOrCopy(folder_ / entry.target, staging / entry.target);
      }
      platform::SyncFolder(staging);
    }
    transaction.Record(true);
  } catch (const ESystemError& failure) {
    transaction.Discard();
    throw EStoreError(DutchFailure(failure) + "; er is niets veranderd", TLeft::Unchanged);
  }
  Complete(transaction, folder_);
  if (!anyPredecessor) return std::nullopt;
  // The backup's name as it stands now: the newest of this moment.
  for (const TBackup& backup : Backups(category)) {
    if (BackupMoment(backup.name) == moment) return backup;
  }
  return std::nullopt;
}

std::vector<TBackup> TCategoryStore::Backups(const quiz::TCategory& category) const {
  std::vector<TBackup> found;
  const fs::path backups = folder_ / kBackupFolder;
  if (platform::StatusOf(backups).kind != TNodeKind::Folder) return found;
  try {
    for (std::string& name : platform::ListFolder(backups)) {
      if (IsBackupName(name, category.caption)) {
        found.push_back({name, backups / platform::PathOf(name)});
      }
    }
  } catch (const ESystemError&) {
    return {};
  }
  std::sort(found.begin(), found.end(), [&category](const TBackup& a, const TBackup& b) {
    return MadeBefore(b.name, a.name, category.caption);
  });
  return found;
}

std::optional<TBackup> TCategoryStore::Restore(const quiz::TCategory& category,
                                               const TBackup& backup) {
  quiz::TCategoryFiles files;
  std::string* parts[] = {&files.vragen, &files.antwoorden, &files.sleutel};
  const std::string_view names[] = {category.vragen, category.antwoorden, category.antwoordsleutel};
  for (std::size_t i = 0; i < 3; ++i) {
    try {
      *parts[i] = platform::ReadAll(backup.folder / names[i], quiz::kMaxFileBytes);
    } catch (const ESystemError& failure) {
      throw EStoreError(DutchFailure(failure) + "; er is niets veranderd", TLeft::Unchanged);
    }
  }
  std::optional<TBackup> made = Write(category, files);
  // The category holds it now; what stays of it if this fails is only a
  // second copy.
  try {
    for (std::string_view name : names) platform::Remove(backup.folder / name);
    platform::RemoveFolder(backup.folder);
  } catch (const ESystemError&) {
  }
  return made;
}

std::optional<std::string> UnfinishedImport(const fs::path& folder) {
  if (!platform::NameTaken(folder / kJournalName)) return std::nullopt;
  return "een import in " + TextOf(folder) +
         " is onderbroken voordat hij klaar was; de bestanden kunnen nog gemengd zijn. "
         "\"quiz-import --herstel --map " +
         TextOf(folder) + "\" maakt hem af";
}

}  // namespace tools::store
