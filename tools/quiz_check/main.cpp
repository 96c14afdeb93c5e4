// quiz-check: tells a quiz author what the game will make of a folder of
// category files, and what in them looks wrong.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>
#include <vector>

#include "quiz/categories.h"
#include "tools/quiz_check/category_check.h"
#include "tools/quiz_check/report.h"

namespace {

constexpr int kUsageError = 2;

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
  const QString folder =
      folders.isEmpty() ? QString::fromUtf8(quiz::kCategoryFolder.data(),
                                            static_cast<qsizetype>(quiz::kCategoryFolder.size()))
                        : folders[0];

  std::vector<quiz_check::TCategoryCheck> checks;
  for (const quiz::TCategory& category : quiz::kCategories) {
    checks.push_back(quiz_check::CheckCategory(category, folder.toStdString()));
  }
  QTextStream out(stdout);
  if (parser.isSet(json)) {
    out << quiz_check::JsonReport(folder, checks);
  } else {
    out << quiz_check::TextReport(checks);
  }
  return quiz_check::ExitStatus(checks);
}
