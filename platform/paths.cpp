/*
 * Converts between paths and UTF-8 text through char8_t strings, which the standard defines as
 * UTF-8, where plain char on Windows would mean the active code page.
 */
#include "platform/paths.h"

namespace platform {

std::filesystem::path PathOf(std::string_view utf8) {
#ifdef _WIN32
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
#else
  return std::filesystem::path(std::string(utf8));  // the bytes as given
#endif
}

std::string TextOf(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace platform
