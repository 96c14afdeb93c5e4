/*
 * Puts the category files into the text of the game's page. PageWithCategories replaces what
 * stands between kPageCategoriesTag and the next closing script tag with one line per readable
 * file: its name, a blank and its contents in Base64. Each file is first cut down by
 * LinesTheGameReads. StandardGamePage only finds where the page is on disk; it does not read it.
 */
#include "tools/sheets/web_page.h"

#include "platform/process.h"
#include "platform/read_file.h"
#include "platform/status.h"
#include "platform/system_error.h"
#include "quiz/categories.h"
#include "quiz/question_bank.h"
#include "quiz/text_reader.h"
#include "tools/common/player_folder.h"
#include "tools/sheets/page_shape.h"

namespace tools {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPageName = "kennisquiz.html";
constexpr std::string_view kElementEnd = "</script>";

bool IsFile(const fs::path& path) {
  return platform::StatusOf(path).kind == platform::TNodeKind::File;
}

}  // namespace

std::string EncodeBase64(std::string_view bytes) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  // Four characters for every three bytes begun: 4 bytes give (4 + 2) / 3 * 4 = 8.
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t group = 0;
    for (std::size_t k = 0; k < 3; ++k) {
      group = (group << 8) | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
    }
    for (std::size_t k = 0; k < 4; ++k) {
      // n bytes give n + 1 digits and the rest is '='. For "M" alone the group is 0x4D0000, its
      // first two digits are 19 and 16, and the text is "TQ==".
      text += k <= n ? kDigits[(group >> (18 - 6 * k)) & 0x3F] : '=';
    }
  }
  return text;
}

// The result is a view into `bytes`, so it lives no longer than they do.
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
  // The positions found below are used unchecked, so this test must come first.
  if (!IsGamePage(gamePage)) return std::nullopt;
  const std::size_t start = gamePage.find(kPageCategoriesTag) + kPageCategoriesTag.size();
  const std::size_t end = gamePage.find(kElementEnd, start);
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
      const std::string encoded = EncodeBase64(LinesTheGameReads(bytes));
      // Sizes are compared after encoding, as they count in the page; of two equal files the first
      // is kept.
      if (encoded.size() > page.largestBytes) {
        page.largestFile = std::string(file);
        page.largestBytes = encoded.size();
      }
      // Base64 contains no '<', blank or line feed, so no file's contents can close the element
      // early or upset the one line per file.
      lines += std::string(file) + " " + encoded + "\n";
    }
  }
  page.text = std::string(gamePage.substr(0, start)) + lines + std::string(gamePage.substr(end));
  return page;
}

// The first place that holds a plain file wins: the path built in, then the bundled data, then on
// Windows the program's own folder.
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
