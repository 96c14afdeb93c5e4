#pragma once

#include <string>

#include "quiz/io_error.h"
#include "quiz/load_category.h"

namespace quiz::test {

// Loads the three files and returns the failure's code and message, or
// "loaded".
inline std::string Failure(const std::string& vragen, const std::string& antwoorden,
                           const std::string& sleutel) {
  try {
    LoadCategory(vragen, antwoorden, sleutel);
  } catch (const EInOutError& error) {
    return std::to_string(error.Code()) + " " + error.what();
  }
  return "loaded";
}

}  // namespace quiz::test
