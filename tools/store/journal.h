#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "quiz/categories.h"

// The commit record of one replacement of a category's three files, and
// the names the store makes. A record names only files of the store's own
// making, so that a record written by anyone else can never make a tool
// rename or remove another file.
namespace tools::store {

inline constexpr std::string_view kJournalName = ".quiz-import.journaal";
inline constexpr std::string_view kLockName = ".quiz-import.slot";
// Each replacement keeps what it replaced in a folder of its own below
// this one, named after the moment and the category.
inline constexpr std::string_view kBackupFolder = "reservekopie";

// One file of the replacement, by name within the category folder.
struct TEntry {
  std::string staged;  // the new bytes, beside their place
  std::string target;  // the category file
  std::uint64_t size = 0;
  std::uint64_t digest = 0;  // of the new bytes
  bool predecessor = false;  // the target existed, and is kept in the backup
};

struct TJournal {
  bool forward = true;
  // The backup folder's names below kBackupFolder while the replacement
  // runs and once it is done; both empty when nothing was replaced.
  std::string backupStaging;
  std::string backupFinal;
  std::vector<TEntry> entries;  // the category's three files, in order
  // The backup whose files this replacement puts back, which goes once
  // they are in place; empty for an import.
  std::string restored;
};

std::string Serialise(const TJournal& journal);
// Nothing for text that is no record of this store's making.
std::optional<TJournal> ParseJournal(std::string_view text);

// The category whose files a record replaces.
const quiz::TCategory& CategoryOf(const TJournal& journal);

// A fingerprint of bytes (FNV-1a, 64 bits): enough to know the store's own
// file again, not a protection against anyone.
std::uint64_t Digest(std::string_view bytes);

// Sixteen hexadecimal digits no one can guess in advance.
std::string RandomPart();

// "vragen.txt.0123456789abcdef.nieuw" for "vragen.txt".
std::string StagedName(std::string_view target);
bool IsStagedName(std::string_view name, std::string_view target);
// ".0123456789abcdef.nieuw": a backup folder being filled.
std::string BackupStagingName();
bool IsBackupStagingName(std::string_view name);
// ".quiz-import.0123456789abcdef.journaal": a record being written.
std::string JournalTempName();
bool IsJournalTempName(std::string_view name);

// True for a name the store uses for itself in a category folder, so that
// no tool ever writes a file of its own there under it.
bool IsStoreName(std::string_view name);

}  // namespace tools::store
