// A category's three files are replaced as one: wholly old or wholly new,
// whatever stops the tool and wherever.
#include "tools/quiz_csv/category_write.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include <chrono>
#include <filesystem>
#include <set>
#include <string>

#include "category_dir.h"
#include "quiz/categories.h"
#include "tool_run.h"
#include "tools/common/safe_file.h"
#include "tools/quiz_csv/cli.h"

namespace quiz::test {
namespace {

namespace fs = std::filesystem;

using tools::TCategoryFolder;

// VersionIn reads through the file names in this entry, and Write is handed the same entry. The
// name sets below spell the same three files out as text, so the two have to agree.
const TCategory& kBiologie = kCategories[0];
// kOld and kNew differ in each of the three parts, so a folder with even one file swapped matches
// neither. Had they shared a part, a half-done import could pass for a whole one.
const quiz::TCategoryFiles kOld{"oud\r\n", "oude opties\r\n", "a\r\n"};
const quiz::TCategoryFiles kNew{"nieuw\r\nnog een\r\n", "nieuwe opties\r\nmeer\r\n", "b\r\nc\r\n"};
// The tests compare these sets with the whole folder listing, so a leftover journal or temporary
// file fails them just as a missing file does.
const std::set<std::string> kOldNames{"vragen.txt", "antwoorden.txt", "antwoordsleutel.txt"};
const std::set<std::string> kNewNames{"vragen.txt",          "antwoorden.txt",
                                      "antwoordsleutel.txt", "vragen.txt.bak",
                                      "antwoorden.txt.bak",  "antwoordsleutel.txt.bak"};

// What stands in the folder: the three files as one of the two versions.
enum class TVersion { kOldOne, kNewOne, kMixed };

// Compares whole contents byte for byte, so kMixed covers a cut-off file as well as one file of
// each version.
TVersion VersionIn(const TCategoryDir& dir) {
  const quiz::TCategoryFiles found{ReadFile(dir.Path(kBiologie.vragen)),
                                   ReadFile(dir.Path(kBiologie.antwoorden)),
                                   ReadFile(dir.Path(kBiologie.antwoordsleutel))};
  const auto same = [&found](const quiz::TCategoryFiles& files) {
    return found.vragen == files.vragen && found.antwoorden == files.antwoorden &&
           found.sleutel == files.sleutel;
  };
  return same(kOld) ? TVersion::kOldOne : same(kNew) ? TVersion::kNewOne : TVersion::kMixed;
}

void WriteOld(const TCategoryDir& dir) {
  dir.WriteBiologie(kOld.vragen, kOld.antwoorden, kOld.sleutel);
}

// A stop that no handler in the tool catches, as a kill.
struct TKilled {};

// The inner braces end the first folder object before a second one is made on the same folder. A
// folder held by someone else is refused, as ASecondWriterWaitsThenIsRefused shows.
TEST(CategoryWrite, ReplacesAllThreeAndKeepsTheOldAsBackups) {
  TCategoryDir dir;
  WriteOld(dir);
  {
    TCategoryFolder folder(dir.Folder());
    EXPECT_TRUE(folder.Recovered().empty());
    const auto backups = folder.Write(kBiologie, kNew);
    // ASSERT rather than EXPECT, since the next line reads element 0 and must not do so on an
    // empty list.
    ASSERT_EQ(backups.size(), 3u);
    EXPECT_EQ(backups[0], fs::path(dir.Path("vragen.txt.bak")));
  }
  EXPECT_EQ(VersionIn(dir), TVersion::kNewOne);
  EXPECT_EQ(ReadFile(dir.Path("vragen.txt.bak")), kOld.vragen);
  EXPECT_EQ(ReadFile(dir.Path("antwoordsleutel.txt.bak")), kOld.sleutel);
  EXPECT_EQ(Names(dir.Folder()), kNewNames);
  // A second import keeps the first import's files as .bak2.
  TCategoryFolder(dir.Folder()).Write(kBiologie, kOld);
  // Backup numbers go up and an earlier backup is not overwritten: .bak still holds kOld from the
  // first import, while kNew, replaced by the second, went to .bak2.
  EXPECT_EQ(ReadFile(dir.Path("vragen.txt.bak2")), kNew.vragen);
  EXPECT_EQ(ReadFile(dir.Path("vragen.txt.bak")), kOld.vragen);
  EXPECT_EQ(VersionIn(dir), TVersion::kOldOne);
}

// Each round uses a fresh folder and throws from the step hook, one step later than the round
// before. TKilled has no base class, so a handler for EFileError or std::exception lets it pass.
// Unlike in a real kill, destructors still run while the stack unwinds.
TEST(CategoryWrite, AKillAtAnyStepLeavesTheOldOrTheNewCategoryAfterTheNextRun) {
  bool ranToTheEnd = false;
  // The number of steps is not written down here: the loop ends in the first round where the hook
  // never throws and Write returns. That round goes through the same checks.
  for (int stop = 1; !ranToTheEnd; ++stop) {
    SCOPED_TRACE("killed after step " + std::to_string(stop));
    TCategoryDir dir;
    WriteOld(dir);
    try {
      TCategoryFolder folder(dir.Folder(), std::chrono::seconds(3), [stop](int step) {
        if (step == stop) throw TKilled{};
      });
      folder.Write(kBiologie, kNew);
      ranToTheEnd = true;
    } catch (const TKilled&) {
    }
    // The next run finishes or clears up, and says so.
    const std::vector<std::string> recovered = TCategoryFolder(dir.Folder()).Recovered();
    // The temporary above did its recovery in its constructor and is already gone, so this reads
    // what the next run left on disk.
    const TVersion version = VersionIn(dir);
    ASSERT_NE(version, TVersion::kMixed);
    if (version == TVersion::kNewOne) {
      EXPECT_EQ(Names(dir.Folder()), kNewNames);
      EXPECT_EQ(ReadFile(dir.Path("antwoorden.txt.bak")), kOld.antwoorden);
      // Nothing is left to do once the journal itself is gone.
      if (!recovered.empty()) {
        EXPECT_EQ(recovered, std::vector<std::string>{"een onderbroken import in " + dir.Folder() +
                                                      " is eerst afgemaakt"});
      }
    } else {
      // No empty list is allowed for here, unlike in the branch above: whenever the old category
      // survives a kill, even after step 1, the next run must report that it cleared something up.
      EXPECT_EQ(Names(dir.Folder()), kOldNames);
      EXPECT_EQ(recovered,
                std::vector<std::string>{"de resten van een onderbroken import in " + dir.Folder() +
                                         " zijn opgeruimd; de categorie is niet veranderd"});
    }
    // Ends the loop with a failure if Write never gets to its end, which would otherwise keep it
    // going forever.
    ASSERT_LT(stop, 50);
  }
}

// Unlike after a kill, no second TCategoryFolder is opened: the failing run must itself put the
// old files back and remove its own, before the folder object is gone.
TEST(CategoryWrite, AFailureAtAnyStepPutsTheOldCategoryBack) {
  for (int fail = 1; fail <= 10; ++fail) {
    SCOPED_TRACE("failed after step " + std::to_string(fail));
    TCategoryDir dir;
    WriteOld(dir);
    bool failed = false;
    std::string message;
    try {
      TCategoryFolder folder(dir.Folder(), std::chrono::seconds(3), [&](int step) {
        // The hook throws once only. Without the check on failed, a hook call with the same number
        // during the undoing would throw again.
        if (step == fail && !failed) {
          failed = true;
          throw tools::EFileError("kan niet vervangen: X: de schijf is vol");
        }
      });
      folder.Write(kBiologie, kNew);
    } catch (const tools::EFileError& error) {
      message = error.what();
    }
    // If the hook did throw but Write swallowed it, failed is true and message is empty, so the
    // starts_with check below fails. Only the start is compared, which leaves room for text added
    // after it.
    if (!failed) break;  // past the last step
    EXPECT_TRUE(message.starts_with("kan niet vervangen: X: de schijf is vol")) << message;
    EXPECT_EQ(VersionIn(dir), TVersion::kOldOne);
    EXPECT_EQ(Names(dir.Folder()), kOldNames);
  }
}

TEST(CategoryWrite, ASecondWriterWaitsThenIsRefused) {
  TCategoryDir dir;
  WriteOld(dir);
  // Held to the end of the test, so the second writer's 200 milliseconds always run out. The
  // refusal comes from the constructor, before there is a folder object to call Write on.
  tools::TFolderLock held(dir.Folder(), std::chrono::seconds(1));
  try {
    TCategoryFolder second(dir.Folder(), std::chrono::milliseconds(200));
    ADD_FAILURE() << "a second writer got in";
  } catch (const tools::EFolderBusy& busy) {
    EXPECT_EQ(std::string(busy.what()), "een ander programma schrijft op dit moment in " +
                                            dir.Folder() +
                                            "; probeer het over een paar tellen opnieuw");
  }
  EXPECT_EQ(VersionIn(dir), TVersion::kOldOne);
}

TEST(CategoryWrite, RefusesAReadOnlyFileAndChangesNothing) {
  TCategoryDir dir;
  WriteOld(dir);
  // The second of the three files is the read-only one. A tool that found this out only on
  // reaching it would have replaced vragen.txt already, and VersionIn below would say kMixed.
  fs::permissions(dir.Path("antwoorden.txt"),
                  fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  try {
    TCategoryFolder(dir.Folder()).Write(kBiologie, kNew);
    ADD_FAILURE() << "a read-only file was replaced";
  } catch (const tools::EFileError& error) {
    EXPECT_EQ(std::string(error.what()),
              dir.Path("antwoorden.txt") + " is alleen-lezen; er is niets veranderd");
  }
  // The write bit comes back before the test ends, because Windows does not delete a read-only
  // file.
  fs::permissions(dir.Path("antwoorden.txt"), fs::perms::owner_write, fs::perm_options::add);
  EXPECT_EQ(VersionIn(dir), TVersion::kOldOne);
  EXPECT_EQ(Names(dir.Folder()), kOldNames);
}

#ifdef _WIN32
TEST(CategoryWrite, RefusesAFileAnotherProgramHoldsOpen) {
  TCategoryDir dir;
  WriteOld(dir);
  // As an editor holds a file: others may read it, not rename or delete it.
  const std::wstring path = fs::path(dir.Path("antwoordsleutel.txt")).wstring();
  // Leaving out FILE_SHARE_DELETE is what makes a rename or delete by others fail while this
  // handle is open. Reading stays possible, so the tool can still open the file and must notice
  // the hold some other way.
  HANDLE held = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  // CreateFileW reports failure with INVALID_HANDLE_VALUE, not with null.
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  try {
    TCategoryFolder(dir.Folder()).Write(kBiologie, kNew);
    ADD_FAILURE() << "a file held open was replaced";
  } catch (const tools::EFileError& error) {
    EXPECT_EQ(std::string(error.what()),
              dir.Path("antwoordsleutel.txt") +
                  " is geopend in een ander programma; sluit het daar eerst; er is niets "
                  "veranderd");
  }
  ::CloseHandle(held);
  EXPECT_EQ(VersionIn(dir), TVersion::kOldOne);
  EXPECT_EQ(Names(dir.Folder()), kOldNames);
}
#endif

// The constructor alone must refuse; no Write is called. The last check catches a tool that makes
// the folder first and complains afterwards.
TEST(CategoryWrite, NeverMakesTheFolder) {
  TCategoryDir dir;
  const fs::path missing = fs::path(dir.Folder()) / "bestandn";
  try {
    TCategoryFolder folder(missing);
    ADD_FAILURE() << "a missing folder was taken";
  } catch (const tools::EFileError& error) {
    EXPECT_EQ(std::string(error.what()),
              "de map " + missing.string() +
                  " bestaat niet; maak haar eerst, of kies een andere met --map");
  }
  EXPECT_FALSE(fs::exists(missing));
}

TEST(CategoryWrite, AJournalNotOfOurMakingIsLeftAlone) {
  TCategoryDir dir;
  WriteOld(dir);
  const std::string hostile =
      "quiz-import journaal 1\nvooruit\n../../etc/x.0123456789abcdef.nieuw\tvragen.txt\t\n";
  // The journal has to be there before the folder object is made, since recovery runs in the
  // constructor. Its entry names a path that climbs out of the folder, so the constructor must
  // throw without acting on it, and leave the journal as it was, byte for byte.
  dir.Write(TCategoryFolder::kJournal, hostile);
  EXPECT_THROW(TCategoryFolder folder(dir.Folder()), tools::EFileError);
  EXPECT_EQ(ReadFile(dir.Path(TCategoryFolder::kJournal)), hostile);
  EXPECT_EQ(VersionIn(dir), TVersion::kOldOne);
}

TEST(CategoryWrite, ImportRecoversFirstAndCheckFindsTheUnfinishedImport) {
  TCategoryDir dir;
  WriteOld(dir);
  try {
    TCategoryFolder folder(dir.Folder(), std::chrono::seconds(3), [](int step) {
      if (step == 9) throw TKilled{};  // the journal is in place, one file replaced
    });
    folder.Write(kBiologie, kNew);
  } catch (const TKilled&) {
  }
  // The rest of the test needs a half-done import. If the steps of Write are renumbered, this line
  // fails first and the 9 above has to move with them.
  ASSERT_EQ(VersionIn(dir), TVersion::kMixed);
  // UnfinishedImport only reports: the run after it still finds the import to finish.
  EXPECT_EQ(tools::UnfinishedImport(dir.Folder()),
            "een import in " + dir.Folder() +
                " is onderbroken voordat hij klaar was; de bestanden kunnen nog gemengd zijn. "
                "\"quiz-import --herstel --map " +
                dir.Folder() + "\" maakt hem af");
  const TRun run = Tool(tools::RunQuizImport, {"--herstel", "--map", dir.Folder()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "quiz-import: een onderbroken import in " + dir.Folder() + " is eerst afgemaakt\n");
  EXPECT_EQ(VersionIn(dir), TVersion::kNewOne);
  EXPECT_EQ(tools::UnfinishedImport(dir.Folder()), std::nullopt);
  // A second run finds no journal and says so, so recovering twice does no harm.
  const TRun again = Tool(tools::RunQuizImport, {"--herstel", "--map", dir.Folder()});
  EXPECT_EQ(again.out, "quiz-import: er was niets te herstellen in " + dir.Folder() + "\n");
}

TEST(SafeFile, ANewFileIsNeverWrittenThroughAnExistingName) {
  TCategoryDir dir;
  dir.Write("bestaat.txt", "van de leraar");
  EXPECT_THROW(tools::CreateNewFile(dir.Path("bestaat.txt"), "nieuw"), tools::EFileError);
  EXPECT_EQ(ReadFile(dir.Path("bestaat.txt")), "van de leraar");
#ifndef _WIN32
  // Nor through a link someone left, to a file outside the folder.
  const fs::path outside = fs::path(dir.Folder()).parent_path() / "buiten.txt";
  WriteFile(outside, "buiten");
  fs::create_symlink(outside, dir.Path("vragen.txt.nieuw"));
  EXPECT_THROW(tools::CreateNewFile(dir.Path("vragen.txt.nieuw"), "nieuw"), tools::EFileError);
  EXPECT_EQ(ReadFile(outside), "buiten");
  // And an import beside such a link leaves both alone.
  WriteOld(dir);
  TCategoryFolder(dir.Folder()).Write(kBiologie, kNew);
  EXPECT_EQ(ReadFile(outside), "buiten");
  // The import got its new files in place without using the taken name: the link still stands, and
  // vragen.txt is a file of its own, not the link renamed.
  EXPECT_TRUE(fs::is_symlink(dir.Path("vragen.txt.nieuw")));
  EXPECT_FALSE(fs::is_symlink(dir.Path("vragen.txt")));
#endif
}

}  // namespace
}  // namespace quiz::test
