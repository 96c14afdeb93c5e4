#include "web/bundled.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>

#include "quiz/categories.h"

namespace web {

namespace {

bool KnownFile(std::string_view name) {
  for (const quiz::TCategory& category : quiz::kCategories) {
    if (name == category.vragen || name == category.antwoorden ||
        name == category.antwoordsleutel) {
      return true;
    }
  }
  return false;
}

int Sextet(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

std::string DecodeBase64(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size() / 4 * 3);
  unsigned int bits = 0;
  int count = 0;
  for (char c : text) {
    if (c == '=') break;
    const int value = Sextet(c);
    if (value < 0) return {};
    bits = (bits << 6) | static_cast<unsigned int>(value);
    count += 6;
    if (count >= 8) {
      count -= 8;
      bytes += static_cast<char>((bits >> count) & 0xFF);
    }
  }
  return bytes;
}

void UnpackCategories(std::string_view lines, const std::string& folder) {
  ::mkdir(folder.c_str(), 0755);
  while (!lines.empty()) {
    const std::size_t end = std::min(lines.find('\n'), lines.size());
    std::string_view line = lines.substr(0, end);
    lines.remove_prefix(std::min(end + 1, lines.size()));
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    // An empty file is its name alone.
    const std::size_t space = std::min(line.find(' '), line.size());
    const std::string_view name = line.substr(0, space);
    if (!KnownFile(name)) continue;
    const std::string bytes = DecodeBase64(line.substr(std::min(space + 1, line.size())));
    const std::string path = folder + "/" + std::string(name);
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
      std::fwrite(bytes.data(), 1, bytes.size(), file);
      std::fclose(file);
    }
  }
}

}  // namespace web
