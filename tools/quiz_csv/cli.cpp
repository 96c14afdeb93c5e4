#include "tools/quiz_csv/cli.h"

#include <CLI/CLI.hpp>
#include <fstream>
#include <iterator>

#include "quiz/io_error.h"
#include "quiz/load_category.h"
#include "tools/common/cli_dutch.h"
#include "tools/quiz_csv/category_csv.h"
#include "tools/quiz_csv/csv.h"

namespace tools {

namespace {

constexpr int kFailure = 2;

struct TArguments {
  std::string category;
  std::string csv;
  std::string folder{quiz::kCategoryFolder};
};

void AddArguments(CLI::App& app, TArguments& arguments, const std::string& csvHelp) {
  app.add_option("--map", arguments.folder, "Map met de categoriebestanden (standaard: bestanden).")
      ->type_name("MAP");
  app.add_option("CATEGORIE", arguments.category, "biologie, psychopathologie of programmeren.")
      ->required()
      ->type_name("");
  app.add_option("CSV", arguments.csv, csvHelp)->required()->type_name("");
}

}  // namespace

int RunQuizImport(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  CLI::App app(
      "Maakt van een CSV-bestand uit een rekenblad (kolommen vraag, a, b, c en sleutel) de "
      "drie bestanden van een categorie. Het schrijft alle drie of geen, en bewaart een "
      "bestand dat het vervangt als .bak.",
      "quiz-import");
  SpeakDutch(app);
  TArguments given;
  AddArguments(app, given, "Het CSV-bestand (UTF-8 of Windows-1252; ; , of tab ertussen).");
  if (const auto parsed = Parse(app, arguments, out, err)) return *parsed;
  const quiz::TCategory* category = FindCategory(given.category, "quiz-import", err);
  if (category == nullptr) return kFailure;
  std::ifstream in(PathOf(given.csv), std::ios::binary);
  if (!in) {
    err << "quiz-import: kan " << given.csv << " niet openen\n";
    return kFailure;
  }
  const std::string csv{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<std::string> notes;
  try {
    const TCategoryFiles files = ImportCsv(csv, notes);
    for (const std::string& note : notes) out << note << "\n";
    for (const auto& backup : WriteCategory(PathOf(given.folder), *category, files)) {
      out << "bewaard als " << backup.string() << "\n";
    }
  } catch (const ECsvError& error) {
    err << given.csv << ":" << error.Line() << ": kolom " << error.Column() << ": " << error.what()
        << "; er is niets geschreven\n";
    return kFailure;
  } catch (const std::exception& error) {
    err << "quiz-import: " << error.what() << "\n";
    return kFailure;
  }
  out << category->caption << " geschreven in " << given.folder << "\n";
  return 0;
}

int RunQuizExport(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  CLI::App app(
      "Schrijft een categorie als CSV-bestand dat rekenbladen met de accenten goed openen "
      "(UTF-8, ; ertussen). quiz-import maakt er weer dezelfde drie bestanden van.",
      "quiz-export");
  SpeakDutch(app);
  TArguments given;
  AddArguments(app, given, "Het CSV-bestand dat geschreven wordt.");
  if (const auto parsed = Parse(app, arguments, out, err)) return *parsed;
  const quiz::TCategory* category = FindCategory(given.category, "quiz-export", err);
  if (category == nullptr) return kFailure;
  std::vector<quiz::TAllevragen> records;
  try {
    records = quiz::LoadCategory(*category, given.folder);
  } catch (const quiz::EInOutError& error) {
    err << "quiz-export: " << category->caption << " kan niet geladen worden: " << error.what()
        << " (code " << error.Code() << ")\n";
    return kFailure;
  }
  std::ofstream file(PathOf(given.csv), std::ios::binary | std::ios::trunc);
  file << ExportCsv(records);
  file.close();
  if (!file) {
    err << "quiz-export: kan " << given.csv << " niet schrijven\n";
    return kFailure;
  }
  out << records.size() << " vragen geschreven in " << given.csv << "\n";
  return 0;
}

}  // namespace tools
