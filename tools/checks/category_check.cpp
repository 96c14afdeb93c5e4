#include "tools/checks/category_check.h"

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
#include "tools/checks/checker.h"

namespace quiz_check {

namespace {

using quiz::TAllevragen;

std::string Hex(unsigned char byte) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", byte);
  return text;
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

void TChecker::Warn(std::size_t file, std::int64_t line, const tools::TUtf8& message,
                    std::string kind) {
  if (kind.empty()) kind = message.Text();
  TRepeat& repeat = repeats_[{file, kind}];
  if (++repeat.count <= kRepeatsShown) {
    check_.warnings.push_back({check_.files[file], line, message});
  } else if (repeat.count == kRepeatsShown + 1) {
    repeat.firstHidden = line;
  }
}

void TChecker::SumUpRepeats() {
  for (const auto& [where, repeat] : repeats_) {
    if (repeat.count <= kRepeatsShown) continue;
    check_.warnings.push_back(
        {check_.files[where.first], repeat.firstHidden,
         tools::TUtf8("en nog " + std::to_string(repeat.count - kRepeatsShown) +
                      " keer hetzelfde vanaf hier: " + where.second)});
  }
}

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
