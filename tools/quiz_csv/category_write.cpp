/*
 * Replaces a category's three files as one transaction that can be picked up after a stop at any
 * step. The constructor of TCategoryFolder locks the folder, completes or undoes what a journal
 * describes and then clears stray files, so Write begins without old work in its way. Write stages
 * the new files, commits the journal, lets TTransaction move everything into place and removes the
 * journal. No progress is recorded: Forward and Backward tell from which names exist how far an
 * earlier run got, so the order of their steps matters.
 */
#include "tools/quiz_csv/category_write.h"

#include <algorithm>
#include <array>
#include <sstream>

#include "quiz/text_reader.h"
#include "tools/common/cli_dutch.h"

namespace tools {

namespace fs = std::filesystem;

namespace {

// Parse compares these words exactly; after a change here, a journal already lying in a folder is
// refused by the constructor.
constexpr std::string_view kHeading = "quiz-import journaal 1";
constexpr std::string_view kForward = "vooruit";
constexpr std::string_view kBackward = "terug";
constexpr std::string_view kStagedEnd = ".nieuw";

// One file of the transaction, by name within the folder.
struct TEntry {
  std::string staged;  // the new bytes, beside their place
  std::string target;  // the category file
  std::string backup;  // where its predecessor is kept; empty when it had none
};

// `forward` tells a later run what to do with the entries: true completes the import, false brings
// the old files back.
struct TJournal {
  bool forward = true;
  std::vector<TEntry> entries;
};

bool IsCategoryFile(std::string_view name) {
  return std::any_of(quiz::kCategories.begin(), quiz::kCategories.end(),
                     [name](const quiz::TCategory& category) {
                       return name == category.vragen || name == category.antwoorden ||
                              name == category.antwoordsleutel;
                     });
}

// Has to accept whatever RandomName makes; otherwise the tool would refuse its own journal and
// overlook its own leftovers.
bool IsRandomPart(std::string_view text) {
  return text.size() == 16 && std::all_of(text.begin(), text.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

// "vragen.txt.0123456789abcdef.nieuw" for target "vragen.txt".
bool IsStagedName(std::string_view name, std::string_view target) {
  // The length is compared first, which keeps the index and the substr calls within the name. For
  // "vragen.txt" it is 10 + 1 + 16 + 6 = 33.
  return name.size() == target.size() + 1 + 16 + kStagedEnd.size() && name.starts_with(target) &&
         name[target.size()] == '.' && IsRandomPart(name.substr(target.size() + 1, 16)) &&
         name.ends_with(kStagedEnd);
}

// Accepts "vragen.txt.bak", "vragen.txt.bak2" and "vragen.txt.bak10", but not "vragen.txt.bak02".
// The test for an empty number must come before front(), which needs at least one character.
bool IsBackupName(std::string_view name, std::string_view target) {
  if (!name.starts_with(target) || !name.substr(target.size()).starts_with(".bak")) return false;
  const std::string_view number = name.substr(target.size() + 4);
  return number.empty() ||
         (number.size() < 10 && number.front() != '0' &&
          std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }));
}

std::string Serialise(const TJournal& journal) {
  std::string text = std::string(kHeading) + "\n";
  text += std::string(journal.forward ? kForward : kBackward) + "\n";
  for (const TEntry& entry : journal.entries) {
    // An entry without a predecessor still gets its second tab, which Parse requires.
    text += entry.staged + "\t" + entry.target + "\t" + entry.backup + "\n";
  }
  return text;
}

// Only names this tool makes are accepted, so that a journal someone else
// wrote can never make the tool rename or remove another file.
std::optional<TJournal> Parse(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  TJournal journal;
  if (!std::getline(in, line) || line != kHeading || !std::getline(in, line)) return std::nullopt;
  if (line == kBackward) {
    journal.forward = false;
  } else if (line != kForward) {
    return std::nullopt;
  }
  while (std::getline(in, line)) {
    const auto first = line.find('\t');
    const auto second = first == std::string::npos ? first : line.find('\t', first + 1);
    if (second == std::string::npos) return std::nullopt;
    // When the line ends in the second tab, the last substr starts exactly at the line's end,
    // which is allowed and gives the empty backup name.
    TEntry entry{line.substr(0, first), line.substr(first + 1, second - first - 1),
                 line.substr(second + 1)};
    if (!IsCategoryFile(entry.target) || !IsStagedName(entry.staged, entry.target) ||
        (!entry.backup.empty() && !IsBackupName(entry.backup, entry.target))) {
      return std::nullopt;
    }
    journal.entries.push_back(entry);
  }
  // A journal without entries is refused rather than taken as an import with nothing left to do.
  if (journal.entries.empty() || journal.entries.size() > 3) return std::nullopt;
  return journal;
}

// Names left by a run that stopped before its journal was written: new
// files, a journal half made, a backup copy half made.
bool IsLeftover(std::string_view name) {
  constexpr std::string_view kJournalTemp = ".quiz-import.";
  // The length test, 13 + 16 + 9 = 38, keeps the committed journal out of this: its name has the
  // same start and end but no random part.
  if (name.starts_with(kJournalTemp) && name.ends_with(".journaal") &&
      name.size() == kJournalTemp.size() + 16 + 9 &&
      IsRandomPart(name.substr(kJournalTemp.size(), 16))) {
    return true;
  }
  for (const quiz::TCategory& category : quiz::kCategories) {
    for (std::string_view target :
         {category.vragen, category.antwoorden, category.antwoordsleutel}) {
      if (IsStagedName(name, target)) return true;
      // NAME.bak[N].<random>.tmp: a backup copy not yet in place.
      const auto dot = name.size() >= 21 ? name.size() - 21 : std::string_view::npos;
      // 21 is the dot, 16 hex digits and ".tmp". A name made of "vragen.txt.bak2" and that ending
      // has 36 characters, so the dot is at 15 and the part before it is checked as a backup name.
      // A finished backup lacks the ending and is kept.
      if (dot != std::string_view::npos && name.ends_with(".tmp") && name[dot] == '.' &&
          IsRandomPart(name.substr(dot + 1, 16)) && IsBackupName(name.substr(0, dot), target)) {
        return true;
      }
    }
  }
  return false;
}

// A folder the teacher named: written into, never made, since the game
// would not read a folder made by a typo.
const fs::path& ExistingFolder(const fs::path& folder) {
  // A failure to look the folder up also gives false and ends in the same message.
  std::error_code error;
  if (!fs::is_directory(folder, error)) {
    throw EFileError("de map " + TextOf(folder) +
                     " bestaat niet; maak haar eerst, of kies een andere met --map");
  }
  return folder;
}

class TTransaction {
 public:
  TTransaction(const fs::path& folder, std::function<void()> step)
      : folder_(folder), step_(std::move(step)) {}

