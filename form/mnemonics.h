#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace form {

// A label's text as it shows: "&" is not shown but underlines the
// character after it, and "&&" shows one "&". A "&" at the very end shows
// as itself.
struct TLabelText {
  std::string shown;
  std::vector<std::size_t> underlined;  // places in `shown`
};

TLabelText ShownLabelText(std::string_view text);

}  // namespace form
