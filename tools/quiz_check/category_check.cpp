#include "tools/quiz_check/category_check.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <utility>

#include "quiz/answer_rules.h"
#include "quiz/io_error.h"
#include "quiz/load_category.h"
#include "quiz/text_reader.h"
#include "tools/quiz_check/author_checks.h"

namespace quiz_check {

namespace {

using quiz::TAllevragen;

constexpr char kCtrlZ = '\x1a';

std::string Hex(unsigned char byte) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", byte);
  return text;
}

bool Blank(char c) { return c == ' '; }

bool IsUndefinedInWindows1252(unsigned char byte) {
  return byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
}

// The same warning in one file is given this many times with its line;
// the rest are counted.
constexpr int kRepeatsShown = 3;

// Lines the game would read from one file on its own, counted with its
// own reader.
std::int64_t CountLines(const std::string& path) {
  quiz::TTextReader reader(path);
  reader.Open();
  std::int64_t lines = 0;
  while (!reader.Eof()) {
    reader.SkipLine();
    ++lines;
  }
  return lines;
}

class TChecker {
 public:
  explicit TChecker(TCategoryCheck& check) : check_(check) {}

  // `kind` groups warnings that may repeat on many lines (by default the
  // message itself): past the first few of a kind in a file, they are only
  // counted.
  void Warn(std::size_t file, std::int64_t line, std::string message, std::string kind = {}) {
    if (kind.empty()) kind = message;
    TRepeat& repeat = repeats_[{file, kind}];
    if (++repeat.count <= kRepeatsShown) {
      check_.warnings.push_back({check_.files[file], line, std::move(message)});
    } else if (repeat.count == kRepeatsShown + 1) {
      repeat.firstHidden = line;
    }
  }

  // One warning for each kind that was cut short.
  void SumUpRepeats() {
    for (const auto& [where, repeat] : repeats_) {
      if (repeat.count <= kRepeatsShown) continue;
      check_.warnings.push_back({check_.files[where.first], repeat.firstHidden,
                                 "en nog " + std::to_string(repeat.count - kRepeatsShown) +
                                     " keer hetzelfde vanaf hier: " + where.second});
    }
  }

  // Bytes the loader takes as they are but that rarely mean what the author
  // wanted: BOM, lone CR, Ctrl-Z before the end.
  void CheckRawBytes(std::size_t file) {
    // Read as the game reads: without waiting on a pipe, and no more than
    // a category may hold.
    const std::string bytes = quiz::ReadFileBytes(check_.files[file]);
    static constexpr std::string_view kSaveAs =
        "sla het bestand op als Windows-1252 (in Kladblok: ANSI; elders vaak \"Westers\")";
    if (bytes.starts_with("\xEF\xBB\xBF")) {
      Warn(file, 1,
           "is opgeslagen als UTF-8 met een byte-order mark: de speler ziet \"\xEF\xBB\xBF\" voor "
           "de eerste regel, en letters met accenten komen er verkeerd uit; " +
               std::string(kSaveAs));
    }
    if (const auto utf8 = FindUtf8(bytes)) {
      Warn(file, utf8->line,
           "is opgeslagen als UTF-8: de speler ziet \"" + utf8->seen + "\" in plaats van \"" +
               utf8->meant + "\"; " + std::string(kSaveAs));
    }
    for (const TUtf8Finding& pasted : FindUtf8Lines(bytes)) {
      Warn(file, pasted.line,
           "deze regel is UTF-8 tussen regels in Windows-1252 (geplakt uit een ander document?): "
           "de speler ziet \"" +
               pasted.seen + "\" in plaats van \"" + pasted.meant +
               "\"; typ de letters met accenten opnieuw",
           "regels in UTF-8 tussen regels in Windows-1252");
    }
    std::int64_t line = 1;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      const char c = bytes[i];
      if (c == '\n') {
        ++line;
      } else if (c == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')) {
        Warn(file, line, "losse carriage return (CR zonder LF); de game laat hem weg");
      } else if (c == kCtrlZ) {
        if (i + 1 < bytes.size() || (i > 0 && bytes[i - 1] != '\n')) {
          Warn(file, line, "Ctrl-Z midden in de gegevens; de game leest daarna niets meer");
        }
        return;
      }
    }
  }

