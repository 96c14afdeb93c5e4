#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quiz::fuzz {

// The three files of a category cut from one fuzz input: the first two
// bytes say where to cut the rest.
struct TCategoryBytes {
  std::string vragen;
  std::string antwoorden;
  std::string sleutel;
};

TCategoryBytes SplitCategory(std::string_view input);

}  // namespace quiz::fuzz
