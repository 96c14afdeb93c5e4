// quiz-import on the command line: a sheet becomes a category's three
// files; a stopped import is finished; a backup is put back.
#include <CLI/CLI.hpp>

#include "platform/local_time.h"
#include "platform/paths.h"
#include "platform/status.h"
#include "platform/write.h"
#include "quiz/categories.h"
#include "quiz/load_category.h"
#include "tools/common/cli_dutch.h"
#include "tools/common/file_messages.h"
#include "tools/common/player_folder.h"
#include "tools/common/text.h"
#include "tools/common/tool_cli.h"
#include "tools/import/import.h"
#include "tools/import/own_folder.h"
#include "tools/sheets/import_report.h"
#include "tools/sheets/sheet_lines.h"
#include "tools/store/backup_names.h"
#include "tools/store/journal.h"
#include "tools/store/open_store.h"

namespace tools {

namespace {

namespace fs = std::filesystem;
constexpr std::string_view kTool = "quiz-import";

// Filled through references that CLI11 keeps to these members, so the object must stay alive and
// in place until Parse returns. The parser accepts any mix of flags; which combinations make sense
// is decided afterwards in RunQuizImportIn. The default of `folder` only serves until then:
// without --map it is replaced by the path from FolderToWrite.
struct TArguments {
  std::string category;
  std::string file;
  std::string folder{quiz::kCategoryFolder};
  std::string sheet;
  std::string backup;
  bool recover = false;
  bool restore = false;
  bool list = false;
  bool ownFolder = false;
  bool makeOwnFolder = false;
  bool ownFolderAside = false;
  bool ownFolderBack = false;
  bool listCategories = false;
};

// "de vorige versie is bewaard in ...; "quiz-import --terug biologie" zet
// haar terug".
void TellBackup(const std::optional<store::TBackup>& backup, const TArguments& given,
                const quiz::TCategory& category, std::string_view what, std::ostream& out,
                bool console = false) {
  // No backup means that nothing was kept, so there is nothing to point to and no line is written.
  if (!backup) return;
  out << what << " is bewaard in " << Absolute(backup->folder) << "; ";
  // Someone who dropped a file has no command line to type into.
  if (console) {
    out << "wil je die terug, kopieer dan de bestanden daaruit naar "
        << Absolute(PathOf(given.folder)) << "\n";
  } else {
    out << RestoreCommand(given.folder, category.caption) << " zet het terug\n";
  }
}

// Counts by loading the category in full. The number is only used in messages, so a category that
// cannot be loaded counts as 0 instead of ending a listing halfway or turning a finished restore
// into a failure.
std::size_t QuestionsIn(const quiz::TCategory& category, const fs::path& folder) {
  try {
    return quiz::LoadCategory(category, TextOf(folder)).size();
  } catch (const std::exception&) {
    return 0;
  }
}

// Lists the backups of one category, or of all when `only` is null. `only` is compared by address,
// so it must point into quiz::kCategories itself; a pointer to a copy would match nothing and give
// an empty list.
int List(const TArguments& given, const quiz::TCategory* only, std::ostream& out,
         std::ostream& err) {
  const auto store = OpenStore(given.folder, kTool, out, err, store::TAccess::Read);
  if (!store) return kFailure;
  for (const quiz::TCategory& category : quiz::kCategories) {
    if (only != nullptr && only != &category) continue;
    const std::vector<store::TBackup> backups = store->Backups(category);
    out << category.caption << ": "
        << (backups.empty() ? "geen reservekopieën" : "reservekopieën, de nieuwste eerst:") << "\n";
    for (const store::TBackup& backup : backups) {
      // Holds the reason when the backup cannot be put back, and that reason is then shown in
      // place of the number of questions.
      const auto damaged = store->WhyNotRestorable(category, backup);
      out << "  " << backup.name << " ("
          << (damaged ? "kan niet teruggezet worden: " + Printable(*damaged)
                      : QuestionCount(QuestionsIn(category, backup.folder)))
          << ")\n";
    }
  }
  return Finish(0, out, err, kTool);
}

// Puts back the newest backup, or the one that --reservekopie names. Everything that can be
// refused is refused before store->Restore is called, so those exits can say that nothing has
// changed.
int Restore(const TArguments& given, const quiz::TCategory& category, std::ostream& out,
            std::ostream& err) {
  const auto store = OpenStore(given.folder, kTool, out, err);
  if (!store) return kFailure;
  const std::vector<store::TBackup> backups = store->Backups(category);
  const store::TBackup* chosen = backups.empty() ? nullptr : &backups.front();
  if (!given.backup.empty()) {
    chosen = nullptr;
    for (const store::TBackup& backup : backups) {
      // A prefix is enough, and the first match wins. With "2026-12-15 16.34.40" and "2026-12-15
      // 09.10.00" in the list in that order, "2026-12-15" takes the one of 16.34.40, the newest of
      // that day.
      if (backup.name.starts_with(given.backup)) {
        chosen = &backup;
        break;
      }
    }
  }
  if (chosen == nullptr) {
    err << kTool << ": er is geen reservekopie van " << category.caption
        << (given.backup.empty() ? std::string() : " van " + given.backup) << " in "
        << Absolute(PathOf(given.folder)) << "; er is niets veranderd";
    // With no backups at all the sentence ends here. Otherwise the moment asked for matched none
    // of them, and the names that do exist follow, so that one can be copied.
    if (backups.empty()) {
      err << "\n";
      return kFailure;
    }
    err << ". Deze zijn er, de nieuwste eerst:\n";
    for (const store::TBackup& backup : backups) err << "  " << backup.name << "\n";
    return kFailure;
  }
  const store::TBackup restored = *chosen;
  // What the restore itself set aside: the files that stood there before. It is declared outside
  // the try because TellBackup needs it after the restore has succeeded.
  std::optional<store::TBackup> made;
  try {
    made = store->Restore(category, restored);
  } catch (const store::EStoreError& error) {
    err << kTool << ": " << error.what() << "\n";
    return kFailure;
  }
  // The first 19 characters are the moment: "2026-12-15" is 10, the space 1 and "16.34.40" 8.
  // Anything after that in the name is left out, and a shorter name is shown whole. The count is
  // read from the category's folder, not from the backup, so it tells what is there now.
  out << category.caption << ": de versie van " << restored.name.substr(0, 19) << " staat er weer ("
      << QuestionCount(QuestionsIn(category, PathOf(given.folder))) << ") in "
      << Absolute(PathOf(given.folder)) << "\n";
  TellBackup(made, given, category, "wat er stond", out);
  return Finish(0, out, err, kTool);
}

}  // namespace

std::optional<TSheetImport> ReadSheet(const std::string& file, const std::string& sheet,
                                      bool console, std::ostream& err) {
  const std::optional<std::string> bytes = ReadInput(file, kTool, err);
  if (!bytes) return std::nullopt;
  std::string refusal;
  auto import = ImportSheet(*bytes, TSheetLines(file, sheet, console), file, sheet, kTool, refusal);
  // Written without testing the result, since an empty refusal adds nothing to `err`. The caller
  // only has to look at whether an import came back.
  err << refusal;
  return import;
}

// The stream for answers has no name here because nothing on this path asks a question.
int RunQuizImport(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                  std::istream*) {
  return RunQuizImportIn(arguments, out, err, false);
}

// Runs one request, picked by a chain of early returns: the category names, a step on the player's
// own folder, recovering or listing, restoring, and last the import. The order matters, since each
// stage relies on what the earlier ones have settled, such as the folder. `console` does not
// change what is written to the category, only how sheet lines and the backup are described.
int RunQuizImportIn(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                    bool console) {
  CLI::App app(
      "Maakt van een werkmap (.xlsx of .ods) of een CSV-bestand uit een rekenblad (kolommen "
      "vraag, a, b, c en sleutel) de drie bestanden van een categorie. Het noemt elke fout in "
      "het bestand en schrijft dan niets; anders vervangt het alle drie tegelijk, en bewaart "
      "wat het vervangt als reservekopie in MAP/reservekopie.",
      std::string(kTool));
  SpeakDutch(app);
  TArguments given;
  app.add_option("--map", given.folder,
                 "Map met de categoriebestanden (standaard: bestanden). Ze moet al bestaan.")
      ->type_name("MAP");
  app.add_option("CATEGORIE", given.category, CategoryChoices() + ".")->type_name("");
  app.add_option("BESTAND", given.file,
                 "De werkmap (.xlsx of .ods; aan de inhoud herkend), of het CSV-bestand (UTF-8, "
                 "UTF-16 of Windows-1252; ; , of tab ertussen).")
      ->type_name("");
  app.add_option("--blad", given.sheet,
                 "Het blad van de werkmap dat gelezen wordt (standaard: het eerste).")
      ->type_name("NAAM");
  app.add_flag("--herstel", given.recover,
               "Maak alleen een onderbroken import in MAP af (of ruim zijn resten op).");
  app.add_flag("--terug", given.restore,
               "Zet de laatste reservekopie van CATEGORIE terug (wat er staat wordt zelf een "
               "reservekopie).");
  app.add_option("--reservekopie", given.backup,
                 "Met --terug: de reservekopie van dit moment (\"2026-12-15 16.34.40\") in "
                 "plaats van de laatste.")
      ->type_name("MOMENT");
  app.add_flag("--reservekopieen", given.list, "Noem de reservekopieën (van CATEGORIE of alle).");
  app.add_flag("--eigen-map", given.ownFolder,
               "Alleen de geïnstalleerde game: noem de map met de eigen vragen van de speler, die "
               "de game speelt zodra ze er is.");
  app.add_flag("--maak-eigen-map", given.makeOwnFolder,
               "Alleen de geïnstalleerde game: maak die map als ze er nog niet is, met de "
               "meegeleverde vragen, en noem haar.");
  app.add_flag("--eigen-map-opzij", given.ownFolderAside,
               "Alleen de geïnstalleerde game: zet de eigen map opzij (als \"eigen vragen tot "
               "MOMENT\" ernaast), zodat de game de meegeleverde vragen weer speelt, en noem "
               "waar ze nu staat.");
  app.add_flag("--eigen-map-terug", given.ownFolderBack,
               "Alleen de geïnstalleerde game: zet de eigen map die het laatst opzij is gezet "
               "terug (een eigen map die er nu is, gaat eerst opzij), en noem haar; niets als er "
               "geen is.");
  app.add_flag("--categorieen", given.listCategories, "Noem de categorieën, één per regel.");
  if (const auto parsed = Parse(app, arguments, out, err)) return *parsed;
  // Answered before any folder is worked out, so it also works where there are no category files.
  if (given.listCategories) {
    for (const quiz::TCategory& category : quiz::kCategories) out << category.caption << "\n";
    return Finish(0, out, err, kTool);
  }
  // Without --map: "bestanden" here, or the installed game's own folder.
  const TDefaultFolder standard = FolderToWrite();
  // True only when --map is absent and the default is the player's folder. Naming that same folder
  // with --map makes this false, and then it is neither created nor mentioned as what the menu
  // plays.
  const bool ownFolder = app.count("--map") == 0 && standard.player;
  if (app.count("--map") == 0) given.folder = standard.path;
  if (given.ownFolder || given.makeOwnFolder || given.ownFolderAside || given.ownFolderBack) {
    // When several of these flags are given, the first in this order wins: aside, back, make,
    // name. So --eigen-map together with --maak-eigen-map makes the folder. The step works on
    // `standard`, whatever --map says, and comes before the check for an empty path, which
    // OwnFolder therefore has to deal with itself.
    const TOwnFolderStep step = given.ownFolderAside  ? TOwnFolderStep::Aside
                                : given.ownFolderBack ? TOwnFolderStep::Back
                                : given.makeOwnFolder ? TOwnFolderStep::Make
                                                      : TOwnFolderStep::Name;
    return OwnFolder(step, standard, out, err);
  }

  if (given.folder.empty()) {
    err << kTool << ": "
        << (ownFolder ? "de eigen map van de speler is niet te bepalen (de thuismap is niet "
                        "bekend); geef een map met --map"
                      : "de mapnaam is leeg")
        << "\n";
    return kFailure;
  }
  // The installed game's own folder is made by the first import alone.
  if (ownFolder && !given.file.empty() && !given.recover && !given.list && !given.restore) {
    try {
      if (MakePlayerFolder(standard)) {
        out << kTool << ": de map " << given.folder
            << " is gemaakt, met de meegeleverde vragen voor de andere categorieën\n";
      }
    } catch (const platform::ESystemError& error) {
      err << kTool << ": " << DutchFailure(error) << "; er is niets geschreven\n";
      return kFailure;
    }
  } else if (ownFolder && !platform::NameTaken(PathOf(given.folder))) {
    out << kTool << ": er zijn nog geen eigen vragen in " << given.folder
        << "; de game speelt de meegeleverde\n";
    return Finish(0, out, err, kTool);
  }
  if (given.recover || given.list) {
    // Neither mode goes with --terug or a file. A category narrows a listing but has no meaning
    // for --herstel, which works on the whole folder. With both flags and no category, the listing
    // is what runs.
    if (given.restore || !given.file.empty() || (given.recover && !given.category.empty())) {
      err << kTool << ": de argumenten kloppen niet\n" << app.help();
      return kFailure;
    }
    const quiz::TCategory* only = nullptr;
    // The assignment inside the condition happens only when a category was given. Without one
    // `only` stays null, which List takes as all categories.
    if (!given.category.empty() && (only = FindCategory(given.category, kTool, err)) == nullptr) {
      return kFailure;
    }
    if (given.list) return List(given, only, out, err);
    const auto store = OpenStore(given.folder, kTool, out, err);
    if (!store) return kFailure;
    // Nothing is called between opening the store and this question: opening it for writing is
    // what finishes an interrupted import, and Recovered tells whether there was one.
    if (store->Recovered().empty()) {
      out << kTool << ": er was niets te herstellen in " << Absolute(PathOf(given.folder)) << "\n";
    }
    return Finish(0, out, err, kTool);
  }
  // The comparison demands exactly one of a file and --terug. Neither gives true == true and both
  // give false == false, so both cases are refused; a file alone gives false == true and passes.
  // --reservekopie is refused without --terug, as it would otherwise be ignored silently.
  if (given.category.empty() || given.file.empty() == !given.restore ||
      (!given.backup.empty() && !given.restore)) {
    err << kTool << ": de argumenten kloppen niet\n" << app.help();
    return kFailure;
  }
  const quiz::TCategory* category = FindCategory(given.category, kTool, err);
  if (category == nullptr) return kFailure;
  if (given.restore) return Restore(given, *category, out, err);

  // Opened before the sheet is read, so that leftovers of an earlier import are dealt with first.
  // A sheet that is then refused returns before store->Write, leaving the category's files as they
  // were.
  const auto store = OpenStore(given.folder, kTool, out, err);
  if (!store) return kFailure;
  const std::optional<TSheetImport> import = ReadSheet(given.file, given.sheet, console, err);
  if (!import) return kFailure;
  // Reported before writing, so the warnings are also seen when the write fails.
  out << WarningsReport(TSheetLines(given.file, given.sheet, console), *import);
  std::optional<store::TBackup> backup;
  try {
    backup = store->Write(*category, import->files);
  } catch (const store::EStoreError& error) {
    err << kTool << ": " << error.what() << "\n";
    return kFailure;
  }
  out << category->caption << ": " << QuestionCount(import->questions) << " geschreven in "
      << Absolute(PathOf(given.folder)) << WithWarnings(*import);
  // Said only for the player's own folder; for a folder given with --map there is no such promise
  // to make.
  if (ownFolder) out << "; Kennisquiz in het menu speelt ze nu";
  out << "\n";
  TellBackup(backup, given, *category, "de vorige versie", out, console);
  return Finish(0, out, err, kTool);
}

}  // namespace tools
