/*
 * Makes a name that a file can be saved under out of whatever was typed. SavedFileName first
 * replaces or drops single characters, then trims the ends and takes off a typed extension, and
 * only then looks for device names, length and emptiness, because the earlier steps can bring such
 * a name about.
 */
#include "tools/maker/file_name.h"

#include <array>

#include "quiz/utf8.h"
#include "tools/common/text.h"

namespace tools::maker {

namespace {

// Zero-width and direction characters: a name shows otherwise than it is.
bool Invisible(char32_t c) {
  return (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2066 && c <= 0x2069) || c == 0x061C || c == 0xFEFF || c == 0x00AD;
}

bool Refused(char32_t c) {
  return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0) || c == '\\' || c == '/' || c == ':' ||
         c == '*' || c == '?' || c == '"' || c == '<' || c == '>' || c == '|';
}

bool AtAnEnd(char c) { return c == '.' || c == ' '; }

std::string Trimmed(std::string name) {
  std::size_t start = 0;
  while (start < name.size() && AtAnEnd(name[start])) ++start;
  name.erase(0, start);
  while (!name.empty() && AtAnEnd(name.back())) name.pop_back();
  return name;
}

// Windows' device names, which a file cannot have whatever follows a dot.
bool IsDeviceName(std::string_view name) {
  // Only what stands before the first dot counts: "nul.toets.html" has the stem "nul". Without a
  // dot find gives npos, and the whole name is the stem.
  const std::string stem = AsciiLower(name.substr(0, name.find('.')));
  std::string_view bare = stem;
  while (!bare.empty() && bare.back() == ' ') bare.remove_suffix(1);
  static constexpr std::array<std::string_view, 4> kPlain = {"con", "prn", "aux", "nul"};
  for (std::string_view device : kPlain) {
    if (bare == device) return true;
  }
  return bare.size() == 4 && (bare.starts_with("com") || bare.starts_with("lpt")) &&
         bare[3] >= '0' && bare[3] <= '9';
}

}  // namespace

std::string SavedFileName(std::string_view typed, std::string_view fallback,
                          std::string_view extension) {
  std::string name;
  char32_t c = 0;
  for (std::size_t at = 0, length = 0; at < typed.size(); at += length) {
    length = quiz::DecodeUtf8(typed, at, c);
    if (length == 0) {  // no UTF-8: a byte on its own
      length = 1;
      name += '-';
    } else if (Refused(c)) {
      name += '-';
    } else if (!Invisible(c)) {
      name.append(typed.substr(at, length));
    }
  }
  name = Trimmed(std::move(name));
  // "toets.html" typed is "toets"; a page may also have been "toets.htm".
  for (std::string_view typedExtension :
       {extension, extension == ".html" ? std::string_view(".htm") : extension}) {
    // Compared in lower case, so "Toets.HTML" loses its ending too. One ending at most is taken
    // off, and trimming again makes "toets .html" into "toets".
    if (AsciiLower(name).ends_with(AsciiLower(typedExtension))) {
      name = Trimmed(name.substr(0, name.size() - typedExtension.size()));
      break;
    }
  }
  if (IsDeviceName(name)) name = "quiz-" + name;
  if (name.size() > kMostNameBytes) {
    // name[cut] is the first byte left out. While it is a continuation byte, the cut moves back to
    // where its character begins: an é on bytes 99 and 100 is left out whole, and 99 bytes stay.
    std::size_t cut = kMostNameBytes;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    name = Trimmed(name.substr(0, cut));
  }
  if (name.empty()) name = fallback;
  return name + std::string(extension);
}

}  // namespace tools::maker
