// The store under a file system that fails on purpose, as SQLite is tested:
// every call of an import, of a rollback and of a recovery fails in turn
// (once, and twice in a row), or the program is killed there. After each,
// the category is wholly the old or wholly the new one once the next tool
// has run, byte for byte, nothing outside the folder is touched, and what
// the failing run said it left is true.
// One matrix of runs and the checks that hold for all of them, which is why
// it runs past 300 lines.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "platform/fault_hook.h"
#include "store_fixture.h"
#include "tools/store/category_store.h"

namespace quiz::test {
namespace {

using tools::store::EStoreError;
using tools::store::TCategoryStore;
using tools::store::TLeft;

// A stop that no handler in the tools catches, as a kill.
struct TKilled {};

#ifdef _WIN32
constexpr int kDiskFull = 112;  // ERROR_DISK_FULL
#else
constexpr int kDiskFull = 28;  // ENOSPC
#endif

// Fails the calls numbered in `fail` as a full disk would, and kills the
// program at the call numbered `kill`: that call and every one after it
// throw TKilled, which nothing in the tools catches.
class TFaults {
 public:
  TFaults(std::set<int> fail, int kill = 0) : fail_(std::move(fail)), kill_(kill) {
    platform::SetFaultHook([this](platform::TOperation operation,
                                  const std::filesystem::path& path) {
      ++calls_;
      if (dead_ || calls_ == kill_) {
        dead_ = true;
        throw TKilled{};
      }
      if (fail_.count(calls_) != 0) {
        ++fired_;
        throw platform::ESystemError(operation, path, kDiskFull, platform::TErrorKind::DiskFull);
      }
    });
  }
  ~TFaults() { platform::SetFaultHook({}); }
  TFaults(const TFaults&) = delete;
  TFaults& operator=(const TFaults&) = delete;

  int Calls() const { return calls_; }
  // True when every planned failure and the kill happened.
  bool AllFired() const {
    return fired_ == static_cast<int>(fail_.size()) && (kill_ == 0 || dead_);
  }

