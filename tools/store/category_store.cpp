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
#include "tools/store/journal.h"
#include "tools/store/transaction.h"

namespace tools::store {

namespace fs = std::filesystem;
using platform::ESystemError;
using platform::TErrorKind;
using platform::TextOf;
using platform::TNodeKind;

namespace {

// A record is a few hundred bytes; anything much larger is none.
constexpr std::size_t kMaxJournalBytes = 4096;

std::string Herstel(const fs::path& folder) {
  return "\"quiz-import --herstel --map " + TextOf(folder) + "\"";
}

// What a record says of the category now, for a teacher who must decide.
std::string StateOf(const TTransaction& transaction) {
  const quiz::TCategory& category = CategoryOf(transaction.Journal());
  const std::vector<std::string> inPlace = transaction.InPlace();
  if (inPlace.empty()) return std::string(category.caption) + " is nog helemaal de oude";
  if (inPlace.size() == transaction.Journal().entries.size()) {
    return std::string(category.caption) + " is al helemaal de nieuwe";
  }
  std::string names;
  for (std::size_t i = 0; i < inPlace.size(); ++i) {
    names += (i == 0 ? "" : i + 1 == inPlace.size() ? " en " : ", ") + inPlace[i];
  }
  return std::string(category.caption) + " is nog half vervangen (" + names +
         (inPlace.size() == 1 ? " is" : " zijn") + " al nieuw)";
}

// Runs a recorded replacement to its end: forward, or back when going
// forward fails.
void Complete(TTransaction& transaction, const fs::path& folder) {
  try {
    transaction.Forward();
    return;
  } catch (const ESystemError& failure) {
    const std::string why = DutchFailure(failure);
    if (transaction.Committed()) {
      throw EStoreError(why + "; de nieuwe bestanden staan er wel. " + Herstel(folder) +
                            " ruimt de rest op (elke volgende quiz-import of quiz-export in deze "
                            "map doet dat ook)",
                        TLeft::New);
    }
    try {
      transaction.Record(false);
    } catch (const ESystemError&) {
      throw EStoreError(why + "; " + StateOf(transaction) + ". " + Herstel(folder) +
                            " maakt de import af (elke volgende quiz-import of quiz-export in "
                            "deze map doet dat eerst)",
                        TLeft::NextRunFinishes);
    }
    try {
      transaction.Backward();
    } catch (const ESystemError& again) {
      throw EStoreError(why + "; terugzetten lukte ook niet helemaal (" + DutchFailure(again) +
                            "). " + Herstel(folder) +
                            " zet de oude bestanden terug (elke volgende quiz-import of "
                            "quiz-export in deze map doet dat eerst)",
                        TLeft::NextRunPutsBack);
    }
    throw EStoreError(why + "; de categorie is weer zoals ze was", TLeft::PutBack);
  }
}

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

std::unique_ptr<platform::TFolderLock> Lock(const fs::path& folder,
                                            std::chrono::milliseconds patience) {
  const fs::path path = folder / kLockName;
  try {
    return std::make_unique<platform::TFolderLock>(path, patience);
  } catch (const ESystemError& failure) {
    switch (failure.Kind()) {
      case TErrorKind::InUse:
        throw EStoreError("een ander programma schrijft op dit moment in " + TextOf(folder) +
                              "; probeer het over een paar tellen opnieuw",
                          TLeft::Unchanged);
      case TErrorKind::IsFolder:
      case TErrorKind::IsLink:
        throw EStoreError(TextOf(path) + " is geen gewoon bestand, maar de tools gebruiken die " +
                              "naam om de map vast te zetten; haal het weg of geef het een " +
                              "andere naam",
                          TLeft::Unchanged);
      case TErrorKind::AccessDenied:
        throw EStoreError(TextOf(path) + " is het slot waarmee de tools de map vastzetten, " +
                              "maar je mag het niet openen; het is waarschijnlijk blijven staan " +
                              "na een afgebroken import van een andere gebruiker. Haal het weg " +
                              "als er zeker geen import meer bezig is",
                          TLeft::Unchanged);
      default: throw EStoreError(DutchFailure(failure), TLeft::Unchanged);
    }
  }
}

// The record in `folder`, if there is one, or why it cannot be acted on.
std::optional<TJournal> ReadJournal(const fs::path& folder) {
  const fs::path path = folder / kJournalName;
  const platform::TStatus status = platform::StatusOf(path);
  if (status.kind == TNodeKind::None) return std::nullopt;
  std::optional<TJournal> journal;
  // Only a record this user's tool wrote: a plain file with one name.
  if (status.kind == TNodeKind::File && status.links == 1 && status.ownedByMe) {
    try {
      journal = ParseJournal(platform::ReadAll(path, kMaxJournalBytes));
    } catch (const ESystemError& failure) {
      throw EStoreError(DutchFailure(failure) + "; er is niets veranderd", TLeft::Unchanged);
    }
  }
  if (!journal) {
    throw EStoreError(TextOf(path) +
                          " is niet te lezen als verslag van een import; er is niets veranderd. "
                          "Haal het weg als er zeker geen import meer bezig is",
                      TLeft::Unchanged);
  }
  return journal;
}

}  // namespace

TCategoryStore::TCategoryStore(fs::path folder, std::chrono::milliseconds patience)
    : folder_(std::move(folder)), lock_(Lock(ExistingFolder(folder_), patience)) {
  Recover();
  Tidy();
}

TCategoryStore::~TCategoryStore() = default;

void TCategoryStore::Recover() {
  std::optional<TJournal> journal = ReadJournal(folder_);
  if (!journal) return;
  TTransaction transaction(folder_, *journal);
  const std::string where = TextOf(folder_);
  if (journal->forward) {
    if (const auto obstacle = transaction.ForwardObstacle()) {
      throw EStoreError("een onderbroken import in " + where + " kan nu niet afgemaakt worden: " +
                            *obstacle + ". Er is niets veranderd: " + StateOf(transaction) +
                            ". Los dat op en voer dan " + Herstel(folder_) + " uit",
                        TLeft::Unchanged);
    }
    try {
      Complete(transaction, folder_);
    } catch (const EStoreError& failure) {
      throw EStoreError("een onderbroken import in " + where + ": " + failure.what(),
                        failure.Left());
    }
    recovered_.push_back("een onderbroken import in " + where + " is eerst afgemaakt");
    return;
  }
  if (const auto obstacle = transaction.BackwardObstacle()) {
    throw EStoreError("een mislukte import in " + where + " kan nu niet teruggedraaid worden: " +
                          *obstacle + ". Er is niets veranderd: " + StateOf(transaction) +
                          ". Los dat op en voer dan " + Herstel(folder_) + " uit",
                      TLeft::Unchanged);
  }
  try {
    transaction.Backward();
  } catch (const ESystemError& failure) {
    throw EStoreError("een mislukte import in " + where + " kan niet helemaal teruggedraaid " +
                          "worden: " + DutchFailure(failure) + ". " + Herstel(folder_) +
                          " probeert het opnieuw",
                      TLeft::NextRunPutsBack);
  }
  recovered_.push_back("een mislukte import in " + where +
                       " is eerst teruggedraaid; de categorie is weer zoals ze was");
}

// Names left by a run that stopped before its record was written: new
// files, a record half made, a backup folder half filled.
void TCategoryStore::Tidy() {
  bool tidied = false;
  const auto remove = [&tidied](const fs::path& path) {
    try {
      tidied = platform::Remove(path) || tidied;
    } catch (const ESystemError&) {
      // It stays, and is tried again next time; the game never reads it.
    }
  };
  try {
    for (const std::string& name : platform::ListFolder(folder_)) {
      const TNodeKind kind = platform::StatusOf(folder_ / platform::PathOf(name)).kind;
      if (name != kJournalName && name != kLockName && IsStoreName(name) && name != kBackupFolder &&
          (kind == TNodeKind::File || kind == TNodeKind::Link)) {
        remove(folder_ / platform::PathOf(name));
      }
    }
    const fs::path backups = folder_ / kBackupFolder;
    if (platform::StatusOf(backups).kind == TNodeKind::Folder) {
      for (const std::string& name : platform::ListFolder(backups)) {
        const fs::path staging = backups / platform::PathOf(name);
        if (!IsBackupStagingName(name) || platform::StatusOf(staging).kind != TNodeKind::Folder) {
          continue;
        }
        for (const quiz::TCategory& category : quiz::kCategories) {
          for (std::string_view file :
               {category.vragen, category.antwoorden, category.antwoordsleutel}) {
            remove(staging / file);
          }
        }
        try {
          tidied = platform::RemoveFolder(staging) || tidied;
        } catch (const ESystemError&) {
        }
      }
    }
  } catch (const ESystemError&) {
    // A folder that cannot be listed is tidied another time.
  }
  if (tidied) {
    recovered_.push_back("de resten van een onderbroken import in " + TextOf(folder_) +
                         " zijn opgeruimd; de categorie is niet veranderd");
  }
}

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
