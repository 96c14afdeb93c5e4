#include "tools/common/player_folder.h"

#include <chrono>
#include <cstdlib>

#include "platform/folder_lock.h"
#include "platform/paths.h"
#include "platform/read_file.h"
#include "platform/status.h"
#include "platform/system_error.h"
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

// ~/.local/share/kennisquiz, or what XDG_DATA_HOME names.
fs::path PlayerData() {
  if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && *data == '/') {
    return fs::path(data) / "kennisquiz";
  }
  const char* home = std::getenv("HOME");
  return fs::path(home != nullptr ? home : ".") / ".local" / "share" / "kennisquiz";
}

}  // namespace

void SetBundledData(fs::path folder) { Bundled() = std::move(folder); }

fs::path BundledData() { return Bundled(); }

TDefaultFolder FolderToWrite() {
  if (Bundled().empty()) return {std::string(quiz::kCategoryFolder), false};
  return {platform::TextOf(PlayerData() / quiz::kCategoryFolder), true};
}

TDefaultFolder FolderToRead() {
  TDefaultFolder folder = FolderToWrite();
  if (folder.player &&
      platform::StatusOf(platform::PathOf(folder.path)).kind == platform::TNodeKind::None) {
    return {platform::TextOf(Bundled() / quiz::kCategoryFolder), false};
  }
  return folder;
}

bool MakePlayerFolder(const TDefaultFolder& folder) {
  const fs::path target = platform::PathOf(folder.path);
  if (!folder.player || platform::NameTaken(target)) return false;
  std::error_code ignored;
  fs::create_directories(target.parent_path(), ignored);
  // One maker at a time: a second first import waits, then finds the
  // folder made and fills nothing of its own.
  const platform::TFolderLock lock(target.parent_path() / ".bestanden.slot",
                                   std::chrono::seconds(10));
  if (platform::NameTaken(target)) return false;
  // Filled beside its place, then put there by one rename; what a killed
  // maker left under that name is nobody's now.
  const fs::path filling = target.parent_path() / ".bestanden-wordt-gemaakt";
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

}  // namespace tools
