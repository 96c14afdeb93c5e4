// quiz-export on the command line: a category becomes a workbook or CSV
// for a spreadsheet, never over a file without asking.
#include <CLI/CLI.hpp>

#include "form/application_title.h"
#include "platform/local_time.h"
#include "platform/read_file.h"
#include "platform/status.h"
#include "platform/write.h"
#include "quiz/categories.h"
#include "quiz/io_error.h"
#include "quiz/load_category.h"
#include "quiz/text_reader.h"
#include "tools/checks/report.h"
#include "tools/common/cli_dutch.h"
#include "tools/common/file_messages.h"
#include "tools/common/on_its_own.h"
#include "tools/common/player_folder.h"
#include "tools/common/text.h"
#include "tools/common/tool_cli.h"
#include "tools/export/export.h"
#include "tools/page/own_page.h"
#include "tools/page/page_shape.h"
#include "tools/page/quiz_page.h"
#include "tools/page/web_page.h"
#include "tools/sheets/category_csv.h"
#include "tools/sheets/category_workbook.h"
#include "tools/sheets/sheet_formats.h"
#include "tools/store/backup_names.h"
#include "tools/store/journal.h"
#include "tools/store/open_store.h"
#include "tools/workbook/workbook_error.h"

namespace tools {

namespace {

namespace fs = std::filesystem;
constexpr std::string_view kTool = "quiz-export";

fs::path FolderOf(const fs::path& path) {
  return path.has_parent_path() ? path.parent_path() : ".";
}

// Why `target` is no place for an export, or nothing when it is one.
std::optional<std::string> Unfit(const std::string& name, const fs::path& target,
                                 const fs::path& folder) {
  if (name.ends_with('/') || name.ends_with('\\') ||
      platform::StatusOf(target).kind == platform::TNodeKind::Folder) {
    return name + " is een map; geef de naam van een bestand";
  }
  if (store::IsStoreName(TextOf(target.filename()))) {
    return name + " heeft een naam die de tools zelf gebruiken in een map met categorieën; kies " +
           "een andere naam";
  }
  // Never onto a file of a category, under whatever name it is given.
  if (const auto identity = platform::IdentityOf(target)) {
    for (const quiz::TCategory& each : quiz::kCategories) {
      for (std::string_view file : {each.vragen, each.antwoorden, each.antwoordsleutel}) {
        if (platform::IdentityOf(folder / file) == identity) {
          return name + " is het categoriebestand " + TextOf(folder / file) +
                 "; kies een andere naam om naar te schrijven";
        }
      }
    }
  }
  // Nor into the folder that keeps the backups.
  const auto backups = platform::IdentityOf(folder / store::kBackupFolder);
  const fs::path parent = FolderOf(target);
  if (backups && (platform::IdentityOf(parent) == backups ||
                  platform::IdentityOf(FolderOf(parent)) == backups)) {
    return name + " ligt bij de reservekopieën van de categorieën; kies een andere plek";
  }
  return std::nullopt;
}

// "toets (reservekopie 2026-12-15 16.34.40).xlsx" beside "toets.xlsx": a
// name that still opens in the spreadsheet.
fs::path SideBackup(const fs::path& target) {
  const std::string moment = store::MomentOf(platform::LocalNow());
  const std::string stem = TextOf(target.stem());
  const std::string extension = TextOf(target.extension());
  fs::path backup;
  for (int n = 1; backup.empty() || platform::NameTaken(backup); ++n) {
    backup =
        target.parent_path() / PathOf(stem + std::string(form::kKeptCopyMark) + moment +
                                      (n > 1 ? " " + std::to_string(n) : "") + ")" + extension);
  }
  return backup;
}

// Writes `bytes` to the teacher's file `name`: never over a file unasked
// (`replace`, or "yes" at the terminal), and then keeping the old one beside
// it. Returns the backup made, empty when none; nothing after a complaint.
std::optional<fs::path> WriteForTeacher(const std::string& name, const std::string& bytes,
                                        bool replace, std::istream* terminal, std::ostream& out,
                                        std::ostream& err) {
  const fs::path target = PathOf(name);
  fs::path backup;
  if (platform::NameTaken(target)) {
    backup = SideBackup(target);
    if (!replace) {
      const std::string keep = TextOf(backup.filename());
      if (terminal == nullptr) {
        err << kTool << ": " << name << " bestaat al; er is niets geschreven. Kies een andere "
            << "naam, of geef --vervang om het te vervangen (het oude blijft dan bewaard als "
            << keep << ")\n";
        return std::nullopt;
      }
      const auto answer =
          AskNumber(*terminal, out,
                    name + " bestaat al. Vervangen? Het oude blijft dan bewaard als " + keep +
                        ".\n  1 ja\n  2 nee\nNummer: ",
                    2);
      if (answer != 1) {
        out << "Er is niets geschreven.\n";
        return std::nullopt;
      }
    }
  }
  // Written beside its place first, so that a full disk never costs the
  // file that was there.
  fs::path beside = target;
  beside += "." + store::RandomPart() + ".tmp";
  try {
    platform::CreateNewFile(beside, bytes);
    try {
      if (!backup.empty()) platform::LinkOrCopy(target, backup);
      platform::Rename(beside, target);
    } catch (const platform::ESystemError&) {
      // The old file is still in place: its second name goes again.
      try {
        if (!backup.empty()) platform::Remove(backup);
      } catch (const platform::ESystemError&) {
      }
      throw;
    }
  } catch (const platform::ESystemError& error) {
    try {
      platform::Remove(beside);
    } catch (const platform::ESystemError&) {
    }
    // Named as the teacher named it, not by the name it was written under
    // first.
    err << kTool << ": kan " << name << " niet schrijven: " << DutchReason(error)
        << "; er is niets geschreven\n";
    return std::nullopt;
  }
  return backup;
}

bool IsPageName(const std::string& name) {
  const std::string lower = AsciiLower(name);
  return lower.ends_with(".html") || lower.ends_with(".htm");
}

// The game as one web page with the three categories of `folder`, written
// to `name`: always the build's own game page, so that no other script
// runs from a page this tool wrote. `gamePage`, when given, must be that
// page (with categories or without). A folder the game cannot load a
// category from is refused with quiz-check's report, unless `incomplete`
// asks for the page all the same (that category then says why, as the
// game on the desktop does); what else quiz-check finds is said.
int ExportPage(const std::string& folder, const std::string& name, const std::string& gamePage,
               bool replace, bool incomplete, std::istream* terminal, std::ostream& out,
               std::ostream& err) {
  if (OwnGamePage().empty()) {
    err << kTool << ": deze quiz-export is gebouwd zonder de spelpagina en kan geen webpagina "
        << "maken; er is niets geschreven\n";
    return kFailure;
  }
  if (!gamePage.empty()) {
    std::string given;
    try {
      // No page this tool made is larger; reading stops there.
      given = platform::ReadAll(PathOf(gamePage), kMaxPageBytes);
    } catch (const platform::ESystemError& error) {
      if (error.Kind() != platform::TErrorKind::TooLarge) {
        err << kTool << ": kan " << gamePage << " niet lezen: " << DutchReason(error)
            << "; er is niets geschreven\n";
        return kFailure;
      }
    }
    if (!IsOwnGamePage(given, OwnGamePage())) {
      err << kTool << ": " << gamePage
          << " is niet de spelpagina van deze quiz-export (een andere versie, een andere of een "
             "veranderde pagina, of een die niet af is); er is niets geschreven. Laat --spel "
             "weg: de tool heeft haar eigen spelpagina\n";
      return kFailure;
    }
  }
  const TQuizPage made =
      MakeQuizPage({OwnGamePage(), PathOf(folder), {}, incomplete, PathOf(folder)});
  if (!made.page) {
    err << made.findings << kTool << ": " << made.refusal << "; er is geen pagina geschreven";
    if (!made.findings.empty() && !incomplete) {
      err << " (met --onvolledig komt ze er toch, en zegt de pagina dat bij die categorie)";
    }
    err << "\n";
    return kFailure;
  }
  out << made.findings;
  if (const auto why = Unfit(name, PathOf(name), PathOf(folder))) {
    err << kTool << ": " << *why << ". Er is niets geschreven\n";
    return kFailure;
  }
  const auto backup = WriteForTeacher(name, *made.page, replace, terminal, out, err);
  if (!backup) return kFailure;
  out << "de quiz als webpagina geschreven in " << name << ", met " << made.contents
      << ": open haar in een browser, of geef haar door; ze werkt zonder internet\n";
  if (!backup->empty()) out << "het oude bestand is bewaard als " << TextOf(*backup) << "\n";
  return Finish(0, out, err, kTool);
}

// The records as the file `name` asks for by its extension.
std::optional<std::string> Exported(const std::vector<quiz::TAllevragen>& records,
                                    const std::string& name, const std::string& sheet,
                                    std::ostream& err) {
  try {
    return WrittenAs(records, name, sheet);
  } catch (const workbook::EWorkbookError& error) {
    err << kTool << ": " << Printable(error.what()) << "; er is niets geschreven\n";
    return std::nullopt;
  }
}

}  // namespace

std::string Template() { return ExportWorkbook({}, workbook::TKind::Xlsx, "Vragen"); }

int RunQuizExport(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                  std::istream* terminal) {
  CLI::App app(
      "Schrijft een categorie als werkmap (een naam op .xlsx of .ods) waarin elke cel tekst is, "
      "of anders als CSV-bestand dat rekenbladen met de accenten goed openen (UTF-8, ; "
      "ertussen). quiz-import maakt er weer dezelfde drie bestanden van. Een bestaand bestand "
      "wordt alleen vervangen na een vraag of met --vervang, en dan als reservekopie bewaard. "
      "Een naam op .html geeft de hele quiz als één webpagina, met de drie categorieën erin, "
      "die in elke browser speelt, ook zonder internet (quiz-export toets.html).",
      std::string(kTool));
  SpeakDutch(app);
  std::string folder(quiz::kCategoryFolder);
  std::string categoryName;
  std::string name;
  bool replace = false;
  bool blank = false;
  std::string gamePage;
  bool incomplete = false;
  app.add_option("--map", folder,
                 "Map met de categoriebestanden (standaard: bestanden). Ze moet al bestaan.")
      ->type_name("MAP");
  app.add_option("CATEGORIE", categoryName, CategoryChoices() + ".")->type_name("");
  app.add_option("BESTAND", name, "De werkmap of het CSV-bestand dat geschreven wordt.")
      ->type_name("");
  app.add_flag("--vervang", replace,
               "Vervang BESTAND als het al bestaat, zonder te vragen; het oude blijft bewaard als "
               "reservekopie ernaast.");
  app.add_flag("--sjabloon", blank,
               "Schrijf in plaats van een categorie een lege werkmap om vragen in te typen: "
               "alleen de kopregel, en elke kolom als tekst (quiz-export --sjabloon toets.xlsx).");
  app.add_option("--spel", gamePage,
                 "Een spelpagina van deze quiz-export (leeg of met categorieën); een andere "
                 "wordt geweigerd. Niet nodig: de tool heeft haar eigen spelpagina.")
      ->type_name("PAGINA");
  app.add_flag("--onvolledig", incomplete,
               "Schrijf een webpagina ook als een categorie niet geladen kan worden; de pagina "
               "zegt dat dan bij die categorie.");
  if (const auto parsed = Parse(app, arguments, out, err)) return *parsed;
  // Without --map: "bestanden" here, or what the installed game plays.
  if (app.count("--map") == 0) folder = FolderToRead().path;
  if (folder.empty()) {
    err << kTool << ": de mapnaam is leeg\n";
    return kFailure;
  }
  if (blank) {
    // The one name given is the file's.
    if (categoryName.empty() || !name.empty()) {
      err << kTool << ": de argumenten kloppen niet\n" << app.help();
      return kFailure;
    }
    if (const auto why = Unfit(categoryName, PathOf(categoryName), PathOf(folder))) {
      err << kTool << ": " << *why << ". Er is niets geschreven\n";
      return kFailure;
    }
    const auto bytes = Exported({}, categoryName, "Vragen", err);
    if (!bytes) return kFailure;
    const auto backup = WriteForTeacher(categoryName, *bytes, replace, terminal, out, err);
    if (!backup) return kFailure;
    out << "een lege werkmap geschreven in " << categoryName
        << ": typ de vragen onder de kopregel en importeer haar met quiz-import\n";
    if (!backup->empty()) out << "het oude bestand is bewaard als " << TextOf(*backup) << "\n";
    return Finish(0, out, err, kTool);
  }
  // One name on .html: the whole quiz as a web page.
  if (name.empty() && IsPageName(categoryName)) {
    const auto store = OpenStore(folder, kTool, out, err, store::TAccess::Read);
    if (!store) return kFailure;
    return ExportPage(folder, categoryName, gamePage, replace, incomplete, terminal, out, err);
  }
  if (categoryName.empty() || name.empty()) {
    err << kTool << ": de argumenten kloppen niet\n" << app.help();
    return kFailure;
  }
  const quiz::TCategory* category = FindCategory(categoryName, kTool, err);
  if (category == nullptr) return kFailure;
  // Taken like an import takes it, so that no import is read half done.
  const auto store = OpenStore(folder, kTool, out, err, store::TAccess::Read);
  if (!store) return kFailure;

  std::vector<quiz::TAllevragen> records;
  try {
    records = quiz::LoadCategory(*category, folder);
  } catch (const quiz::EInOutError& error) {
    err << kTool << ": " << category->caption << " kan niet geladen worden: " << error.what()
        << " (code " << error.Code() << ")\n";
    return kFailure;
  }
  if (const auto why = Unfit(name, PathOf(name), PathOf(folder))) {
    err << kTool << ": " << *why << ". Er is niets geschreven\n";
    return kFailure;
  }
  const auto bytes = Exported(records, name, std::string(category->caption), err);
  if (!bytes) return kFailure;
  const auto backup = WriteForTeacher(name, *bytes, replace, terminal, out, err);
  if (!backup) return kFailure;
  out << category->caption << ": " << QuestionCount(records.size()) << " geschreven in " << name
      << "\n";
  if (!backup->empty()) out << "het oude bestand is bewaard als " << TextOf(*backup) << "\n";
  return Finish(0, out, err, kTool);
}

}  // namespace tools
