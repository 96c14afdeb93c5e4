// The installed Linux tools work on the game's own folder for the player,
// which the first import makes as a copy of the bundled categories.
#include "tools/common/player_folder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "category_dir.h"
#include "platform/fault_hook.h"
#include "platform/folder_lock.h"
#include "platform/system_error.h"
#include "tool_run.h"
#include "tools/export/export.h"
#include "tools/import/import.h"
#include "tools/quiz_check/cli.h"
#include "tools/store/journal.h"

namespace quiz::test {
namespace {

namespace fs = std::filesystem;

#ifndef _WIN32
// As the installed package: bundled categories in a folder of their own,
// the player's data in another.
class TInstalled {
 public:
  TInstalled() {
    fs::create_directories(Root() / "share");
    fs::copy(fs::path(QUIZ_SOURCE_DIR) / "bestanden", Root() / "share" / "bestanden",
             fs::copy_options::recursive);
    tools::SetBundledData(Root() / "share");
    ::setenv("XDG_DATA_HOME", (Root() / "data").c_str(), 1);
  }
  ~TInstalled() {
    tools::SetBundledData({});
    ::unsetenv("XDG_DATA_HOME");
  }
  TInstalled(const TInstalled&) = delete;
  TInstalled& operator=(const TInstalled&) = delete;

  fs::path Root() const { return fs::path(dir_.Folder()).parent_path(); }
  fs::path Player() const { return Root() / "data" / "kennisquiz" / "bestanden"; }

