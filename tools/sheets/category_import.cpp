#include "tools/sheets/category_import.h"

#include <algorithm>
#include <optional>

#include "quiz/answer_rules.h"
#include "quiz/question_bank.h"
#include "tools/checks/record_warnings.h"
#include "tools/common/answers_line.h"
#include "tools/common/character_names.h"
#include "tools/common/text.h"
#include "tools/sheets/header_names.h"

namespace tools {

namespace {

constexpr std::size_t kQuestion = kQuestionColumn, kKey = kKeyColumn;
constexpr std::string_view kNeeded = "vraag, a, b, c en sleutel";
// How far below the first row a header row is looked for, to tell a title
// row above it from a sheet without one.
constexpr std::size_t kHeaderSearch = 20;
// A column is named after its header in messages, unless that is longer.
constexpr std::size_t kShownHeaderName = 40;

std::string TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

bool IsEmpty(const TSheetRow& row) {
  return row.overflow == 0 &&
         std::all_of(row.cells.begin(), row.cells.end(), [](const TSheetCell& f) {
           return f.text.empty() && !f.cut && f.refusal.empty();
         });
}

// At most this many of the rows' warnings are listed; the rest counted.
constexpr std::size_t kMaxWarnings = 50;

// A letter or digit in Windows-1252 bytes: ASCII ones, ², ³, ¹ and µ, and
// every byte from 0xC0 up but × and ÷.
bool IsWordByte(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == 0xB2 ||
         c == 0xB3 || c == 0xB9 || c == 0xB5 || (c >= 0xC0 && c != 0xD7 && c != 0xF7);
}

// "H?O": a "?" with a letter or digit on both sides, never a question's end.
bool HasQuestionMarkInWord(std::string_view bytes) {
  for (std::size_t i = 1; i + 1 < bytes.size(); ++i) {
    if (bytes[i] == '?' && IsWordByte(static_cast<unsigned char>(bytes[i - 1])) &&
        IsWordByte(static_cast<unsigned char>(bytes[i + 1]))) {
      return true;
    }
  }
  return false;
}

// The rows' hidden rows named, the first few by number.
std::string RowList(const std::vector<std::size_t>& rows) {
  constexpr std::size_t kNamed = 10;
  std::string text;
  const std::size_t named = std::min(rows.size(), kNamed);
  for (std::size_t i = 0; i < named; ++i) {
    text += (i == 0                                   ? ""
             : i + 1 == named && named == rows.size() ? " en "
                                                      : ", ") +
            std::to_string(rows[i]);
  }
  if (named < rows.size()) text += " en " + std::to_string(rows.size() - named) + " andere";
  return text;
}

}  // namespace

TImporter::TImporter(TSheetImport& result, char separator)
    : result_(result), separator_(separator), sheet_(separator == kWorkbook) {}

std::string TImporter::Line(std::size_t line) const {
  return (sheet_ ? "rij " : "regel ") + std::to_string(line);
}

std::string TImporter::Where(std::size_t column) const {
  if (column == 0) return {};
  std::string where = "kolom " + ColumnLetters(column);
  if (column <= header_.size() && !header_[column - 1].empty() &&
      header_[column - 1].size() <= kShownHeaderName) {
    where += " (" + Printable(header_[column - 1]) + ")";
  }
  return where;
}

void TImporter::Problem(std::size_t line, std::size_t column, std::string message) {
  if (result_.problems.size() == kMaxProblems) {
    ++result_.problemsNotShown;
    return;
  }
  result_.problems.push_back({line, Where(column), std::move(message)});
}

bool TImporter::Row(const TSheetRow& row) {
  // A row the teacher hid is left out, and said to be.
  if (row.hidden) {
    if (state_ != TState::Done) hiddenRows_.push_back(row.line);
    return state_ != TState::Done;
  }
  switch (state_) {
    case TState::Header: Header(row); break;
    case TState::Search: Search(row); break;
    case TState::Rows:
      if (!IsEmpty(row)) Question(row);  // sheets often end with empty rows
      break;
    case TState::Done: break;
  }
  return state_ != TState::Done;
}

void TImporter::Finish(bool complete) {
  if (hiddenRows_.size() == 1) {
    result_.notes.push_back({hiddenRows_.front(),
                             {},
                             "deze rij is verborgen en overgeslagen; maak haar zichtbaar als ze "
                             "erbij hoort"});
  } else if (!hiddenRows_.empty()) {
    result_.notes.push_back({hiddenRows_.front(),
                             {},
                             "de verborgen rijen " + RowList(hiddenRows_) +
                                 " zijn overgeslagen; maak ze zichtbaar als ze erbij horen"});
  }
  if (complete && state_ == TState::Header) {
    Problem(1, 0,
            std::string(sheet_ ? "het blad is leeg; de eerste rij"
                               : "het bestand is leeg; de "
                                 "eerste regel") +
                " moet de kolommen " + std::string(kNeeded) + " noemen");
  } else if (complete && state_ == TState::Search) {
    HeaderMissing();
  } else if (complete && result_.questions == 0 && result_.problems.empty()) {
    Problem(1, 0, "er staan geen vragen onder de kopregel");
  }
  state_ = TState::Done;
  if (!result_.problems.empty() || result_.problemsNotShown > 0) result_.files = {};
}

// The columns' places from the header row; a header that lacks one is
// looked for further down, one that has one twice ends the reading.
void TImporter::Header(const TSheetRow& row) {
  headerLine_ = row.line;
  header_.clear();
  missing_.clear();
  if (row.overflow != 0) {
    Problem(row.line, row.overflow,
            "hier staat iets, ver voorbij de kolommen die een vraag gebruikt; haal het weg");
  }
  // A column the teacher hid has no part in the quiz.
  for (const TSheetCell& cell : row.cells) {
    header_.push_back(cell.hidden || cell.text.size() > kShownHeaderName ? std::string()
                                                                         : TrimBlanks(cell.text));
  }
  bool twice = false;
  for (std::size_t i = 0; i < kColumnNames.size(); ++i) {
    std::vector<std::size_t> places;
    for (std::size_t c = 0; c < row.cells.size(); ++c) {
      if (!row.cells[c].hidden && ColumnNamed(row.cells[c].text) == i) places.push_back(c);
    }
    if (places.empty()) {
      missing_.push_back(i);
    } else if (places.size() > 1) {
      twice = true;
      Problem(row.line, 0,
              "de kolom \"" + std::string(kColumnNames[i]) +
                  "\" staat meer dan eens in de kopregel (kolom " + ColumnLetters(places[0] + 1) +
                  " en " + ColumnLetters(places[1] + 1) + "); laat er één over");
    } else {
      index_[i] = places[0];
    }
  }
  state_ = !missing_.empty() ? TState::Search : twice ? TState::Done : TState::Rows;
  if (state_ == TState::Rows) NoteColumnsLeftOut(row);
}

// The columns of the header row that the quiz does not use, and those the
// teacher hid, named once, so that nothing is dropped without a word.
void TImporter::NoteColumnsLeftOut(const TSheetRow& row) {
  std::vector<std::string> unused, hidden;
  for (std::size_t c = 0; c < row.cells.size(); ++c) {
    const TSheetCell& cell = row.cells[c];
    if (std::find(index_.begin(), index_.end(), c) != index_.end() || cell.text.empty()) {
      if (cell.hidden && !cell.text.empty()) hidden.push_back(ColumnLetters(c + 1));
      continue;
    }
    const std::string name = ColumnLetters(c + 1) + " (" + Printable(TrimBlanks(cell.text)) + ")";
    (cell.hidden ? hidden : unused).push_back(cell.hidden ? ColumnLetters(c + 1) : name);
  }
  const auto listed = [](const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
      text += (i == 0 ? "" : i + 1 == names.size() ? " en " : ", ") + names[i];
    }
    return text;
  };
  if (!unused.empty()) {
    result_.notes.push_back({row.line,
                             {},
                             std::string(unused.size() > 1 ? "de kolommen " : "de kolom ") +
                                 listed(unused) + (unused.size() > 1 ? " worden" : " wordt") +
                                 " niet gebruikt; de quiz leest alleen " + std::string(kNeeded)});
  }
  if (!hidden.empty()) {
    result_.notes.push_back(
        {row.line,
         {},
         std::string(hidden.size() > 1 ? "de verborgen kolommen " : "de verborgen kolom ") +
             listed(hidden) + (hidden.size() > 1 ? " zijn" : " is") + " overgeslagen"});
  }
}

