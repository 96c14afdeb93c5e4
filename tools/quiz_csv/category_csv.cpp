#include "tools/quiz_csv/category_csv.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <stdexcept>

#include "tools/common/text.h"
#include "tools/quiz_csv/csv.h"

namespace tools {

namespace {

constexpr std::array<std::string_view, 5> kColumns{"vraag", "a", "b", "c", "sleutel"};

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
    return static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
  });
  return text;
}

std::string TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

// The field's text in Windows-1252; refuses what the code page cannot hold
// and line breaks.
std::string Bytes(const TCsvField& field, std::string_view column) {
  if (field.text.find_first_of("\r\n") != std::string::npos) {
    throw ECsvError(field.line, field.column,
                    "het veld " + std::string(column) +
                        " bevat een regelovergang; de game toont elke vraag, optie en sleutel "
                        "op één regel");
  }
  std::string bytes;
  const std::size_t bad = Utf8ToWindows1252(field.text, bytes);
  if (bad != std::string::npos) {
    std::size_t end = bad + 1;
    while (end < field.text.size() &&
           (static_cast<unsigned char>(field.text[end]) & 0xC0) == 0x80) {
      ++end;
    }
    throw ECsvError(field.line, field.column,
                    "het teken \"" + field.text.substr(bad, end - bad) + "\" in " +
                        std::string(column) +
                        " bestaat niet in Windows-1252, de tekenset van de game; vervang het");
  }
  if (bytes.find('\x1a') != std::string::npos) {
    throw ECsvError(field.line, field.column,
                    "het veld " + std::string(column) + " bevat een Ctrl-Z; haal die weg");
  }
  return bytes;
}

std::string RightTrimmedBlanks(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

TCategoryFiles ImportCsv(std::string_view csv, std::vector<std::string>& notes) {
  const TCsvFile file = ReadCsv(csv);
  if (file.rows.empty()) throw ECsvError(1, 1, "het bestand is leeg");

  std::map<std::string, std::size_t> where;
  for (std::size_t i = 0; i < file.rows[0].size(); ++i) {
    where[Lower(TrimBlanks(file.rows[0][i].text))] = i;
  }
  std::array<std::size_t, kColumns.size()> index{};
  for (std::size_t i = 0; i < kColumns.size(); ++i) {
    const auto found = where.find(std::string(kColumns[i]));
    if (found == where.end()) {
      throw ECsvError(1, 1,
                      "de kopregel heeft geen kolom \"" + std::string(kColumns[i]) +
                          "\"; nodig zijn vraag, a, b, c en sleutel");
    }
    index[i] = found->second;
  }

  TCategoryFiles files;
  std::size_t questions = 0;
  for (std::size_t r = 1; r < file.rows.size(); ++r) {
    const auto& row = file.rows[r];
    if (std::all_of(row.begin(), row.end(), [](const TCsvField& f) { return f.text.empty(); })) {
      continue;  // an empty row at the end of a sheet
    }
    if (++questions > static_cast<std::size_t>(quiz::TVragenlijst::kSlots)) {
      throw ECsvError(row.front().line, 1,
                      "meer dan 100 vragen; de game leest er hoogstens 100 per categorie");
    }
    std::array<std::string, kColumns.size()> text;
    for (std::size_t i = 0; i < kColumns.size(); ++i) {
      const TCsvField field =
          index[i] < row.size() ? row[index[i]] : TCsvField{{}, row.front().line, index[i] + 1};
      text[i] = Bytes(field, kColumns[i]);
      if ((i == 1 || i == 2) && text[i].size() > quiz::kOptionWidth) {
        throw ECsvError(field.line, field.column,
                        "optie " + std::string(kColumns[i]) + " is " +
                            std::to_string(text[i].size()) +
                            " tekens lang; in haar kolom passen er hoogstens 30");
      }
      if (i == 4) {
        const std::string key = Lower(TrimBlanks(text[i]));
        if (key != "a" && key != "b" && key != "c") {
          throw ECsvError(field.line, field.column,
                          "sleutel \"" + field.text + "\" is geen a, b of c");
        }
        if (key != text[i]) {
          notes.push_back("CSV-regel " + std::to_string(field.line) + ": sleutel \"" + field.text +
                          "\" gelezen als \"" + key + "\"");
        }
        text[i] = key;
      }
    }
    std::string a = text[1];
    std::string b = text[2];
    a.resize(quiz::kOptionWidth, ' ');
    b.resize(quiz::kOptionWidth, ' ');
    files.vragen += text[0] + "\r\n";
    files.antwoorden += a + b + text[3] + "\r\n";
    files.sleutel += text[4] + "\r\n";
  }
  return files;
}

std::string ExportCsv(const std::vector<quiz::TAllevragen>& records) {
  constexpr char kSeparator = ';';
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

std::vector<std::filesystem::path> WriteCategory(const std::filesystem::path& folder,
                                                 const quiz::TCategory& category,
                                                 const TCategoryFiles& files) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::create_directories(folder, error);
  const std::array<std::pair<fs::path, const std::string*>, 3> targets{{
      {folder / category.vragen, &files.vragen},
      {folder / category.antwoorden, &files.antwoorden},
      {folder / category.antwoordsleutel, &files.sleutel},
  }};
  // First all three beside their place; only when all are written do they
  // take it.
  std::vector<fs::path> written;
  for (const auto& [path, bytes] : targets) {
    fs::path beside = path;
    beside += ".nieuw";
    std::ofstream out(beside, std::ios::binary | std::ios::trunc);
    out.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
    out.close();
    written.push_back(beside);
    if (!out) {
      for (const fs::path& file : written) fs::remove(file, error);
      throw std::runtime_error("kan " + beside.string() + " niet schrijven; er is niets veranderd");
    }
  }
  std::vector<fs::path> backups;
  for (std::size_t i = 0; i < targets.size(); ++i) {
    const fs::path& path = targets[i].first;
    if (fs::exists(path)) {
      fs::path backup = path;
      backup += ".bak";
      for (int n = 2; fs::exists(backup); ++n) {
        backup = path;
        backup += ".bak" + std::to_string(n);
      }
      fs::rename(path, backup);
      backups.push_back(backup);
    }
    fs::rename(written[i], path);
  }
  return backups;
}

}  // namespace tools
