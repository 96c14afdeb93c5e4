/*
 * Keeps a quiz in the making between steps: each category's three files in folder_, and beside
 * them, by category index, where the questions came from and which file was last refused. Choose
 * and Open write a category through WriteCategory and change its source only once that has
 * succeeded. Page, Workbook and ForResults change nothing and read the questions back from the
 * folder. A refused file holds back Page and ForResults as long as its category is included, until
 * a later file for that category is taken.
 */
#include "tools/maker/maker.h"

#include <vector>

#include "quiz/io_error.h"
#include "quiz/load_category.h"
#include "quiz/page_carrier.h"
#include "quiz/text_reader.h"
#include "quiz/utf8.h"
#include "tools/common/cli_dutch.h"
#include "tools/common/text.h"
#include "tools/maker/page_settings.h"
#include "tools/page/page_shape.h"
#include "tools/page/quiz_page.h"
#include "tools/page/web_page.h"
#include "tools/sheets/category_workbook.h"
#include "tools/sheets/import_report.h"
#include "tools/store/category_store.h"
#include "tools/workbook/sheet.h"
#include "tools/workbook/workbook_error.h"

namespace tools::maker {

namespace {

namespace fs = std::filesystem;

// The category's three files replaced as one, as quiz-import replaces
// them. Throws store::EStoreError.
void WriteCategory(const fs::path& folder, const quiz::TCategory& category,
                   const std::array<std::string_view, 3>& files) {
  store::TCategoryStore(folder).Write(
      category, {std::string(files[0]), std::string(files[1]), std::string(files[2])});
}

// Both a word to show and a mark: QuestionsFrom compares a source with it to choose its wording,
// and Page writes it into the page as the source. A change here must suit both.
constexpr std::string_view kBundled = "meegeleverd";

// "5 vragen uit toets.xlsx", "21 meegeleverde vragen", each with the page
// they came by.
std::string QuestionsFrom(std::size_t count, std::string_view source, std::string_view via) {
  const std::string by = via.empty() ? std::string() : " (via " + std::string(via) + ")";
  if (source == kBundled) {
    return std::to_string(count) + (count == 1 ? " meegeleverde vraag" : " meegeleverde vragen") +
           by;
  }
  return QuestionCount(count) + " uit " + std::string(source) + by;
}

// A file's name as a source: one line, whatever the device allowed in it.
std::string SourceName(std::string_view file) {
  std::string name(file);
  for (char& c : name) {
    // The cast matters where char is signed: the bytes of an é would be negative there, thus below
    // 0x20, and turn into question marks.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
  return name;
}

std::string_view Ending(TPurpose purpose) {
  return purpose == TPurpose::Save ? "Er is geen pagina bewaard."
                                   : "Zo kan de quiz niet geprobeerd worden.";
}

// Only a to z change, which lie 32 above their capitals in ASCII; text that begins with another
// character or is empty stays as it is.
std::string Capitalised(std::string text) {
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 32);
  return text;
}

}  // namespace

// Every category starts out with the bundled questions as its source; nothing is written to the
// folder here.
TMaker::TMaker(fs::path folder)
    : folder_(std::move(folder)), choices_(std::make_unique<TPageChoices>()) {
  source_.fill(std::string(kBundled));
}

// Defined here, where TPageChoices is a complete type, as unique_ptr needs to delete it.
TMaker::~TMaker() = default;

// A sheet passes three gates: its size, its import and the writing of its files. Failing at one
// notes the file in refused_ and leaves source_, via_ and sheet_ as they were, since they still
// describe the questions of before.
TStep TMaker::Choose(std::size_t category, const std::string& file, std::string_view bytes,
                     const std::string& sheet) {
  const quiz::TCategory& which = quiz::kCategories[category];
  if (bytes.size() > quiz::kMaxFileBytes) return TooLarge(category, file);
  const TSheetLines lines(file, sheet, TSheetLines::TFor::Page);
  std::string refusal;
  const std::optional<TSheetImport> import = ImportSheet(bytes, lines, file, sheet, "", refusal);
  if (!import) {
    // The folder still holds the earlier questions, so a page could be made. This note makes Page
    // stop and name the file, instead of making a page with the old questions in it.
    refused_[category] = file;
    return {false, refusal};
  }
  try {
    WriteCategory(folder_, which,
                  {import->files.vragen, import->files.antwoorden, import->files.sleutel});
  } catch (const store::EStoreError& error) {
    refused_[category] = file;
    return {false, std::string(which.caption) + ": " + error.what() + "\n"};
  }
  refused_[category].clear();
  source_[category] = SourceName(file);
  // The questions now come straight from a sheet; a page that the former ones came by no longer
  // has a part in it.
  via_[category].clear();
  // The sheet read: the one chosen, or a workbook's first.
  sheet_[category] = sheet;
  if (sheet.empty()) {
    const std::vector<std::string> sheets = Sheets(bytes);
    if (!sheets.empty()) sheet_[category] = sheets.front();
  }
  return {true, WarningsReport(lines, *import) + std::string(which.caption) + ": " +
                    QuestionCount(import->questions) + " uit " + file + WithWarnings(*import) +
                    "\n"};
}

// Text that is no workbook, such as a CSV, and a workbook that cannot be read both give an empty
// list, so a caller cannot tell them apart by this.
std::vector<std::string> TMaker::Sheets(std::string_view bytes) {
  if (workbook::KindOf(bytes) == workbook::TKind::None) return {};
  try {
    return workbook::SheetNames(bytes);
  } catch (const workbook::EWorkbookError&) {
    return {};
  }
}

TStep TMaker::TooLarge(std::size_t category, const std::string& file) {
  refused_[category] = file;
  // Shifting by 20 turns bytes into whole MiB: 3145728 would be shown as 3.
  return {false, file + " is groter dan " + std::to_string(quiz::kMaxFileBytes >> 20) +
                     " MiB; zo groot is geen blad met vragen. Er is niets geschreven\n"};
}

std::string TMaker::Source(std::size_t category) const {
  // at() throws for a category out of range, before via_ is indexed without a check.
  const std::string& source = source_.at(category);
  return via_[category].empty() ? source : source + " (via " + via_[category] + ")";
}

// Takes over a page's settings and then its categories one by one. A category that is missing,
// incomplete or cannot be written keeps its present questions and does not stop the ones after it;
// the report says what became of each.
TStep TMaker::Open(const std::string& file, std::string_view page) {
  // Nothing has been changed yet at this point, so a refused page leaves the quiz as it was. The
  // size is tested first, which spares looking through a page that is too large.
  if (page.size() > kMaxPageBytes || !IsGamePage(page)) {
    return {false, file +
                       " is geen quizpagina van Kennisquiz (een andere pagina, een "
                       "veranderde, of een die niet af is); er is niets overgenomen\n"};
  }
  const std::string_view carried = quiz::CarrierText(page);
  const std::vector<quiz::TCarriedFile> files = quiz::CarriedFiles(carried);
  bool provenanceTooLong = false;
  const std::string provenance = quiz::CarriedProvenance(carried, &provenanceTooLong);
  std::string report;
  if (provenanceTooLong) {
    report += file + " zegt meer over waar haar vragen vandaan komen dan een quizpagina doet; " +
              "dat is overgeslagen\n";
  }
  if (const std::string made = quiz::MadeAt(provenance); !made.empty()) {
    const std::string by = quiz::MadeBy(provenance);
    report += file + " is gemaakt op " + made + (by.empty() ? "" : " door " + by) + "\n";
  }
  // What the page chose comes back with it, as it stands.
  const quiz::TPageSettings settings = quiz::CarriedSettings(carried);
  choices_->Take(settings, quiz::MadeBy(provenance));
  std::size_t taken = 0;
  std::size_t carriedCategories = 0;
  for (std::size_t i = 0; i < kCategoryCount; ++i) {
    const quiz::TCategory& category = quiz::kCategories[i];
    // A category the page left out on purpose is not counted as carried, so it does not make the
    // taking over incomplete at the end.
    if (settings.leftOut[i]) {
      report += std::string(category.caption) + ": staat niet in " + file + "; de vragen van " +
                Source(i) + " blijven\n";
      continue;
    }
    ++carriedCategories;
    std::array<std::optional<std::string_view>, 3> found;
    const std::array<std::string_view, 3> names = {category.vragen, category.antwoorden,
                                                   category.antwoordsleutel};
    for (const quiz::TCarriedFile& carriedFile : files) {
      for (std::size_t k = 0; k < names.size(); ++k) {
        if (carriedFile.name == names[k]) found[k] = carriedFile.bytes;
      }
    }
    // All three files or none: questions of one quiz beside the answers or the key of another
    // would no longer belong together.
    if (!found[0] || !found[1] || !found[2]) {
      report += std::string(category.caption) + ": niet (helemaal) in " + file +
                "; de vragen van " + Source(i) + " blijven\n";
      continue;
    }
    try {
      WriteCategory(folder_, category, {*found[0], *found[1], *found[2]});
    } catch (const store::EStoreError& error) {
      report += std::string(category.caption) + ": " + error.what() + "\n";
      continue;
    }
    ++taken;
    refused_[i].clear();
    // The file it came from, when the page says, and the page it came by.
    const std::string first = quiz::SourceOf(provenance, category.caption);
    // A page that says its questions came from toets.xlsx gives that as the source and itself as
    // the page they came by. A page that does not say becomes the source itself, with no "via".
    // Thus the first file stays known however many pages lie between.
    source_[i] = first.empty() ? SourceName(file) : SourceName(first);
    via_[i] = first.empty() ? std::string() : SourceName(file);
    sheet_[i] = quiz::SheetOf(provenance, category.caption);
    std::size_t count = 0;
    try {
      count = quiz::LoadCategory(category, fs::path(folder_).generic_string()).size();
    } catch (const quiz::EInOutError&) {
    }
    report += std::string(category.caption) + ": " + QuestionsFrom(count, source_[i], via_[i]) +
              (settings.names[i].empty() ? "" : ", in de quiz \"" + settings.names[i] + "\"") +
              "\n";
  }
  if (settings.shuffled) report += "De vragen staan in elke ronde in een andere volgorde.\n";
  // One category taken is enough for success; the last value tells whether all that the page
  // carries were taken. With two of three taken the step succeeds but is not complete.
  return {taken > 0, report, taken == carriedCategories};
}

TMadePage TMaker::Page(std::string_view gamePage, const std::string& moment,
                       TPurpose purpose) const {
  std::string refusals;
  for (std::size_t i = 0; i < kCategoryCount; ++i) {
    // A refused file in a category that is left out does no harm, as its questions do not go into
    // the page. The refusals of all categories are gathered before stopping, so they are told at
    // once.
    if (!refused_[i].empty() && choices_->Included()[i]) {
      refusals += std::string(quiz::kCategories[i].caption) + ": " + refused_[i] +
                  " heeft fouten (hierboven); kies het opnieuw als ze verbeterd zijn\n";
    }
  }
  if (!refusals.empty()) return {std::nullopt, refusals + std::string(Ending(purpose)) + "\n"};
  // Where the questions came from, beside them in the page: the file each
  // came from first, not the pages it came through, and its sheet; then
  // what the teacher chose for the page.
  std::vector<quiz::TProvenanceSource> sources;
  // source_ itself is written, not Source(), which would add the "via" and make it part of the
  // name when the page is opened again.
  for (std::size_t i = 0; i < kCategoryCount; ++i) {
    if (choices_->Included()[i]) {
      sources.push_back({std::string(quiz::kCategories[i].caption), source_[i], sheet_[i]});
    }
  }
  const std::string lines = quiz::ProvenanceLine(moment, choices_->Maker(), sources) +
                            quiz::SettingsLine(choices_->Settings());
  TQuizPage made = MakeQuizPage({gamePage, folder_, lines, false, {}, choices_->Included()});
  if (!made.page) {
    return {std::nullopt,
            made.findings + Capitalised(made.refusal) + ". " + std::string(Ending(purpose)) + "\n"};
  }
  // Only the page is moved out of `made`; its findings and contents are members of their own and
  // can still be read after it.
  return {std::move(made.page),
          made.findings + "De quizpagina is gemaakt, met " + made.contents + ".\n"};
}

// Built from the category's files in the folder, not from a sheet chosen earlier, so questions
// that came by a page can be had as a workbook too. Nothing is returned when they cannot be read
// or the workbook cannot be made.
std::optional<std::string> TMaker::Workbook(std::size_t category) const {
  const quiz::TCategory& which = quiz::kCategories[category];
  try {
    return ExportWorkbook(quiz::LoadCategory(which, fs::path(folder_).generic_string()),
                          workbook::TKind::Xlsx, std::string(which.caption));
  } catch (const quiz::EInOutError&) {
    return std::nullopt;
  } catch (const workbook::EWorkbookError&) {
    return std::nullopt;
  }
}

// Gives the questions and the fingerprint that ReadClassResults holds codes against. They come
// from the present files and choices, so a change to those after a page was made can make its
// codes count as another version's.
std::optional<TQuizForResults> TMaker::ForResults() const {
  for (std::size_t i = 0; i < kCategoryCount; ++i) {
    // The same condition as in Page: while a refused file holds back the page, there is no quiz to
    // read codes against either.
    if (!refused_[i].empty() && choices_->Included()[i]) return std::nullopt;
  }
  TQuizForResults quiz;
  // The settings as the page reads them back from its own line.
  quiz.fingerprint =
      quiz::Fingerprint(CarriedCategoryFiles(folder_, choices_->Included()),
                        quiz::CarriedSettings(quiz::SettingsLine(choices_->Settings())));
  const quiz::TPageSettings& settings = choices_->Settings();
  for (std::size_t i = 0; i < kCategoryCount; ++i) {
    quiz.names[i] =
        settings.names[i].empty() ? std::string(quiz::kCategories[i].caption) : settings.names[i];
    // A category left out has its name by now but keeps an empty list of questions.
    if (!choices_->Included()[i]) continue;
    try {
      for (const quiz::TAllevragen& record :
           quiz::LoadCategory(quiz::kCategories[i], fs::path(folder_).generic_string())) {
        // The order of the file is kept, for a pupil's answers are matched to the questions by
        // their place in this list. The files hold Windows-1252, the tables UTF-8.
        quiz.questions[i].push_back(quiz::Windows1252ToUtf8(record.Vraag));
      }
    } catch (const quiz::EInOutError&) {
      // One category that cannot be read gives up the whole: with a list cut short, good codes
      // would be refused as coming from another version.
      return std::nullopt;
    }
  }
  return quiz;
}

}  // namespace tools::maker
