/*
 * Stores category files, their provenance and the page's settings as text between two markers in a
 * page, and reads them back. Each line of that text is a name, a space and base64. CarrierText
 * takes the text out of a page for the Carried functions to parse, and WithCarrierText puts new
 * text, built from such lines, in its place. Provenance and settings decode to small line-based
 * texts of their own, so their writers and readers must change together. No state is kept between
 * calls.
 */
#include "quiz/page_carrier.h"

#include <algorithm>
#include <cstdint>

#include "quiz/categories.h"

namespace quiz {

namespace {

// Keeps CarriedFiles to the names in the category table; lines with other names are passed over
// there.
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

std::optional<TCarrierPlace> CarrierPlace(std::string_view page) {
  const std::size_t tag = page.find(kPageCategoriesTag);
  if (tag == std::string_view::npos) return std::nullopt;
  const std::size_t start = tag + kPageCategoriesTag.size();
  // The end is sought only after the opening marker, so an end marker earlier in the page does not
  // count.
  const std::size_t end = page.find(kPageCategoriesEnd, start);
  if (end == std::string_view::npos) return std::nullopt;
  return TCarrierPlace{start, end};
}

std::string_view CarrierText(std::string_view page) {
  const auto place = CarrierPlace(page);
  // The view points into `page`, which must outlive it. A page without the markers and one with
  // nothing between them both give an empty view.
  return place ? page.substr(place->start, place->end - place->start) : std::string_view();
}

std::string WithCarrierText(std::string_view page, std::string_view text) {
  const auto place = CarrierPlace(page);
  // Without a place for the text the page comes back unchanged.
  if (!place) return std::string(page);
  std::string made;
  made.reserve(page.size() - (place->end - place->start) + text.size());
  made.append(page.substr(0, place->start)).append(text).append(page.substr(place->end));
  return made;
}

std::string CarrierLine(std::string_view name, std::string_view bytes) {
  return std::string(name) + " " + EncodeBase64(bytes) + "\n";
}

std::size_t CarrierLineSize(std::string_view name, std::size_t bytes) {
  // Must match what CarrierLine writes: name, space, padded base64, newline. A name of 10 bytes
  // with 4 bytes of data takes 10 + 1 + 8 + 1 = 20.
  return name.size() + 1 + (bytes + 2) / 3 * 4 + 1;
}

namespace {

// Each well-formed line of the element's text, as a name and its base64,
// which only the lines wanted are decoded from.
template <typename Each>
void ForEachLine(std::string_view text, Each each) {
  while (!text.empty()) {
    // A last line without a newline makes find return npos; the bound turns that into the rest of
    // the text, and the one below keeps the step past the newline inside it.
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    // An empty file may also be its name alone.
    const std::size_t space = std::min(line.find(' '), line.size());
    each(line.substr(0, space), line.substr(std::min(space + 1, line.size())));
  }
}

// The bytes of a line's base64; nothing for a damaged line, in which a
// character outside base64 decodes to nothing.
std::optional<std::string> Decoded(std::string_view encoded) {
  std::string bytes = DecodeBase64(encoded);
  // DecodeBase64 returns nothing both for an empty file and for damage. Empty text or a leading
  // '=' is taken as an empty file; "A*", or a lone "A" with its 6 bits, is damage.
  if (bytes.empty() && !encoded.empty() && encoded.front() != '=') return std::nullopt;
  return bytes;
}

// A provenance's text as one line of its own, within the bound.
std::string OneLine(std::string_view text, std::size_t most) {
  std::string line(text.substr(0, most));
  // Not into the middle of a UTF-8 character.
  if (text.size() > most) {
    while (!line.empty() && (static_cast<unsigned char>(line.back()) & 0xC0) == 0x80) {
      line.pop_back();
    }
    // The lead byte goes as well once its continuation bytes are gone: "aé" is 3 bytes, and cut at
    // 2 it ends in a bare lead byte, so only "a" remains.
    if (!line.empty() && static_cast<unsigned char>(line.back()) >= 0xC0) line.pop_back();
  }
  for (char& c : line) {
    // A newline inside a file or sheet name would otherwise start a line that the readers take for
    // an entry of its own.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
  return line;
}

}  // namespace

std::vector<TCarriedFile> CarriedFiles(std::string_view text) {
  std::vector<TCarriedFile> files;
  ForEachLine(text, [&files](std::string_view name, std::string_view encoded) {
    if (!KnownFile(name)) return;
    // A damaged line is left out without stopping the rest, and a name that occurs twice gives two
    // entries, in the order of the text.
    if (auto bytes = Decoded(encoded)) files.push_back({std::string(name), std::move(*bytes)});
  });
  return files;
}

std::string CarriedProvenance(std::string_view text, bool* tooLong) {
  std::string provenance;
  if (tooLong != nullptr) *tooLong = false;
  ForEachLine(text, [&](std::string_view name, std::string_view encoded) {
    if (name != kProvenanceName) return;
    // Measured on the base64, so an overlong line is never decoded. It also clears what an earlier
    // line gave.
    if (encoded.size() > CarrierLineSize("", kMaxProvenanceBytes)) {
      if (tooLong != nullptr) *tooLong = true;
      provenance.clear();
      return;
    }
    // With several good lines the last one wins.
    if (auto bytes = Decoded(encoded)) provenance = std::move(*bytes);
  });
  return provenance;
}

std::string ProvenanceLine(std::string_view moment, std::string_view madeBy,
                           const std::vector<TProvenanceSource>& sources) {
  // A moment, a name and a few file and sheet names, each well within the
  // bound together.
  constexpr std::size_t kMostPerLine = 512;
  static_assert(kMostPerLine * 10 < kMaxProvenanceBytes);
  // MadeAt looks only at the very start of the text, so this line has to come first.
  std::string text = "gemaakt " + OneLine(moment, 64) + "\n";
  if (!madeBy.empty()) text += "door " + OneLine(madeBy, 128) + "\n";
  for (const TProvenanceSource& source : sources) {
    text += OneLine(source.category, 64) + " " + OneLine(source.file, kMostPerLine) + "\n";
  }
  for (const TProvenanceSource& source : sources) {
    if (source.sheet.empty()) continue;
    // The leading "blad " keeps sheet lines apart from the source lines, which begin with the
    // category itself; SheetOf and SourceOf rely on that.
    text += "blad " + OneLine(source.category, 64) + " " + OneLine(source.sheet, 128) + "\n";
  }
  // Cut to the bound that CarriedProvenance accepts, so a line written here is not refused there
  // as too long.
  return CarrierLine(kProvenanceName, text.substr(0, kMaxProvenanceBytes));
}

std::string MadeAt(std::string_view provenance) {
  constexpr std::string_view kMade = "gemaakt ";
  if (!provenance.starts_with(kMade)) return {};
  provenance.remove_prefix(kMade.size());
  return std::string(provenance.substr(0, std::min(provenance.find('\n'), provenance.size())));
}

namespace {

// What follows `start` on the first line of `text` that begins with it.
std::string AfterStart(std::string_view text, std::string_view start) {
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    // A line that holds `start` and nothing more is passed over, and the search goes on.
    if (line.size() > start.size() && line.starts_with(start)) {
      return std::string(line.substr(start.size()));
    }
  }
  return {};
}

}  // namespace

std::string SourceOf(std::string_view provenance, std::string_view category) {
  // The added space makes the whole category name match: "Bio" does not find a line for
  // "Biologie".
  return AfterStart(provenance, std::string(category) + " ");
}

std::string MadeBy(std::string_view provenance) { return AfterStart(provenance, "door "); }

std::string SheetOf(std::string_view provenance, std::string_view category) {
  return AfterStart(provenance, "blad " + std::string(category) + " ");
}

std::string SettingsLine(const TPageSettings& settings) {
  // Default settings need no line, since CarriedSettings starts from the same defaults when it
  // finds none.
  if (settings == TPageSettings{}) return {};
  std::string text;
  if (settings.shuffled) text += "schud\n";
  for (std::size_t i = 0; i < kCategories.size(); ++i) {
    if (settings.leftOut[i]) text += "weg " + std::to_string(i + 1) + "\n";
    if (!settings.names[i].empty()) {
      text += "naam " + std::to_string(i + 1) + " " +
              OneLine(settings.names[i], kMaxCategoryNameBytes) + "\n";
    }
  }
  return CarrierLine(kSettingsName, text);
}

TPageSettings CarriedSettings(std::string_view text) {
  TPageSettings settings;
  std::string said;
  ForEachLine(text, [&said](std::string_view name, std::string_view encoded) {
    // A few short lines: anything larger is no settings the tools wrote.
    if (name != kSettingsName || encoded.size() > 4096) return;
    if (auto bytes = Decoded(encoded)) said = std::move(*bytes);
  });
  std::string_view rest = said;
  while (!rest.empty()) {
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(std::min(end + 1, rest.size()));
    if (line == "schud") settings.shuffled = true;
    // "weg N" and "naam N NAME", N from 1.
    for (std::string_view verb : {std::string_view("weg "), std::string_view("naam ")}) {
      if (!line.starts_with(verb) || line.size() < verb.size() + 1) continue;
      const char digit = line[verb.size()];
      // For "weg 2" the digit is line[4], which gives index 1. One digit is read, so this form
      // reaches nine categories at most.
      const auto index = static_cast<std::size_t>(digit - '1');
      if (digit < '1' || index >= kCategories.size()) continue;
      if (verb == "weg ") {
        // The line must end at the digit: "weg 12" does not leave out category 1.
        settings.leftOut[index] = line.size() == verb.size() + 1;
      } else if (line.size() > verb.size() + 2 && line[verb.size() + 1] == ' ') {
        // In "naam 2 Dieren" the digit is at 5, the space at 6 and the name starts at 7. The name
        // is bounded again because the page's text may hold a longer one.
        settings.names[index] = OneLine(line.substr(verb.size() + 2), kMaxCategoryNameBytes);
      }
    }
  }
  // At least one category stays in: a page that left all out left none.
  if (std::all_of(settings.leftOut.begin(), settings.leftOut.end(), [](bool out) { return out; })) {
    settings.leftOut.fill(false);
  }
  return settings;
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
      // A short last group is filled up with zero bits, so the shifts below work on 24 bits each
      // time.
      group = (group << 8) | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
    }
    for (std::size_t k = 0; k < 4; ++k) {
      // n bytes need n + 1 digits and '=' fills the rest: "M" becomes 0x4D0000, digits 19 and 16,
      // so "TQ==".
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
    // One character outside the alphabet, a space or newline included, discards the whole result,
    // not just its own bits.
    if (value < 0) return {};
    bits = (bits << 6) | static_cast<unsigned int>(value);
    count += 6;
    if (count >= 8) {
      count -= 8;
      // Fewer than 8 bits remain waiting after each byte, and older ones shift out of `bits`
      // harmlessly. "TQ" gives 12 bits: the byte "M" and 4 left over, which are dropped at the
      // end.
      bytes += static_cast<char>((bits >> count) & 0xFF);
    }
  }
  return bytes;
}

}  // namespace quiz
