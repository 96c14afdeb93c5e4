#pragma once

#include <optional>
#include <string>

namespace tools {

// A character for a message to a teacher, by its code point and, for the
// invisible and look-alike ones, what it is: "U+200B, een onzichtbare
// spatie"; "\"₂\" (U+2082)" for one that shows itself.
std::string DescribeCharacter(char32_t c);

// What can stand for `c` in Windows-1252, the game's character set, in
// UTF-8: "2" for "₂", "->" for "→", ">=" for "≥", "" for an invisible one
// that only has to go; nothing when there is no clear stand-in.
std::optional<std::string> StandIn(char32_t c);

}  // namespace tools
