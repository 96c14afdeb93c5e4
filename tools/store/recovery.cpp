// What a run finds of an earlier one when it takes a folder: a record to
// finish or undo, or leftovers to tidy up; and the lock it takes first.
#include "platform/folder_lock.h"
#include "platform/paths.h"
#include "platform/read_file.h"
#include "platform/status.h"
#include "platform/write.h"
#include "tools/common/file_messages.h"
#include "tools/store/category_store.h"
#include "tools/store/completion.h"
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

// The record in `folder`, if there is one, or why it cannot be acted on.
std::optional<TJournal> ReadJournal(const fs::path& folder) {
  const fs::path path = folder / kJournalName;
  const platform::TStatus status = platform::StatusOf(path);
  // No record is the one case that lets the run go on as if nothing happened; every other doubt
  // below ends in a refusal.
  if (status.kind == TNodeKind::None) return std::nullopt;
  std::optional<TJournal> journal;
  // Only a record this user's tool wrote: a plain file with one name.
  if (status.kind == TNodeKind::File && status.links == 1 && status.ownedByMe) {
    try {
      // A failed read is reported as such and not taken for a missing record, since Tidy could
      // then remove staged files that the record still needs.
      journal = ParseJournal(platform::ReadAll(path, kMaxJournalBytes));
    } catch (const ESystemError& failure) {
      throw EStoreError(DutchFailure(failure) + "; er is niets veranderd", TLeft::Unchanged);
    }
  }
  // Reached for a link, a folder, a file with a second name or another owner, and for text that
  // ParseJournal refuses. The file is left where it is, because only the user can tell whether an
  // import is still busy.
  if (!journal) {
    throw EStoreError(TextOf(path) +
                          " is niet te lezen als verslag van een import; er is niets veranderd. "
                          "Haal het weg als er zeker geen import meer bezig is",
                      TLeft::Unchanged);
  }
  return journal;
}

}  // namespace

// Returns null in one case: a reading tool in a folder that refuses writing and has no lock file.
// Callers must take null as permission to read without a lock, not as a failure.
std::unique_ptr<platform::TFolderLock> TCategoryStore::Lock(const fs::path& folder,
                                                            std::chrono::milliseconds patience,
                                                            TAccess access) {
  const fs::path path = folder / kLockName;
  try {
    return std::make_unique<platform::TFolderLock>(path, patience);
  } catch (const ESystemError& failure) {
    const bool mayNotWrite =
        failure.Kind() == TErrorKind::AccessDenied || failure.Kind() == TErrorKind::ReadOnlyDisk;
    // Access refused while the lock's name is free means the folder itself takes no new file. When
    // the name is taken, the trouble lies with that file, and the switch below explains it.
    if (mayNotWrite && !platform::NameTaken(path)) {
      if (access == TAccess::Read) return nullptr;
      throw EStoreError("je mag niet schrijven in de map " + TextOf(folder) +
                            "; kies een map van jezelf met --map. Er is niets veranderd",
                        TLeft::Unchanged);
    }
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
      // A read-only disk that already holds a lock file also ends here, even for a reading tool.
      default: throw EStoreError(DutchFailure(failure), TLeft::Unchanged);
    }
  }
}

// Brings the folder to one of two whole states, all new or all old, before the run does work of
// its own. The direction comes from the record: forward for an interrupted import, back for one
// whose undo had begun.
void TCategoryStore::Recover() {
  std::optional<TJournal> journal = ReadJournal(folder_);
  if (!journal) return;
  TTransaction transaction(folder_, *journal);
  const std::string where = TextOf(folder_);
  if (journal->forward) {
    // Obstacles are looked for across all entries before the first rename, so a refusal here
    // leaves the folder as it was found and can say Unchanged.
    if (const auto obstacle = transaction.ForwardObstacle()) {
      throw EStoreError("een onderbroken import in " + where + " kan nu niet afgemaakt worden: " +
                            *obstacle + ". Er is niets veranderd: " + StateOf(transaction) +
                            ". Los dat op en voer dan " + Herstel(folder_) + " uit",
                        TLeft::Unchanged);
    }
    try {
      // Complete also throws when it went back successfully, so the line below saying the import
      // was finished is added only after a forward run. The new exception keeps the original
      // TLeft, such as PutBack.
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
    // Backward looks for each staged file and backup before acting on it, so it can be repeated
    // after stopping partway.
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
  // Must run under the lock and with no record left to act on. It does not read the journal, so it
  // would remove the staged files of a waiting forward record, or of an import still running.
  bool tidied = false;
  const auto remove = [&tidied](const fs::path& path) {
    try {
      // The call stands before the || on purpose: the other way round, the first success would
      // skip every later removal.
      tidied = platform::Remove(path) || tidied;
    } catch (const ESystemError&) {
      // It stays, and is tried again next time; the game never reads it.
    }
  };
  try {
    for (const std::string& name : platform::ListFolder(folder_)) {
      const TNodeKind kind = platform::StatusOf(folder_ / platform::PathOf(name)).kind;
      // IsStoreName also accepts the record, the lock and the backup folder, which must stay. What
      // remains are staged files and half-written records; a folder under such a name is left
      // alone.
      if (name != kJournalName && name != kLockName && IsStoreName(name) && name != kBackupFolder &&
          (kind == TNodeKind::File || kind == TNodeKind::Link)) {
        remove(folder_ / platform::PathOf(name));
      }
    }
    const fs::path backups = folder_ / kBackupFolder;
    if (platform::StatusOf(backups).kind == TNodeKind::Folder) {
      for (const std::string& name : platform::ListFolder(backups)) {
        const fs::path staging = backups / platform::PathOf(name);
        // This matches backups still being filled as well as those RetireRestored renamed for
        // removal. A link under such a name is passed over, so its target is not emptied.
        if (!IsBackupStagingName(name) || platform::StatusOf(staging).kind != TNodeKind::Folder) {
          continue;
        }
        // The staging name does not say which category it belongs to, so the file names of all
        // categories are tried. Other files are not removed, and they keep the folder from being
        // removed too.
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
    // The category is unchanged because the removals above touch names the store made and files
    // inside staging folders, not the category files in their places.
    recovered_.push_back("de resten van een onderbroken import in " + TextOf(folder_) +
                         " zijn opgeruimd; de categorie is niet veranderd");
  }
}

}  // namespace tools::store