  void CheckLineCounts(const std::array<std::int64_t, 3>& lines, std::int64_t records) {
    const auto shortest =
        static_cast<std::size_t>(std::min_element(lines.begin(), lines.end()) - lines.begin());
    if (records == 0) {
      Warn(shortest, 1, "bevat geen regels: de game laadt geen enkele vraag uit deze categorie");
    }
    for (std::size_t file = 0; file < lines.size(); ++file) {
      if (lines[file] <= records) continue;
      const std::string first = std::to_string(records + 1);
      const std::string unread =
          lines[file] == records + 1
              ? "regel " + first + " wordt"
              : "regels " + first + " tot en met " + std::to_string(lines[file]) + " worden";
      if (records == quiz::TVragenlijst::kSlots) {
        Warn(file, records + 1, unread + " nooit gelezen: de game leest hoogstens 100 vragen");
        continue;
      }
      const std::string& name = check_.files[shortest];
      Warn(file, records + 1,
           unread + " nooit gelezen: " + name.substr(name.find_last_of("/\\") + 1) +
               " heeft maar " + std::to_string(records) + (records == 1 ? " regel" : " regels") +
               ". Ontbreekt daar een regel in het midden, dan hoort vanaf die plek elke "
               "regel bij de verkeerde vraag; zorg dat de drie bestanden evenveel regels hebben");
    }
  }

  void CheckRecord(std::int64_t line, const TAllevragen& record) {
    constexpr std::size_t kQuestion = 0, kAnswers = 1, kKey = 2;
    if (!quiz::IsValidAnswer(record.Sleutel)) {
      Warn(kKey, line,
           "sleutel \"" + VisibleShort(record.Sleutel) +
               "\" is niet precies a, b of c; geen antwoord kan goed zijn");
    }
    // An option a that fills its 30 columns exactly is fine. One that ran
    // on past column 30 pushes everything after it to the right: option b
    // then starts inside its text, and the blanks that filled out b spill
    // over to where c begins. (A line that ends after b has an empty c,
    // which is warned about on its own.)
    const std::string& a = record.AntwoordA;
    const std::string& b = record.AntwoordB;
    const std::string& c = record.AntwoordC;
    if (a.size() == quiz::kOptionWidth && !Blank(a.back()) && !b.empty() && !Blank(b.front()) &&
        !c.empty() && Blank(c.front())) {
      Warn(kAnswers, line,
           "optie a loopt door na kolom 30, zodat optie b midden in haar tekst begint: maak "
           "optie a hoogstens 30 tekens lang en vul haar aan met spaties tot kolom 30");
    }
    const std::array<const std::string*, 3> options{&record.AntwoordA, &record.AntwoordB,
                                                    &record.AntwoordC};
    for (std::size_t i = 0; i < options.size(); ++i) {
      if (quiz::TrimOption(*options[i]).empty()) {
        Warn(kAnswers, line, std::string("optie ") + static_cast<char>('a' + i) + " is leeg");
      }
    }
    // Room on the window: the question and the options where their labels
    // stand, in their fonts.
    const form::TControlDesign& questionLabel = form::Design(quiz::TControl::Label1);
    const form::TControlDesign& optionLabel = form::Design(quiz::TControl::Label2);
    const int question =
        questionLabel.left + EstimatedWidth(record.Vraag, questionLabel.font.height);
    if (question > kClientWidth) {
      Warn(kQuestion, line,
           "de vraag is te breed voor het venster (ongeveer " + std::to_string(question) +
               " pixels, er is plaats voor " + std::to_string(kClientWidth) +
               "): de speler moet opzij schuiven om haar te lezen; maak haar korter");
    }
    for (std::size_t i = 0; i < options.size(); ++i) {
      const int width =
          optionLabel.left + EstimatedWidth(quiz::TrimOption(*options[i]), optionLabel.font.height);
      if (width > kClientWidth) {
        Warn(kAnswers, line,
             std::string("optie ") + static_cast<char>('a' + i) +
                 " is te breed voor het venster: maak haar korter");
      }
    }
    CheckCharacters(kQuestion, line, record.Vraag);
    CheckCharacters(kAnswers, line, record.AntwoordA + record.AntwoordB + record.AntwoordC);
    CheckCharacters(kKey, line, record.Sleutel);
  }