// A header row further down: a title row stands above it.
void TImporter::Search(const TSheetRow& row) {
  std::size_t found = 0;
  for (std::size_t i = 0; i < kColumnNames.size(); ++i) {
    found += std::any_of(row.cells.begin(), row.cells.end(),
                         [i](const TSheetCell& cell) { return ColumnNamed(cell.text) == i; });
  }
  if (found == kColumnNames.size()) {
    // What stands above it (a title) is passed over, and every mistake
    // below it is said in the same round.
    result_.notes.push_back(
        {headerLine_,
         {},
         "de kopregel is " + Line(row.line) + "; wat erboven staat, is " + "overgeslagen"});
    Header(row);
  } else if (++searched_ == kHeaderSearch) {
    HeaderMissing();
    state_ = TState::Done;
  }
}

void TImporter::HeaderMissing() {
  std::string names;
  for (std::size_t i = 0; i < missing_.size(); ++i) {
    names += (i == 0 ? "" : i + 1 == missing_.size() ? " en " : ", ") + KnownNames(missing_[i]);
  }
  Problem(headerLine_, 0,
          std::string(missing_.size() > 1 ? "de kopregel mist de kolommen "
                                          : "de kopregel mist de kolom ") +
              names + "; " + Line(headerLine_) + " moet de kolommen " + std::string(kNeeded) +
              " noemen");
}