 private:
  TCategoryDir dir_;
};

TEST(PlayerFolder, TheFirstImportMakesItFromTheBundledCategories) {
  TInstalled installed;
  // Before any import: the tools read what the game plays, the bundled ones.
  EXPECT_EQ(tools::FolderToRead().path, (installed.Root() / "share" / "bestanden").string());
  EXPECT_EQ(Tool(quiz_check::RunQuizCheck, {}).status, 0);

  const std::string csv = (installed.Root() / "toets.csv").string();
  WriteFile(csv, "vraag;a;b;c;sleutel\nEigen vraag?;x;y;z;a\n");
  const TRun run = Tool(tools::RunQuizImport, {"biologie", csv});
  EXPECT_EQ(run.status, 0) << run.err;
  // The bundled Biologie it replaced is kept, as any replaced category.
  EXPECT_TRUE(run.out.starts_with("quiz-import: de map " + installed.Player().string() +
                                  " is gemaakt, met de meegeleverde vragen voor de andere "
                                  "categorieën\nBiologie: 1 vraag geschreven in " +
                                  installed.Player().string() +
                                  "; Kennisquiz in het menu speelt ze nu\nde vorige versie is "
                                  "bewaard in " +
                                  (installed.Player() / "reservekopie").string()))
      << run.out;
  EXPECT_EQ(ReadFile(installed.Player() / "vragen.txt"), "Eigen vraag?\r\n");
  // The other categories keep playing: the bundled ones, byte for byte.
  EXPECT_EQ(ReadFile(installed.Player() / "vragenpsy.txt"),
            ReadFile(fs::path(QUIZ_SOURCE_DIR) / "bestanden" / "vragenpsy.txt"));
  // From now on the tools read and write the player's folder.
  EXPECT_EQ(tools::FolderToRead().path, installed.Player().string());
  const TRun again = Tool(tools::RunQuizImport, {"biologie", csv});
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_NE(again.out.find("\"quiz-import --terug biologie\" zet het terug"), std::string::npos)
      << again.out;
  const std::string book = (installed.Root() / "uit.csv").string();
  EXPECT_EQ(Tool(tools::RunQuizExport, {"biologie", book}).status, 0);
  EXPECT_NE(ReadFile(book).find("Eigen vraag?"), std::string::npos);
}

// Every call of the first import's making of the folder fails in turn, or
// the program is killed there: the folder is then absent or whole, never
// half, and the next first import makes it whole.
TEST(PlayerFolder, TheFirstImportFailingOrKilledAtAnyCall) {
  struct TKilled {};
  int calls = 0;
  {
    TInstalled installed;
    platform::SetFaultHook([&calls](platform::TOperation, const fs::path&) { ++calls; });
    tools::MakePlayerFolder(tools::FolderToWrite());
    platform::SetFaultHook({});
  }
  for (int k = 1; k <= calls; ++k) {
    for (const bool kill : {false, true}) {
      SCOPED_TRACE((kill ? "killed at call " : "failing at call ") + std::to_string(k));
      TInstalled installed;
      int call = 0;
      platform::SetFaultHook([&](platform::TOperation operation, const fs::path& path) {
        if (++call < k) return;
        if (kill) throw TKilled{};
        if (call == k) {
          throw platform::ESystemError(operation, path, 28, platform::TErrorKind::DiskFull);
        }
      });
      try {
        tools::MakePlayerFolder(tools::FolderToWrite());
      } catch (const TKilled&) {
      } catch (const platform::ESystemError&) {
      }
      platform::SetFaultHook({});
      const auto whole = [&installed] {
        if (Names(installed.Player()).size() != 9u) return false;
        for (const std::string& file : Names(installed.Player())) {
          if (ReadFile(installed.Player() / file) !=
              ReadFile(fs::path(QUIZ_SOURCE_DIR) / "bestanden" / file)) {
            return false;
          }
        }
        return true;
      };
      EXPECT_TRUE(!fs::exists(installed.Player()) || whole());
      tools::MakePlayerFolder(tools::FolderToWrite());
      EXPECT_TRUE(whole());
      EXPECT_EQ(Names(installed.Player().parent_path()), std::set<std::string>{"bestanden"});
    }
  }
}

// A data folder the player may not write is said to be so, by the call that
// was refused, not as a lock file that does not exist after it.
TEST(PlayerFolder, AFolderThatMayNotBeWrittenIsSaidSo) {
  TInstalled installed;
  platform::SetFaultHook([&](platform::TOperation operation, const fs::path& path) {
    if (operation == platform::TOperation::MakeFolder && path == installed.Root() / "data") {
      throw platform::ESystemError(operation, path, EACCES, platform::TErrorKind::AccessDenied);
    }
  });
  const std::string csv = (installed.Root() / "toets.csv").string();
  WriteFile(csv, "vraag;a;b;c;sleutel\nEigen vraag?;x;y;z;a\n");
  const TRun run = Tool(tools::RunQuizImport, {"biologie", csv});
  platform::SetFaultHook({});
  EXPECT_EQ(run.status, 2);
  EXPECT_TRUE(run.err.starts_with("quiz-import: kan de map niet maken: " +
                                  (installed.Root() / "data").string()))
      << run.err;
  EXPECT_EQ(run.err.find("slot"), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(installed.Root() / "data"));
}

// "Meegeleverde vragen terugzetten" puts the folder aside through the tool,
// under the tools' locks: never while an import works in it, and an import
// stopped halfway is finished first, so that the folder moves whole.
TEST(PlayerFolder, PutAsideOnlyWhenNoImportWorksInIt) {
  struct TKilled {};
  TInstalled installed;
  const std::string csv = (installed.Root() / "toets.csv").string();
  WriteFile(csv, "vraag;a;b;c;sleutel\nEigen vraag?;x;y;z;a\n");
  ASSERT_EQ(Tool(tools::RunQuizImport, {"biologie", csv}).status, 0);
  WriteFile(csv, "vraag;a;b;c;sleutel\nNieuwe vraag?;x;y;z;b\n");
  // An import killed after its commit record (its first rename), before it
  // replaced anything.
  int renames = 0;
  platform::SetFaultHook([&renames](platform::TOperation operation, const fs::path&) {
    if (operation == platform::TOperation::Rename && ++renames == 2) throw TKilled{};
  });
  EXPECT_THROW(Tool(tools::RunQuizImport, {"biologie", csv}), TKilled);
  platform::SetFaultHook({});
  {
    // Another tool at work in it, holding its lock: the folder stays.
    const platform::TFolderLock busy(installed.Player() / tools::store::kLockName,
                                     std::chrono::seconds(1));
    const TRun refused = Tool(tools::RunQuizImport, {"--eigen-map-opzij"});
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("een ander programma schrijft op dit moment in"), std::string::npos)
        << refused.err;
    EXPECT_EQ(refused.out, "");
    EXPECT_TRUE(fs::is_directory(installed.Player()));
  }
  const TRun aside = Tool(tools::RunQuizImport, {"--eigen-map-opzij"});
  ASSERT_EQ(aside.status, 0) << aside.err;
  EXPECT_EQ(aside.err, "quiz-import: een onderbroken import in " + installed.Player().string() +
                           " is eerst afgemaakt\n");
  EXPECT_FALSE(fs::exists(installed.Player()));
  const fs::path kept = aside.out.substr(0, aside.out.size() - 1);
  EXPECT_EQ(kept.parent_path(), installed.Player().parent_path());
  EXPECT_TRUE(kept.filename().string().starts_with("eigen vragen tot ")) << kept;
  EXPECT_EQ(ReadFile(kept / "vragen.txt"), "Nieuwe vraag?\r\n");
  EXPECT_EQ(Names(kept).count(".quiz-import.slot"), 0u);
  EXPECT_EQ(Names(kept).count(".quiz-import.journaal"), 0u);
  // The game plays the bundled ones again; once more, there is nothing to do.
  EXPECT_EQ(tools::FolderToRead().path, (installed.Root() / "share" / "bestanden").string());
  const TRun again = Tool(tools::RunQuizImport, {"--eigen-map-opzij"});
  EXPECT_EQ(again.status, 0);
  EXPECT_EQ(again.out, "");
}

// After "Meegeleverde vragen terugzetten", the teacher's own questions come
// back: the folder put aside last, and one made since is put aside first.
TEST(PlayerFolder, TheFolderPutAsideLastComesBackAndNothingIsLost) {
  TInstalled installed;
  const std::string csv = (installed.Root() / "toets.csv").string();
  const auto import = [&](const std::string& question) {
    WriteFile(csv, "vraag;a;b;c;sleutel\n" + question + ";x;y;z;a\n");
    ASSERT_EQ(Tool(tools::RunQuizImport, {"biologie", csv}).status, 0);
  };
  const TRun none = Tool(tools::RunQuizImport, {"--eigen-map-terug"});
  EXPECT_EQ(none.status, 0) << none.err;
  EXPECT_EQ(none.out, "");
  import("Eerste?");
  const TRun first = Tool(tools::RunQuizImport, {"--eigen-map-opzij"});
  ASSERT_EQ(first.status, 0) << first.err;
  import("Tweede?");
  // Two put aside in one second are told apart by a number.
  const TRun second = Tool(tools::RunQuizImport, {"--eigen-map-opzij"});
  ASSERT_EQ(second.status, 0) << second.err;
  const std::string later = second.out.substr(0, second.out.size() - 1);
  import("Derde?");

  const TRun back = Tool(tools::RunQuizImport, {"--eigen-map-terug"});
  ASSERT_EQ(back.status, 0) << back.err;
  EXPECT_EQ(ReadFile(installed.Player() / "vragen.txt"), "Tweede?\r\n");
  EXPECT_FALSE(fs::exists(later));
  const std::string now =
      back.out.substr(std::string("de eigen vragen van nu staan in ").size(),
                      back.out.find('\n') - std::string("de eigen vragen van nu staan in ").size());
  EXPECT_EQ(back.out, "de eigen vragen van nu staan in " + now + "\nde " +
                          fs::path(later).filename().string() + " staan weer in de eigen map\n" +
                          installed.Player().string() + "\n");
  EXPECT_EQ(ReadFile(fs::path(now) / "vragen.txt"), "Derde?\r\n");
  // Again: the one just put aside comes back, so the step undoes itself.
  ASSERT_EQ(Tool(tools::RunQuizImport, {"--eigen-map-terug"}).status, 0);
  EXPECT_EQ(ReadFile(installed.Player() / "vragen.txt"), "Derde?\r\n");
  EXPECT_EQ(tools::FolderToRead().path, installed.Player().string());
}

TEST(PlayerFolder, TwoFirstImportsAtOnceMakeOneWholeFolder) {
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    TInstalled installed;
    const tools::TDefaultFolder own = tools::FolderToWrite();
    std::atomic<int> made = 0;
    std::atomic<int> failed = 0;
    const auto make = [&] {
      try {
        made += tools::MakePlayerFolder(own) ? 1 : 0;
      } catch (const platform::ESystemError&) {
        ++failed;
      }
    };
    std::thread first(make);
    std::thread second(make);
    first.join();
    second.join();
    EXPECT_EQ(made, 1);
    EXPECT_EQ(failed, 0);
    // Nothing half made stands anywhere: the folder whole, no leftovers.
    EXPECT_EQ(Names(installed.Player().parent_path()), std::set<std::string>{"bestanden"});
    for (const std::string& file : Names(fs::path(QUIZ_SOURCE_DIR) / "bestanden")) {
      EXPECT_EQ(ReadFile(installed.Player() / file),
                ReadFile(fs::path(QUIZ_SOURCE_DIR) / "bestanden" / file))
          << file;
    }
    EXPECT_EQ(Names(installed.Player()).size(), 9u);
  }
}
#endif

}  // namespace
}  // namespace quiz::test
