#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace ui {

// Category files and the quiz logic speak single-byte Windows-1252; the
// screen speaks Unicode. Every byte decodes to exactly one character; the
// five bytes the code page leaves undefined keep their own number.
QString FromWindows1252(std::string_view bytes);

// The typed answer back into single bytes. A character with no
// Windows-1252 byte (one per character, surrogate pairs included) becomes
// 0x1A, which no answer key can ever match.
std::string ToWindows1252(const QString& text);

}  // namespace ui