 private:
  void CheckCharacters(std::size_t file, std::int64_t line, const std::string& text) {
    for (char c : text) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte < 0x20) {
        Warn(file, line,
             "onzichtbaar teken " + Visible(std::string(1, c)) +
                 " in de tekst: de speler ziet daar niets of een vreemd teken; haal het weg",
             "onzichtbare tekens in de tekst");
        return;
      }
      if (IsUndefinedInWindows1252(byte)) {
        Warn(file, line, "byte " + Hex(byte) + " heeft geen teken in Windows-1252",
             "bytes zonder teken in Windows-1252");
        return;
      }
    }
  }

  struct TRepeat {
    std::int64_t count = 0;
    std::int64_t firstHidden = 0;
  };

  TCategoryCheck& check_;
  std::map<std::pair<std::size_t, std::string>, TRepeat> repeats_;
};

// Which path a failed open was looking for: the folder, or the first
// missing file in the order the game opens them (key file first).
std::string WhereItFailed(const TCategoryCheck& check, std::string_view folder) {
  std::error_code ignored;
  if (!std::filesystem::is_directory(std::filesystem::path(folder), ignored)) {
    return "de map " + std::string(folder) + " bestaat niet";
  }
  for (const std::size_t file : {std::size_t{2}, std::size_t{0}, std::size_t{1}}) {
    if (!std::filesystem::exists(std::filesystem::path(check.files[file]), ignored)) {
      return "het bestand " + check.files[file] + " ontbreekt";
    }
  }
  return {};
}

}  // namespace

std::string Visible(std::string_view text) {
  std::string shown;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == ' ') {
      shown += "<spatie>";
    } else if (c == '\t') {
      shown += "<tab>";
    } else if (byte < 0x20 || byte == 0x7F) {
      shown += "<" + Hex(byte) + ">";
    } else {
      shown += c;
    }
  }
  return shown;
}

std::string VisibleShort(std::string_view text) {
  constexpr std::size_t kShown = 40;
  if (text.size() <= kShown) return Visible(text);
  return Visible(text.substr(0, kShown)) + "... (" + std::to_string(text.size()) + " tekens)";
}

TCategoryCheck CheckCategory(const quiz::TCategory& category, std::string_view folder) {
  TCategoryCheck check;
  check.caption = category.caption;
  check.files = {quiz::CategoryPath(folder, category.vragen),
                 quiz::CategoryPath(folder, category.antwoorden),
                 quiz::CategoryPath(folder, category.antwoordsleutel)};
  std::array<std::int64_t, 3> lines{};
  try {
    check.records = quiz::LoadCategory(check.files[0], check.files[1], check.files[2]);
    for (std::size_t file = 0; file < lines.size(); ++file)
      lines[file] = CountLines(check.files[file]);
  } catch (const quiz::EInOutError& failure) {
    check.records.clear();
    // Only a missing file or folder has a place to point at; any other
    // failure (a file too large, one held open) is the file's own.
    const bool missing =
        failure.Code() == quiz::kFileNotFound || failure.Code() == quiz::kInvalidFilename;
    check.error =
        TLoadError{failure.Code(), failure.what(), missing ? WhereItFailed(check, folder) : ""};
    return check;
  }

  TChecker checker(check);
  try {
    for (std::size_t file = 0; file < check.files.size(); ++file) checker.CheckRawBytes(file);
  } catch (const quiz::EInOutError& failure) {
    // The file changed under us since the load; report it as the game would.
    check.records.clear();
    check.warnings.clear();
    check.error = TLoadError{failure.Code(), failure.what(), {}};
    return check;
  }
  checker.CheckLineCounts(lines, static_cast<std::int64_t>(check.records.size()));
  for (std::size_t i = 0; i < check.records.size(); ++i) {
    checker.CheckRecord(static_cast<std::int64_t>(i) + 1, check.records[i]);
  }
  checker.SumUpRepeats();
  // Question file first, then answers, then keys; each by line.
  const auto rank = [&check](const TWarning& warning) {
    return std::find(check.files.begin(), check.files.end(), warning.file) - check.files.begin();
  };
  std::stable_sort(check.warnings.begin(), check.warnings.end(),
                   [&rank](const TWarning& a, const TWarning& b) {
                     return rank(a) != rank(b) ? rank(a) < rank(b) : a.line < b.line;
                   });
  return check;
}

}  // namespace quiz_check