void TImporter::Question(const TSheetRow& given) {
  if (++result_.questions > static_cast<std::size_t>(quiz::TVragenlijst::kSlots)) {
    const std::string most = std::to_string(quiz::TVragenlijst::kSlots);
    Problem(given.line, 0,
            "meer dan " + most + " vragen; de game leest er hoogstens " + most + " per categorie");
    state_ = TState::Done;  // nothing past this row is read
    return;
  }
  const std::size_t needed = *std::max_element(index_.begin(), index_.end()) + 1;
  TSheetRow padded;
  const TSheetRow* row = &given;
  if (sheet_ && given.cells.size() < needed) {
    // A sheet keeps no empty cells at the end of a row: they are empty text.
    padded = given;
    while (padded.cells.size() < needed) {
      padded.cells.push_back(EmptyCell(given.line, padded.cells.size() + 1));
    }
    padded.width = std::max(padded.width, needed);
    row = &padded;
  }
  if (row->width < needed) {
    Problem(row->line, 0,
            "deze rij heeft " + std::to_string(row->width) + " velden, de kopregel " +
                std::to_string(header_.size()) +
                "; ontbreekt er een scheidingsteken, of staat er een regelovergang in een veld?");
    return;
  }
  // Text in a column the header does not name, past the columns kept too.
  std::size_t unnamed = 0;
  for (std::size_t c = header_.size(); c < row->cells.size() && unnamed == 0; ++c) {
    if (row->cells[c].hidden) continue;
    if (!row->cells[c].text.empty() || !row->cells[c].refusal.empty()) unnamed = c + 1;
  }
  if (unnamed == 0) unnamed = row->overflow;
  if (unnamed != 0) {
    if (sheet_) {
      Problem(row->line, unnamed,
              "deze kolom heeft geen naam in de kopregel, maar hier staat iets; geef haar een naam "
              "of haal het weg");
    } else {
      Problem(row->line, 0,
              "deze rij heeft meer velden dan de kopregel (" + std::to_string(row->width) +
                  " tegen " + std::to_string(header_.size()) + "); staat er een \"" +
                  std::string(1, separator_) + "\" in een tekst zonder aanhalingstekens eromheen?");
    }
    return;
  }
  std::array<std::string, kColumnNames.size()> text;
  bool good = true;
  for (std::size_t i = 0; i < kColumnNames.size(); ++i) {
    // Read as empty otherwise: its text is in the range's first cell.
    const TSheetCell& cell = row->cells[index_[i]];
    if (!cell.merged.empty()) {
      if (std::find(mergedSaid_.begin(), mergedSaid_.end(), cell.merged) == mergedSaid_.end()) {
        mergedSaid_.push_back(cell.merged);
        Problem(cell.line, cell.column,
                cell.merged +
                    " zijn samengevoegd; maak het samenvoegen ongedaan en zet in elke "
                    "cel haar eigen tekst");
      }
      good = false;
      continue;
    }
    const std::optional<std::string> bytes = Bytes(row->cells[index_[i]], i);
    good = good && bytes.has_value();
    if (bytes) text[i] = *bytes;
  }
  if (!good) return;
  result_.files.vragen += text[kQuestion] + "\r\n";
  result_.files.antwoorden += tools::AnswersLine(text[1], text[2], text[3]) + "\r\n";
  result_.files.sleutel += text[kKey] + "\r\n";
  Warnings(row->line, text);
}

