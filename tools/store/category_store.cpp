/*
 * Replaces a category's three files as one and keeps the old ones as a backup. The constructor
 * takes the lock and deals with what an earlier run left before any other method can run. Write
 * and Restore both go through Replace, which checks for obstacles, describes the work in a
 * journal, prepares new files and backup under staging names, records the journal and leaves the
 * rest to Complete. The TLeft in each EStoreError thrown here tells the caller what state the
 * folder is in.
 */
#include "tools/store/category_store.h"

#include <algorithm>

#include "platform/local_time.h"
#include "platform/paths.h"
#include "platform/read_file.h"
#include "platform/status.h"
#include "platform/write.h"
#include "quiz/io_error.h"
#include "quiz/load_category.h"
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
  // A link that cannot be followed (a loop, a folder one may not read)
  // leads to no folder either.
  std::error_code unreadable;
  // StatusOf reports a link as a link, so what it leads to is asked separately; with an
  // error_code, is_directory answers false where it would otherwise throw.
  if (platform::StatusOf(folder).kind != TNodeKind::Folder &&
      !(platform::StatusOf(folder).kind == TNodeKind::Link &&
        fs::is_directory(folder, unreadable))) {
    throw EStoreError(
        "de map " + TextOf(folder) + " bestaat niet; maak haar eerst, of kies een andere met --map",
        TLeft::Unchanged);
  }
  return folder;
}

}  // namespace

// folder_ is declared before lock_ and so is already filled when the lock is taken from it.
// ExistingFolder runs before Lock, so a missing folder is refused before any lock is tried.
TCategoryStore::TCategoryStore(fs::path folder, std::chrono::milliseconds patience, TAccess access)
    : folder_(std::move(folder)), lock_(Lock(ExistingFolder(folder_), patience, access)) {
  // Without the lock nothing may be finished or tidied here, so an unfinished import can only be
  // refused.
  if (!lock_) {
    // Read as it stands, which is whole unless an import stopped halfway.
    if (const auto unfinished = UnfinishedImport(folder_)) {
      throw EStoreError(*unfinished + ", door iemand die in deze map mag schrijven",
                        TLeft::Unchanged);
    }
    return;
  }
  // The record comes first: the new files it names are still needed to finish its import, while
  // those without a record are leftovers.
  Recover();
  Tidy();
}

TCategoryStore::~TCategoryStore() = default;

std::optional<TBackup> TCategoryStore::Write(const quiz::TCategory& category,
                                             const tools::TCategoryFiles& files) {
  return Replace(category, files, {});
}

std::optional<TBackup> TCategoryStore::Replace(const quiz::TCategory& category,
                                               const tools::TCategoryFiles& files,
                                               const std::string& restored) {
  // These two arrays and journal.entries are matched by index, so all must keep the same order.
  // `bytes` points into `files` and copies nothing.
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
  // A link is refused too, even one that leads to a folder. None is fine: the folder is made below
  // when there is something to keep.
  if (backupsKind != TNodeKind::None && backupsKind != TNodeKind::Folder) {
    throw EStoreError(TextOf(backups) +
                          " is geen map, maar daar bewaren de tools de reservekopieën; haal het "
                          "weg of geef het een andere naam; er is niets veranderd",
                      TLeft::Unchanged);
  }

  TJournal journal;
  journal.restored = restored;
  const std::string moment = MomentOf(platform::LocalNow());
  for (std::size_t i = 0; i < 3; ++i) {
    // Size and digest are taken from the bytes in memory, as the staged file does not exist yet.
    // Whether there is a predecessor is settled here, and the backup below goes by it.
    journal.entries.push_back({StagedName(targets[i]), std::string(targets[i]), bytes[i]->size(),
                               Digest(*bytes[i]), platform::NameTaken(folder_ / targets[i])});
  }
  // One existing file out of three is enough for a backup. On a first import there is none: both
  // backup names stay unset and the result is nothing.
  const bool anyPredecessor = std::any_of(journal.entries.begin(), journal.entries.end(),
                                          [](const TEntry& entry) { return entry.predecessor; });
  if (anyPredecessor) {
    journal.backupStaging = BackupStagingName();
    journal.backupFinal = BackupName(moment, category.caption);
  }
  TTransaction transaction(folder_, journal);
  try {
    // Up to Record, files are only added under other names and the category's own files stay as
    // they are. That is why a failure before it can be reported as nothing changed.
    for (std::size_t i = 0; i < 3; ++i) {
      platform::CreateNewFile(folder_ / journal.entries[i].staged, *bytes[i]);
    }
    if (anyPredecessor) {
      if (backupsKind == TNodeKind::None) platform::MakeFolder(backups);
      const fs::path staging = backups / journal.backupStaging;
      platform::MakeFolder(staging);
      for (const TEntry& entry : journal.entries) {
        // If one of the three files was missing, the backup holds only the others, and ReadBackup
        // will later refuse it as "is niet volledig".
        if (!entry.predecessor) continue;
        const fs::path target = folder_ / entry.target;
        // A backup holds plain files only: a category file that is a link
        // is kept as the bytes it leads to.
        if (platform::StatusOf(target).kind == TNodeKind::Link) {
          platform::CreateNewFile(staging / entry.target,
                                  platform::ReadAll(target, quiz::kMaxFileBytes));
        } else {
          platform::LinkOrCopy(target, staging / entry.target);
        }
      }
      // The backup's names must be on disk before the record mentions them; otherwise a crash
      // could leave a record of a backup that is not whole.
      platform::SyncFolder(staging);
    }
    // Must come last: from here on a later run will act on the record, so everything it names has
    // to be there already.
    transaction.Record(true);
  } catch (const ESystemError& failure) {
    // What counts is whether the journal is there, not which call failed, since Record may throw
    // after the file got its name. Discarding then would take away the files the next run needs.
    if (platform::NameTaken(folder_ / kJournalName)) {
      // The record stands, unconfirmed: it is what the next run finishes.
      throw EStoreError(DutchFailure(failure) + "; " + StateOf(transaction) + ". " +
                            Herstel(folder_) +
                            " maakt de import af (elke volgende quiz-import of quiz-export in "
                            "deze map doet dat eerst)",
                        TLeft::NextRunFinishes);
    }
    transaction.Discard();
    throw EStoreError(DutchFailure(failure) + "; er is niets veranderd", TLeft::Unchanged);
  }
  // Outside the try on purpose: once the record stands, the message that nothing was changed would
  // no longer be true.
  Complete(transaction, folder_);
  if (!anyPredecessor) return std::nullopt;
  // The backup's name as it stands now: the newest of this moment.
  for (const TBackup& backup : Backups(category)) {
    // Backups gives the newest first, so of "... Biologie" and "... Biologie (2)" from the same
    // second, (2) is found.
    if (BackupMoment(backup.name) == moment) return backup;
  }
  // The replacement has been done even here; only its backup was not found in the list.
  return std::nullopt;
}

