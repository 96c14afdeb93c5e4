#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Where the tools work when no folder is named. A source build and the
// Windows archive work on "bestanden" below the current folder, as the game
// reads it. The installed game (the Debian package, Kennisquiz.msi) plays
// the player's own folder when there is one
// (~/.local/share/kennisquiz/bestanden, %LOCALAPPDATA%\Kennisquiz\bestanden)
// and its bundled categories otherwise, so the installed tools work on the
// player's own folder, and the first import there starts it as a copy of
// the bundled categories: the game in the menu then plays what was
// imported, and the other categories keep playing.
#include "platform/folder_lock.h"

namespace tools {

// Called once by an installed tool's main with the folder that holds the
// bundled "bestanden"; never called elsewhere. On Windows a tool is
// installed when Kennisquiz.msi put kInstalledMark beside it.
#ifdef _WIN32
inline constexpr std::string_view kInstalledMark = "geinstalleerd.txt";
#endif
void SetBundledData(std::filesystem::path folder);

// The folder of an installed game's bundled data; empty in a source build
// and in the Windows archive.
std::filesystem::path BundledData();

// What a tool started on its own (a double-click, a drop) works on: the
// "bestanden" beside it, or for an installed game an empty path, meaning
// the folders above. Windows only; sets the bundled data when installed.
#ifdef _WIN32
std::string FolderOnItsOwn();
#endif

struct TDefaultFolder {
  std::string path;     // UTF-8, as a folder given with --map
  bool player = false;  // the installed game's own folder for the player
};

// The folder to write into when none is named; an empty path when the
// installed game's own folder cannot be known (no home folder).
TDefaultFolder FolderToWrite();
// The folder to read from when none is named: the player's own when it is
// there, the bundled categories otherwise.
TDefaultFolder FolderToRead();

// Makes the player's folder, when it is not there yet, as a copy of the
// bundled categories, in one step (a half copy never stands in its place).
// True when it made it. Throws platform::ESystemError.
bool MakePlayerFolder(const TDefaultFolder& folder);

// The lock beside the player's folder that whoever makes it, or puts it
// aside, holds: one at a time. Waits up to `patience`; throws
// platform::ESystemError.
std::unique_ptr<platform::TFolderLock> LockPlayerFolder(const TDefaultFolder& folder,
                                                        std::chrono::milliseconds patience);

}  // namespace tools
