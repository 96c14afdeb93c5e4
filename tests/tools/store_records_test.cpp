// A record left by a stopped run is finished or undone, and one planted in
// the folder, or one that no longer fits what stands there, is refused:
// never turned against the folder.
#include <gtest/gtest.h>

#include "tools/store/category_store.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/folder_lock.h"
#include "store_fixture.h"
#include "tools/import/import.h"
#include "tools/store/journal.h"

namespace quiz::test {
namespace {

namespace fs = std::filesystem;
using tools::store::EStoreError;
using tools::store::TCategoryStore;
using tools::store::TLeft;

// Opening the store and writing to it share one try, so a refusal from either comes back as its
// message. The check on Left is non-fatal, so the text is still returned after a mismatch. With no
// exception the result is "no refusal", which matches none of the messages the callers expect, so
// their comparison fails.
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

// A record planted in the folder, or one that no longer fits what stands
// there: refused, and the category left as it is.
struct TPlanted {
  const char* name;
  std::string record;
  std::string prepare;  // "link", "hardlink": what the staged name is
};

// Builds the text of a record for three files. The caller chooses the staged name, size and digest
// of vragen.txt; the other two entries carry size 0 and digest 0. Any direction other than
// "vooruit" gives a backward record.
std::string Record(std::string_view direction, const std::string& staged, std::uint64_t size,
                   std::uint64_t digest, bool predecessor) {
  tools::store::TJournal journal;
  journal.forward = direction == "vooruit";
  // The backup names and the flag in the entries follow the same argument, so a record that claims
  // a predecessor also names its backup. Without one both names stay empty.
  if (predecessor) {
    journal.backupStaging = ".0123456789abcdef.nieuw";
    journal.backupFinal = "2026-12-15 16.34.40 Biologie";
  }
  journal.entries = {
      {staged, "vragen.txt", size, digest, predecessor},
      {"antwoorden.txt.0123456789abcdef.nieuw", "antwoorden.txt", 0, 0, predecessor},
      {"antwoordsleutel.txt.0123456789abcdef.nieuw", "antwoordsleutel.txt", 0, 0, predecessor}};
  return tools::store::Serialise(journal);
}

// The planted records come in three kinds: one whose staged files do not exist, one whose staged
// name leads to a file outside the folder, and one owned by another user. After the first two the
// old vragen.txt must still stand with its own bytes; after the third the record itself must be
// unchanged.
TEST(CategoryStore, APlantedRecordNeverRemovesOrLinksACategoryFile) {
  const std::string staged = "vragen.txt.0123456789abcdef.nieuw";
  const std::string secret = "geheim\r\n";
  for (const bool forward : {true, false}) {
    SCOPED_TRACE(forward ? "vooruit" : "terug");
    // Backward with no such staged file and no predecessor: the category
    // file is not the record's new file, so it stays.
    TStoreFolder folder;
    // Nothing is staged here, and the recorded size cannot fit the category file either: the old
    // vragen.txt is "oud\r\n", 5 bytes, against the 6 in the record.
    WriteFile(fs::path(folder.Folder()) / ".quiz-import.journaal",
              Record(forward ? "vooruit" : "terug", staged, 6, 0x1234, false));
    // Opening the store is enough to make it act on a record, so no Write follows. Both a refusal
    // and a quiet return are accepted; what counts is the state of the folder afterwards.
    try {
      TCategoryStore store(folder.Folder());
    } catch (const EStoreError& error) {
      EXPECT_EQ(error.Left(), TLeft::Unchanged) << error.what();
    }
    EXPECT_EQ(folder.Version(), TVersion::Old);
    EXPECT_EQ(ReadFile(folder.Path("vragen.txt")), kOld.vragen);
  }
#ifndef _WIN32
  // Forward through a link, or a second name, to a file outside.
  for (const std::string how : {"link", "hardlink"}) {
    SCOPED_TRACE(how);
    TStoreFolder folder;
    // Beside the category folder but under the same scratch root: a hard link cannot cross to
    // another file system.
    const fs::path outside = folder.Root() / "geheim.txt";
    WriteFile(outside, secret);
    if (how == "link") {
      fs::create_symlink(outside, folder.Path(staged));
    } else {
      fs::create_hard_link(outside, folder.Path(staged));
    }
    // Size and digest are the true ones of the outside file, 8 bytes for "geheim\r\n", so
    // comparing contents would find no difference. What is left to refuse is that the staged name
    // is a link or a second name.
    WriteFile(fs::path(folder.Folder()) / ".quiz-import.journaal",
              Record("vooruit", staged, secret.size(), tools::store::Digest(secret), false));
    try {
      TCategoryStore store(folder.Folder());
      ADD_FAILURE() << "the planted record was followed";
    } catch (const EStoreError& error) {
      EXPECT_EQ(error.Left(), TLeft::Unchanged);
      EXPECT_EQ(std::string(error.what()),
                "een onderbroken import in " + folder.Folder() +
                    " kan nu niet afgemaakt worden: " + folder.Path(staged) +
                    " is niet het nieuwe bestand dat het verslag noemt. Er is niets veranderd: "
                    "Biologie is nog helemaal de oude. Los dat op en voer dan \"quiz-import "
                    "--herstel --map " +
                    folder.Folder() + "\" uit");
    }
    // Renaming a symbolic link moves the link itself, so the category name is tested for being one
    // before its bytes are read through it.
    EXPECT_FALSE(fs::is_symlink(folder.Path("vragen.txt")));
    EXPECT_EQ(ReadFile(folder.Path("vragen.txt")), kOld.vragen);
    EXPECT_EQ(ReadFile(outside), secret);
  }
  // A record of another user's making is not followed at all.
  if (::geteuid() == 0) {
    // Giving a file to another user takes root, so an ordinary user's run passes over this part.
    TStoreFolder folder;
    const fs::path journal = fs::path(folder.Folder()) / ".quiz-import.journaal";
    const std::string text = Record("terug", staged, 0, 0, false);
    WriteFile(journal, text);
    ASSERT_EQ(::chown(journal.c_str(), 65534, 65534), 0);
    EXPECT_EQ(Refusal(folder.Folder()),
              journal.string() +
                  " is niet te lezen als verslag van een import; er is niets veranderd. Haal het "
                  "weg als er zeker geen import meer bezig is");
    EXPECT_EQ(ReadFile(journal), text);
  }
#endif
}

TEST(CategoryStore, ARecordNotOfOurMakingIsLeftAlone) {
  TStoreFolder folder;
  // Written out by hand instead of through Serialise: the staged name climbs out of the folder
  // with "../../", and one file is listed where Record lists three.
  const std::string hostile =
      "quiz-import journaal 2\nvooruit\n-\t-\n../../etc/x.0123456789abcdef.nieuw\tvragen.txt\t1\t"
      "0000000000000000\t0\n";
  const fs::path journal = fs::path(folder.Folder()) / ".quiz-import.journaal";
  WriteFile(journal, hostile);
  EXPECT_EQ(Refusal(folder.Folder()),
            journal.string() +
                " is niet te lezen als verslag van een import; er is niets veranderd. Haal het "
                "weg als er zeker geen import meer bezig is");
  EXPECT_EQ(ReadFile(journal), hostile);
  EXPECT_EQ(folder.Version(), TVersion::Old);
}

TEST(CategoryStore, ARecoveryThatCannotReplaceEveryFileChangesNothing) {
  // An import stopped just after its record: the category is still old.
  const tools::store::TJournal journal{
      true,
      {},
      {},
      {{"vragen.txt.0123456789abcdef.nieuw", "vragen.txt", kNew.vragen.size(),
        tools::store::Digest(kNew.vragen), false},
       {"antwoorden.txt.0123456789abcdef.nieuw", "antwoorden.txt", kNew.antwoorden.size(),
        tools::store::Digest(kNew.antwoorden), false},
       {"antwoordsleutel.txt.0123456789abcdef.nieuw", "antwoordsleutel.txt", kNew.sleutel.size(),
        tools::store::Digest(kNew.sleutel), false}},
      {}};
  // Starts without a Biologie, in keeping with the entries, which claim no predecessor.
  TStoreFolder fresh(false);
  for (const auto& entry : journal.entries) {
    WriteFile(fresh.Path(entry.staged), entry.target == "vragen.txt"       ? kNew.vragen
                                        : entry.target == "antwoorden.txt" ? kNew.antwoorden
                                                                           : kNew.sleutel);
  }
  WriteFile(fs::path(fresh.Folder()) / ".quiz-import.journaal", tools::store::Serialise(journal));
  // Second in the record on purpose of the check below: a recovery that went file by file would
  // have put vragen.txt in place before it met this one.
  WriteFile(fresh.Path("antwoorden.txt"), "iets anders");
  fs::permissions(fresh.Path("antwoorden.txt"),
                  fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  // Taken with the record and the staged files present, so the comparison after the refusal shows
  // that they are still there for the second run, and that no vragen.txt has appeared. It compares
  // names, not bytes.
  const auto before = fresh.Contents();
  const TRun run = Tool(tools::RunQuizImport, {"--herstel", "--map", fresh.Folder()});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "quiz-import: een onderbroken import in " + fresh.Folder() +
                         " kan nu niet afgemaakt worden: " + fresh.Path("antwoorden.txt") +
                         " is alleen-lezen. Er is niets veranderd: Biologie is nog helemaal de "
                         "oude. Los dat op en voer dan \"quiz-import --herstel --map " +
                         fresh.Folder() + "\" uit\n");
  EXPECT_EQ(fresh.Contents(), before);
  // Once the file may be replaced, the same command finishes it.
  fs::permissions(fresh.Path("antwoorden.txt"), fs::perms::owner_write, fs::perm_options::add);
  const TRun again = Tool(tools::RunQuizImport, {"--herstel", "--map", fresh.Folder()});
  EXPECT_EQ(again.status, 0) << again.err;
  // New requires the three files to match kNew, so "iets anders" has been replaced too.
  EXPECT_EQ(fresh.Version(), TVersion::New);
}

TEST(CategoryStore, ImportRecoversFirstAndCheckFindsTheUnfinishedImport) {
  TStoreFolder folder;
  const fs::path at = folder.Folder();
  // A record whose files are all staged: nothing was replaced yet.
  tools::store::TJournal journal;
  const std::string names[] = {"vragen.txt", "antwoorden.txt", "antwoordsleutel.txt"};
  // Runs parallel to names: index i pairs a file with its new bytes, as 0 pairs vragen.txt with
  // the 16 bytes of kNew.vragen.
  const std::string* bytes[] = {&kNew.vragen, &kNew.antwoorden, &kNew.sleutel};
  fs::create_directories(at / "reservekopie" / ".0123456789abcdef.nieuw");
  for (int i = 0; i < 3; ++i) {
    const std::string staged = names[i] + ".0123456789abcdef.nieuw";
    WriteFile(at / staged, *bytes[i]);
    // The backup is a second name for the old file, which keeps the old bytes reachable once the
    // category name is given to the new file.
    fs::create_hard_link(at / names[i], at / "reservekopie" / ".0123456789abcdef.nieuw" / names[i]);
    journal.entries.push_back(
        {staged, names[i], bytes[i]->size(), tools::store::Digest(*bytes[i]), true});
  }
  // Must be the folder made above, since the record is how recovery finds the half-made backup.
  journal.backupStaging = ".0123456789abcdef.nieuw";
  // The first 19 characters, "2026-12-15 16.34.40", are the part Contents turns into "MOMENT",
  // which lets the result be compared with ContentsWhenNew.
  journal.backupFinal = "2026-12-15 16.34.40 Biologie";
  WriteFile(at / ".quiz-import.journaal", tools::store::Serialise(journal));
  // Asking does not finish the import: the run after it still has it to do.
  EXPECT_EQ(tools::store::UnfinishedImport(at),
            "een import in " + folder.Folder() +
                " is onderbroken voordat hij klaar was; de bestanden kunnen nog gemengd zijn. "
                "\"quiz-import --herstel --map " +
                folder.Folder() + "\" maakt hem af");
  const TRun run = Tool(tools::RunQuizImport, {"--herstel", "--map", folder.Folder()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "quiz-import: een onderbroken import in " + folder.Folder() + " is eerst afgemaakt\n");
  EXPECT_EQ(folder.Version(), TVersion::New);
  // The exact set of names also proves that the record, the staged files and the backup's
  // temporary folder are gone.
  EXPECT_EQ(folder.Contents(), ContentsWhenNew());
  EXPECT_EQ(ReadFile(at / "reservekopie" / "2026-12-15 16.34.40 Biologie" / "vragen.txt"),
            kOld.vragen);
  EXPECT_EQ(tools::store::UnfinishedImport(at), std::nullopt);
  // Recovery can be repeated: with the record gone, a second run reports that there was nothing to
  // do.
  const TRun again = Tool(tools::RunQuizImport, {"--herstel", "--map", folder.Folder()});
  EXPECT_EQ(again.out, "quiz-import: er was niets te herstellen in " + folder.Folder() + "\n");
}

}  // namespace
}  // namespace quiz::test
