/*
 * Turns the raw bytes of a CSV export into UTF-8 text and that text into rows. DecodeCsv first
 * refuses workbooks and archives, then settles the encoding by byte-order mark or, without one,
 * line by line. TCsvReader picks its separator once, when constructed, and each Next resumes at
 * the position and line number the previous call left. It holds only a view, so the decoded text
 * must outlive the reader. CsvField works the other way and quotes one field for writing.
 */
#include "tools/sheets/csv.h"

#include <array>
#include <optional>

#include "tools/common/text.h"

namespace tools {

namespace {

constexpr std::string_view kSaveAsCsv =
    "sla het blad op als \"CSV UTF-8\" en importeer dat bestand";

// A workbook or archive passed in place of a CSV, by its first bytes.
std::optional<std::string> NoCsv(std::string_view bytes) {
  if (bytes.starts_with("PK\x03\x04")) {
    // OpenDocument puts its uncompressed mimetype entry first, so the entry's name and content
    // stand side by side near the start. Names beginning with xl/ can stand anywhere in an
    // archive, hence the search through all bytes below.
    const std::string_view head = bytes.substr(0, 4096);
    if (head.find("mimetypeapplication/vnd.oasis.opendocument.spreadsheet") !=
        std::string_view::npos) {
      return "dit is een OpenDocument-rekenblad (.ods), geen CSV; " + std::string(kSaveAsCsv);
    }
    if (bytes.find("xl/") != std::string_view::npos) {
      return "dit is een Excel-werkmap (.xlsx), geen CSV; " + std::string(kSaveAsCsv);
    }
    return "dit is een zip-archief, geen CSV; " + std::string(kSaveAsCsv);
  }
  if (bytes.starts_with("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")) {
    // Excel keeps a workbook with a password in the same container.
    return "dit is een oud Excel-bestand (.xls) of een werkmap met een wachtwoord, geen CSV; sla "
           "het op als Excel-werkmap (.xlsx) zonder wachtwoord en importeer dat bestand";
  }
  return std::nullopt;
}

std::string DecodeUtf16(std::string_view bytes, bool bigEndian) {
  // An even size also guarantees that unit(i) can read the byte at i + 1.
  if (bytes.size() % 2 != 0) {
    throw ECsvError(1, 0, "het bestand is UTF-16, maar houdt halverwege een teken op");
  }
  std::string text;
  text.reserve(bytes.size());
  std::size_t line = 1;
  const auto unit = [&](std::size_t i) -> char32_t {
    const auto first = static_cast<unsigned char>(bytes[i]);
    const auto second = static_cast<unsigned char>(bytes[i + 1]);
    return bigEndian ? (char32_t{first} << 8) | second : (char32_t{second} << 8) | first;
  };
  for (std::size_t i = 0; i < bytes.size(); i += 2) {
    char32_t c = unit(i);
    if (c >= 0xD800 && c <= 0xDBFF && i + 3 < bytes.size()) {
      const char32_t low = unit(i + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        // Each half of the pair gives ten bits: D83D DE00 becomes 0x10000 + (0x3D << 10) + 0x200 =
        // 0x1F600. The extra step in i skips the low half.
        c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        i += 2;
      }
    }
    // A surrogate still here has no partner: a high one without a low one after it, or a low one
    // on its own.
    if (c >= 0xD800 && c <= 0xDFFF) {
      throw ECsvError(line, 0, "regel " + std::to_string(line) + " is geen geldige UTF-16");
    }
    if (c == '\n') ++line;
    AppendUtf8(text, c);
  }
  return text;
}

// Each line of a file without a byte-order mark is UTF-8, Windows-1252 or
// plain ASCII (which is both); a file may not hold lines of both kinds,
// since one of them would come out garbled.
bool IsUtf8WithoutMark(std::string_view bytes) {
  // Lines count from 1, so 0 means that no such line was seen yet.
  std::size_t firstUtf8 = 0;
  std::size_t firstWindows = 0;
  std::size_t line = 1;
  for (std::size_t begin = 0; begin < bytes.size(); ++line) {
    std::size_t end = bytes.find('\n', begin);
    if (end == std::string_view::npos) end = bytes.size();
    const std::string_view text = bytes.substr(begin, end - begin);
    bool high = false;
    for (char c : text) high = high || static_cast<unsigned char>(c) >= 0x80;
    // A pure ASCII line fits both sets and decides nothing; a file of only such lines ends up as
    // UTF-8.
    if (high) {
      if (IsValidUtf8(text)) {
        if (firstUtf8 == 0) firstUtf8 = line;
      } else if (firstWindows == 0) {
        firstWindows = line;
      }
    }
    if (firstUtf8 != 0 && firstWindows != 0) {
      // The later of the two lines is where the mixture shows, so the error points there.
      throw ECsvError(std::max(firstUtf8, firstWindows), 0,
                      "het bestand mengt twee tekensets: regel " + std::to_string(firstUtf8) +
                          " is UTF-8, regel " + std::to_string(firstWindows) +
                          " is Windows-1252 (geplakt uit een ander bestand?); sla het hele blad "
                          "opnieuw op als \"CSV UTF-8\"");
    }
    begin = end + 1;
  }
  return firstWindows == 0;
}

char DetectSeparator(std::string_view text) {
  constexpr std::array<char, 3> kSeparators{';', ',', '\t'};
  std::array<std::size_t, 3> counts{};
  bool quoted = false;
  for (char c : text) {
    // A doubled quote flips this twice and leaves the state as it was.
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    // A first line without separators, such as a title, is passed over; counting stops at the end
    // of the first line that has one.
    if (c == '\n' && (counts[0] | counts[1] | counts[2]) != 0) break;
    for (std::size_t i = 0; i < kSeparators.size(); ++i) {
      if (c == kSeparators[i]) ++counts[i];
    }
  }
  // Only a higher count wins, so a tie goes to the earlier separator and a text without any gets
  // ';'. With "a;b;c,d" the counts are 2, 1 and 0.
  std::size_t best = 0;
  for (std::size_t i = 1; i < counts.size(); ++i) {
    if (counts[i] > counts[best]) best = i;
  }
  return kSeparators[best];
}

}  // namespace

TCsvText DecodeCsv(std::string_view bytes) {
  if (const auto what = NoCsv(bytes)) throw ECsvError(1, 0, *what);
  if (bytes.starts_with("\xFF\xFE")) return {"UTF-16", DecodeUtf16(bytes.substr(2), false)};
  if (bytes.starts_with("\xFE\xFF")) return {"UTF-16", DecodeUtf16(bytes.substr(2), true)};
  if (bytes.starts_with("\xEF\xBB\xBF")) {
    const std::string_view text = bytes.substr(3);
    if (!IsValidUtf8(text)) {
      // This loop needs no end test: a line feed is never part of a multi-byte character, so an
      // invalid text has at least one invalid line.
      std::size_t line = 1;
      for (std::size_t begin = 0;; ++line) {
        const std::size_t end = std::min(text.find('\n', begin), text.size());
        if (!IsValidUtf8(text.substr(begin, end - begin))) break;
        begin = end + 1;
      }
      throw ECsvError(line, 0,
                      "het bestand begint met het kenmerk van UTF-8 (een byte-order mark), maar "
                      "regel " +
                          std::to_string(line) +
                          " is geen UTF-8 (waarschijnlijk Windows-1252); sla het hele blad "
                          "opnieuw op als \"CSV UTF-8\"");
    }
    return {"UTF-8 met byte-order mark", std::string(text)};
  }
  if (IsUtf8WithoutMark(bytes)) return {"UTF-8", std::string(bytes)};
  return {"Windows-1252", Windows1252ToUtf8(bytes)};
}

TCsvReader::TCsvReader(std::string_view utf8) : text_(utf8), separator_(DetectSeparator(utf8)) {}

bool TCsvReader::Next(TSheetRow& row) {
  row.cells.clear();
  row.width = 0;
  row.overflow = 0;
  while (at_ < text_.size()) {
    row.line = line_;
    TSheetCell field = EmptyCell(line_, 1);
    std::size_t characters = 0;
    bool quoted = false;
    bool any = false;  // the row has begun
    const auto add = [&](char c) {
      // Continuation bytes are not counted, so "€" is one character though three bytes. The cut
      // falls on a character's first byte, which is dropped with all that follows, so the kept
      // text never ends halfway a character.
      if ((static_cast<unsigned char>(c) & 0xC0) != 0x80 && ++characters > kMaxCellCharacters) {
        field.cut = true;
      }
      if (!field.cut) field.text += c;
    };
    const auto endField = [&] {
      // Width counts columns past the limit too, but their cells are not kept; overflow remembers
      // the first of them that held text.
      if (++row.width <= kMaxColumns) {
        row.cells.push_back(std::move(field));
      } else if (row.overflow == 0 && (!field.text.empty() || field.cut)) {
        row.overflow = row.width;
      }
      // The new cell takes the current line, which can be later than the row's when an earlier
      // quoted field held line breaks.
      field = EmptyCell(line_, row.width + 1);
      characters = 0;
    };
    for (; at_ < text_.size(); ++at_) {
      const char c = text_[at_];
      if (quoted) {
        if (c != '"') {
          // Breaks inside quotes belong to the field but still count, so that later rows are
          // reported at their real line.
          if (c == '\n') ++line_;
          add(c);
        } else if (at_ + 1 < text_.size() && text_[at_ + 1] == '"') {
          add('"');
          ++at_;
        } else {
          quoted = false;
        }
      } else if (c == '"' && field.text.empty() && !field.cut) {
        quoted = true;
        any = true;
      } else if (c == separator_) {
        endField();
        any = true;
      } else if (c == '\r' || c == '\n') {
        // CR LF is one break, and a lone CR ends a row as well.
        if (c == '\r' && at_ + 1 < text_.size() && text_[at_ + 1] == '\n') ++at_;
        ++at_;
        ++line_;
        break;
      } else {
        add(c);
        any = true;
      }
    }
    // A row's end is only recognised outside quotes, so this is reached with an open quote only
    // when the text ran out. The error names the place where the field began.
    if (quoted) {
      throw ECsvError(field.line, field.column, "een aanhalingsteken wordt nooit gesloten");
    }
    // A blank line yields no row and the outer loop goes on, while a bare "" gives a row with one
    // empty cell. The last field has no separator after it and is closed here.
    if (any || !field.text.empty()) {
      endField();
      return true;
    }
    row.cells.clear();
    row.width = 0;
    row.overflow = 0;
  }
  return false;
}

// With ';' as separator, a;b becomes "a;b" and a"b becomes "a""b", which Next reads back
// unchanged.
std::string CsvField(std::string_view text, char separator) {
  const bool quote =
      text.find_first_of(std::string{separator, '"', '\r', '\n'}) != std::string_view::npos ||
      (!text.empty() && (text.front() == ' ' || text.back() == ' '));
  if (!quote) return std::string(text);
  std::string field = "\"";
  for (char c : text) {
    if (c == '"') field += '"';
    field += c;
  }
  return field + "\"";
}

}  // namespace tools
