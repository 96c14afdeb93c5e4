#include "tools/common/player_folder.h"

#include <chrono>
#include <optional>

#include "platform/folder_lock.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/read_file.h"
#include "platform/status.h"
#include "platform/system_error.h"
#include "platform/user_folders.h"
#include "platform/write.h"
#include "quiz/categories.h"
#include "quiz/text_reader.h"

namespace tools {

namespace fs = std::filesystem;

namespace {

fs::path& Bundled() {
  static fs::path folder;
  return folder;
}

// The installed game's own folder for the player: ~/.local/share/kennisquiz
// (or below XDG_DATA_HOME), %LOCALAPPDATA%\Kennisquiz on Windows; nothing
// when the user's data folder cannot be known.
std::optional<fs::path> PlayerData() {
  const auto data = platform::UserDataFolder();
  if (!data) return std::nullopt;
#ifdef _WIN32
  return *data / "Kennisquiz";
#else
  return *data / "kennisquiz";
#endif
}

// Makes `folder` and each folder above it that is missing, so that what
// stops it (a folder one may not write) is said, not a missing file after.
void MakeFolders(const fs::path& folder) {
  std::error_code unknown;
  if (folder.empty() || fs::is_directory(folder, unknown)) return;
  if (folder.has_parent_path() && folder.parent_path() != folder) {
    MakeFolders(folder.parent_path());
  }
  try {
    platform::MakeFolder(folder);
  } catch (const platform::ESystemError& error) {
    // Made by another at the same moment.
    if (error.Kind() != platform::TErrorKind::Exists || !fs::is_directory(folder, unknown)) throw;
  }
}

}  // namespace

void SetBundledData(fs::path folder) { Bundled() = std::move(folder); }

fs::path BundledData() { return Bundled(); }

#ifdef _WIN32
std::string FolderOnItsOwn() {
  const fs::path programs = platform::ProgramFolder();
  if (platform::StatusOf(programs / kInstalledMark).kind == platform::TNodeKind::File) {
    SetBundledData(programs);
    return {};
  }
  return platform::TextOf(programs / quiz::kCategoryFolder);
}
#endif

TDefaultFolder FolderToWrite() {
  if (Bundled().empty()) return {std::string(quiz::kCategoryFolder), false};
  const auto data = PlayerData();
  if (!data) return {"", true};
  return {platform::TextOf(*data / quiz::kCategoryFolder), true};
}

TDefaultFolder FolderToRead() {
  TDefaultFolder folder = FolderToWrite();
  if (folder.player &&
      (folder.path.empty() ||
       platform::StatusOf(platform::PathOf(folder.path)).kind == platform::TNodeKind::None)) {
    return {platform::TextOf(Bundled() / quiz::kCategoryFolder), false};
  }
  return folder;
}

bool MakePlayerFolder(const TDefaultFolder& folder) {
  const fs::path target = platform::PathOf(folder.path);
  if (!folder.player || platform::NameTaken(target)) return false;
  MakeFolders(target.parent_path());
  // One maker at a time: a second first import waits, then finds the
  // folder made and fills nothing of its own.
  const auto lock = LockPlayerFolder(folder, std::chrono::seconds(10));
  if (platform::NameTaken(target)) return false;
  // Filled beside its place, then put there by one rename; what a killed
  // maker left under that name is nobody's now.
  const fs::path filling = target.parent_path() / ".bestanden-wordt-gemaakt";
  std::error_code ignored;
  if (platform::StatusOf(filling).kind != platform::TNodeKind::None)
    fs::remove_all(filling, ignored);
  platform::MakeFolder(filling);
  try {
    for (const quiz::TCategory& category : quiz::kCategories) {
      for (std::string_view file :
           {category.vragen, category.antwoorden, category.antwoordsleutel}) {
        platform::CreateNewFile(
            filling / file,
            platform::ReadAll(Bundled() / quiz::kCategoryFolder / file, quiz::kMaxFileBytes));
      }
    }
    platform::SyncFolder(filling);
    platform::Rename(filling, target);
    platform::SyncFolder(target.parent_path());
  } catch (const platform::ESystemError&) {
    fs::remove_all(filling, ignored);
    throw;
  }
  return true;
}

std::unique_ptr<platform::TFolderLock> LockPlayerFolder(const TDefaultFolder& folder,
                                                        std::chrono::milliseconds patience) {
  return std::make_unique<platform::TFolderLock>(
      platform::PathOf(folder.path).parent_path() / ".bestanden.slot", patience);
}

}  // namespace tools
