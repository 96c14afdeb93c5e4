#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// A path from UTF-8 text (on Windows too, where the system speaks UTF-16).
std::filesystem::path PathOf(std::string_view utf8);

// A path as UTF-8 text, for a message or a file name in a record.
std::string TextOf(const std::filesystem::path& path);

}  // namespace platform
