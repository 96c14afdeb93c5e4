// A category's three files are replaced as one, what they replaced is kept
// as one backup that can be put back, one writer at a time, and what a
// stopped run left before its record is tidied up.
#include "tools/store/category_store.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/fault_hook.h"
#include "platform/folder_lock.h"
#include "store_fixture.h"
#include "tools/export/export.h"
#include "tools/store/journal.h"

namespace quiz::test {
namespace {

namespace fs = std::filesystem;
using tools::store::EStoreError;
using tools::store::TCategoryStore;
using tools::store::TLeft;

// Opens a store on the folder, writes kNew and returns the text of the refusal, whether the
// constructor or Write threw it. Each refusal must also report that the files are unchanged. If
// nothing is thrown, the returned "no refusal" makes the caller's comparison fail with a readable
// text. Exceptions of another type pass through to the test.
std::string Refusal(const std::string& folder) {
  try {
    TCategoryStore store(folder);
    store.Write(kBiologie, kNew);
  } catch (const EStoreError& error) {
    EXPECT_EQ(error.Left(), TLeft::Unchanged);
    return error.what();
  }
  return "no refusal";
}

TEST(CategoryStore, ReplacesAllThreeAndKeepsTheOldAsOneBackup) {
  TStoreFolder folder;
  {
    // The block ends this store before the folder's contents are compared and before a second
    // store opens on the same folder.
    TCategoryStore store(folder.Folder());
    EXPECT_TRUE(store.Recovered().empty());
    const auto backup = store.Write(kBiologie, kNew);
    ASSERT_TRUE(backup.has_value());
    EXPECT_TRUE(tools::store::IsBackupName(backup->name, "Biologie")) << backup->name;
    EXPECT_EQ(backup->folder, fs::path(folder.Folder()) / "reservekopie" / backup->name);
    EXPECT_EQ(ReadFile(backup->folder / "vragen.txt"), kOld.vragen);
    EXPECT_EQ(ReadFile(backup->folder / "antwoordsleutel.txt"), kOld.sleutel);
  }
  EXPECT_EQ(folder.Version(), TVersion::New);
  EXPECT_EQ(folder.Contents(), ContentsWhenNew());

  // A second replacement in the same second gets a second backup, listed
  // first.
  TCategoryStore store(folder.Folder());
  // Writing kOld over kNew makes the newest backup hold kNew, while the one from the first write
  // still holds kOld. Backups lists the newest first, so index 0 is the second write's.
  const auto second = store.Write(kBiologie, kOld);
  ASSERT_TRUE(second.has_value());
  const auto backups = store.Backups(kBiologie);
  ASSERT_EQ(backups.size(), 2u);
  EXPECT_EQ(backups[0].name, second->name);
  EXPECT_EQ(ReadFile(backups[0].folder / "vragen.txt"), kNew.vragen);
  EXPECT_EQ(ReadFile(backups[1].folder / "vragen.txt"), kOld.vragen);
  // Backups are listed per category: the two just made for Biologie must not turn up under another
  // one.
  EXPECT_TRUE(store.Backups(kCategories[1]).empty());
  EXPECT_TRUE(folder.OutsideUntouched());
}

TEST(CategoryStore, AFirstReplacementKeepsNoBackup) {
  TStoreFolder folder(false);
  // Write answers nullopt when it kept no backup, so a caller has to test the result before using
  // it.
  EXPECT_EQ(TCategoryStore(folder.Folder()).Write(kBiologie, kNew), std::nullopt);
  EXPECT_EQ(folder.Version(), TVersion::New);
  EXPECT_EQ(folder.Contents(), ContentsWhenNew(false));
}

TEST(CategoryStore, PutsABackupBackAndKeepsWhatItReplaces) {
  TStoreFolder folder;
  // Held by pointer so that the test can end the store with reset before it looks at what is left
  // in the folder.
  auto store = std::make_unique<TCategoryStore>(folder.Folder());
  const auto before = store->Write(kBiologie, kNew);
  ASSERT_TRUE(before.has_value());
  // Restore is a replacement too: kOld comes back, kNew goes into a new backup, which is returned,
  // and the backup that was put back is used up. The count therefore stays at one however often
  // the two are exchanged.
  const auto made = store->Restore(kBiologie, *before);
  EXPECT_EQ(folder.Version(), TVersion::Old);
  // The backup put back is gone; what was replaced is the one backup now.
  ASSERT_TRUE(made.has_value());
  const auto backups = store->Backups(kBiologie);
  ASSERT_EQ(backups.size(), 1u);
  EXPECT_EQ(backups[0].name, made->name);
  EXPECT_EQ(ReadFile(backups[0].folder / "vragen.txt"), kNew.vragen);
  // And once more: back and forth, nothing lost.
  store->Restore(kBiologie, backups[0]);
  store.reset();
  EXPECT_EQ(folder.Version(), TVersion::New);
  EXPECT_EQ(folder.Contents(), ContentsWhenNew());
}

TEST(CategoryStore, KeepsTheTenNewestBackups) {
  TStoreFolder folder;
  TCategoryStore store(folder.Folder());
  const fs::path backups = fs::path(folder.Folder()) / "reservekopie";
  fs::create_directory(backups);
  // Twelve from earlier days, one with a note of the teacher's in it.
  for (int day = 1; day <= 12; ++day) {
    // The zero before days under 10 gives each moment the same width, as in real backup names; the
    // store has to recognise these folders as its own to count them.
    const std::string name = tools::store::BackupName(
        "2026-01-" + std::string(day < 10 ? "0" : "") + std::to_string(day) + " 08.00.00",
        "Biologie");
    fs::create_directory(backups / name);
    for (std::string_view file : {"vragen.txt", "antwoorden.txt", "antwoordsleutel.txt"}) {
      WriteFile(backups / name / file, "dag " + std::to_string(day));
    }
  }
  WriteFile(backups / "2026-01-01 08.00.00 Biologie" / "notitie.txt", "bewaren");
  // This write adds a thirteenth backup. The ten newest are that one and days 12 down to 4, so
  // days 1 to 3 fall outside the limit. Days 2 and 3 disappear, but day 1 holds a file that is not
  // the store's and its folder stays.
  store.Write(kBiologie, kNew);
  const auto kept = store.Backups(kBiologie);
  ASSERT_EQ(kept.size(), 11u);  // ten, and the one the teacher wrote in
  // Index 0 is the backup just made, so index i holds day 13 - i: index 1 is day 12 and index 9 is
  // day 4.
  EXPECT_EQ(ReadFile(kept[1].folder / "vragen.txt"), "dag 12");
  EXPECT_EQ(ReadFile(kept[9].folder / "vragen.txt"), "dag 4");
  EXPECT_EQ(kept[10].name, "2026-01-01 08.00.00 Biologie");
  // The store's own three files were deleted even here; only the note, and the folder around it,
  // are spared.
  EXPECT_EQ(Names(kept[10].folder), std::set<std::string>{"notitie.txt"});
}

TEST(CategoryStore, ASecondWriterWaitsThenIsRefused) {
  TStoreFolder folder;
  // Takes the lock file directly, without a store. Holder and second writer are in one process, so
  // the lock has to keep out another holder in the same program as well.
  platform::TFolderLock held(fs::path(folder.Folder()) / ".quiz-import.slot",
                             std::chrono::seconds(1));
  try {
    // The short wait keeps the test quick. The refusal comes from the constructor, before there is
    // a store to write with.
    TCategoryStore second(folder.Folder(), std::chrono::milliseconds(200));
    ADD_FAILURE() << "a second writer got in";
  } catch (const EStoreError& busy) {
    EXPECT_EQ(std::string(busy.what()), "een ander programma schrijft op dit moment in " +
                                            folder.Folder() +
                                            "; probeer het over een paar tellen opnieuw");
  }
  EXPECT_EQ(folder.Version(), TVersion::Old);
}

TEST(CategoryStore, SaysWhatStandsInTheWayOfTheLock) {
  TStoreFolder folder;
  const fs::path lock = fs::path(folder.Folder()) / ".quiz-import.slot";
  // A folder under the lock's name will not go away by waiting, so it must be told apart from a
  // lock that another writer holds.
  fs::create_directory(lock);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Refusal(folder.Folder()),
            lock.string() +
                " is geen gewoon bestand, maar de tools gebruiken die naam om de map vast te "
                "zetten; haal het weg of geef het een andere naam");
  // At once: nothing waits for a folder to let go.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  fs::remove(lock);
  // A lock file left behind read-only (by another user's import) still
  // serves as a lock.
  WriteFile(lock, "");
  // Leaves nobody write permission on the lock file, so the store has to be able to lock it
  // without that permission.
  fs::permissions(lock, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  TCategoryStore(folder.Folder()).Write(kBiologie, kNew);
  EXPECT_EQ(folder.Version(), TVersion::New);
}

TEST(CategoryStore, ReadingAFolderItMayNotWriteNeedsNoLock) {
  TStoreFolder folder;
  const fs::path lock = fs::path(folder.Folder()) / ".quiz-import.slot";
  // A read-only folder, or one of another user's: no lock file can be made.
  platform::SetFaultHook([](platform::TOperation operation, const fs::path& path) {
    if (operation == platform::TOperation::Lock) {
      throw platform::ESystemError(operation, path, 13, platform::TErrorKind::AccessDenied);
    }
  });
  {
    // The hook refuses every lock, so opening with read access succeeds only if the store does
    // without one.
    TCategoryStore reader(folder.Folder(), std::chrono::seconds(3), tools::store::TAccess::Read);
    EXPECT_TRUE(reader.Backups(kBiologie).empty());
  }
  const std::string export_ = (folder.Root() / "uit.csv").string();
  // The export tool is run on the same folder with the hook still set, so it too must open the
  // store for reading only.
  const TRun run = Tool(tools::RunQuizExport, {"--map", folder.Folder(), "biologie", export_});
  EXPECT_EQ(run.status, 0) << run.err;
  // A writer is told what it may not do.
  EXPECT_EQ(Refusal(folder.Folder()), "je mag niet schrijven in de map " + folder.Folder() +
                                          "; kies een map van jezelf met --map. Er is niets "
                                          "veranderd");
  // A lock file there that may not be opened is another user's.
  WriteFile(lock, "");
  // The hook throws the same error as before. What changes the message is that the lock file now
  // exists: the advice is then to remove that file, not to choose another folder.
  EXPECT_EQ(Refusal(folder.Folder()),
            lock.string() +
                " is het slot waarmee de tools de map vastzetten, maar je mag het niet openen; het "
                "is waarschijnlijk blijven staan na een afgebroken import van een andere "
                "gebruiker. Haal het weg als er zeker geen import meer bezig is");
  // With the lock file gone, the refusal below can only come from the record. A reader does not
  // finish the interrupted import itself, since that means writing; it names the command that
  // does.
  fs::remove(lock);
  // An import that stopped halfway there is not read as if it were whole.
  WriteFile(fs::path(folder.Folder()) / ".quiz-import.journaal", "half");
  try {
    TCategoryStore reader(folder.Folder(), std::chrono::seconds(3), tools::store::TAccess::Read);
    // ADD_FAILURE lets the test run on to where the hook is cleared. FAIL would return here and
    // leave the hook set for the tests that follow.
    ADD_FAILURE() << "read a folder with an import stopped halfway";
  } catch (const EStoreError& error) {
    EXPECT_EQ(std::string(error.what()),
              "een import in " + folder.Folder() +
                  " is onderbroken voordat hij klaar was; de bestanden kunnen nog gemengd zijn. "
                  "\"quiz-import --herstel --map " +
                  folder.Folder() + "\" maakt hem af, door iemand die in deze map mag schrijven");
  }
  platform::SetFaultHook({});
  EXPECT_EQ(folder.Version(), TVersion::Old);
}

// Numbers are padded to a fixed width, and dots separate the time because a Windows file name
// cannot hold a colon. MadeBefore has to read the number in brackets as a number: compared as
// text, "(10)" would come before "(9)".
TEST(CategoryStore, BackupNamesAreTheMomentExactly) {
  EXPECT_EQ(tools::store::MomentOf({2026, 3, 7, 9, 5, 1}), "2026-03-07 09.05.01");
  EXPECT_EQ(tools::store::MomentOf({2026, 12, 15, 16, 34, 40}), "2026-12-15 16.34.40");
  EXPECT_EQ(tools::store::BackupName("2026-12-15 16.34.40", "Biologie", 2),
            "2026-12-15 16.34.40 Biologie (2)");
  // Sorted by the moment, then by the number within one second.
  EXPECT_TRUE(tools::store::MadeBefore("2026-12-15 16.34.40 Biologie (9)",
                                       "2026-12-15 16.34.40 Biologie (10)", "Biologie"));
  // The moment counts before the number: the third backup of 09.59.59 is older than the first of
  // 10.00.00, which carries no number.
  EXPECT_TRUE(tools::store::MadeBefore("2026-12-15 09.59.59 Biologie (3)",
                                       "2026-12-15 10.00.00 Biologie", "Biologie"));
}

TEST(CategoryStore, EveryNewFileIsOnDiskBeforeAnythingIsReplaced) {
  TStoreFolder folder;
  // The operations in the order they happen, each with the file name only. The checks below
  // compare positions in this list.
  std::vector<std::pair<platform::TOperation, std::string>> calls;
  platform::SetFaultHook([&calls](platform::TOperation operation, const fs::path& path) {
    calls.emplace_back(operation, path.filename().string());
  });
  TCategoryStore(folder.Folder()).Write(kBiologie, kNew);
  // The hook refers to the local list, so it must be cleared before the test ends.
  platform::SetFaultHook({});
  // Gives the position of the first call of this operation on a name that starts with the given
  // text; an empty text matches the first such call on whatever file. If there is none, the
  // expectation inside fails and names what was looked for.
  const auto at = [&calls](platform::TOperation operation, std::string_view name) {
    const auto found = std::find_if(calls.begin(), calls.end(), [&](const auto& call) {
      return call.first == operation && call.second.starts_with(name);
    });
    EXPECT_NE(found, calls.end()) << static_cast<int>(operation) << " " << name;
    return found - calls.begin();
  };
  const auto firstRename = at(platform::TOperation::Rename, "");
  // The dot at the end matters: it matches the temporary names, such as
  // vragen.txt.0123456789abcdef.nieuw, and not vragen.txt itself.
  for (std::string_view file :
       {"vragen.txt.", "antwoorden.txt.", "antwoordsleutel.txt.", ".quiz-import."}) {
    SCOPED_TRACE(file);
    EXPECT_LT(at(platform::TOperation::Create, file), at(platform::TOperation::Flush, file));
    // The record goes in by a rename of its own; the new files only after.
    if (file != ".quiz-import.") {
      EXPECT_LT(at(platform::TOperation::Flush, file), firstRename);
    }
  }
  // The backup is built in a folder whose temporary name ends in .nieuw. It must be synced before
  // the first rename, so that the old files are kept on disk before one is replaced. Without such
  // a call the position equals the length of the list, and the check fails.
  const auto backupSynced = std::find_if(calls.begin(), calls.end(), [](const auto& call) {
    return call.first == platform::TOperation::SyncFolder && call.second.ends_with(".nieuw");
  });
  EXPECT_LT(backupSynced - calls.begin(), firstRename);
  // The first rename must put the record in its place. From then on a run that stops leaves a
  // record to finish from; before it, there are only leftovers to tidy up.
  EXPECT_EQ(calls[static_cast<std::size_t>(firstRename)].second, ".quiz-import.journaal");
}

#ifndef _WIN32
TEST(CategoryStore, ALinkAsTheLockIsRefusedAndLeadsNowhere) {
  TStoreFolder folder;
  const fs::path lock = fs::path(folder.Folder()) / ".quiz-import.slot";
  const fs::path target = folder.Root() / "nieuw-buiten.txt";
  // The link points to a file that does not exist. Opening the lock through the link would create
  // that file outside the folder, which the check on target would show.
  fs::create_symlink(target, lock);
  EXPECT_EQ(Refusal(folder.Folder()),
            lock.string() +
                " is geen gewoon bestand, maar de tools gebruiken die naam om de map vast te "
                "zetten; haal het weg of geef het een andere naam");
  EXPECT_FALSE(fs::exists(target));
  EXPECT_TRUE(fs::is_symlink(lock));
  EXPECT_EQ(folder.Version(), TVersion::Old);
}
#endif

TEST(CategoryStore, RefusesAReadOnlyFileAndChangesNothing) {
  TStoreFolder folder;
  const auto before = folder.Contents();
  // On POSIX systems a rename may replace a read-only file, because it needs rights on the folder
  // and not on the file. The store therefore has to look at the permission itself, and for all
  // three files before it replaces the first.
  fs::permissions(folder.Path("antwoorden.txt"),
                  fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  EXPECT_EQ(Refusal(folder.Folder()),
            folder.Path("antwoorden.txt") + " is alleen-lezen; er is niets veranderd");
  // Makes the file writable again before the folder is compared and cleaned up.
  fs::permissions(folder.Path("antwoorden.txt"), fs::perms::owner_write, fs::perm_options::add);
  EXPECT_EQ(folder.Version(), TVersion::Old);
  EXPECT_EQ(folder.Contents(), before);
}

#ifdef _WIN32
TEST(CategoryStore, RefusesAFileAnotherProgramHoldsOpen) {
  TStoreFolder folder;
  const auto before = folder.Contents();
  // As an editor holds a file: others may read it, not rename or delete it.
  const std::wstring path = fs::path(folder.Path("antwoordsleutel.txt")).wstring();
  // FILE_SHARE_DELETE is left out, and that is what makes Windows refuse to rename or delete the
  // file while this handle is open.
  HANDLE held = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_EQ(Refusal(folder.Folder()),
            folder.Path("antwoordsleutel.txt") +
                " is geopend in een ander programma; sluit het daar eerst; er is niets veranderd");
  ::CloseHandle(held);
  EXPECT_EQ(folder.Contents(), before);
}
#endif

TEST(CategoryStore, NeverMakesTheFolder) {
  TStoreFolder folder;
  // A path with a typing error in its last part: it must be reported, not turned into a new, empty
  // folder.
  const fs::path missing = fs::path(folder.Folder()) / "bestandn";
  EXPECT_EQ(Refusal(missing.string()),
            "de map " + missing.string() +
                " bestaat niet; maak haar eerst, of kies een andere met --map");
  EXPECT_FALSE(fs::exists(missing));
}

TEST(CategoryStore, TidiesUpWhatARunStoppedBeforeItsRecordLeft) {
  TStoreFolder folder;
  const fs::path at = folder.Folder();
  // A file, a record and a backup folder, each still under its temporary name with 16 hexadecimal
  // digits. No .quiz-import.journaal is in place, so no replacement had begun and deleting them is
  // enough.
  WriteFile(at / "vragen.txt.0123456789abcdef.nieuw", "half");
  WriteFile(at / ".quiz-import.0123456789abcdef.journaal", "half");
  fs::create_directories(at / "reservekopie" / ".0123456789abcdef.nieuw");
  WriteFile(at / "reservekopie" / ".0123456789abcdef.nieuw" / "vragen.txt", "oud");
  // Names that only look like the store's stay.
  WriteFile(at / "vragen.txt.nieuw", "van de leraar");
  // The constructor does the tidying; Recovered only tells what it did, in one message for all
  // three leftovers.
  TCategoryStore store(folder.Folder());
  EXPECT_EQ(store.Recovered(),
            std::vector<std::string>{"de resten van een onderbroken import in " + folder.Folder() +
                                     " zijn opgeruimd; de categorie is niet veranderd"});
  // The lock file is in the list because the store is still open. The file vragen.txt.nieuw stays,
  // as its name lacks the digits of a temporary one.
  EXPECT_EQ(Names(at),
            (std::set<std::string>{"vragen.txt", "antwoorden.txt", "antwoordsleutel.txt",
                                   "reservekopie", "vragen.txt.nieuw", ".quiz-import.slot"}));
  EXPECT_TRUE(Names(at / "reservekopie").empty());
  EXPECT_EQ(folder.Version(), TVersion::Old);
}

}  // namespace
}  // namespace quiz::test
