#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/local_time.h"

// The folders that keep what each replacement replaced, one per
// replacement below the backup folder: "2026-12-15 16.34.40 Biologie", and
// "... Biologie (2)" for a second one in the same second. The names sort
// by time within a category.
namespace tools::store {

// How many of a category's backups are kept; the oldest go.
inline constexpr std::size_t kKeptBackups = 10;

// "2026-12-15 16.34.40".
std::string MomentOf(const platform::TLocalTime& time);
std::string BackupName(std::string_view moment, std::string_view caption, int number = 1);
bool IsBackupName(std::string_view name, std::string_view caption);
// "2026-12-15 16.34.40" of a backup's name.
std::string_view BackupMoment(std::string_view name);
// True when backup `a` of `caption` was made before backup `b`.
bool MadeBefore(std::string_view a, std::string_view b, std::string_view caption);

// The backups of `caption` in the folder `backups`, oldest first: only real
// folders under a backup's name. A link under such a name is no backup, so
// nothing the tools do to backups ever reaches through it. Throws
// platform::ESystemError when the folder cannot be listed.
std::vector<std::string> BackupsOldestFirst(const std::filesystem::path& backups,
                                            std::string_view caption);

}  // namespace tools::store
