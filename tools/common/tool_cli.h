#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// What the tools share on their command lines.
namespace tools {

inline constexpr int kFailure = 2;

// The folder as the teacher reads it back: absolute, without "." and "..".
std::string Absolute(const std::filesystem::path& folder);

// A file's bytes, read as the game reads its own (never waiting on a pipe,
// no more than its cap); nothing after a complaint in Dutch.
std::optional<std::string> ReadInput(const std::string& name, std::string_view tool,
                                     std::ostream& err);

// The command that puts `category`'s last backup in `folder` back, as the
// teacher types it (with --map only when it is not the default).
std::string RestoreCommand(const std::string& folder, std::string_view category);

// A tool's last word: written, or the failure to write it reported.
int Finish(int status, std::ostream& out, std::ostream& err, std::string_view tool);

}  // namespace tools
