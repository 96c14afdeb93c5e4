/*
 * Makes, recognises and orders the folder names of backups. BackupName and IsBackupName must agree
 * on the form: moment, blank, caption and, from the second on, a number in brackets. BackupMoment
 * and MadeBefore cut names at fixed places without checking them, so BackupsOldestFirst lets
 * through only names that IsBackupName accepts before it sorts.
 */
#include "tools/store/backup_names.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "platform/paths.h"
#include "platform/status.h"

namespace tools::store {

namespace {

constexpr std::size_t kMomentLength = 19;  // "2026-12-15 16.34.40"

// Looks at the shape only, not at whether the date exists.
bool IsMoment(std::string_view text) {
  constexpr std::string_view kShape = "dddd-dd-dd dd.dd.dd";
  if (text.size() != kShape.size()) return false;
  for (std::size_t i = 0; i < kShape.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) return false;
  }
  return true;
}

}  // namespace

std::string MomentOf(const platform::TLocalTime& time) {
  char moment[64];
  // The leading zeros make the order of the text the order in time: "09" sorts before "10", where
  // "9" would not.
  std::snprintf(moment, sizeof moment, "%04d-%02d-%02d %02d.%02d.%02d", time.year, time.month,
                time.day, time.hour, time.minute, time.second);
  return moment;
}

std::string BackupName(std::string_view moment, std::string_view caption, int number) {
  std::string name = std::string(moment) + " " + std::string(caption);
  if (number > 1) name += " (" + std::to_string(number) + ")";
  return name;
}

bool IsBackupName(std::string_view name, std::string_view caption) {
  if (name.size() < kMomentLength + 1 + caption.size() ||
      !IsMoment(name.substr(0, kMomentLength)) || name[kMomentLength] != ' ' ||
      name.substr(kMomentLength + 1, caption.size()) != caption) {
    return false;
  }
  std::string_view rest = name.substr(kMomentLength + 1 + caption.size());
  if (rest.empty()) return true;
  // From " (2)" to " (99999)": at most five digits, which std::stoi in MadeBefore can always hold
  // in an int.
  if (!rest.starts_with(" (") || !rest.ends_with(')') || rest.size() < 4 || rest.size() > 8) {
    return false;
  }
  // Takes off " (" and ")": " (12)" has 5 characters, so the 2 from position 2 are kept, "12".
  rest = rest.substr(2, rest.size() - 3);
  if (rest.front() == '0') return false;
  for (const char c : rest) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

std::string_view BackupMoment(std::string_view name) { return name.substr(0, kMomentLength); }

bool MadeBefore(std::string_view a, std::string_view b, std::string_view caption) {
  // By moment, then by the number a second one in the same second got.
  const auto number = [caption](std::string_view name) {
    const std::size_t rest = kMomentLength + 1 + caption.size();
    // Skips " (" and leaves "12)", where std::stoi stops at the bracket. Compared as numbers, 10
    // comes after 2; as text it would come before.
    return name.size() == rest ? 1 : std::stoi(std::string(name.substr(rest + 2)));
  };
  return std::pair(BackupMoment(a), number(a)) < std::pair(BackupMoment(b), number(b));
}

std::vector<std::string> BackupsOldestFirst(const std::filesystem::path& backups,
                                            std::string_view caption) {
  std::vector<std::string> names;
  for (std::string& name : platform::ListFolder(backups)) {
    if (IsBackupName(name, caption) &&
        platform::StatusOf(backups / platform::PathOf(name)).kind == platform::TNodeKind::Folder) {
      names.push_back(std::move(name));
    }
  }
  std::sort(names.begin(), names.end(), [caption](const std::string& a, const std::string& b) {
    return MadeBefore(a, b, caption);
  });
  return names;
}

}  // namespace tools::store
