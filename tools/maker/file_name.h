#pragma once

#include <string>
#include <string_view>

// The name a file the maker saves gets, from what the teacher typed: one
// that every system the file may be copied to takes as it stands (Windows,
// macOS, Linux, a USB stick, a school's share), so that the browser saves it
// under that name or not at all changes it.
namespace tools::maker {

// The most a saved name holds before its extension, in UTF-8 bytes: well
// under what a file system takes (255), what a browser adds while it
// downloads, and Windows' whole path of 260 characters.
inline constexpr std::size_t kMostNameBytes = 100;

// `typed` without `extension` typed after it and without what no file name
// may hold: characters Windows refuses and control characters become "-",
// invisible and direction characters (a right-to-left override would show
// "lmth.exe" as "exe.html") go, as do dots and blanks at either end; a name
// Windows keeps for a device ("CON", "nul.toets") gets "quiz-" before it;
// cut at kMostNameBytes, never inside a character. `fallback` when nothing
// is left. Then `extension`.
std::string SavedFileName(std::string_view typed, std::string_view fallback,
                          std::string_view extension);

}  // namespace tools::maker