 private:
  std::set<int> fail_;
  int kill_;
  int calls_ = 0;
  int fired_ = 0;
  bool dead_ = false;
};

// What a run did: ran through, was killed, or failed saying what it left.
struct TOutcome {
  enum { Done, Killed, Failed } how = Done;
  TLeft left = TLeft::Unchanged;
  std::string message;
};

TOutcome RunOnce(const std::function<void()>& run) {
  try {
    run();
    return {};
  } catch (const TKilled&) {
    return {TOutcome::Killed, {}, {}};
  } catch (const EStoreError& error) {
    return {TOutcome::Failed, error.Left(), error.what()};
  }
}

void Import(const TStoreFolder& folder) { TCategoryStore(folder.Folder()).Write(kBiologie, kNew); }
void Recover(const TStoreFolder& folder) { TCategoryStore store(folder.Folder()); }

// Holds what a run said against the folder, then runs the next tool
// without faults and checks that it ends wholly old or wholly new. `before`
// is the category before the import, `found` what the run found: a
// recovery may find it half replaced.
void Check(const TOutcome& outcome, TVersion before, const TStoreFolder& folder,
           std::optional<TVersion> found = std::nullopt) {
  SCOPED_TRACE(outcome.message);
  const bool recovery = found.has_value();
  const TVersion now = folder.Version();
  TVersion expected = TVersion::Mixed;  // anything, until the next run
  if (outcome.how == TOutcome::Done) {
    // An import ran through; a recovery finished or undid what it found.
    if (!recovery) {
      EXPECT_EQ(Describe(now), Describe(TVersion::New));
    }
    EXPECT_TRUE(now == before || now == TVersion::New) << Describe(now);
    expected = now;
  } else if (outcome.how == TOutcome::Failed) {
    switch (outcome.left) {
      case TLeft::Unchanged:
        EXPECT_EQ(Describe(now), Describe(found.value_or(before)));
        // A refused import leaves no record; a refused recovery leaves
        // the one it found.
        if (!recovery) expected = before;
        break;
      case TLeft::PutBack:
        EXPECT_EQ(Describe(now), Describe(before));
        expected = before;
        break;
      case TLeft::New:
        EXPECT_EQ(Describe(now), Describe(TVersion::New));
        expected = TVersion::New;
        break;
      case TLeft::NextRunFinishes: expected = TVersion::New; break;
      case TLeft::NextRunPutsBack: expected = before; break;
    }
  }
  const TOutcome next = RunOnce([&folder] { Recover(folder); });
  ASSERT_EQ(next.how, TOutcome::Done) << next.message;
  const TVersion after = folder.Version();
  if (expected != TVersion::Mixed) {
    EXPECT_EQ(Describe(after), Describe(expected));
  }
  ASSERT_TRUE(after == before || after == TVersion::New) << Describe(after);
  const bool hadOld = before == TVersion::Old;
  if (after == TVersion::New) {
    EXPECT_EQ(folder.Contents(), ContentsWhenNew(hadOld));
  } else {
    EXPECT_TRUE(IsContentsWhenOld(folder.Contents(), hadOld));
  }
  EXPECT_TRUE(folder.OutsideUntouched());
}

// How many calls an undisturbed import makes.
int CallsOfAnImport(bool withOld) {
  TStoreFolder folder(withOld);
  TFaults none({});
  Import(folder);
  return none.Calls();
}

TEST(StoreFaults, AnImportFailingAtAnyCall) {
  for (const bool withOld : {true, false}) {
    const TVersion before = withOld ? TVersion::Old : TVersion::None;
    const int calls = CallsOfAnImport(withOld);
    ASSERT_GT(calls, 20);
    for (int n = 1; n <= calls; ++n) {
      SCOPED_TRACE((withOld ? "over the old category, call " : "first import, call ") +
                   std::to_string(n));
      TStoreFolder folder(withOld);
      TOutcome outcome;
      {
        TFaults faults({n});
        outcome = RunOnce([&folder] { Import(folder); });
        ASSERT_TRUE(faults.AllFired());
      }
      Check(outcome, before, folder);
    }
  }
}

TEST(StoreFaults, AnImportFailingTwiceAndItsRollbackFailing) {
  for (const bool withOld : {true, false}) {
    const TVersion before = withOld ? TVersion::Old : TVersion::None;
    const int calls = CallsOfAnImport(withOld);
    for (int n = 1; n <= calls; ++n) {
      // The second failure anywhere in what the first one leads to.
      for (int m = n + 1;; ++m) {
        SCOPED_TRACE("calls " + std::to_string(n) + " and " + std::to_string(m) +
                     (withOld ? "" : ", first import"));
        TStoreFolder folder(withOld);
        TOutcome outcome;
        bool reached = false;
        {
          TFaults faults({n, m});
          outcome = RunOnce([&folder] { Import(folder); });
          reached = faults.AllFired();
        }
        Check(outcome, before, folder);
        if (!reached) break;
      }
    }
  }
}

// What a kill left, with the store's random name parts taken out: kills at
// different calls often leave the same, which need recovering once.
std::string StateLeft(const TStoreFolder& folder) {
  std::string state = Describe(folder.Version());
  for (std::string name : folder.Contents()) {
    for (std::size_t at = 0; at + 16 <= name.size(); ++at) {
      if (std::all_of(name.begin() + static_cast<std::ptrdiff_t>(at),
                      name.begin() + static_cast<std::ptrdiff_t>(at + 16),
                      [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); })) {
        name.replace(at, 16, "R");
      }
    }
    state += "\n" + name;
  }
  return state + "\n" +
         ReadFile(std::filesystem::path(folder.Folder()) / ".quiz-import.journaal").substr(0, 30);
}

TEST(StoreFaults, AnImportKilledAtAnyCallThenItsRecoveryFailingOrKilled) {
  for (const bool withOld : {true, false}) {
    const TVersion before = withOld ? TVersion::Old : TVersion::None;
    const int calls = CallsOfAnImport(withOld);
    std::set<std::string> recovered;
    for (int k = 1; k <= calls; ++k) {
      {
        TStoreFolder folder(withOld);
        TFaults kill({}, k);
        RunOnce([&folder] { Import(folder); });
        if (!recovered.insert(StateLeft(folder)).second) continue;
      }
      // The recovery that follows, failing once, twice, or killed itself.
      for (int n = 1;; ++n) {
        bool reached = false;
        for (const int mode : {0, 1, 2}) {
          SCOPED_TRACE("import killed at call " + std::to_string(k) + ", recovery " +
                       (mode == 0   ? "failing at "
                        : mode == 1 ? "failing twice from "
                                    : "killed at ") +
                       std::to_string(n) + (withOld ? "" : ", first import"));
          TStoreFolder folder(withOld);
          {
            TFaults kill({}, k);
            ASSERT_EQ(RunOnce([&folder] { Import(folder); }).how, TOutcome::Killed);
          }
          const TVersion found = folder.Version();
          TOutcome outcome;
          {
            TFaults faults(mode == 0   ? std::set<int>{n}
                           : mode == 1 ? std::set<int>{n, n + 1}
                                       : std::set<int>{},
                           mode == 2 ? n : 0);
            outcome = RunOnce([&folder] { Recover(folder); });
            if (mode == 0) reached = faults.AllFired();
          }
          Check(outcome, before, folder, found);
        }
        if (!reached) break;
      }
    }
  }
}

void RestoreNewest(const TStoreFolder& folder) {
  TCategoryStore store(folder.Folder());
  store.Restore(kBiologie, store.Backups(kBiologie).front());
}

TEST(StoreFaults, PuttingABackupBackKilledAtAnyCall) {
  // The old Biologie replaced by the new one, then put back.
  int calls = 0;
  {
    TStoreFolder folder;
    Import(folder);
    TFaults none({});
    RestoreNewest(folder);
    calls = none.Calls();
  }
  for (int k = 1; k <= calls; ++k) {
    SCOPED_TRACE("killed at call " + std::to_string(k));
    TStoreFolder folder;
    Import(folder);
    {
      TFaults kill({}, k);
      ASSERT_EQ(RunOnce([&folder] { RestoreNewest(folder); }).how, TOutcome::Killed);
    }
    const TOutcome next = RunOnce([&folder] { Recover(folder); });
    ASSERT_EQ(next.how, TOutcome::Done) << next.message;
    // Wholly one version, and the other one kept as the one whole backup:
    // never half a backup, never the one put back twice.
    const TVersion now = folder.Version();
    ASSERT_TRUE(now == TVersion::Old || now == TVersion::New) << Describe(now);
    TCategoryStore store(folder.Folder());
    const auto backups = store.Backups(kBiologie);
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(store.WhyNotRestorable(kBiologie, backups[0]), std::nullopt);
    EXPECT_EQ(ReadFile(backups[0].folder / "vragen.txt"),
              now == TVersion::Old ? kNew.vragen : kOld.vragen);
    EXPECT_EQ(Names(std::filesystem::path(folder.Folder()) / "reservekopie"),
              std::set<std::string>{backups[0].name});
    EXPECT_TRUE(folder.OutsideUntouched());
  }
}

TEST(StoreFaults, AFailedImportKilledDuringItsRollbackThenRecovered) {
  const int calls = CallsOfAnImport(true);
  for (int n = 1; n <= calls; ++n) {
    for (int k = n + 1;; ++k) {
      SCOPED_TRACE("failing at call " + std::to_string(n) + ", killed at " + std::to_string(k));
      TStoreFolder folder;
      bool reached = false;
      {
        TFaults faults({n}, k);
        RunOnce([&folder] { Import(folder); });
        reached = faults.AllFired();
      }
      Check(TOutcome{TOutcome::Killed, {}, {}}, TVersion::Old, folder);
      if (!reached) break;
    }
  }
}

#ifdef _WIN32
// An import stopped once its record is written, then a recovery while an
// editor holds one of the files open: nothing changes, and the message says
// how the category stands; once the file is free, the recovery finishes.
TEST(StoreFaults, ARecoveryBlockedByAFileHeldOpenChangesNothing) {
  std::unique_ptr<TStoreFolder> stopped;
  for (int k = 1; !stopped; ++k) {
    ASSERT_LT(k, 100);
    auto candidate = std::make_unique<TStoreFolder>();
    {
      TFaults kill({}, k);
      RunOnce([&candidate] { Import(*candidate); });
    }
    if (std::filesystem::exists(std::filesystem::path(candidate->Folder()) /
                                ".quiz-import.journaal")) {
      stopped = std::move(candidate);
    }
  }
  const TStoreFolder& folder = *stopped;
  ASSERT_EQ(folder.Version(), TVersion::Old);
  const auto before = folder.Contents();
  const std::wstring held_path = std::filesystem::path(folder.Path("antwoorden.txt")).wstring();
  HANDLE held = ::CreateFileW(held_path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const TOutcome blocked = RunOnce([&folder] { Recover(folder); });
  ::CloseHandle(held);
  EXPECT_EQ(blocked.how, TOutcome::Failed);
  EXPECT_EQ(blocked.left, TLeft::Unchanged);
  EXPECT_EQ(blocked.message,
            "een onderbroken import in " + folder.Folder() +
                " kan nu niet afgemaakt worden: " + folder.Path("antwoorden.txt") +
                " is geopend in een ander programma; sluit het daar eerst. Er is niets "
                "veranderd: Biologie is nog helemaal de oude. Los dat op en voer dan "
                "\"quiz-import --herstel --map " +
                folder.Folder() + "\" uit");
  EXPECT_EQ(folder.Contents(), before);
  EXPECT_EQ(RunOnce([&folder] { Recover(folder); }).how, TOutcome::Done);
  EXPECT_EQ(folder.Version(), TVersion::New);
}
#endif

// The folder's flush right after the commit record fails: the import is not
// reported as done, but as what the next run will finish.
TEST(StoreFaults, ARecordTheDiskDoesNotConfirmIsNoSuccess) {
  TStoreFolder folder(true);
  // The record's rename is an import's first; the flush after it fails.
  bool recorded = false;
  bool failed = false;
  platform::SetFaultHook([&](platform::TOperation operation, const std::filesystem::path& path) {
    if (operation == platform::TOperation::Rename) recorded = true;
    if (recorded && !failed && operation == platform::TOperation::SyncFolder) {
      failed = true;
      throw platform::ESystemError(operation, path, kDiskFull, platform::TErrorKind::DiskFull);
    }
  });
  const TOutcome outcome = RunOnce([&folder] { Import(folder); });
  platform::SetFaultHook({});
  EXPECT_EQ(outcome.how, TOutcome::Failed);
  EXPECT_EQ(outcome.left, TLeft::NextRunFinishes);
  EXPECT_NE(
      outcome.message.find("Biologie is nog helemaal de oude. \"quiz-import --herstel --map "),
      std::string::npos)
      << outcome.message;
  Check(outcome, TVersion::Old, folder);
}

}  // namespace
}  // namespace quiz::test
