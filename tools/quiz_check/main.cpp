// quiz-check: tells a quiz author what the game will make of a folder of
// category files, and what in them looks wrong.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <cstdio>
#include <string>
#include <vector>

#include "quiz/categories.h"
#include "tools/quiz_check/category_check.h"
#include "tools/quiz_check/report.h"

namespace {

constexpr int kUsageError = 2;

// The one argument that is not an option, as the bytes the shell passed.
std::string RawArgument(int argc, char* argv[]) {
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--") return i + 1 < argc ? argv[i + 1] : "";
    if (!argument.starts_with("-")) return argument;
  }
  return {};
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication application(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("quiz-check"));

  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("Controleert de drie categorieën van de quiz in FOLDER."));
  parser.addHelpOption();
  const QCommandLineOption json(QStringLiteral("json"),
                                QStringLiteral("Schrijf het verslag als JSON."));
  parser.addOption(json);
  parser.addPositionalArgument(QStringLiteral("FOLDER"),
                               QStringLiteral("Map met de categoriebestanden (standaard "
                                              "bestanden)."),
                               QStringLiteral("[FOLDER]"));

  QTextStream err(stderr);
  const QString usage = QStringLiteral("gebruik: quiz-check [--json] [FOLDER]");
  if (!parser.parse(QCoreApplication::arguments())) {
    err << parser.errorText() << '\n' << usage << '\n';
    return kUsageError;
  }
  if (parser.isSet(QStringLiteral("help"))) parser.showHelp(0);
  const QStringList folders = parser.positionalArguments();
  if (folders.size() > 1) {
    err << usage << '\n';
    return kUsageError;
  }
  // The folder's name exactly as given, byte for byte: a name that is not
  // valid UTF-8 must not turn into another name on the way.
  std::string folder(quiz::kCategoryFolder);
  if (!folders.isEmpty()) {
    folder = RawArgument(argc, argv);
    if (folder.empty()) {
      err << "quiz-check: de mapnaam is leeg\n" << usage << '\n';
      return kUsageError;
    }
  }

  std::vector<quiz_check::TCategoryCheck> checks;
  for (const quiz::TCategory& category : quiz::kCategories) {
    checks.push_back(quiz_check::CheckCategory(category, folder));
  }
  const QByteArray report = parser.isSet(json)
                                ? quiz_check::JsonReport(QFile::decodeName(folder.c_str()), checks)
                                : quiz_check::TextReport(checks).toUtf8();
  // A report that cannot be written (a full disk, a closed pipe) is a
  // failure, not a clean folder.
  if (std::fwrite(report.constData(), 1, static_cast<std::size_t>(report.size()), stdout) !=
          static_cast<std::size_t>(report.size()) ||
      std::fflush(stdout) != 0) {
    err << "quiz-check: het verslag kan niet geschreven worden\n";
    return kUsageError;
  }
  return quiz_check::ExitStatus(checks);
}
