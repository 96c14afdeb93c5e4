#pragma once

#include <string>

namespace tools {

// A character for a message to a teacher, by its code point and, for the
// invisible and look-alike ones, what it is: "U+200B, een onzichtbare
// spatie"; "\"₂\" (U+2082)" for one that shows itself.
std::string DescribeCharacter(char32_t c);

}  // namespace tools
