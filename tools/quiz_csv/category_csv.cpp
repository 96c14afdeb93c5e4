/*
 * Converts a spreadsheet's CSV into the bytes of a category's three files, and records back into
 * CSV. ImportCsv decodes the bytes and hands one reader and one row to TImporter, whose ReadHeader
 * must succeed before ReadRows may run, since the rows are read through the column places it
 * found. Problems are gathered in the shared TCsvImport, so one run can report several; a single
 * one is enough to empty the files at the end.
 */
#include "tools/quiz_csv/category_csv.h"

#include <algorithm>
#include <array>
#include <optional>

#include "quiz/answer_rules.h"
#include "tools/common/character_names.h"
#include "tools/common/text.h"
#include "tools/quiz_csv/csv.h"

namespace tools {

namespace {

constexpr std::array<std::string_view, 5> kColumns{"vraag", "a", "b", "c", "sleutel"};
// Positions in kColumns, which also number index_ and the texts in ReadRow. The options are
// addressed there and in Bytes as plain 1, 2 and 3, so a change in the order of kColumns touches
// all of these.
constexpr std::size_t kQuestion = 0, kKey = 4;
constexpr std::string_view kNeeded = "vraag, a, b, c en sleutel";
// How far below line 1 a header row is looked for, to tell a title row
// above it from a sheet without one.
constexpr std::size_t kHeaderSearch = 20;
// A column is named after its header in messages, unless that is longer.
constexpr std::size_t kShownHeaderName = 40;

std::string TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

// Takes spaces from the end only: leading blanks of an option are part of its text and survive the
// export.
std::string RightTrimmedBlanks(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

class TImporter {
 public:
  TImporter(TCsvImport& result, char separator) : result_(result), separator_(separator) {}

  // Lines and columns count from 1; column 0 means the row as a whole and leaves the place empty.
  // Column 2 under the header "a" becomes "kolom B (a)". Beyond kMaxProblems a problem is only
  // counted.
  void Problem(std::size_t line, std::size_t column, std::string message) {
    if (result_.problems.size() == kMaxProblems) {
      ++result_.problemsNotShown;
      return;
    }
    std::string where;
    if (column != 0) {
      where = "kolom " + ColumnLetters(column);
      if (column <= header_.size() && !header_[column - 1].empty() &&
          header_[column - 1].size() <= kShownHeaderName) {
        where += " (" + Printable(header_[column - 1]) + ")";
      }
    }
    result_.problems.push_back({line, where, std::move(message)});
  }

  // The columns' places from the header row; false (after saying why) when
  // it lacks one or has one twice.
  bool ReadHeader(TCsvReader& reader, TCsvRow& row) {
    if (!reader.Next(row)) {
      Problem(1, 0,
              "het bestand is leeg; de eerste regel moet de kolommen " + std::string(kNeeded) +
                  " noemen");
      return false;
    }
    // Unknown columns are kept too: header_.size() is later the width against which extra fields
    // are judged, and Problem looks names up by position.
    for (const TCsvField& field : row.fields) header_.push_back(AsciiLower(TrimBlanks(field.text)));
    std::string missing;
    bool twice = false;
    for (std::size_t i = 0; i < kColumns.size(); ++i) {
      std::vector<std::size_t> places;
      for (std::size_t c = 0; c < header_.size(); ++c) {
        if (header_[c] == kColumns[i]) places.push_back(c);
      }
      if (places.empty()) {
        missing += (missing.empty() ? "\"" : ", \"") + std::string(kColumns[i]) + "\"";
      } else if (places.size() > 1) {
        twice = true;
        Problem(row.line, 0,
                "de kolom \"" + std::string(kColumns[i]) + "\" staat meer dan eens in de " +
                    "kopregel (kolom " + ColumnLetters(places[0] + 1) + " en " +
                    ColumnLetters(places[1] + 1) + "); laat er één over");
      } else {
        index_[i] = places[0];
      }
    }
    // HeaderNotFound reads on and overwrites the row, so the rows cannot be imported after it;
    // returning false keeps the caller from trying.
    if (!missing.empty()) {
      HeaderNotFound(reader, row, missing);
      return false;
    }
    return !twice;
  }

  void ReadRows(TCsvReader& reader, TCsvRow& row) {
    while (reader.Next(row)) {
      if (std::all_of(row.fields.begin(), row.fields.end(),
                      [](const TCsvField& f) { return f.text.empty() && !f.cut; })) {
        continue;  // an empty row, as sheets often end with
      }
      // Counted before the test, so the first row beyond the slots is the one reported and the
      // count stops at kSlots + 1. Rows with problems count as well, which keeps a sheet of only
      // faulty rows from being called empty below.
      if (++result_.questions > static_cast<std::size_t>(quiz::TVragenlijst::kSlots)) {
        Problem(row.line, 0, "meer dan 100 vragen; de game leest er hoogstens 100 per categorie");
        return;  // nothing past this row is read
      }
      ReadRow(row);
    }
    if (result_.questions == 0) {
      Problem(1, 0, "er staan geen vragen onder de kopregel");
    }
  }

 private:
  void HeaderNotFound(TCsvReader& reader, TCsvRow& row, const std::string& missing) {
    // Saved first, because each call of Next below replaces the row.
    const std::size_t firstLine = row.line;
    for (std::size_t tries = 0; tries < kHeaderSearch && reader.Next(row); ++tries) {
      std::size_t found = 0;
      for (std::string_view column : kColumns) {
        // Adds at most 1 per column name, so a row that has "a" twice but lacks "b" cannot reach
        // five.
        found += std::any_of(row.fields.begin(), row.fields.end(), [column](const TCsvField& f) {
          return AsciiLower(TrimBlanks(f.text)) == column;
        });
      }
      if (found == kColumns.size()) {
        Problem(firstLine, 0,
                "de kopregel staat op regel " + std::to_string(row.line) + ", niet op regel " +
                    std::to_string(firstLine) + "; haal de regels erboven weg");
        return;
      }
    }
    // The names are joined with ", " and contain no comma themselves, so a comma means more than
    // one is missing.
    const bool several = missing.find(',') != std::string::npos;
    Problem(firstLine, 0,
            std::string(several ? "de kopregel mist de kolommen " : "de kopregel mist de kolom ") +
                missing + "; regel " + std::to_string(firstLine) + " moet de kolommen " +
                std::string(kNeeded) + " noemen");
  }

  void ReadRow(const TCsvRow& row) {
    // A row need only reach the rightmost column in use: with the five columns at 0 to 4 and a
    // sixth one for remarks, five fields are enough.
    const std::size_t needed = *std::max_element(index_.begin(), index_.end()) + 1;
    if (row.width < needed) {
      Problem(row.line, 0,
              "deze rij heeft " + std::to_string(row.width) + " velden, de kopregel " +
                  std::to_string(header_.size()) +
                  "; ontbreekt er een scheidingsteken, of staat er een regelovergang in een veld?");
      return;
    }
    // Extra fields are a problem only when filled; separators trailing at the end of a row leave
    // empty ones, which are ignored.
    for (std::size_t c = header_.size(); c < row.fields.size(); ++c) {
      if (!row.fields[c].text.empty()) {
        Problem(row.line, 0,
                "deze rij heeft meer velden dan de kopregel (" + std::to_string(row.width) +
                    " tegen " + std::to_string(header_.size()) + "); staat er een \"" +
                    std::string(1, separator_) +
                    "\" in een tekst zonder aanhalingstekens eromheen?");
        return;
      }
    }
    std::array<std::string, kColumns.size()> text;
    // All five fields are looked at even after one fails, so that each faulty field in the row is
    // reported. Nothing is appended unless all are good, which keeps the three files equally long.
    bool good = true;
    for (std::size_t i = 0; i < kColumns.size(); ++i) {
      const TCsvField& field = row.fields[index_[i]];
      const std::optional<std::string> bytes = Bytes(field, i);
      good = good && bytes.has_value();
      if (bytes) text[i] = *bytes;
    }
    if (!good) return;
    std::string a = text[1];
    std::string b = text[2];
    // One byte is one character in Windows-1252, so resizing in bytes gives the column width. It
    // would also cut a longer option, but Bytes has refused those already. Option c ends the line
    // and needs no filling.
    a.resize(quiz::kOptionWidth, ' ');
    b.resize(quiz::kOptionWidth, ' ');
    result_.files.vragen += text[kQuestion] + "\r\n";
    result_.files.antwoorden += a + b + text[3] + "\r\n";
    result_.files.sleutel += text[kKey] + "\r\n";
  }

  // The field's bytes in Windows-1252 as the game will show them; nothing
  // (after saying why) when the game would show something else.
  std::optional<std::string> Bytes(const TCsvField& field, std::size_t which) {
    const auto problem = [&](const std::string& message) {
      Problem(field.line, field.column, message);
      return std::nullopt;
    };
    if (field.cut) {
      return problem("dit veld is langer dan " + std::to_string(kMaxFieldCharacters) +
                     " tekens; de game toont er niet meer");
    }
    if (field.text.find_first_of("\r\n") != std::string::npos) {
      return problem(
          "dit veld bevat een regelovergang; de game toont elke vraag, optie en sleutel op één "
          "regel");
    }
    // Every character the game cannot show is named, each once.
    std::string bytes;
    std::vector<char32_t> named;
    // Counts characters while `at` counts UTF-8 bytes: in "ééā" the last letter starts at byte 4
    // but is reported as character 3.
    std::size_t characters = 0;
    for (std::size_t at = 0; at < field.text.size(); ++characters) {
      char32_t c = 0;
      const std::size_t length = DecodeUtf8(field.text, at, c);
      // Returning here also keeps the loop finite, since a length of 0 would never move `at` on.
      if (length == 0) return problem("dit veld is geen geldige tekst");
      std::string one;
      // A tab counts as a control character, so it is refused even at the edge of a key, where
      // TrimBlanks would drop it.
      const bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F);
      if (control || Utf8ToWindows1252(field.text.substr(at, length), one) != std::string::npos) {
        if (std::find(named.begin(), named.end(), c) == named.end()) {
          named.push_back(c);
          Problem(field.line, field.column,
                  "teken " + std::to_string(characters + 1) + " is " + DescribeCharacter(c) +
                      (control ? "; de game toont dat niet goed, haal het weg"
                               : ", dat niet bestaat in Windows-1252, de tekenset van de game; "
                                 "vervang het"));
        }
      }
      bytes += one;
      at += length;
    }
    if (!named.empty()) return std::nullopt;
    if (which == kKey) return Key(field, bytes);
    if (which == kQuestion && TrimBlanks(bytes).empty()) return problem("de vraag is leeg");
    // The length is taken untrimmed: 28 letters followed by 3 blanks make 31 and are refused.
    if ((which == 1 || which == 2) && bytes.size() > quiz::kOptionWidth) {
      return problem("optie " + std::string(kColumns[which]) + " is " +
                     std::to_string(bytes.size()) + " tekens lang; in haar kolom passen er " +
                     "hoogstens 30");
    }
    return bytes;
  }

  std::optional<std::string> Key(const TCsvField& field, const std::string& bytes) {
    const std::string key = AsciiLower(TrimBlanks(bytes));
    if (!quiz::IsValidAnswer(key)) {
      Problem(field.line, field.column,
              "sleutel \"" + Printable(field.text) + "\" is geen a, b of c");
      return std::nullopt;
    }
    // " B " is stored as "b" with a note; unlike a problem, a note does not stop the import.
    if (key != bytes) {
      result_.notes.push_back("CSV-regel " + std::to_string(field.line) + ": sleutel \"" +
                              Printable(field.text) + "\" gelezen als \"" + key + "\"");
    }
    return key;
  }

  TCsvImport& result_;
  char separator_;
  std::vector<std::string> header_;
  // The field number, from 0, of each entry of kColumns; valid once ReadHeader has returned true.
  // The header "sleutel;vraag;a;b;c" gives 1, 2, 3, 4, 0.
  std::array<std::size_t, kColumns.size()> index_{};
};

}  // namespace

// Counts as spreadsheets do, without a zero digit, hence the column - 1. For 28, 27 % 26 gives B
// and 27 / 26 leaves 1, which gives A: "AB". Column 0 gives an empty string.
std::string ColumnLetters(std::size_t column) {
  std::string letters;
  for (; column > 0; column = (column - 1) / 26) {
    letters.insert(letters.begin(), static_cast<char>('A' + (column - 1) % 26));
  }
  return letters;
}

TCsvImport ImportCsv(std::string_view bytes) {
  TCsvImport result;
  try {
    const TCsvText text = DecodeCsv(bytes);
    result.encoding = text.encoding;
    TCsvReader reader(text.utf8);
    TImporter importer(result, reader.Separator());
    TCsvRow row;
    // A reading error caught here goes through the importer, which can name its column and applies
    // the limit on problems. The outer catch serves errors from before the importer exists, such
    // as those of DecodeCsv.
    try {
      if (importer.ReadHeader(reader, row)) importer.ReadRows(reader, row);
    } catch (const ECsvError& error) {
      importer.Problem(error.Line(), error.Column(), error.what());
    }
  } catch (const ECsvError& error) {
    result.problems.push_back({error.Line(), {}, error.what()});
  }
  if (!result.problems.empty()) result.files = {};
  return result;
}

std::string ExportCsv(const std::vector<quiz::TAllevragen>& records) {
  constexpr char kSeparator = ';';
  // The last hex escape ends only because "v" is no hex digit; a first column starting with a to f
  // would need the literal split.
  std::string csv = "\xEF\xBB\xBFvraag;a;b;c;sleutel\r\n";
  for (const quiz::TAllevragen& record : records) {
    const std::string fields[] = {record.Vraag, RightTrimmedBlanks(record.AntwoordA),
                                  RightTrimmedBlanks(record.AntwoordB), record.AntwoordC,
                                  record.Sleutel};
    for (std::size_t i = 0; i < std::size(fields); ++i) {
      if (i > 0) csv += kSeparator;
      csv += CsvField(Windows1252ToUtf8(fields[i]), kSeparator);
    }
    csv += "\r\n";
  }
  return csv;
}

}  // namespace tools
