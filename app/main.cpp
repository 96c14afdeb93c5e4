#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <exception>

#include "app/application_title.h"
#include "app/error_report.h"
#include "app/kennisquiz.xpm"
#include "form/error_text.h"
#include "ui/unit1.h"

#ifdef QUIZ_STARTUP_PROBE
#include "bench/first_paint_probe.h"
#endif

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
#ifdef QUIZ_STARTUP_PROBE
  bench::TFirstPaintProbe::Install();  // the start-up benchmark's build quits after one paint
#endif
  QApplication::setWindowIcon(QIcon(QPixmap(kennisquiz_xpm)));
  QGuiApplication::setDesktopFileName(QStringLiteral("kennisquiz"));
  const QString title = app::ApplicationTitle(QCoreApplication::applicationFilePath());

  try {
    ui::TForm1* form = nullptr;
    ui::TForm1 Form1(title, [&form, &title](const std::exception& failure) {
      app::ReportFailure(form, title, failure);
    });
    form = &Form1;
    Form1.show();
    return QApplication::exec();
  } catch (const std::exception& failure) {
    // Nothing of the window can be trusted here, so the box stands alone.
    QMessageBox::critical(nullptr, QStringLiteral("Application Error"),
                          QString::fromLocal8Bit(form::ErrorText(failure.what())));
    return 1;
  }
}
