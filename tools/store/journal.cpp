/*
 * Writes a replacement's record as text, reads it back strictly, and makes and recognises the
 * random names the store uses. The makers and their recognisers share the same constants, so a
 * change to one of those changes both. ParseJournal runs the recognisers over the names it reads,
 * which is why a transaction can join them to a folder path without checking them again.
 */
#include "tools/store/journal.h"

#include <algorithm>
#include <charconv>
#include <random>

#include "tools/store/backup_names.h"

namespace tools::store {

namespace {

constexpr std::string_view kHeading = "quiz-import journaal 2";
constexpr std::string_view kForward = "vooruit";
constexpr std::string_view kBackward = "terug";
constexpr std::string_view kStagedEnd = ".nieuw";
constexpr std::string_view kNone = "-";
constexpr std::string_view kRestored = "teruggezet";
constexpr std::string_view kJournalTempStart = ".quiz-import.";
constexpr std::string_view kJournalTempEnd = ".journaal";
constexpr std::size_t kRandomLength = 16;

bool IsRandomPart(std::string_view text) {
  return text.size() == kRandomLength && std::all_of(text.begin(), text.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

// Fills from the right, lowest four bits first, and keeps leading zeros: 255 becomes fourteen
// zeros and "ff". ParseJournal refuses a digest of any other length than these sixteen digits.
std::string Hex(std::uint64_t value) {
  std::string text(16, '0');
  for (int i = 15; i >= 0; --i, value >>= 4)
    text[static_cast<std::size_t>(i)] = "0123456789abcdef"[value & 15];
  return text;
}

// The whole text must be the number. "12x" stops early, a value above 64 bits reports an error,
// and empty text or a sign is refused as well.
std::optional<std::uint64_t> Number(std::string_view text, int base) {
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// Keeps empty fields, so n separators give n + 1 fields and an empty line gives one. The views
// point into the caller's text and must not outlive it.
std::vector<std::string_view> Split(std::string_view line, char separator) {
  std::vector<std::string_view> fields;
  for (;;) {
    const auto at = line.find(separator);
    fields.push_back(line.substr(0, at));
    if (at == std::string_view::npos) return fields;
    line.remove_prefix(at + 1);
  }
}

}  // namespace

std::uint64_t Digest(std::string_view bytes) {
  std::uint64_t hash = 0xcbf29ce484222325u;
  for (const char c : bytes) {
    // The cast keeps the digest the same where char is signed: a byte such as 0xE9 would otherwise
    // be sign-extended and flip the upper bits of the hash too.
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3u;
  }
  return hash;
}

std::string RandomPart() {
  std::random_device device;
  std::uniform_int_distribution<unsigned> digit(0, 15);
  std::string part;
  // Each digit carries four random bits, 64 in all. Nothing here looks for an existing name.
  for (std::size_t i = 0; i < kRandomLength; ++i) part += "0123456789abcdef"[digit(device)];
  return part;
}

std::string StagedName(std::string_view target) {
  return std::string(target) + "." + RandomPart() + std::string(kStagedEnd);
}

bool IsStagedName(std::string_view name, std::string_view target) {
  // The length is tested first, so that the index and substr after it stay within the name. For
  // "vragen.txt" it must be 10 + 1 + 16 + 6 = 33.
  return name.size() == target.size() + 1 + kRandomLength + kStagedEnd.size() &&
         name.starts_with(target) && name[target.size()] == '.' &&
         IsRandomPart(name.substr(target.size() + 1, kRandomLength)) && name.ends_with(kStagedEnd);
}

std::string BackupStagingName() { return "." + RandomPart() + std::string(kStagedEnd); }

bool IsBackupStagingName(std::string_view name) {
  return name.size() == 1 + kRandomLength + kStagedEnd.size() && name.starts_with('.') &&
         IsRandomPart(name.substr(1, kRandomLength)) && name.ends_with(kStagedEnd);
}

std::string JournalTempName() {
  return std::string(kJournalTempStart) + RandomPart() + std::string(kJournalTempEnd);
}

bool IsJournalTempName(std::string_view name) {
  return name.size() == kJournalTempStart.size() + kRandomLength + kJournalTempEnd.size() &&
         name.starts_with(kJournalTempStart) && name.ends_with(kJournalTempEnd) &&
         IsRandomPart(name.substr(kJournalTempStart.size(), kRandomLength));
}

// Covers names directly in the category folder. Staging folders for backups live one level lower
// and are not matched here; Tidy asks IsBackupStagingName for those.
bool IsStoreName(std::string_view name) {
  if (name == kJournalName || name == kLockName || name == kBackupFolder ||
      IsJournalTempName(name)) {
    return true;
  }
  return std::any_of(
      quiz::kCategories.begin(), quiz::kCategories.end(), [name](const quiz::TCategory& category) {
        return IsStagedName(name, category.vragen) || IsStagedName(name, category.antwoorden) ||
               IsStagedName(name, category.antwoordsleutel);
      });
}

std::string Serialise(const TJournal& journal) {
  std::string text = std::string(kHeading) + "\n";
  text += std::string(journal.forward ? kForward : kBackward) + "\n";
  const bool backup = !journal.backupStaging.empty();
  // Without a backup the line holds "-" twice, which ParseJournal turns back into two empty names.
  text += (backup ? journal.backupStaging : std::string(kNone)) + "\t" +
          (backup ? journal.backupFinal : std::string(kNone)) + "\n";
  for (const TEntry& entry : journal.entries) {
    text += entry.staged + "\t" + entry.target + "\t" + std::to_string(entry.size) + "\t" +
            Hex(entry.digest) + "\t" + (entry.predecessor ? "1" : "0") + "\n";
  }
  if (!journal.restored.empty()) text += std::string(kRestored) + "\t" + journal.restored + "\n";
  return text;
}

const quiz::TCategory& CategoryOf(const TJournal& journal) {
  for (const quiz::TCategory& category : quiz::kCategories) {
    // The first entry is enough, because ParseJournal has already tied all three to one category.
    // The record must have an entry: front() on an empty list is undefined.
    if (journal.entries.front().target == category.vragen) return category;
  }
  return quiz::kCategories.front();  // never: a parsed record names one
}

std::optional<TJournal> ParseJournal(std::string_view text) {
  // A record cut off before its last newline is refused. That newline is then dropped, or Split
  // would count an empty line after it.
  if (!text.ends_with('\n')) return std::nullopt;
  text.remove_suffix(1);
  const std::vector<std::string_view> lines = Split(text, '\n');
  // Heading, direction, backup and three files make six lines; a restored backup adds a seventh.
  // The count also guards the fixed indexes below.
  if ((lines.size() != 6 && lines.size() != 7) || lines[0] != kHeading) return std::nullopt;
  TJournal journal;
  if (lines[1] == kBackward) {
    journal.forward = false;
  } else if (lines[1] != kForward) {
    return std::nullopt;
  }
  const auto backup = Split(lines[2], '\t');
  if (backup.size() != 2) return std::nullopt;
  // A "-" in only the first field is kept as a name here and refused by the checks at the end.
  if (backup[0] != kNone || backup[1] != kNone) {
    journal.backupStaging = backup[0];
    journal.backupFinal = backup[1];
  }
  // Exactly one category's three files, in their order.
  const quiz::TCategory* category = nullptr;
  for (const quiz::TCategory& each : quiz::kCategories) {
    // This only picks a candidate by its prefix; the loop below checks the full staged name and
    // the target.
    if (lines[3].starts_with(std::string(each.vragen) + ".")) category = &each;
  }
  if (category == nullptr) return std::nullopt;
  const std::string_view targets[] = {category->vragen, category->antwoorden,
                                      category->antwoordsleutel};
  bool anyPredecessor = false;
  for (std::size_t i = 0; i < 3; ++i) {
    const auto fields = Split(lines[3 + i], '\t');
    // The digest's length is tested here because Number would also accept fewer digits.
    if (fields.size() != 5 || fields[1] != targets[i] || !IsStagedName(fields[0], targets[i]) ||
        fields[3].size() != 16 || (fields[4] != "0" && fields[4] != "1")) {
      return std::nullopt;
    }
    const auto size = Number(fields[2], 10);
    const auto digest = Number(fields[3], 16);
    if (!size || !digest) return std::nullopt;
    journal.entries.push_back(
        {std::string(fields[0]), std::string(fields[1]), *size, *digest, fields[4] == "1"});
    anyPredecessor = anyPredecessor || fields[4] == "1";
  }
  if (lines.size() == 7) {
    const auto restored = Split(lines[6], '\t');
    if (restored.size() != 2 || restored[0] != kRestored ||
        !IsBackupName(restored[1], category->caption)) {
      return std::nullopt;
    }
    journal.restored = restored[1];
  }
  // A backup folder exactly when something was replaced.
  if (anyPredecessor != !journal.backupStaging.empty()) return std::nullopt;
  // These names become paths that are renamed and removed. The staging name has room for
  // hexadecimal digits only, so it cannot hold a separator or lead out of the backup folder.
  if (anyPredecessor && (!IsBackupStagingName(journal.backupStaging) ||
                         !IsBackupName(journal.backupFinal, category->caption))) {
    return std::nullopt;
  }
  return journal;
}

}  // namespace tools::store
