// The records as loaded: files of unequal length, keys, options, room on
// the window, characters the player does not see.
#include <algorithm>
#include <cstdio>

#include "quiz/answer_rules.h"
#include "tools/checks/checker.h"
#include "tools/checks/record_warnings.h"

namespace quiz_check {

namespace {

bool Blank(char c) { return c == ' '; }

// The conversion table gives these five bytes the control character of the same number, so
// converted text would not betray them. They have to be recognised as bytes.
bool IsUndefinedInWindows1252(unsigned char byte) {
  return byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
}

std::string Hex(unsigned char byte) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", byte);
  return text;
}

// The three options share one line of the answers file, so the default case takes them together. A
// new field that lives elsewhere needs its own case here.
std::size_t FileOf(tools::checks::TField field) {
  switch (field) {
    case tools::checks::TField::Question: return kQuestionFile;
    case tools::checks::TField::Key: return kKeyFile;
    default: return kAnswersFile;
  }
}

}  // namespace

void TChecker::CheckLineCounts(const std::array<std::int64_t, 3>& lines, std::int64_t records) {
  // With equal lengths min_element gives the first, so a tie names the file that comes earliest in
  // the order question, answers, key.
  const auto shortest =
      static_cast<std::size_t>(std::min_element(lines.begin(), lines.end()) - lines.begin());
  if (records == 0) {
    Warn(shortest, 1,
         tools::TUtf8("bevat geen regels: de game laadt geen enkele vraag uit deze categorie"));
  }
  for (std::size_t file = 0; file < lines.size(); ++file) {
    // The records loaded are the lines that were used from each file, so a file no longer than
    // that has nothing left over.
    if (lines[file] <= records) continue;
    const std::string first = std::to_string(records + 1);
    // With 10 records, a file of 11 lines gives "regel 11 wordt" and one of 13 gives "regels 11
    // tot en met 13 worden".
    const std::string unread =
        lines[file] == records + 1
            ? "regel " + first + " wordt"
            : "regels " + first + " tot en met " + std::to_string(lines[file]) + " worden";
    // At this count the game's own limit explains the unread lines, so no shorter file is blamed
    // for them.
    if (records == quiz::TVragenlijst::kSlots) {
      Warn(file, records + 1,
           tools::TUtf8(unread + " nooit gelezen: de game leest hoogstens " +
                        std::to_string(quiz::TVragenlijst::kSlots) + " vragen"));
      continue;
    }
    // Only the name after the last slash or backslash is shown. Without either, npos + 1 wraps
    // round to 0 and the whole string is kept.
    const std::string& name = check_.files[shortest];
    Warn(file, records + 1,
         tools::TUtf8(unread + " nooit gelezen: " + name.substr(name.find_last_of("/\\") + 1) +
                      " heeft maar " + std::to_string(records) +
                      (records == 1 ? " regel" : " regels") +
                      ". Ontbreekt daar een regel in het midden, dan hoort vanaf die plek elke "
                      "regel bij de verkeerde vraag; zorg dat de drie bestanden evenveel "
                      "regels hebben"));
  }
}

// Record n was built from line n of each of the three files, so the one line number serves
// whichever file a warning is given to.
void TChecker::CheckRecord(std::int64_t line, const quiz::TAllevragen& record) {
  if (!quiz::IsValidAnswer(record.Sleutel)) {
    Warn(kKeyFile, line,
         tools::TUtf8("sleutel \"" +
                      tools::ToUtf8(tools::TWindows1252(VisibleShort(record.Sleutel))).Text() +
                      "\" is niet precies a, b of c; geen antwoord kan goed zijn"));
  }
  // An option a that fills its 30 columns exactly is fine. One that ran on
  // past column 30 pushes everything after it to the right: option b then
  // starts inside its text, and the blanks that filled out b spill over to
  // where c begins. (A line that ends after b has an empty c, which is
  // warned about on its own.)
  const std::string& a = record.AntwoordA;
  const std::string& b = record.AntwoordB;
  const std::string& c = record.AntwoordC;
  // The size and empty tests must stay ahead of back() and front(), which may not be called on an
  // empty string. Example: an option a of 33 characters followed by a b of 20, padded to 30.
  // Columns 31 to 33 hold the end of a, so b starts with text, and column 61, where c begins,
  // falls in the padding of b.
  if (a.size() == quiz::kOptionWidth && !Blank(a.back()) && !b.empty() && !Blank(b.front()) &&
      !c.empty() && Blank(c.front())) {
    Warn(kAnswersFile, line,
         tools::TUtf8("optie a loopt door na kolom " + std::to_string(quiz::kOptionWidth) +
                      ", zodat optie b midden in haar tekst begint: maak optie a hoogstens " +
                      std::to_string(quiz::kOptionWidth) +
                      " tekens lang en vul haar aan met spaties tot kolom " +
                      std::to_string(quiz::kOptionWidth)));
  }
  // An empty kind is passed on as it is; Warn then groups the repeats by the message.
  for (const tools::checks::TRecordWarning& warning : tools::checks::RecordWarnings(record)) {
    Warn(FileOf(warning.field), line, warning.message, warning.kind);
  }
  CheckCharacters(kQuestionFile, line, record.Vraag);
  // Joined, the three options yield at most one character warning for the line, where three
  // separate calls could give three.
  CheckCharacters(kAnswersFile, line, record.AntwoordA + record.AntwoordB + record.AntwoordC);
  CheckCharacters(kKeyFile, line, record.Sleutel);
}

// Stops at the first odd byte, so a text full of them costs one warning. Both warnings carry a
// fixed kind, because the message names the byte: 0x01 on one line and 0x02 on the next still
// count as repeats of the same thing.
void TChecker::CheckCharacters(std::size_t file, std::int64_t line, const std::string& text) {
  for (char c : text) {
    // Where char is signed, 0xE9 would be negative and pass for a control character in the
    // comparison below; the cast prevents that.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20) {
      Warn(file, line,
           tools::TUtf8("onzichtbaar teken " + Visible(std::string(1, c)) +
                        " in de tekst: de speler ziet daar niets of een vreemd teken; haal het "
                        "weg"),
           "onzichtbare tekens in de tekst");
      return;
    }
    if (IsUndefinedInWindows1252(byte)) {
      Warn(file, line, tools::TUtf8("byte " + Hex(byte) + " heeft geen teken in Windows-1252"),
           "bytes zonder teken in Windows-1252");
      return;
    }
  }
}

}  // namespace quiz_check
