#pragma once

#include <filesystem>
#include <optional>

// Where a program keeps a user's own files: one rule, for the installed
// game's launcher and for the tools alike.
namespace platform {

// The folder for a user's own data of programs: Windows' local application
// data (%LOCALAPPDATA%); elsewhere XDG_DATA_HOME when it is an absolute path
// (a relative one is ignored, as the XDG base directory rules say), else
// ~/.local/share. Nothing when it cannot be known (no HOME, or a relative
// one).
std::optional<std::filesystem::path> UserDataFolder();

// The user's documents (Windows' Documents, elsewhere the home folder), for
// a file a tool writes for a person to open; nothing when unknown.
std::optional<std::filesystem::path> DocumentsFolder();

}  // namespace platform
