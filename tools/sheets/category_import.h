#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "tools/common/sheet_row.h"
#include "tools/sheets/sheet_import.h"

namespace tools {

// Turns rows of a sheet, from a CSV file or a workbook, into the three
// files, one row at a time: a header row naming the columns, then a row
// per question. Every mistake becomes a problem where the teacher finds it;
// what the game plays but hardly as meant becomes a warning.
class TImporter {
 public:
  // `separator` is the CSV's, or kWorkbook for a workbook's sheet (whose
  // rows are "rij", and whose missing cells at the end of a row are empty).
  static constexpr char kWorkbook = 0;
  TImporter(TSheetImport& result, char separator);

  // Takes the next row that holds anything; false when it needs no more.
  bool Row(const TSheetRow& row);
  // After the last row: says what the rows as a whole lacked (unless the
  // reading broke off, `complete` false), and clears the files when there
  // is any problem.
  void Finish(bool complete = true);

  void Problem(std::size_t line, std::size_t column, std::string message);

  // The file was saved in Windows-1252, where a spreadsheet writes "?" for
  // each character the set lacks ("H₂O" becomes "H?O"): such a "?" inside
  // a word is warned of.
  void WatchQuestionMarks() { questionMarks_ = true; }

 private:
  enum class TState { Header, Search, Rows, Done };

  void Header(const TSheetRow& row);
  void Search(const TSheetRow& row);
  void HeaderMissing();
  void NoteColumnsLeftOut(const TSheetRow& row);
  void Question(const TSheetRow& row);
  std::optional<std::string> Bytes(const TSheetCell& field, std::size_t which);
  std::optional<std::string> Key(const TSheetCell& field, const std::string& bytes);
  void Warnings(std::size_t line, const std::array<std::string, 5>& text);
  // "kolom E (juiste antwoord)": the column by its letters and its header.
  std::string Where(std::size_t column) const;
  // "regel 3" in a CSV file, "rij 3" in a sheet.
  std::string Line(std::size_t line) const;

  TSheetImport& result_;
  char separator_;
  bool sheet_;
  TState state_ = TState::Header;
  std::vector<std::string> header_;  // each column's header as written
  std::array<std::size_t, 5> index_{};
  std::vector<std::size_t> missing_;  // the columns the header row lacks
  std::size_t headerLine_ = 0;
  std::size_t searched_ = 0;
  std::vector<std::size_t> hiddenRows_;
  std::vector<std::string> mergedSaid_;  // each merged range, said once
  bool questionMarks_ = false;
};

}  // namespace tools
