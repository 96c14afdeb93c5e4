/*
 * Runs the two command-line tools that turn a spreadsheet into a category's three files and back.
 * Both parse into one TArguments, check the category and then take the folder through OpenFolder,
 * whose object lives until the run returns. The import converts the whole input in memory and
 * calls Write only when no problem was found. The export loads the records, writes them to a
 * temporary file and then puts that in place. Complaints go to `err` with status 2, results to
 * `out`, and a run that succeeds ends in Finish.
 */
#include "tools/quiz_csv/cli.h"

#include <CLI/CLI.hpp>
#include <array>
#include <memory>

#include "quiz/io_error.h"
#include "quiz/load_category.h"
#include "quiz/text_reader.h"
#include "tools/common/cli_dutch.h"
#include "tools/common/safe_file.h"
#include "tools/common/text.h"
#include "tools/quiz_csv/category_csv.h"
#include "tools/quiz_csv/category_workbook.h"
#include "tools/quiz_csv/category_write.h"
#include "tools/workbook/sheet.h"
#include "tools/workbook/workbook_error.h"

namespace tools {

namespace {

namespace fs = std::filesystem;

constexpr int kFailure = 2;

// The parser fills this through references, so its values count only after Parse returns. An
// export has no option for `sheet` or `recover`, which keep their defaults there.
struct TArguments {
  std::string category;
  std::string csv;
  std::string folder{quiz::kCategoryFolder};
  std::string sheet;
  bool recover = false;
};

// Binds the options to the fields of `arguments`, which must therefore outlive the parsing. The
// names without dashes are positional and filled in the order they are added, so CATEGORIE has to
// come before BESTAND. Neither is marked required, because --herstel works without them; Checked
// catches their absence.
void AddArguments(CLI::App& app, TArguments& arguments, const std::string& csvHelp) {
  app.add_option("--map", arguments.folder,
                 "Map met de categoriebestanden (standaard: bestanden). Ze moet al bestaan.")
      ->type_name("MAP");
  app.add_option("CATEGORIE", arguments.category, CategoryChoices() + ".")->type_name("");
  app.add_option("BESTAND", arguments.csv, csvHelp)->type_name("");
}

// What the tool was given, checked beyond what the parser checks; the
// category, or nullptr after a complaint.
const quiz::TCategory* Checked(const CLI::App& app, const TArguments& given, std::string_view tool,
                               std::ostream& err) {
  if (given.folder.empty()) {
    err << tool << ": de mapnaam is leeg\n";
    return nullptr;
  }
  if (given.category.empty() || given.csv.empty()) {
    err << tool << ": de argumenten kloppen niet\n" << app.help();
    return nullptr;
  }
  return FindCategory(given.category, tool, err);
}

// The folder as a full path for messages, with `..` folded by text alone: /quiz/x/../bestanden
// becomes /quiz/bestanden. When the path cannot be made absolute, it is shown as it was given.
std::string Absolute(const fs::path& folder) {
  std::error_code error;
  const fs::path absolute = fs::absolute(folder, error);
  return TextOf(error ? folder : absolute.lexically_normal());
}

// The folder taken for this tool alone, after finishing what an earlier
// import left; the lines saying so go to `out`.
std::unique_ptr<TCategoryFolder> OpenFolder(const std::string& folder, std::string_view tool,
                                            std::ostream& out, std::ostream& err) {
  try {
    auto opened = std::make_unique<TCategoryFolder>(PathOf(folder));
    for (const std::string& line : opened->Recovered()) out << tool << ": " << line << "\n";
    return opened;
  } catch (const EFileError& error) {
    err << tool << ": " << error.what() << "\n";
    return nullptr;
  }
}

// A file's bytes, read as the game reads its own (never waiting on a pipe,
// no more than its cap); nothing after a complaint in Dutch.
std::optional<std::string> ReadInput(const std::string& name, std::string_view tool,
                                     std::ostream& err) {
  std::error_code error;
  // A directory gets its own message before the read is tried. With an error code the test does
  // not throw: a missing file simply counts as no directory and falls through to the read, which
  // reports it.
  if (fs::is_directory(PathOf(name), error)) {
    err << tool << ": " << name << " is een map, geen bestand\n";
    return std::nullopt;
  }
  try {
    return quiz::ReadFileBytes(name);
  } catch (const quiz::EInOutError& failure) {
    const quiz::EInOutError tooLarge = quiz::FileTooLarge();
    err << tool << ": kan " << name << " niet lezen: ";
    if (failure.Code() == tooLarge.Code()) {
      // Shifting by 20 divides by 1048576 and rounds down, so a cap of 3145728 bytes would be
      // shown as 3 MiB.
      err << "het is groter dan " << (quiz::kMaxFileBytes >> 20) << " MiB";
    } else if (failure.Code() == quiz::kFileNotFound || failure.Code() == quiz::kInvalidFilename) {
      err << "het bestand bestaat niet";
    } else if (failure.Code() == quiz::kFileAccessDenied) {
      err << "geen toestemming";
    } else {
      err << failure.what() << " (code " << failure.Code() << ")";
    }
    err << "\n";
    return std::nullopt;
  }
}

// Lists the problems kept in `import`, then how many more were only counted, then the total: 50
// listed and 3 counted end in "53 fouten". Call it only while nothing has been written, since its
// last line says so.
void PrintProblems(const std::string& csv, const TCsvImport& import, std::ostream& err) {
  for (const TCsvProblem& problem : import.problems) {
    // Where the teacher looks: a sheet's row and column, a text file's line.
    if (import.sheet) {
      err << csv << ": rij " << problem.line << (problem.column.empty() ? "" : ", ")
          << problem.column << ": ";
    } else {
      err << csv << ":" << problem.line << ": ";
      if (!problem.column.empty()) err << problem.column << ": ";
    }
    err << problem.message << "\n";
  }
  if (import.problemsNotShown > 0) {
    err << "en nog " << import.problemsNotShown << " fouten\n";
  }
  err << "quiz-import: " << import.problems.size() + import.problemsNotShown
      << (import.problems.size() + import.problemsNotShown == 1 ? " fout" : " fouten") << " in "
      << csv << "; er is niets geschreven\n";
}

// The workbook a file name asks for by its extension, in any case.
workbook::TKind KindOfName(const std::string& name) {
  // Only the ending counts: uit.XLSX gives Xlsx, while uit.xlsx.csv gives None, which the export
  // writes as CSV.
  const std::string lower = AsciiLower(name);
  if (lower.ends_with(".xlsx")) return workbook::TKind::Xlsx;
  if (lower.ends_with(".ods")) return workbook::TKind::Ods;
  return workbook::TKind::None;
}

// A tool's last word: written, or the failure to write it reported.
int Finish(int status, std::ostream& out, std::ostream& err, std::string_view tool) {
  // Buffered output may fail only when it is flushed, so the stream is tested after that. A full
  // disk behind a redirected `out` then turns status 0 into 2.
  out.flush();
  if (!out) {
    err << tool << ": de uitvoer kan niet geschreven worden\n";
    return kFailure;
  }
  return status;
}

}  // namespace

int RunQuizImport(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  CLI::App app(
      "Maakt van een werkmap (.xlsx of .ods) of een CSV-bestand uit een rekenblad (kolommen "
      "vraag, a, b, c en sleutel) de drie bestanden van een categorie. Het noemt elke fout in "
      "het bestand en schrijft dan niets; anders vervangt het alle drie tegelijk, en bewaart "
      "een bestand dat het vervangt als .bak.",
      "quiz-import");
  SpeakDutch(app);
  TArguments given;
  AddArguments(app, given,
               "De werkmap (.xlsx of .ods; aan de inhoud herkend), of het CSV-bestand (UTF-8, "
               "UTF-16 of Windows-1252; ; , of tab ertussen).");
  app.add_option("--blad", given.sheet,
                 "Het blad van de werkmap dat gelezen wordt (standaard: het eerste).")
      ->type_name("NAAM");
  app.add_flag("--herstel", given.recover,
               "Maak alleen een onderbroken import in MAP af (of ruim zijn resten op).");
  if (const auto parsed = Parse(app, arguments, out, err)) return *parsed;
  constexpr std::string_view kTool = "quiz-import";

  // Comes before Checked, which would complain about the category and file that a recovery does
  // not need.
  if (given.recover) {
    if (given.folder.empty()) {
      err << kTool << ": de mapnaam is leeg\n";
      return kFailure;
    }
    // Opening the folder is the whole repair; Recovered() then tells whether there was anything to
    // do.
    const auto folder = OpenFolder(given.folder, kTool, out, err);
    if (!folder) return kFailure;
    if (folder->Recovered().empty()) {
      out << kTool << ": er was niets te herstellen in " << Absolute(PathOf(given.folder)) << "\n";
    }
    return Finish(0, out, err, kTool);
  }

  // The category is checked before the folder is opened, so a mistyped name does not set off a
  // recovery.
  const quiz::TCategory* category = Checked(app, given, kTool, err);
  if (category == nullptr) return kFailure;
  auto folder = OpenFolder(given.folder, kTool, out, err);
  if (!folder) return kFailure;
  const std::optional<std::string> csv = ReadInput(given.csv, kTool, err);
  if (!csv) return kFailure;

  // These four bytes begin a ZIP archive, the container of both .xlsx and .ods. The contents
  // decide and not the name, so a CSV file named lijst.xlsx is still read as CSV.
  const bool isWorkbook = csv->starts_with("PK\x03\x04");
  if (!isWorkbook && !given.sheet.empty()) {
    err << kTool << ": " << given.csv
        << " is geen werkmap (.xlsx of .ods); --blad geldt alleen voor een werkmap\n";
    return kFailure;
  }
  TCsvImport import;
  try {
    import = isWorkbook ? ImportWorkbook(*csv, given.sheet) : ImportCsv(*csv);
  } catch (const workbook::EWorkbookError& error) {
    err << kTool << ": " << given.csv << ": " << error.what() << "; er is niets geschreven\n";
    return kFailure;
  }
  if (!import.problems.empty()) {
    PrintProblems(given.csv, import, err);
    return kFailure;
  }
  for (const std::string& note : import.notes) out << note << "\n";
  try {
    for (const fs::path& backup : folder->Write(*category, import.files)) {
      out << "bewaard als " << TextOf(backup) << "\n";
    }
  } catch (const EFileError& error) {
    err << kTool << ": " << error.what() << "\n";
    return kFailure;
  }
  out << category->caption << ": " << QuestionCount(import.questions) << " geschreven in "
      << Absolute(PathOf(given.folder)) << "\n";
  return Finish(0, out, err, kTool);
}

int RunQuizExport(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  CLI::App app(
      "Schrijft een categorie als werkmap (een naam op .xlsx of .ods) waarin elke cel tekst is, "
      "of anders als CSV-bestand dat rekenbladen met de accenten goed openen (UTF-8, ; "
      "ertussen). quiz-import maakt er weer dezelfde drie bestanden van.",
      "quiz-export");
  SpeakDutch(app);
  TArguments given;
  AddArguments(app, given, "De werkmap of het CSV-bestand dat geschreven wordt.");
  if (const auto parsed = Parse(app, arguments, out, err)) return *parsed;
  constexpr std::string_view kTool = "quiz-export";
  const quiz::TCategory* category = Checked(app, given, kTool, err);
  if (category == nullptr) return kFailure;
  // Taken like an import takes it, so that no import is read half done.
  const auto folder = OpenFolder(given.folder, kTool, out, err);
  if (!folder) return kFailure;

  std::vector<quiz::TAllevragen> records;
  try {
    records = quiz::LoadCategory(*category, given.folder);
  } catch (const quiz::EInOutError& error) {
    err << kTool << ": " << category->caption << " kan niet geladen worden: " << error.what()
        << " (code " << error.Code() << ")\n";
    return kFailure;
  }

  // Never onto a file of a category, under whatever name it is given.
  const fs::path target = PathOf(given.csv);
  if (const auto identity = IdentityOf(target)) {
    // Every category is compared, not just the one being exported, so writing one category over a
    // file of another is refused too.
    for (const quiz::TCategory& each : quiz::kCategories) {
      for (std::string_view name : {each.vragen, each.antwoorden, each.antwoordsleutel}) {
        if (IdentityOf(PathOf(given.folder) / name) == identity) {
          err << kTool << ": " << given.csv << " is het categoriebestand "
              << TextOf(PathOf(given.folder) / name)
              << "; kies een andere naam om naar te schrijven. Er is niets geschreven\n";
          return kFailure;
        }
      }
    }
  }
  // Written beside its place first, so that a full disk never costs the
  // CSV that was there.
  fs::path beside = target;
  // For uit.csv this gives uit.csv, a dot, a random name and .tmp. The file stays in the target's
  // own folder, so putting it in place need not cross file systems.
  beside += "." + RandomName() + ".tmp";
  try {
    // There are no contents yet to judge by, so here, unlike in the import, the name decides.
    const workbook::TKind kind = KindOfName(given.csv);
    // The contents are built in full before CreateNewFile is entered, since they are its argument.
    // An EWorkbookError from ExportWorkbook therefore comes before the temporary file exists,
    // which is why its handler has nothing to remove.
    CreateNewFile(beside, kind == workbook::TKind::None
                              ? ExportCsv(records)
                              : ExportWorkbook(records, kind, std::string(category->caption)));
    PutInPlace(beside, target);
  } catch (const workbook::EWorkbookError& error) {
    err << kTool << ": " << error.what() << "; er is niets geschreven\n";
    return kFailure;
  } catch (const EFileError& error) {
    // A failure to clean up is swallowed, so that the error reported is the one that stopped the
    // export.
    try {
      RemoveFile(beside);
    } catch (const EFileError&) {
    }
    err << kTool << ": " << error.what() << "; er is niets geschreven\n";
    return kFailure;
  }
  out << category->caption << ": " << QuestionCount(records.size()) << " geschreven in "
      << TextOf(target) << "\n";
  return Finish(0, out, err, kTool);
}

}  // namespace tools
