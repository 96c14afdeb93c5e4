#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

// The files the maker page carries inside its program: the game page it
// fills, and the bundled categories it starts with.
namespace tools::maker {

struct TEmbedded {
  std::string_view name;
  const unsigned char* bytes;
  std::size_t size;

  std::string_view Bytes() const { return {reinterpret_cast<const char*>(bytes), size}; }
};

const std::vector<TEmbedded>& Embedded();

}  // namespace tools::maker
