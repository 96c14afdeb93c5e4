#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// UTF-8, which screens, pages and the authors' files speak, beside the
// Windows-1252 bytes of the category files: once for the windows, the page
// and the tools.
namespace quiz {

// Appends character `c` (below U+110000, no surrogate) as UTF-8.
void AppendUtf8(std::string& out, char32_t c);

// The character of the valid UTF-8 sequence at `at` in `c`; returns the
// sequence's length, or 0 when it is no valid UTF-8 (overlong forms and
// surrogates included).
std::size_t DecodeUtf8(std::string_view text, std::size_t at, char32_t& c);

// Every Windows-1252 byte has a character, so this always works.
std::string Windows1252ToUtf8(std::string_view bytes);

}  // namespace quiz
