// The installed game's own folder: made, named, put aside and brought
// back, each under the lock of whoever makes it.
#include "tools/import/own_folder.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/local_time.h"
#include "platform/paths.h"
#include "platform/status.h"
#include "platform/write.h"
#include "tools/common/file_messages.h"
#include "tools/common/text.h"
#include "tools/common/tool_cli.h"
#include "tools/store/backup_names.h"
#include "tools/store/journal.h"
#include "tools/store/open_store.h"

namespace tools {

namespace {

namespace fs = std::filesystem;
using platform::PathOf;
using platform::TextOf;
constexpr std::string_view kTool = "quiz-import";
// What a folder put aside is called, before the moment it was.
constexpr std::string_view kAsidePrefix = "eigen vragen tot ";

// The player's folder put aside, beside it under "eigen vragen tot
// MOMENT", so that the game plays the bundled categories again. Done under
// the lock of whoever makes the folder and the store's own, after an import
// stopped halfway is finished: no tool acts on the folder meanwhile, and a
// category moves whole. Its new place is the last line said; nothing when
// there was no folder.
// The own folder moved aside, with the player folder's lock held: its new
// place, or nothing after saying why.
std::optional<fs::path> PutAside(const TDefaultFolder& standard, std::ostream& err) {
  const fs::path own = PathOf(standard.path);
  fs::path kept;
  try {
    {
      const auto store = OpenStore(standard.path, kTool, err, err);
      if (!store) return std::nullopt;
      const std::string moment = store::MomentOf(platform::LocalNow());
      for (int n = 1; kept.empty() || platform::NameTaken(kept); ++n) {
        kept = own.parent_path() /
               PathOf(std::string(kAsidePrefix) + moment + (n > 1 ? " " + std::to_string(n) : ""));
      }
      platform::Rename(own, kept);
      platform::SyncFolder(own.parent_path());
    }
    // The store's lock went with the folder.
    platform::Remove(kept / store::kLockName);
  } catch (const platform::ESystemError& error) {
    err << kTool << ": de eigen map " << standard.path
        << " kan niet opzij gezet worden: " << DutchFailure(error) << "\n";
    return std::nullopt;
  }
  return kept;
}

int PutOwnFolderAside(const TDefaultFolder& standard, std::ostream& out, std::ostream& err) {
  const fs::path own = PathOf(standard.path);
  if (!platform::NameTaken(own)) return Finish(0, out, err, kTool);
  std::optional<fs::path> kept;
  try {
    const auto lock = LockPlayerFolder(standard, std::chrono::seconds(3));
    if (!platform::NameTaken(own)) return Finish(0, out, err, kTool);
    kept = PutAside(standard, err);
  } catch (const platform::ESystemError& error) {
    err << kTool << ": de eigen map " << standard.path
        << " kan niet opzij gezet worden: " << DutchFailure(error) << "\n";
    return kFailure;
  }
  if (!kept) return kFailure;
  out << TextOf(*kept) << "\n";
  return Finish(0, out, err, kTool);
}

// The folder put aside last beside the own one: of the names "eigen
// vragen tot MOMENT" (and " 2", " 3" after one of the same moment), the
// latest; nothing when there is none.
std::optional<fs::path> LastPutAside(const fs::path& own) {
  std::vector<std::string> names;
  try {
    names = platform::ListFolder(own.parent_path());
  } catch (const platform::ESystemError&) {
    return std::nullopt;
  }
  std::optional<std::pair<std::string, long>> latest;
  std::string latestName;
  for (const std::string& name : names) {
    if (!name.starts_with(kAsidePrefix) ||
        platform::StatusOf(own.parent_path() / PathOf(name)).kind != platform::TNodeKind::Folder) {
      continue;
    }
    // "2026-12-17 18.30.00" is 19 characters; a number may follow.
    const std::string rest = name.substr(kAsidePrefix.size());
    const std::pair<std::string, long> key{
        rest.substr(0, 19), rest.size() > 20 ? std::strtol(rest.c_str() + 20, nullptr, 10) : 1};
    if (!latest || key > *latest) {
      latest = key;
      latestName = name;
    }
  }
  if (!latest) return std::nullopt;
  return own.parent_path() / PathOf(latestName);
}

// The own folder put aside last comes back; one that is there now is put
// aside first, so that nothing is lost and the step can be undone. Done
// under the lock of whoever makes the folder, as putting it aside is.
int BringOwnFolderBack(const TDefaultFolder& standard, std::ostream& out, std::ostream& err) {
  const fs::path own = PathOf(standard.path);
  if (!LastPutAside(own)) return Finish(0, out, err, kTool);
  try {
    const auto lock = LockPlayerFolder(standard, std::chrono::seconds(3));
    const std::optional<fs::path> aside = LastPutAside(own);
    if (!aside) return Finish(0, out, err, kTool);
    if (platform::NameTaken(own)) {
      const std::optional<fs::path> kept = PutAside(standard, err);
      if (!kept) return kFailure;
      out << "de eigen vragen van nu staan in " << TextOf(*kept) << "\n";
    }
    platform::Rename(*aside, own);
    platform::SyncFolder(own.parent_path());
    out << "de " << TextOf(aside->filename()) << " staan weer in de eigen map\n";
  } catch (const platform::ESystemError& error) {
    err << kTool << ": de eigen vragen kunnen niet teruggezet worden in " << standard.path << ": "
        << DutchFailure(error) << "\n";
    return kFailure;
  }
  out << standard.path << "\n";
  return Finish(0, out, err, kTool);
}

}  // namespace

int OwnFolder(TOwnFolderStep step, const TDefaultFolder& standard, std::ostream& out,
              std::ostream& err) {
  if (!standard.player) {
    err << kTool << ": alleen de geïnstalleerde game heeft een eigen map\n";
    return kFailure;
  }
  if (standard.path.empty()) {
    err << kTool << ": de eigen map van de speler is niet te bepalen (de thuismap is niet "
        << "bekend)\n";
    return kFailure;
  }
  if (step == TOwnFolderStep::Aside) return PutOwnFolderAside(standard, out, err);
  if (step == TOwnFolderStep::Back) return BringOwnFolderBack(standard, out, err);
  if (step == TOwnFolderStep::Make) {
    try {
      MakePlayerFolder(standard);
    } catch (const platform::ESystemError& error) {
      err << kTool << ": de eigen map " << standard.path
          << " kan niet gemaakt worden: " << DutchFailure(error) << "\n";
      return kFailure;
    }
    std::error_code unknown;
    if (!fs::is_directory(PathOf(standard.path), unknown)) {
      err << kTool << ": " << standard.path << " is geen map; haal het weg of geef het een "
          << "andere naam\n";
      return kFailure;
    }
  }
  out << standard.path << "\n";
  return Finish(0, out, err, kTool);
}

}  // namespace tools
