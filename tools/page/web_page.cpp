/*
 * Puts a folder's category files into the element of the game page that carries them.
 * PageWithCategories reads the files twice: once to add up sizes, once to build the text. Both
 * passes and CarriedCategoryFiles use the same helpers for names, reading and cutting, so they
 * agree as long as the files stay the same. TooLarge turns the measurements into a message, which
 * is why they are kept when no text is made.
 */
#include "tools/page/web_page.h"

#include <vector>

#include "platform/read_file.h"
#include "platform/system_error.h"
#include "quiz/categories.h"
#include "quiz/page_carrier.h"
#include "quiz/question_bank.h"
#include "quiz/text_reader.h"

namespace tools {

namespace fs = std::filesystem;

namespace {

// A category file as the game reads it, or nothing when it cannot be read
// here: its category then says so in the page.
std::optional<std::string> CategoryFile(const fs::path& path) {
  try {
    // Through a link, as the game and the check read it.
    return platform::ReadAll(path, quiz::kMaxFileBytes);
  } catch (const platform::ESystemError&) {
    return std::nullopt;
  }
}

std::vector<std::string_view> CategoryFiles(const TIncluded& included) {
  std::vector<std::string_view> files;
  for (std::size_t i = 0; i < quiz::kCategories.size(); ++i) {
    if (!included[i]) continue;
    const quiz::TCategory& category = quiz::kCategories[i];
    files.insert(files.end(), {category.vragen, category.antwoorden, category.antwoordsleutel});
  }
  return files;
}

}  // namespace

// The result is a view into the argument, which must outlive it. A last line without a line end is
// kept: "a\nb" finds one feed, then none, and comes back whole. Only after kSlots feeds is the
// rest cut off.
std::string_view LinesTheGameReads(std::string_view bytes) {
  std::size_t end = 0;
  for (std::size_t line = 0; line < static_cast<std::size_t>(quiz::TVragenlijst::kSlots); ++line) {
    const std::size_t feed = bytes.find('\n', end);
    if (feed == std::string_view::npos) return bytes;
    end = feed + 1;
  }
  return bytes.substr(0, end);
}

std::optional<TPage> PageWithCategories(std::string_view gamePage, const fs::path& folder,
                                        std::string_view provenance, const TIncluded& included) {
  const auto place = quiz::CarrierPlace(gamePage);
  if (!place) return std::nullopt;
  // Measured first, holding one file at a time, so that refusing a page
  // takes no more memory than the largest file.
  TPage page;
  // The old element text goes out; the 1 is the newline that the new text starts with. A page of
  // 1000 bytes with its element text from 200 to 500 and 50 bytes of provenance starts at 1000 -
  // 300 + 1 + 50 = 751.
  page.size = gamePage.size() - (place->end - place->start) + 1 + provenance.size();
  for (std::string_view file : CategoryFiles(included)) {
    if (const auto bytes = CategoryFile(folder / file)) {
      const std::size_t line = quiz::CarrierLineSize(file, LinesTheGameReads(*bytes).size());
      page.size += line;
      if (line > page.largestBytes) {
        page.largestFile = std::string(file);
        page.largestBytes = line;
      }
    }
  }
  // The text is still empty here, but the size and largest file are set for TooLarge.
  if (page.size > kMaxPageBytes) return page;
  std::string lines = "\n";
  // Room for the whole page is more than these lines need, so appending does not reallocate while
  // the files keep their measured size.
  lines.reserve(page.size);
  for (std::string_view file : CategoryFiles(included)) {
    if (const auto bytes = CategoryFile(folder / file)) {
      lines += quiz::CarrierLine(file, LinesTheGameReads(*bytes));
    }
  }
  lines += provenance;
  page.text = quiz::WithCarrierText(gamePage, lines);
  // A file that grew between the two readings.
  page.size = page.text.size();
  if (page.size > kMaxPageBytes) page.text.clear();
  return page;
}

std::vector<quiz::TCarriedFile> CarriedCategoryFiles(const fs::path& folder,
                                                     const TIncluded& included) {
  std::vector<quiz::TCarriedFile> files;
  for (std::string_view file : CategoryFiles(included)) {
    if (const auto bytes = CategoryFile(folder / file)) {
      files.push_back({std::string(file), std::string(LinesTheGameReads(*bytes))});
    }
  }
  return files;
}

std::optional<std::string> TooLarge(const TPage& page, std::string_view largestFile) {
  if (page.size <= kMaxPageBytes) return std::nullopt;
  // Rounds up, so that one byte over 16 MiB reads as 17 and the message never claims that 16 is
  // more than 16.
  const auto mib = [](std::size_t bytes) { return std::to_string((bytes + (1 << 20) - 1) >> 20); };
  return "de pagina zou " + mib(page.size) + " MiB worden, meer dan de " +
         std::to_string(kMaxPageBytes >> 20) + " MiB die een browser snel opent; het meeste " +
         "daarvan is " + std::string(largestFile) + " (" + mib(page.largestBytes) +
         " MiB in de pagina, van de eerste 100 regels: meer leest het spel niet). Maak de " +
         "regels korter";
}

}  // namespace tools
