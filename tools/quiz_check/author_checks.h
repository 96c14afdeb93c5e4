#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Checks for what quiz authors get wrong most, apart from the line rules.
namespace quiz_check {

// Where a file saved as UTF-8 first shows it: its line, and the first word
// with a multi-byte character both as the player will see it (each byte a
// Windows-1252 character) and as the author meant it (in Windows-1252, "?"
// for what it cannot hold). Nothing when the file is no UTF-8 with
// multi-byte characters, such as plain Windows-1252 text with accents.
struct TUtf8Finding {
  std::int64_t line = 0;
  std::string seen;
  std::string meant;
};
std::optional<TUtf8Finding> FindUtf8(std::string_view bytes);

// A generous estimate of the width in pixels of Windows-1252 `text` in
// the window's bold serif at `pixelHeight`: it rather errs towards too
// wide, so that a warning comes before the player has to scroll.
int EstimatedWidth(std::string_view text, int pixelHeight);

// What the window has room for, from the left edge of the client area.
inline constexpr int kClientWidth = 854;

}  // namespace quiz_check
