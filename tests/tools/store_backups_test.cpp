// Backups are real folders of plain files below "reservekopie": what stands
// there under a backup's name and is anything else (a link, a FIFO, a folder
// half emptied) is never followed, counted, pruned through or put back.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>
#include <string>

#include "platform/fault_hook.h"
#include "store_fixture.h"
#include "tools/store/category_store.h"
#include "tools/store/journal.h"

namespace quiz::test {
namespace {

namespace fs = std::filesystem;
using tools::store::EStoreError;
using tools::store::TBackup;
using tools::store::TCategoryStore;
using tools::store::TLeft;

// Backups of Biologie from earlier days, day 1 the oldest, each holding
// "dag N" in its three files.
void PlantBackups(const TStoreFolder& folder, int days) {
  const fs::path backups = fs::path(folder.Folder()) / "reservekopie";
  fs::create_directories(backups);
  for (int day = 1; day <= days; ++day) {
    // Days below 10 get a leading zero: day 7 becomes "2026-01-07 08.00.00 Biologie", so the names
    // sort as text in the order of the days.
    const fs::path at =
        backups / tools::store::BackupName("2026-01-" + std::string(day < 10 ? "0" : "") +
                                               std::to_string(day) + " 08.00.00",
                                           "Biologie");
    fs::create_directory(at);
    for (std::string_view file : {"vragen.txt", "antwoorden.txt", "antwoordsleutel.txt"}) {
      // Each file gets one line, so a backup holds one question. The key is "a" on every day; only
      // the other two files tell the days apart.
      WriteFile(at / file,
                file == "antwoordsleutel.txt" ? "a\r\n" : "dag " + std::to_string(day) + "\r\n");
    }
  }
}

TEST(StoreBackups, PuttingOneBackKeepsTheCountOfTen) {
  TStoreFolder folder;
  PlantBackups(folder, 10);
  TCategoryStore store(folder.Folder());
  const auto backups = store.Backups(kBiologie);
  ASSERT_EQ(backups.size(), 10u);
  // The list runs from newest to oldest: index 0 is day 10, so index 3 is 10 - 3 = 7.
  const auto made = store.Restore(kBiologie, backups[3]);  // day 7
  ASSERT_TRUE(made.has_value());
  EXPECT_EQ(ReadFile(folder.Path("vragen.txt")), "dag 7\r\n");
  const auto after = store.Backups(kBiologie);
  // Day 7 is in the category now; what it replaced joined the other nine.
  ASSERT_EQ(after.size(), 10u);
  // Restore returns the backup it made of what it replaced, and that one now heads the list.
  EXPECT_EQ(after[0].name, made->name);
  EXPECT_EQ(ReadFile(after[0].folder / "vragen.txt"), kOld.vragen);
  for (const TBackup& backup : after) EXPECT_NE(backup.name, backups[3].name);
  // One backup left the list and one joined it, 10 - 1 + 1 = 10, so day 1 must not have been
  // pruned.
  EXPECT_EQ(after[9].name, "2026-01-01 08.00.00 Biologie");
}

#ifndef _WIN32
// Gives the message of a refused Restore and checks on the way that the store reports nothing
// changed.
std::string RestoreRefusal(TCategoryStore& store, const TBackup& backup) {
  try {
    store.Restore(kBiologie, backup);
  } catch (const EStoreError& error) {
    EXPECT_EQ(error.Left(), TLeft::Unchanged);
    return error.what();
  }
  // Reached when Restore did not throw: this text matches none of the expected messages, so the
  // caller's comparison fails.
  return "no refusal";
}

// Ten backups, another folder with Biologie files of its own, and two
// links to folders under backups' names: the oldest to the category itself,
// the newest to that other folder, which it returns.
fs::path PlantBackupsAndLinks(const TStoreFolder& folder) {
  PlantBackups(folder, 10);
  const fs::path other = folder.Root() / "ander";
  fs::create_directory(other);
  // All three file names of a backup are present, so the names inside do not give the link away.
  for (std::string_view file : {"vragen.txt", "antwoorden.txt", "antwoordsleutel.txt"}) {
    WriteFile(other / file, "van een ander\r\n");
  }
  const fs::path backups = fs::path(folder.Folder()) / "reservekopie";
  // A relative target is resolved from the folder holding the link, so ".." leads from
  // reservekopie to the category's folder. The year 2000 sorts before the planted days and 2030
  // after them: if links counted, one would be the first to be pruned and the other the first to
  // be put back.
  fs::create_directory_symlink("..", backups / "2000-01-01 00.00.00 Biologie");
  fs::create_directory_symlink(other, backups / "2030-01-01 00.00.00 Biologie");
  return other;
}

TEST(StoreBackups, ALinkUnderABackupsNameIsNeverFollowed) {
  TStoreFolder folder;
  const fs::path other = PlantBackupsAndLinks(folder);
  const fs::path backups = fs::path(folder.Folder()) / "reservekopie";

  TCategoryStore store(folder.Folder());
  const auto listed = store.Backups(kBiologie);
  ASSERT_EQ(listed.size(), 10u);
  EXPECT_EQ(listed.front().name, "2026-01-10 08.00.00 Biologie");

  // An import prunes the oldest real backup, never what a link leads to.
  store.Write(kBiologie, kNew);
  EXPECT_EQ(folder.Version(), TVersion::New);
  // The import adds a backup of the old category to the ten planted ones; of those eleven day 1
  // goes, which leaves ten.
  EXPECT_EQ(store.Backups(kBiologie).size(), 10u);
  EXPECT_FALSE(fs::exists(backups / "2026-01-01 08.00.00 Biologie"));
  EXPECT_TRUE(fs::is_symlink(backups / "2000-01-01 00.00.00 Biologie"));
  EXPECT_EQ(Names(other),
            (std::set<std::string>{"vragen.txt", "antwoorden.txt", "antwoordsleutel.txt"}));
  EXPECT_EQ(ReadFile(other / "vragen.txt"), "van een ander\r\n");

  // Putting the newest back takes the newest real one.
  store.Restore(kBiologie, store.Backups(kBiologie).front());
  // The newest real backup is the one the import above made of the old category, so the folder
  // reads as old again.
  EXPECT_EQ(folder.Version(), TVersion::Old);
  EXPECT_EQ(ReadFile(other / "vragen.txt"), "van een ander\r\n");
  EXPECT_TRUE(fs::is_symlink(backups / "2030-01-01 00.00.00 Biologie"));

  // Named directly, a link is refused as no backup.
  const TBackup link{"2030-01-01 00.00.00 Biologie", backups / "2030-01-01 00.00.00 Biologie"};
  EXPECT_EQ(RestoreRefusal(store, link),
            "de reservekopie " + link.folder.string() + " is geen map; er is niets veranderd");
  EXPECT_EQ(folder.Version(), TVersion::Old);
  EXPECT_TRUE(folder.OutsideUntouched());
}

TEST(StoreBackups, AnImportKilledAtAnyCallNeverPrunesThroughALink) {
  // It derives from nothing, so a handler for std::exception does not stop it.
  struct TKilled {};
  int calls = 0;
  {
    TStoreFolder folder;
    PlantBackupsAndLinks(folder);
    // This first run only counts: the hook lets each call through, and the total bounds the loop
    // below.
    platform::SetFaultHook([&calls](platform::TOperation, const fs::path&) { ++calls; });
    TCategoryStore(folder.Folder()).Write(kBiologie, kNew);
    platform::SetFaultHook({});
  }
  for (int k = 1; k <= calls; ++k) {
    SCOPED_TRACE("killed at call " + std::to_string(k));
    TStoreFolder folder;
    // Planted before the hook is set, so that call 1 is the first call of the import itself.
    PlantBackupsAndLinks(folder);
    int call = 0;
    platform::SetFaultHook([&](platform::TOperation, const fs::path&) {
      // With >= the calls after the kill fail too: for k = 3, calls 1 and 2 go through and nothing
      // from 3 on does, so no clean-up can go on working after the kill.
      if (++call >= k) throw TKilled{};
    });
    try {
      TCategoryStore(folder.Folder()).Write(kBiologie, kNew);
    } catch (const TKilled&) {
    }
    // Cleared before the next store is made, since the hook would also stop the recovery, and it
    // refers to a counter that ends with this round.
    platform::SetFaultHook({});
    // Constructing the store recovers what the killed import left, so the version is read only
    // after this line.
    TCategoryStore store(folder.Folder());
    const TVersion now = folder.Version();
    EXPECT_TRUE(now == TVersion::Old || now == TVersion::New) << Describe(now);
    const fs::path backups = fs::path(folder.Folder()) / "reservekopie";
    EXPECT_TRUE(fs::is_symlink(backups / "2000-01-01 00.00.00 Biologie"));
    EXPECT_TRUE(fs::is_symlink(backups / "2030-01-01 00.00.00 Biologie"));
    EXPECT_EQ(ReadFile(folder.Root() / "ander" / "vragen.txt"), "van een ander\r\n");
    // Ten for both outcomes: an import that was undone leaves the planted ten, and one that was
    // finished adds one and prunes one.
    EXPECT_EQ(store.Backups(kBiologie).size(), 10u);
    EXPECT_TRUE(folder.OutsideUntouched());
  }
}

TEST(StoreBackups, ADamagedBackupIsRefusedBeforeAnythingChanges) {
  struct TCase {
    const char* what;
    // A plain function pointer is enough because the lambdas below capture nothing; what they need
    // comes in as arguments.
    void (*damage)(const fs::path& backup, const fs::path& outside);
    // The middle part of the message: WhyNotRestorable gives it alone, Restore puts the folder
    // before it and "er is niets veranderd" after it.
    const char* why;
  };
  const TCase cases[] = {
      {"a FIFO",
       [](const fs::path& at, const fs::path&) {
         fs::remove(at / "antwoorden.txt");
         // mkfifo fails on a name that exists, hence the removal first. Opening a FIFO to read
         // normally waits for a writer, so a check that opened the file would hang here.
         ASSERT_EQ(::mkfifo((at / "antwoorden.txt").c_str(), 0644), 0);
       },
       "is beschadigd: antwoorden.txt is geen gewoon bestand"},
      {"a link to a file outside",
       [](const fs::path& at, const fs::path& outside) {
         fs::remove(at / "vragen.txt");
         fs::create_symlink(outside, at / "vragen.txt");
       },
       "is beschadigd: vragen.txt is geen gewoon bestand"},
      {"empty files",
       [](const fs::path& at, const fs::path&) {
         for (std::string_view file : {"vragen.txt", "antwoorden.txt", "antwoordsleutel.txt"}) {
           WriteFile(at / file, "");
         }
       },
       "bevat geen vragen"},
      {"an empty key file",
       [](const fs::path& at, const fs::path&) { WriteFile(at / "antwoordsleutel.txt", ""); },
       "bevat geen vragen"},
      {"a file missing",
       [](const fs::path& at, const fs::path&) { fs::remove(at / "antwoordsleutel.txt"); },
       "is niet volledig: antwoordsleutel.txt ontbreekt"},
  };
  for (const TCase& test : cases) {
    SCOPED_TRACE(test.what);
    TStoreFolder folder;
    PlantBackups(folder, 1);
    TCategoryStore store(folder.Folder());
    // Taken before the damage, so the test does not depend on a damaged backup still being listed.
    const TBackup backup = store.Backups(kBiologie).front();
    test.damage(backup.folder, folder.Outside());
    // Taken after the damage, so a difference below can only come from the store.
    const auto before = folder.Contents();
    EXPECT_EQ(store.WhyNotRestorable(kBiologie, backup), test.why);
    EXPECT_EQ(RestoreRefusal(store, backup), "de reservekopie " + backup.folder.string() + " " +
                                                 test.why + "; er is niets veranderd");
    EXPECT_EQ(folder.Contents(), before);
    EXPECT_EQ(folder.Version(), TVersion::Old);
    EXPECT_TRUE(folder.OutsideUntouched());
  }
}

TEST(StoreBackups, ACategoryFileThatIsALinkIsKeptAsItsBytes) {
  TStoreFolder folder;
  const fs::path elsewhere = folder.Root() / "vragen-elders.txt";
  WriteFile(elsewhere, kOld.vragen);
  fs::remove(folder.Path("vragen.txt"));
  fs::create_symlink(elsewhere, folder.Path("vragen.txt"));
  TCategoryStore store(folder.Folder());
  const auto backup = store.Write(kBiologie, kNew);
  ASSERT_TRUE(backup.has_value());
  // symlink_status looks at the name itself; status would follow a link and report a regular file
  // for it as well.
  EXPECT_EQ(fs::symlink_status(backup->folder / "vragen.txt").type(), fs::file_type::regular);
  EXPECT_EQ(ReadFile(backup->folder / "vragen.txt"), kOld.vragen);
  // Replaced as a name: the file the link led to is left as it was.
  EXPECT_EQ(ReadFile(elsewhere), kOld.vragen);
  store.Restore(kBiologie, *backup);
  EXPECT_EQ(folder.Version(), TVersion::Old);
  EXPECT_EQ(ReadFile(elsewhere), kOld.vragen);
}

TEST(StoreBackups, ARecordThatWouldPutALinkBackIsRefused) {
  // A planted record, turned back, whose "backup" of vragen.txt is a link
  // to a file outside the folder.
  TStoreFolder folder;
  const fs::path staging = fs::path(folder.Folder()) / "reservekopie" / ".0123456789abcdef.nieuw";
  fs::create_directories(staging);
  fs::create_symlink(folder.Outside(), staging / "vragen.txt");
  tools::store::TJournal journal{
      false, ".0123456789abcdef.nieuw", "2026-12-16 10.00.00 Biologie", {}, {}};
  const std::string_view targets[] = {"vragen.txt", "antwoorden.txt", "antwoordsleutel.txt"};
  for (std::string_view target : targets) {
    // Only the entry for vragen.txt ends in true, as only that file was planted in the staging
    // folder.
    journal.entries.push_back({std::string(target) + ".0123456789abcdef.nieuw", std::string(target),
                               1, 1, target == "vragen.txt"});
  }
  WriteFile(fs::path(folder.Folder()) / ".quiz-import.journaal", tools::store::Serialise(journal));
  try {
    // The constructor alone must read the record and refuse it; no other call is made on the
    // store.
    TCategoryStore store(folder.Folder());
    ADD_FAILURE() << "the record was acted on";
  } catch (const EStoreError& error) {
    EXPECT_NE(
        std::string(error.what())
            .find("de reservekopie " + (staging / "vragen.txt").string() + " is geen bestand"),
        std::string::npos)
        << error.what();
  }
  // Checked on the name itself, because a link put back here would go unnoticed by a check that
  // follows it.
  EXPECT_EQ(fs::symlink_status(folder.Path("vragen.txt")).type(), fs::file_type::regular);
  EXPECT_EQ(folder.Version(), TVersion::Old);
  EXPECT_TRUE(folder.OutsideUntouched());
}
#endif

}  // namespace
}  // namespace quiz::test
