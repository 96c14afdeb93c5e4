#include "tools/maker/maker.h"

#include <vector>

#include "platform/system_error.h"
#include "platform/write.h"
#include "quiz/io_error.h"
#include "quiz/load_category.h"
#include "quiz/page_carrier.h"
#include "quiz/text_reader.h"
#include "tools/common/text.h"
#include "tools/page/page_shape.h"
#include "tools/page/web_page.h"
#include "tools/quiz_check/category_check.h"
#include "tools/quiz_check/report.h"
#include "tools/sheets/category_workbook.h"
#include "tools/sheets/import_report.h"
#include "tools/workbook/sheet.h"
#include "tools/workbook/workbook_error.h"

namespace tools::maker {

namespace {

namespace fs = std::filesystem;

// Puts `bytes` in the place of `path`, whole: written beside it first.
void Replace(const fs::path& path, std::string_view bytes) {
  fs::path beside = path;
  beside += ".nieuw";
  platform::Remove(beside);
  platform::CreateNewFile(beside, bytes);
  platform::Rename(beside, path);
}

void WriteCategory(const fs::path& folder, const quiz::TCategory& category,
                   const std::array<std::string_view, 3>& files) {
  const std::array<std::string_view, 3> names = {category.vragen, category.antwoorden,
                                                 category.antwoordsleutel};
  for (std::size_t i = 0; i < names.size(); ++i) Replace(folder / names[i], files[i]);
}

constexpr std::string_view kBundled = "meegeleverd";

std::string Questions(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " vraag" : " vragen");
}

// "5 vragen uit toets.xlsx", "21 meegeleverde vragen".
std::string QuestionsFrom(std::size_t count, std::string_view source) {
  if (source.starts_with(kBundled)) {
    return std::to_string(count) + (count == 1 ? " meegeleverde vraag" : " meegeleverde vragen") +
           std::string(source.substr(kBundled.size()));
  }
  return Questions(count) + " uit " + std::string(source);
}

// A file's name as a source: one line, whatever the device allowed in it.
std::string SourceName(std::string_view file) {
  std::string name(file);
  for (char& c : name) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
  return name;
}

}  // namespace

TMaker::TMaker(fs::path folder) : folder_(std::move(folder)) {
  source_.fill(std::string(kBundled));
}

TStep TMaker::Choose(std::size_t category, const std::string& file, std::string_view bytes,
                     const std::string& sheet) {
  const quiz::TCategory& which = quiz::kCategories[category];
  if (bytes.size() > quiz::kMaxFileBytes) return TooLarge(category, file);
  const TSheetLines lines(file, sheet, false);
  std::string refusal;
  const std::optional<TSheetImport> import = ImportSheet(bytes, lines, file, sheet, "", refusal);
  if (!import) {
    refused_[category] = file;
    return {false, refusal};
  }
  try {
    WriteCategory(folder_, which,
                  {import->files.vragen, import->files.antwoorden, import->files.sleutel});
  } catch (const platform::ESystemError& error) {
    refused_[category] = file;
    return {false, std::string(which.caption) + ": " + error.what() + "\n"};
  }
  refused_[category].clear();
  source_[category] = SourceName(file);
  return {true, WarningsReport(lines, *import) + std::string(which.caption) + ": " +
                    Questions(import->questions) + " uit " + file + WithWarnings(*import) + "\n"};
}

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
  return {false, file + " is groter dan " + std::to_string(quiz::kMaxFileBytes >> 20) +
                     " MiB; zo groot is geen blad met vragen. Er is niets geschreven\n"};
}

