#pragma once

#include <optional>
#include <string>
#include <utility>

// The game's category bytes are Windows-1252; the tools' own messages,
// terminals, JSON and sheets are UTF-8. Where the two meet, each has a type
// of its own, so that a conversion can be neither forgotten nor done
// twice: the only way from one to the other is a conversion.
namespace tools {

class TWindows1252 {
 public:
  explicit TWindows1252(std::string bytes) : bytes_(std::move(bytes)) {}
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

class TUtf8 {
 public:
  TUtf8() = default;
  explicit TUtf8(std::string text) : text_(std::move(text)) {}
  const std::string& Text() const { return text_; }
  bool operator==(const TUtf8&) const = default;

 private:
  std::string text_;
};

// Every Windows-1252 byte has a character, so this always works.
TUtf8 ToUtf8(const TWindows1252& text);
// Nothing when `text` holds a character Windows-1252 cannot hold.
std::optional<TWindows1252> ToWindows1252(const TUtf8& text);

}  // namespace tools
