#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "quiz/utf8.h"

// Category bytes are Windows-1252; terminals, JSON and CSV files speak
// UTF-8. Every Windows-1252 byte has a character (the five bytes the code
// page leaves undefined keep their own number, U+0081 and so on), so the
// way there always works and the way back works for those characters.
namespace tools {

using quiz::AppendUtf8;
using quiz::DecodeUtf8;
using quiz::Windows1252ToUtf8;

// The Windows-1252 bytes of UTF-8 `text`. Returns the byte offset in `text`
// of the first character that Windows-1252 cannot hold (or of the first
// byte that is no valid UTF-8), or npos when all went well.
std::size_t Utf8ToWindows1252(std::string_view text, std::string& bytes);

// The Windows-1252 bytes of UTF-8 `text`, with "?" for each character the
// code page cannot hold (and for each byte that is no valid UTF-8).
std::string Utf8ToWindows1252Lossy(std::string_view text);

// The length of the valid UTF-8 character at `at` (1 for ASCII), or 0.
std::size_t Utf8Length(std::string_view text, std::size_t at);

// `text` with A to Z made a to z and every other byte as it is.
std::string AsciiLower(std::string_view text);

// True when every byte from 0x80 up belongs to a valid UTF-8 sequence.
bool IsValidUtf8(std::string_view text);

// Text for a terminal or a report: control characters (C0, DEL and C1)
// spelled out as "<0x1B>", so that no file can steer the reader's terminal.
std::string Printable(std::string_view utf8);

}  // namespace tools
