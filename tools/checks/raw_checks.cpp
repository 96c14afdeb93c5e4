// What the line rules hide: a byte-order mark, UTF-8, a lone CR, a Ctrl-Z
// before the end. Read from the file's own bytes.
#include "platform/paths.h"
#include "platform/read_file.h"
#include "platform/system_error.h"
#include "quiz/io_error.h"
#include "quiz/text_reader.h"
#include "tools/checks/checker.h"
#include "tools/checks/utf8_findings.h"

namespace quiz_check {

namespace {

constexpr char kCtrlZ = '\x1a';

// Windows-1252 text from the file, as the teacher reads it in a message.
std::string Shown(const std::string& bytes) {
  return tools::ToUtf8(tools::TWindows1252(bytes)).Text();
}

// The whole file's bytes, read as the game reads (without waiting on a
// pipe, and no more than a category may hold), failing as the game fails.
std::string ReadAsTheGame(const std::string& path) {
  try {
    return platform::ReadAll(platform::PathOf(path), quiz::kMaxFileBytes);
  } catch (const platform::ESystemError& failure) {
    throw quiz::GameFailure(failure);
  }
}

}  // namespace

void TChecker::CheckRawBytes(std::size_t file) {
  const std::string bytes = ReadAsTheGame(check_.files[file]);
  static constexpr std::string_view kSaveAs =
      "sla het bestand op als Windows-1252 (in Kladblok: ANSI; elders vaak \"Westers\")";
  if (bytes.starts_with("\xEF\xBB\xBF")) {
    Warn(file, 1,
         tools::TUtf8("is opgeslagen als UTF-8 met een byte-order mark: de speler ziet \"" +
                      Shown("\xEF\xBB\xBF") +
                      "\" voor de eerste regel, en letters met accenten komen er verkeerd uit; " +
                      std::string(kSaveAs)));
  }
  if (const auto utf8 = FindUtf8(bytes)) {
    Warn(file, utf8->line,
         tools::TUtf8("is opgeslagen als UTF-8: de speler ziet \"" + Shown(utf8->seen) +
                      "\" in plaats van \"" + Shown(utf8->meant) + "\"; " + std::string(kSaveAs)));
  }
  for (const TUtf8Finding& pasted : FindUtf8Lines(bytes)) {
    Warn(file, pasted.line,
         tools::TUtf8("deze regel is UTF-8 tussen regels in Windows-1252 (geplakt uit een ander "
                      "document?): de speler ziet \"" +
                      Shown(pasted.seen) + "\" in plaats van \"" + Shown(pasted.meant) +
                      "\"; typ de letters met accenten opnieuw"),
         "regels in UTF-8 tussen regels in Windows-1252");
  }
  std::int64_t line = 1;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\n') {
      ++line;
    } else if (c == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')) {
      Warn(file, line, tools::TUtf8("losse carriage return (CR zonder LF); de game laat hem weg"));
    } else if (c == kCtrlZ) {
      if (i + 1 < bytes.size() || (i > 0 && bytes[i - 1] != '\n')) {
        Warn(file, line,
             tools::TUtf8("Ctrl-Z midden in de gegevens; de game leest daarna niets meer"));
      }
      return;
    }
  }
}

}  // namespace quiz_check