std::vector<TBackup> TCategoryStore::Backups(const quiz::TCategory& category) const {
  std::vector<TBackup> found;
  const fs::path backups = folder_ / kBackupFolder;
  if (platform::StatusOf(backups).kind != TNodeKind::Folder) return found;
  try {
    const std::vector<std::string> names = BackupsOldestFirst(backups, category.caption);
    for (auto name = names.rbegin(); name != names.rend(); ++name) {
      found.push_back({*name, backups / platform::PathOf(*name)});
    }
  } catch (const ESystemError&) {
    // A folder that cannot be listed looks to the caller like one without backups.
    return {};
  }
  return found;
}

std::optional<TBackup> TCategoryStore::Restore(const quiz::TCategory& category,
                                               const TBackup& backup) {
  tools::TCategoryFiles files;
  // All three files are in memory before Replace starts, so the new category files are written
  // from these bytes and not from the backup's folder.
  if (const auto why = ReadBackup(category, backup, files)) {
    throw EStoreError(
        "de reservekopie " + TextOf(backup.folder) + " " + *why + "; er is niets veranderd",
        TLeft::Unchanged);
  }
  // One replacement, which also takes the backup away once its files are
  // in place: the category never holds half of it, and the backup list
  // never holds it twice.
  return Replace(category, files, backup.name);
}

// Does the same reading as Restore and drops the files, so both judge a backup by the same rules.
std::optional<std::string> TCategoryStore::WhyNotRestorable(const quiz::TCategory& category,
                                                            const TBackup& backup) const {
  tools::TCategoryFiles files;
  return ReadBackup(category, backup, files);
}

// `files` may be partly filled when a reason is returned; use it only when the result is empty.
std::optional<std::string> TCategoryStore::ReadBackup(const quiz::TCategory& category,
                                                      const TBackup& backup,
                                                      tools::TCategoryFiles& files) {
  if (platform::StatusOf(backup.folder).kind != TNodeKind::Folder) return "is geen map";
  std::string* parts[] = {&files.vragen, &files.antwoorden, &files.sleutel};
  const std::string_view names[] = {category.vragen, category.antwoorden, category.antwoordsleutel};
  for (std::size_t i = 0; i < 3; ++i) {
    const fs::path path = backup.folder / platform::PathOf(names[i]);
    // Stops at the first part that is not a plain file. A link ends up in the default case, since
    // a backup is made with plain files only.
    switch (platform::StatusOf(path).kind) {
      case TNodeKind::File: break;
      case TNodeKind::None: return "is niet volledig: " + std::string(names[i]) + " ontbreekt";
      default: return "is beschadigd: " + std::string(names[i]) + " is geen gewoon bestand";
    }
    try {
      *parts[i] = platform::ReadAll(path, quiz::kMaxFileBytes);
    } catch (const ESystemError& failure) {
      return "is niet te lezen: " + DutchFailure(failure);
    }
  }
  // Read by the game's own loader: a backup it would play as an empty
  // category is damaged (no import ever writes one).
  try {
    // The loader reads the folder again from disk; it does not look at `files`.
    if (quiz::LoadCategory(category, TextOf(backup.folder)).empty()) return "bevat geen vragen";
  } catch (const quiz::EInOutError& failure) {
    return std::string("is niet te lezen: ") + failure.what();
  }
  return std::nullopt;
}

// Goes by the journal's name alone and does not open it. The sentence has no full stop at its end
// because the constructor adds more words to it.
std::optional<std::string> UnfinishedImport(const fs::path& folder) {
  if (!platform::NameTaken(folder / kJournalName)) return std::nullopt;
  return "een import in " + TextOf(folder) +
         " is onderbroken voordat hij klaar was; de bestanden kunnen nog gemengd zijn. "
         "\"quiz-import --herstel --map " +
         TextOf(folder) + "\" maakt hem af";
}

}  // namespace tools::store
