/*
 * Builds a random name from sixteen draws on std::random_device, four bits each, 64 in all.
 */
#include "tools/common/safe_file.h"

#include <random>

namespace tools {

std::string RandomName() {
  std::random_device device;
  std::uniform_int_distribution<unsigned> digit(0, 15);
  std::string name;
  for (int i = 0; i < 16; ++i) name += "0123456789abcdef"[digit(device)];
  return name;
}

}  // namespace tools
