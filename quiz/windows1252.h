#pragma once

#include <optional>

// Category files are Windows-1252; screens and the authors' files speak
// Unicode. This one table serves every front end and the tools.
namespace quiz {

// The character of a Windows-1252 byte. Every byte has one: the five the
// code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) keep their own
// number, as Windows' own conversion does.
char32_t Windows1252Character(unsigned char byte);

// The byte of a character, or nothing when Windows-1252 lacks it (no
// best fit: a Cyrillic "а" is not an "a").
std::optional<unsigned char> Windows1252Byte(char32_t character);

}  // namespace quiz
