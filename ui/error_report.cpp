/*
 * Shows an exception's what() text in a stop box, after form::ErrorText has worked on it and it is
 * converted from Windows-1252.
 */
#include "ui/error_report.h"

#include "form/error_text.h"
#include "ui/message_box.h"
#include "ui/windows1252.h"

namespace ui {

void ReportFailure(QWidget* parent, const QString& title, const std::exception& failure) {
  ui::ShowMessageBox(parent, title, ui::FromWindows1252(form::ErrorText(failure.what())),
                     ui::TBoxIcon::Stop);
}

}  // namespace ui
