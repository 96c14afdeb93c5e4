/*
 * Turns the outcome of checking categories into a Dutch text for people, a JSON document and an
 * exit status. The three functions read the same list of checks, keep nothing between calls and
 * can be used in any order. Question fields and warning messages go through Text, because their
 * bytes are Windows-1252; captions, file names and error messages are read as UTF-8.
 */
#include "tools/quiz_check/report.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "ui/windows1252.h"

namespace quiz_check {

namespace {

QString Text(const std::string& bytes) { return ui::FromWindows1252(bytes); }

QJsonObject RecordJson(const quiz::TAllevragen& record) {
  return {{"vraag", Text(record.Vraag)},
          {"antwoordA", Text(record.AntwoordA)},
          {"antwoordB", Text(record.AntwoordB)},
          {"antwoordC", Text(record.AntwoordC)},
          {"sleutel", Text(record.Sleutel)}};
}

QJsonObject CategoryJson(const TCategoryCheck& check) {
  QJsonArray files, records, warnings;
  for (const std::string& file : check.files) files.append(QString::fromStdString(file));
  for (const quiz::TAllevragen& record : check.records) records.append(RecordJson(record));
  for (const TWarning& warning : check.warnings) {
    warnings.append(QJsonObject{{"file", QString::fromStdString(warning.file)},
                                {"line", static_cast<qint64>(warning.line)},
                                {"message", Text(warning.message)}});
  }
  // Stays null for a category that loaded, so the "error" key is there either way and a reader of
  // the JSON can test its value.
  QJsonValue error = QJsonValue::Null;
  if (check.error) {
    error = QJsonObject{{"code", check.error->code},
                        {"message", QString::fromStdString(check.error->message)}};
  }
  // QJsonObject keeps its keys sorted, so they do not come out in the order written here; the
  // arrays do keep the order of the check.
  return {{"caption", QString::fromStdString(check.caption)},
          {"files", files},
          {"error", error},
          {"records", records},
          {"warnings", warnings}};
}

}  // namespace

QString TextReport(const std::vector<TCategoryCheck>& checks) {
  QString report;
  for (const TCategoryCheck& check : checks) {
    report += QString::fromStdString(check.caption) + QStringLiteral(": ");
    // An error takes the place of the question count, and the warnings of that category are left
    // out here, while CategoryJson still writes them.
    if (check.error) {
      report += QStringLiteral("kan niet geladen worden: %1 (code %2)")
                    .arg(QString::fromStdString(check.error->message))
                    .arg(check.error->code);
      if (!check.error->where.empty()) {
        report += QStringLiteral("; ") + QString::fromStdString(check.error->where);
      }
      report += QLatin1Char('\n');
      continue;
    }
    report += QStringLiteral("%1 vragen\n").arg(check.records.size());
    for (const TWarning& warning : check.warnings) {
      report += QStringLiteral("  %1:%2: %3\n")
                    .arg(QString::fromStdString(warning.file))
                    .arg(static_cast<qint64>(warning.line))
                    .arg(Text(warning.message));
    }
  }
  return report;
}

QByteArray JsonReport(const QString& folder, const std::vector<TCategoryCheck>& checks) {
  QJsonArray categories;
  for (const TCategoryCheck& check : checks) categories.append(CategoryJson(check));
  const QJsonObject root{{"folder", folder}, {"categories", categories}};
  return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// An error outranks warnings wherever it stands: a list with a warning first and an error second
// gives 2, as the return ends the loop. An empty list gives 0.
int ExitStatus(const std::vector<TCategoryCheck>& checks) {
  int status = 0;
  for (const TCategoryCheck& check : checks) {
    if (check.error) return 2;
    if (!check.warnings.empty()) status = 1;
  }
  return status;
}

}  // namespace quiz_check
