/*
 * Cuts one fuzz input in proportion to its first two bytes, so that no cut falls outside it.
 */
#include "fuzz_input.h"

namespace quiz::fuzz {

tools::TCategoryFiles SplitCategory(std::string_view input) {
  if (input.size() < 2) return {std::string(input), {}, {}};
  const auto first = static_cast<unsigned char>(input[0]);
  const auto second = static_cast<unsigned char>(input[1]);
  std::string_view rest = input.substr(2);
  // A byte of 255 takes everything left, 0 nothing: of 10 bytes, 128 gives the first file 10 * 128
  // / 255 = 5.
  const std::size_t one = rest.size() * first / 255;
  const std::size_t two = (rest.size() - one) * second / 255;
  return {std::string(rest.substr(0, one)), std::string(rest.substr(one, two)),
          std::string(rest.substr(one + two))};
}

}  // namespace quiz::fuzz
