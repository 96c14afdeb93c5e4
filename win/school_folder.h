#pragma once

#include <optional>
#include <string>
#include <string_view>

// The folder a school names at installation (KENNISQUIZMAP) for the game to
// play its own "bestanden" from: a whole path on a drive (D:\Quiz) or a
// network share (\\server\quiz), which every part of Windows takes as it
// stands. Plain C++, so that the installer's check, the Start menu entry
// and the tests share the one rule.
namespace win {

// The longest folder taken: its category files' paths stay within what
// every Windows program opens (260 characters).
inline constexpr std::size_t kMostSchoolFolderCharacters = 200;

// Why `folder` is no such folder, in Dutch; nothing when it is one.
std::optional<std::string> SchoolFolderProblem(std::wstring_view folder);

}  // namespace win
