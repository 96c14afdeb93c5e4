#pragma once

#include <filesystem>
#include <optional>
#include <string>

// Where the tools work when no folder is named. A source build and the
// Windows archive work on "bestanden" below the current folder, as the game
// reads it. The installed Linux game plays the player's own folder when
// there is one (~/.local/share/kennisquiz/bestanden) and its bundled
// categories otherwise, so the installed tools work on the player's own
// folder, and the first import there starts it as a copy of the bundled
// categories: the game in the menu then plays what was imported, and the
// other categories keep playing.
namespace tools {

// Called once by an installed tool's main with the folder that holds the
// bundled "bestanden"; never called elsewhere.
void SetBundledData(std::filesystem::path folder);

// The folder of an installed game's bundled data; empty in a source build
// and in the Windows archive.
std::filesystem::path BundledData();

struct TDefaultFolder {
  std::string path;     // UTF-8, as a folder given with --map
  bool player = false;  // the installed game's own folder for the player
};

// The folder to write into when none is named.
TDefaultFolder FolderToWrite();
// The folder to read from when none is named: the player's own when it is
// there, the bundled categories otherwise.
TDefaultFolder FolderToRead();

// Makes the player's folder, when it is not there yet, as a copy of the
// bundled categories, in one step (a half copy never stands in its place).
// True when it made it. Throws platform::ESystemError.
bool MakePlayerFolder(const TDefaultFolder& folder);

}  // namespace tools
