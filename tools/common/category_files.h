#pragma once

#include <string>

namespace tools {

// The bytes of a category's three files: questions, options, keys.
struct TCategoryFiles {
  std::string vragen;
  std::string antwoorden;
  std::string sleutel;
};

}  // namespace tools
