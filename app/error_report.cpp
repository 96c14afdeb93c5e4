/*
 * Shows a caught exception in a stop box, its text decoded from Windows-1252 before the closing
 * full stop is settled.
 */
#include "app/error_report.h"

#include "ui/message_box.h"
#include "ui/windows1252.h"

namespace app {

QString ErrorText(const QString& message) {
  // Emptiness is tested first because back() needs at least one character.
  if (!message.isEmpty() && message.back().unicode() > u'.') return message + QLatin1Char('.');
  return message;
}

void ReportFailure(QWidget* parent, const QString& title, const std::exception& failure) {
  ui::ShowMessageBox(parent, title, ErrorText(ui::FromWindows1252(failure.what())),
                     ui::TBoxIcon::Stop);
}

}  // namespace app
