#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "quiz/categories.h"
#include "tools/maker/class_results.h"

// The teacher's page that makes a quiz page: what it does with a chosen
// sheet, a chosen page and the button that saves, over a folder of the
// three categories' files (in the page, the browser's memory). The same
// reading, checks and page as quiz-import and quiz-export.
namespace tools::maker {

inline constexpr std::size_t kCategoryCount = std::size(quiz::kCategories);

// What a step says, in Dutch, as the tools print it.
struct TStep {
  bool ok = false;
  std::string report;
  bool whole = false;  // a page opened: every category came from it
};

class TPageChoices;

struct TMadePage {
  std::optional<std::string> page;  // nothing when it is refused
  std::string report;
};

// What a page is made for: the teacher sees why it could not be made in
// those words.
enum class TPurpose { Save, Try };

class TMaker {
 public:
  // `folder` holds the categories the maker starts with; it changes
  // nothing but their files in it.
  explicit TMaker(std::filesystem::path folder);
  ~TMaker();

  // A sheet (.xlsx, .ods, .csv, .txt) chosen for category `category`: its
  // questions take the category's place, or, with any mistake, the
  // category keeps what it had and no page is made until a good one is
  // chosen.
  // A workbook's `sheet`, or its first sheet when that is empty.
  TStep Choose(std::size_t category, const std::string& file, std::string_view bytes,
               const std::string& sheet = {});
  // The same for a file too large to be read at all (over
  // quiz::kMaxFileBytes), known by its size alone.
  TStep TooLarge(std::size_t category, const std::string& file);

  // The sheets of a workbook, to choose from when there is more than one;
  // nothing for a CSV file or what cannot be read (Choose then says why).
  static std::vector<std::string> Sheets(std::string_view bytes);

  // A quiz page chosen to go on with: each category it carries whole
  // takes the place of the maker's. A page larger than any the maker makes
  // is no quiz page, and is answered at once.
  TStep Open(const std::string& file, std::string_view page);

  // The quiz page: `gamePage` (the build's own) with the three categories,
  // and where they came from, made at `moment`. Refused, as quiz-export
  // refuses, while a chosen sheet has mistakes, a category cannot be
  // loaded or the page would be too large; what quiz-check finds is said.
  TMadePage Page(std::string_view gamePage, const std::string& moment,
                 TPurpose purpose = TPurpose::Save) const;

  // The category as a workbook (.xlsx) to edit in a spreadsheet, as
  // quiz-export writes it; nothing when it cannot be loaded.
  std::optional<std::string> Workbook(std::size_t category) const;

  // The quiz whose results the teacher reads: what the page the maker makes
  // now carries, and its questions; nothing while a chosen sheet has
  // mistakes, so that no page can be made.
  std::optional<TQuizForResults> ForResults() const;

  // Where the category's questions came from: a file's name, or
  // "meegeleverd", and the quiz page they came by, if any.
  std::string Source(std::size_t category) const;

  // What the teacher chooses for the page beside its questions.
  TPageChoices& Choices() { return *choices_; }
  const TPageChoices& Choices() const { return *choices_; }

 private:
  std::filesystem::path folder_;
  // The file each category's questions came from, whole, and the page they
  // came by (empty when chosen here).
  std::array<std::string, kCategoryCount> source_;
  std::array<std::string, kCategoryCount> via_;
  // The sheet of a workbook each category came from; empty otherwise.
  std::array<std::string, kCategoryCount> sheet_;
  std::unique_ptr<TPageChoices> choices_;
  // The chosen file with mistakes, per category; empty when there is none.
  std::array<std::string, kCategoryCount> refused_;
};

}  // namespace tools::maker
