#include "tools/quiz_check/category_check.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <utility>

#include "quiz/answer_rules.h"
#include "quiz/io_error.h"
#include "quiz/load_category.h"
#include "quiz/text_reader.h"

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
    reader.ReadRest();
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
    if (bytes.starts_with("\xEF\xBB\xBF")) {
      Warn(file, 1, "begint met een byte-order mark (UTF-8?); de game toont die als tekens");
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
    if (records == 0) {
      const auto empty = std::min_element(lines.begin(), lines.end()) - lines.begin();
      Warn(static_cast<std::size_t>(empty), 1,
           "bevat geen regels: de game laadt geen enkele vraag uit deze categorie");
    }
    for (std::size_t file = 0; file < lines.size(); ++file) {
      if (lines[file] <= records) continue;
      const bool full = records == quiz::TVragenlijst::kSlots;
      const std::string first = std::to_string(records + 1);
      const std::string unread =
          lines[file] == records + 1
              ? "regel " + first + " wordt"
              : "regels " + first + " tot en met " + std::to_string(lines[file]) + " worden";
      const std::string why =
          full ? std::string("de game leest hoogstens 100 vragen")
               : "de kortste van de drie bestanden heeft " + std::to_string(records) + " regels";
      Warn(file, records + 1, unread + " nooit gelezen (" + why + ")");
    }
  }

  void CheckRecord(std::int64_t line, const TAllevragen& record) {
    constexpr std::size_t kQuestion = 0, kAnswers = 1, kKey = 2;
    if (!quiz::IsValidAnswer(record.Sleutel)) {
      Warn(kKey, line,
           "sleutel \"" + Visible(record.Sleutel) +
               "\" is niet precies a, b of c; geen antwoord kan goed zijn");
    }
    const auto cut = [](const std::string& left, const std::string& right) {
      return left.size() == quiz::kOptionWidth && !Blank(left.back()) && !right.empty() &&
             !Blank(right.front());
    };
    if (cut(record.AntwoordA, record.AntwoordB)) {
      Warn(kAnswers, line, "optie a lijkt afgekapt: kolom 30 en 31 zijn geen spatie");
    }
    if (cut(record.AntwoordB, record.AntwoordC)) {
      Warn(kAnswers, line, "optie b lijkt afgekapt: kolom 60 en 61 zijn geen spatie");
    }
    const std::array<const std::string*, 3> options{&record.AntwoordA, &record.AntwoordB,
                                                    &record.AntwoordC};
    for (std::size_t i = 0; i < options.size(); ++i) {
      if (quiz::TrimOption(*options[i]).empty()) {
        Warn(kAnswers, line, std::string("optie ") + static_cast<char>('a' + i) + " is leeg");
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
        Warn(file, line, "stuurteken " + Visible(std::string(1, c)) + " in de tekst",
             "stuurtekens in de tekst");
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
    check.error = TLoadError{failure.Code(), failure.what()};
    return check;
  }

  TChecker checker(check);
  try {
    for (std::size_t file = 0; file < check.files.size(); ++file) checker.CheckRawBytes(file);
  } catch (const quiz::EInOutError& failure) {
    // The file changed under us since the load; report it as the game would.
    check.records.clear();
    check.warnings.clear();
    check.error = TLoadError{failure.Code(), failure.what()};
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