// What quiz-check would say of the record right after, said now.
void TImporter::Warnings(std::size_t line, const std::array<std::string, 5>& text) {
  const std::string answers = tools::AnswersLine(text[1], text[2], text[3]);
  const quiz::TAllevragen record{text[kQuestion], answers.substr(0, quiz::kOptionWidth),
                                 answers.substr(quiz::kOptionWidth, quiz::kOptionWidth),
                                 answers.substr(2 * quiz::kOptionWidth), text[kKey]};
  for (const checks::TRecordWarning& warning : checks::RecordWarnings(record)) {
    if (result_.warnings.size() == kMaxWarnings) {
      ++result_.warningsNotShown;
      continue;
    }
    const auto column = static_cast<std::size_t>(warning.field);
    result_.warnings.push_back({line, Where(index_[column] + 1), warning.message.Text()});
  }
  if (!questionMarks_) return;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!HasQuestionMarkInWord(text[i])) continue;
    if (result_.warnings.size() == kMaxWarnings) {
      ++result_.warningsNotShown;
      continue;
    }
    result_.warnings.push_back(
        {line, Where(index_[i] + 1),
         "hier staat \"?\" midden in een woord; zo schrijft een spreadsheet die als CSV in "
         "Windows-1252 bewaart een teken dat die tekenset niet kent (\"H₂O\" wordt \"H?O\"); "
         "bewaar het blad als CSV in UTF-8 of als werkmap"});
  }
}

// The field's bytes in Windows-1252 as the game will show them; nothing
// (after saying why) when the game would show something else.
std::optional<std::string> TImporter::Bytes(const TSheetCell& field, std::size_t which) {
  const auto problem = [&](const std::string& message) {
    Problem(field.line, field.column, message);
    return std::nullopt;
  };
  if (!field.refusal.empty()) return problem(field.refusal);
  if (field.cut) {
    return problem("dit veld is langer dan " + std::to_string(kMaxCellCharacters) +
                   " tekens; de game toont er niet meer");
  }
  if (field.text.find_first_of("\r\n") != std::string::npos) {
    return problem(
        "dit veld bevat een regelovergang; de game toont elke vraag, optie en sleutel op één "
        "regel");
  }
  // Every character the game cannot show is named, each once, with what
  // can stand in for it.
  std::string bytes;
  std::string mended;  // the text with every stand-in, if each has one
  bool mendable = true;
  std::vector<char32_t> named;
  std::size_t characters = 0;
  for (std::size_t at = 0; at < field.text.size(); ++characters) {
    char32_t c = 0;
    const std::size_t length = DecodeUtf8(field.text, at, c);
    if (length == 0) return problem("dit veld is geen geldige tekst");
    std::string one;
    const bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F);
    if (control || Utf8ToWindows1252(field.text.substr(at, length), one) != std::string::npos) {
      // A control character only goes; the text without it is no news.
      const std::optional<std::string> standIn = control ? std::nullopt : StandIn(c);
      mendable = mendable && standIn.has_value();
      if (standIn) mended += *standIn;
      if (std::find(named.begin(), named.end(), c) == named.end()) {
        named.push_back(c);
        std::string advice = control ? "; de game toont dat niet goed, haal het weg"
                                     : ", dat niet bestaat in Windows-1252, de tekenset van de "
                                       "game; ";
        if (!control) {
          advice += !standIn           ? "vervang het"
                    : standIn->empty() ? "haal het weg"
                                       : "vervang het door \"" + *standIn + "\"";
        }
        Problem(field.line, field.column,
                "teken " + std::to_string(characters + 1) + " is " + DescribeCharacter(c) + advice);
      }
    } else {
      mended += field.text.substr(at, length);
    }
    bytes += one;
    at += length;
  }
  if (!named.empty()) {
    // The whole text as it would then be, when that is short enough to read.
    constexpr std::size_t kShownMended = 60;
    if (mendable && mended.size() <= kShownMended && !result_.problems.empty() &&
        result_.problemsNotShown == 0) {
      result_.problems.back().message += " (dan staat er: \"" + Printable(mended) + "\")";
    }
    return std::nullopt;
  }
  if (which == kKey) return Key(field, bytes);
  if (which == kQuestion && TrimBlanks(bytes).empty()) return problem("de vraag is leeg");
  if ((which == 1 || which == 2) && bytes.size() > quiz::kOptionWidth) {
    return problem(
        "optie " + std::string(kColumnNames[which]) + " is " + std::to_string(bytes.size()) +
        " tekens lang; in haar kolom passen er hoogstens " + std::to_string(quiz::kOptionWidth));
  }
  return bytes;
}

std::optional<std::string> TImporter::Key(const TSheetCell& field, const std::string& bytes) {
  const std::string key = AsciiLower(TrimBlanks(bytes));
  if (!quiz::IsValidAnswer(key)) {
    Problem(field.line, field.column,
            "sleutel \"" + Printable(field.text) + "\" is geen a, b of c");
    return std::nullopt;
  }
  if (key != bytes) {
    result_.notes.push_back(
        {field.line, Where(field.column),
         "sleutel \"" + Printable(field.text) + "\" gelezen als \"" + key + "\""});
  }
  return key;
}

}  // namespace tools