  fs::path At(const std::string& name) const { return folder_ / name; }

  // Written under a random name first, so a stop during the writing leaves a name that IsLeftover
  // knows instead of half a journal under the real one. Write calls this a second time to put a
  // backward journal in place of the forward one.
  void WriteJournal(const TJournal& journal) {
    const fs::path temp = At(".quiz-import." + RandomName() + ".journaal");
    CreateNewFile(temp, Serialise(journal));
    try {
      step_();
      PutInPlace(temp, At(std::string(TCategoryFolder::kJournal)));
    } catch (const std::exception&) {
      RemoveFile(temp);
      throw;
    }
    SyncFolder(folder_);
    step_();
  }

  // Must come after all work on the entries: while the journal stands, a later run repeats that
  // work.
  void RemoveJournal() {
    RemoveFile(At(std::string(TCategoryFolder::kJournal)));
    SyncFolder(folder_);
    step_();
  }

  // Each step can be done again after a stop, so a run that finds the
  // journal simply does it all once more.
  void Forward(const TJournal& journal) {
    for (const TEntry& entry : journal.entries) {
      // The staged file must still be there: once it is gone, the target already holds the new
      // bytes, and these would be kept as if they were the old file.
      if (!entry.backup.empty() && NameTaken(At(entry.staged)) && !NameTaken(At(entry.backup)) &&
          NameTaken(At(entry.target))) {
        KeepAsBackup(At(entry.target), At(entry.backup));
        step_();
      }
    }
    // Starts only after the backups of all entries have been dealt with, so a failure while
    // keeping one finds no target replaced yet.
    for (const TEntry& entry : journal.entries) {
      if (NameTaken(At(entry.staged))) {
        PutInPlace(At(entry.staged), At(entry.target));
        step_();
      }
    }
    SyncFolder(folder_);
  }

