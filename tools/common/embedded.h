#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

// A file a program carries inside itself, byte for byte (made at build time
// by cmake/embed_files.py).
namespace tools {

struct TEmbedded {
  std::string_view name;
  const unsigned char* bytes;
  std::size_t size;

  std::string_view Bytes() const { return {reinterpret_cast<const char*>(bytes), size}; }
};

// The bytes of the file called `name` among `files`; empty when there is none.
inline std::string_view EmbeddedFile(const std::vector<TEmbedded>& files, std::string_view name) {
  for (const TEmbedded& file : files) {
    if (file.name == name) return file.Bytes();
  }
  return {};
}

}  // namespace tools
