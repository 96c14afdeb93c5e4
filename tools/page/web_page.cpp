#include "tools/page/web_page.h"

#include "platform/process.h"
#include "platform/read_file.h"
#include "platform/status.h"
#include "platform/system_error.h"
#include "quiz/categories.h"
#include "quiz/page_carrier.h"
#include "quiz/question_bank.h"
#include "quiz/text_reader.h"
#include "tools/common/player_folder.h"
#include "tools/page/page_shape.h"

namespace tools {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPageName = "kennisquiz.html";

bool IsFile(const fs::path& path) {
  return platform::StatusOf(path).kind == platform::TNodeKind::File;
}

}  // namespace

std::string_view LinesTheGameReads(std::string_view bytes) {
  std::size_t end = 0;
  for (std::size_t line = 0; line < static_cast<std::size_t>(quiz::TVragenlijst::kSlots); ++line) {
    const std::size_t feed = bytes.find('\n', end);
    if (feed == std::string_view::npos) return bytes;
    end = feed + 1;
  }
  return bytes.substr(0, end);
}

std::optional<TPage> PageWithCategories(std::string_view gamePage, const fs::path& folder) {
  if (!IsGamePage(gamePage)) return std::nullopt;
  const std::size_t start =
      gamePage.find(quiz::kPageCategoriesTag) + quiz::kPageCategoriesTag.size();
  const std::size_t end = gamePage.find(quiz::kPageCategoriesEnd, start);
  TPage page;
  std::string lines = "\n";
  for (const quiz::TCategory& category : quiz::kCategories) {
    for (std::string_view file : {category.vragen, category.antwoorden, category.antwoordsleutel}) {
      std::string bytes;
      try {
        // Through a link, as the game and the check read it.
        bytes = platform::ReadAll(folder / file, quiz::kMaxFileBytes);
      } catch (const platform::ESystemError&) {
        // What cannot be read here is not in the page: its category says
        // so there.
        continue;
      }
      const std::string line = quiz::CarrierLine(file, LinesTheGameReads(bytes));
      if (line.size() > page.largestBytes) {
        page.largestFile = std::string(file);
        page.largestBytes = line.size();
      }
      lines += line;
    }
  }
  page.text = std::string(gamePage.substr(0, start)) + lines + std::string(gamePage.substr(end));
  return page;
}

std::optional<std::string> TooLarge(const TPage& page, std::string_view largestFile) {
  if (page.text.size() <= kMaxPageBytes) return std::nullopt;
  const auto mib = [](std::size_t bytes) { return std::to_string((bytes + (1 << 20) - 1) >> 20); };
  return "de pagina zou " + mib(page.text.size()) + " MiB worden, meer dan de " +
         std::to_string(kMaxPageBytes >> 20) + " MiB die een browser snel opent; het meeste " +
         "daarvan is " + std::string(largestFile) + " (" + mib(page.largestBytes) +
         " MiB in de pagina, van de eerste 100 regels: meer leest het spel niet). Maak de " +
         "regels korter";
}

std::optional<fs::path> StandardGamePage() {
#ifdef QUIZ_WEB_PAGE
  if (IsFile(QUIZ_WEB_PAGE)) return fs::path(QUIZ_WEB_PAGE);
#endif
  if (const fs::path bundled = BundledData(); !bundled.empty() && IsFile(bundled / kPageName)) {
    return bundled / kPageName;
  }
#ifdef _WIN32
  if (const fs::path beside = platform::ProgramFolder() / kPageName; IsFile(beside)) return beside;
#endif
  return std::nullopt;
}

}  // namespace tools