  // Undoes Forward: a new file still beside its place was never put in;
  // one that is gone was, and its predecessor comes back from the backup.
  void Backward(const TJournal& journal) {
    for (const TEntry& entry : journal.entries) {
      if (NameTaken(At(entry.staged))) {
        // The backup made for it is a second name of the file still in
        // place: only that name goes.
        if (!entry.backup.empty() && RemoveFile(At(entry.backup))) step_();
        RemoveFile(At(entry.staged));
        step_();
      } else if (!entry.backup.empty()) {
        // A backup that is gone too was put back, or removed along with its staged file, before an
        // earlier stop; the target is then the old file and is left alone.
        if (NameTaken(At(entry.backup))) {
          PutInPlace(At(entry.backup), At(entry.target));
          step_();
        }
      } else if (RemoveFile(At(entry.target))) {
        // Without a predecessor the old state is no file at all, so undoing means removing the new
        // one.
        step_();
      }
    }
    SyncFolder(folder_);
  }

 private:
  fs::path folder_;
  std::function<void()> step_;
};

}  // namespace

// Members are initialised in the order of their declaration, so lock_ and ExistingFolder use
// folder_, not the parameter it was moved from. The folder is checked before the lock is taken,
// and all recovery below happens under that lock.
TCategoryFolder::TCategoryFolder(fs::path folder, std::chrono::milliseconds patience,
                                 TStepHook hook)
    : folder_(std::move(folder)), lock_(ExistingFolder(folder_), patience), hook_(std::move(hook)) {
  TTransaction transaction(folder_, [this] { Step(); });
  const fs::path journalPath = folder_ / kJournal;
  if (NameTaken(journalPath)) {
    // If reading fails the text stays empty, which Parse refuses, so an unreadable journal and a
    // malformed one both end in the error below with the folder untouched.
    std::string text;
    try {
      text = quiz::ReadFileBytes(TextOf(journalPath));
    } catch (const std::exception&) {
    }
    const std::optional<TJournal> journal = Parse(text);
    if (!journal) {
      throw EFileError(TextOf(journalPath) +
                       " is niet te lezen als verslag van een import; er is niets veranderd. "
                       "Haal het weg als er zeker geen import meer bezig is");
    }
    if (journal->forward) {
      transaction.Forward(*journal);
      recovered_.push_back("een onderbroken import in " + TextOf(folder_) + " is eerst afgemaakt");
    } else {
      transaction.Backward(*journal);
      recovered_.push_back("een mislukte import in " + TextOf(folder_) +
                           " is eerst teruggedraaid; de oude bestanden staan er weer");
    }
    transaction.RemoveJournal();
  }
  // Has to follow the journal's handling: staged files named in a journal look like leftovers, and
  // removing them earlier would make Forward take them as already put in place.
  bool cleaned = false;
  std::error_code error;
  for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
    const std::string name = TextOf(it->path().filename());
    // RemoveFile stands on the left of the || so that it is still called after a first file has
    // been removed.
    if (IsLeftover(name)) cleaned = RemoveFile(it->path()) || cleaned;
  }
  if (cleaned) {
    SyncFolder(folder_);
    recovered_.push_back("de resten van een onderbroken import in " + TextOf(folder_) +
                         " zijn opgeruimd; de categorie is niet veranderd");
  }
}

