#include "quiz/page_carrier.h"

#include <algorithm>
#include <cstdint>

#include "quiz/categories.h"

namespace quiz {

namespace {

bool KnownFile(std::string_view name) {
  for (const TCategory& category : kCategories) {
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

std::string_view CarrierText(std::string_view page) {
  const std::size_t tag = page.find(kPageCategoriesTag);
  if (tag == std::string_view::npos) return {};
  const std::size_t start = tag + kPageCategoriesTag.size();
  const std::size_t end = page.find(kPageCategoriesEnd, start);
  if (end == std::string_view::npos) return {};
  return page.substr(start, end - start);
}

std::string CarrierLine(std::string_view name, std::string_view bytes) {
  return std::string(name) + " " + EncodeBase64(bytes) + "\n";
}

namespace {

// Each well-formed line of the element's text, as a name and its bytes.
template <typename Each>
void ForEachLine(std::string_view text, Each each) {
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    // An empty file may also be its name alone.
    const std::size_t space = std::min(line.find(' '), line.size());
    const std::string_view name = line.substr(0, space);
    const std::string_view encoded = line.substr(std::min(space + 1, line.size()));
    std::string bytes = DecodeBase64(encoded);
    // Damaged: a character outside base64 decodes to nothing.
    if (bytes.empty() && !encoded.empty() && encoded.front() != '=') continue;
    each(name, std::move(bytes));
  }
}

}  // namespace

std::vector<TCarriedFile> CarriedFiles(std::string_view text) {
  std::vector<TCarriedFile> files;
  ForEachLine(text, [&files](std::string_view name, std::string bytes) {
    if (KnownFile(name)) files.push_back({std::string(name), std::move(bytes)});
  });
  return files;
}

std::string CarriedProvenance(std::string_view text) {
  std::string provenance;
  ForEachLine(text, [&provenance](std::string_view name, std::string bytes) {
    if (name == kProvenanceName) provenance = std::move(bytes);
  });
  return provenance;
}

std::string MadeAt(std::string_view provenance) {
  constexpr std::string_view kMade = "gemaakt ";
  if (!provenance.starts_with(kMade)) return {};
  provenance.remove_prefix(kMade.size());
  return std::string(provenance.substr(0, std::min(provenance.find('\n'), provenance.size())));
}

std::string SourceOf(std::string_view provenance, std::string_view category) {
  while (!provenance.empty()) {
    const std::size_t end = std::min(provenance.find('\n'), provenance.size());
    const std::string_view line = provenance.substr(0, end);
    provenance.remove_prefix(std::min(end + 1, provenance.size()));
    if (line.size() > category.size() && line.starts_with(category) &&
        line[category.size()] == ' ') {
      return std::string(line.substr(category.size() + 1));
    }
  }
  return {};
}

std::string EncodeBase64(std::string_view bytes) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t group = 0;
    for (std::size_t k = 0; k < 3; ++k) {
      group = (group << 8) | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
    }
    for (std::size_t k = 0; k < 4; ++k) {
      text += k <= n ? kDigits[(group >> (18 - 6 * k)) & 0x3F] : '=';
    }
  }
  return text;
}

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

}  // namespace quiz
