#include "tools/sheets/web_page.h"

#include "platform/process.h"
#include "platform/read_file.h"
#include "platform/status.h"
#include "platform/system_error.h"
#include "quiz/categories.h"
#include "quiz/text_reader.h"
#include "tools/common/player_folder.h"

namespace tools {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPageName = "kennisquiz.html";
constexpr std::string_view kElementEnd = "</script>";

bool Exists(const fs::path& path) {
  return platform::StatusOf(path).kind == platform::TNodeKind::File;
}

}  // namespace

std::string EncodeBase64(std::string_view bytes) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t group = 0;
    for (std::size_t k = 0; k < 3; ++k) {
      group = (group << 8) | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
    }
    for (std::size_t k = 0; k < 4; ++k) {
      text += k <= n ? kDigits[(group >> (18 - 6 * k)) & 0x3F] : '=';
    }
  }
  return text;
}

std::optional<std::string> PageWithCategories(std::string_view gamePage, const fs::path& folder) {
  const std::size_t tag = gamePage.find(kPageCategoriesTag);
  if (tag == std::string_view::npos ||
      gamePage.find(kPageCategoriesTag, tag + 1) != std::string_view::npos) {
    return std::nullopt;
  }
  const std::size_t start = tag + kPageCategoriesTag.size();
  const std::size_t end = gamePage.find(kElementEnd, start);
  if (end == std::string_view::npos) return std::nullopt;
  std::string lines = "\n";
  for (const quiz::TCategory& category : quiz::kCategories) {
    for (std::string_view file : {category.vragen, category.antwoorden, category.antwoordsleutel}) {
      const fs::path path = folder / file;
      if (!Exists(path)) continue;
      try {
        lines += std::string(file) + " " +
                 EncodeBase64(platform::ReadAll(path, quiz::kMaxFileBytes)) + "\n";
      } catch (const platform::ESystemError&) {
        // What cannot be read here is not in the page: its category says
        // so there.
      }
    }
  }
  return std::string(gamePage.substr(0, start)) + lines + std::string(gamePage.substr(end));
}

std::optional<fs::path> StandardGamePage() {
#ifdef QUIZ_WEB_PAGE
  if (Exists(QUIZ_WEB_PAGE)) return fs::path(QUIZ_WEB_PAGE);
#endif
  if (const fs::path bundled = BundledData(); !bundled.empty() && Exists(bundled / kPageName)) {
    return bundled / kPageName;
  }
#ifdef _WIN32
  if (const fs::path beside = platform::ProgramFolder() / kPageName; Exists(beside)) return beside;
#endif
  return std::nullopt;
}

}  // namespace tools