// The count runs on from the constructor into Write. An exception from the hook that does not
// derive from std::exception passes the catch blocks here, so the folder stays as it was at that
// step, without any undoing.
void TCategoryFolder::Step() {
  ++step_;
  if (hook_) hook_(step_);
}

std::vector<fs::path> TCategoryFolder::Write(const quiz::TCategory& category,
                                             const quiz::TCategoryFiles& files) {
  const std::array<std::pair<std::string_view, const std::string*>, 3> parts{{
      {category.vragen, &files.vragen},
      {category.antwoorden, &files.antwoorden},
      {category.antwoordsleutel, &files.sleutel},
  }};
  // Everything that could stop a replacement halfway is looked at first.
  for (const auto& [name, bytes] : parts) {
    if (const auto why = WhyNotReplaceable(folder_ / name)) {
      throw EFileError(TextOf(folder_ / name) + " " + *why + "; er is niets veranderd");
    }
  }

  TTransaction transaction(folder_, [this] { Step(); });
  TJournal journal;
  try {
    for (const auto& [name, bytes] : parts) {
      TEntry entry{
          std::string(name) + "." + RandomName() + std::string(kStagedEnd), std::string(name), {}};
      if (NameTaken(folder_ / name)) {
        // Only chooses a free name; the backup itself is made in Forward. With .bak and .bak2
        // taken, the loop ends at .bak3.
        entry.backup = entry.target + ".bak";
        for (int n = 2; NameTaken(folder_ / entry.backup); ++n) {
          entry.backup = entry.target + ".bak" + std::to_string(n);
        }
      }
      // The entry is added only after its file was made, so the clean-up below does not touch a
      // name that this call failed to create.
      CreateNewFile(folder_ / entry.staged, *bytes);
      journal.entries.push_back(entry);
      Step();
    }
  } catch (const std::exception&) {
    for (const TEntry& entry : journal.entries) RemoveFile(folder_ / entry.staged);
    throw;
  }

  try {
    transaction.WriteJournal(journal);
  } catch (const std::exception&) {
    // WriteJournal can also throw once the journal is in place, from its last step. The journal
    // goes before the staged files, because a forward journal without them would look to a later
    // run like an import already carried out.
    RemoveFile(folder_ / kJournal);
    for (const TEntry& entry : journal.entries) RemoveFile(folder_ / entry.staged);
    throw;
  }
  try {
    transaction.Forward(journal);
  } catch (const std::exception& failure) {
    // The turned journal is written before anything is undone. With the forward one still there, a
    // stop halfway through the undoing would make the next run push the import on from a mixture.
    journal.forward = false;
    try {
      transaction.WriteJournal(journal);
      transaction.Backward(journal);
      transaction.RemoveJournal();
    } catch (const std::exception&) {
      throw EFileError(std::string(failure.what()) +
                       "; terugzetten lukte ook niet helemaal. De volgende quiz-import of "
                       "quiz-export in deze map zet de oude bestanden terug");
    }
    throw EFileError(std::string(failure.what()) + "; de oude bestanden staan er weer");
  }
  transaction.RemoveJournal();

  // Files that had no predecessor are left out, so the list may be empty.
  std::vector<fs::path> backups;
  for (const TEntry& entry : journal.entries) {
    if (!entry.backup.empty()) backups.push_back(folder_ / entry.backup);
  }
  return backups;
}

// Only looks for the journal's name, without taking the lock or reading it. Staged files without a
// journal are not mentioned, since no category file has been replaced at that point.
std::optional<std::string> UnfinishedImport(const fs::path& folder) {
  const fs::path journal = folder / TCategoryFolder::kJournal;
  if (!NameTaken(journal)) return std::nullopt;
  return "een import in " + TextOf(folder) +
         " is onderbroken voordat hij klaar was; de bestanden kunnen nog gemengd zijn. "
         "\"quiz-import --herstel --map " +
         TextOf(folder) + "\" maakt hem af";
}

}  // namespace tools