TStep TMaker::Open(const std::string& file, std::string_view page) {
  if (!IsGamePage(page)) {
    return {false, file +
                       " is geen quizpagina van Kennisquiz (een andere pagina, een "
                       "veranderde, of een die niet af is); er is niets overgenomen\n"};
  }
  const std::string_view carried = quiz::CarrierText(page);
  const std::vector<quiz::TCarriedFile> files = quiz::CarriedFiles(carried);
  const std::string provenance = quiz::CarriedProvenance(carried);
  std::string report;
  if (const std::string made = quiz::MadeAt(provenance); !made.empty()) {
    report += file + " is gemaakt op " + made + "\n";
  }
  bool any = false;
  for (std::size_t i = 0; i < kCategoryCount; ++i) {
    const quiz::TCategory& category = quiz::kCategories[i];
    std::array<std::optional<std::string_view>, 3> found;
    const std::array<std::string_view, 3> names = {category.vragen, category.antwoorden,
                                                   category.antwoordsleutel};
    for (const quiz::TCarriedFile& carriedFile : files) {
      for (std::size_t k = 0; k < names.size(); ++k) {
        if (carriedFile.name == names[k]) found[k] = carriedFile.bytes;
      }
    }
    if (!found[0] || !found[1] || !found[2]) {
      report += std::string(category.caption) + ": niet (helemaal) in " + file +
                "; de vragen van " + source_[i] + " blijven\n";
      continue;
    }
    try {
      WriteCategory(folder_, category, {*found[0], *found[1], *found[2]});
    } catch (const platform::ESystemError& error) {
      report += std::string(category.caption) + ": " + error.what() + "\n";
      continue;
    }
    any = true;
    refused_[i].clear();
    // The file it came from, when the page says, and the page it came by.
    const std::string first = quiz::SourceOf(provenance, category.caption);
    const std::string source =
        first.empty() ? SourceName(file) : SourceName(first) + " (via " + SourceName(file) + ")";
    source_[i] = source;
    std::size_t count = 0;
    try {
      count = quiz::LoadCategory(category, fs::path(folder_).generic_string()).size();
    } catch (const quiz::EInOutError&) {
    }
    report += std::string(category.caption) + ": " + QuestionsFrom(count, source) + "\n";
  }
  return {any, report};
}

TMadePage TMaker::Page(std::string_view gamePage, const std::string& moment) const {
  std::string refusals;
  for (std::size_t i = 0; i < kCategoryCount; ++i) {
    if (!refused_[i].empty()) {
      refusals += std::string(quiz::kCategories[i].caption) + ": " + refused_[i] +
                  " heeft fouten (hierboven); kies het opnieuw als ze verbeterd zijn\n";
    }
  }
  if (!refusals.empty()) return {std::nullopt, refusals + "Er is geen pagina bewaard.\n"};
  std::vector<quiz_check::TCategoryCheck> checks;
  for (const quiz::TCategory& category : quiz::kCategories) {
    checks.push_back(quiz_check::CheckCategory(category, fs::path(folder_).generic_string()));
  }
  if (quiz_check::ExitStatus(checks) == 2) {
    return {std::nullopt, quiz_check::TextReport(checks) +
                              "Niet elke categorie kan geladen worden; er is geen pagina "
                              "bewaard.\n"};
  }
  std::optional<TPage> page = PageWithCategories(gamePage, folder_);
  if (!page) return {std::nullopt, "Deze pagina kan geen quizpagina maken (ze is beschadigd).\n"};
  if (const auto why = tools::TooLarge(*page, page->largestFile)) {
    return {std::nullopt, *why + "; er is geen pagina bewaard\n"};
  }
  // Where the questions came from, beside them in the page.
  std::string provenance = "gemaakt " + moment + "\n";
  for (std::size_t i = 0; i < kCategoryCount; ++i) {
    // The file it came from first, not the pages it came through.
    const std::string& source = source_[i];
    provenance += std::string(quiz::kCategories[i].caption) + " " +
                  source.substr(0, source.find(" (via ")) + "\n";
  }
  const std::size_t end =
      page->text.find(quiz::kPageCategoriesEnd,
                      page->text.find(quiz::kPageCategoriesTag) + quiz::kPageCategoriesTag.size());
  page->text.insert(end, quiz::CarrierLine(quiz::kProvenanceName, provenance));
  std::string report = "De quizpagina is gemaakt, met";
  for (std::size_t i = 0; i < checks.size(); ++i) {
    report += (i == 0                   ? " "
               : i + 1 == checks.size() ? " en "
                                        : ", ") +
              checks[i].caption + " (" + Questions(checks[i].records.size()) + ")";
  }
  return {std::move(page->text), report + ".\n"};
}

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

}  // namespace tools::maker
