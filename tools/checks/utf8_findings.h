#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A file saved as UTF-8, or UTF-8 pasted into a Windows-1252 file: what
// authors get wrong most.
namespace quiz_check {

// Where a file saved as UTF-8 first shows it: its line, and the first word
// with a multi-byte character both as the player will see it (each byte a
// Windows-1252 character) and as the author meant it (in Windows-1252, "?"
// for what it cannot hold). Nothing when the file is no UTF-8 with
// multi-byte characters, such as plain Windows-1252 text with accents.
struct TUtf8Finding {
  std::int64_t line = 0;
  std::string seen;   // Windows-1252
  std::string meant;  // Windows-1252
};
std::optional<TUtf8Finding> FindUtf8(std::string_view bytes);

// In a Windows-1252 file, the lines that are UTF-8 all the same (pasted from
// a web page or another document), each with its first such word. A line
// counts only when all its bytes from 0x80 up make valid UTF-8 sequences,
// which ordinary Windows-1252 text with accents never does.
std::vector<TUtf8Finding> FindUtf8Lines(std::string_view bytes);

}  // namespace quiz_check
