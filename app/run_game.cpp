#include "app/run_game.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <exception>
#include <stdexcept>

#include "app/application_title.h"
#include "app/error_report.h"
#include "app/kennisquiz.xpm"
#include "form/error_text.h"
#include "ui/unit1.h"

namespace app {

int RunGame(int& argc, char** argv, const std::function<void()>& started) {
  QApplication application(argc, argv);
  if (started) started();
  QApplication::setWindowIcon(QIcon(QPixmap(kennisquiz_xpm)));
  QGuiApplication::setDesktopFileName(QStringLiteral("kennisquiz"));
  // The name the program was started under, links included: a link
  // "kennis.quiz" captions the boxes "kennis".
  const QString title = ApplicationTitle(QString::fromLocal8Bit(argc > 0 ? argv[0] : "Quiz"));

  try {
    ui::TForm1* form = nullptr;
    ui::TForm1 Form1(title, [&form, &title](const std::exception& failure) {
      ReportFailure(form, title, failure);
    });
    form = &Form1;
    Form1.show();
    return QApplication::exec();
  } catch (const std::exception& failure) {
    // Nothing of the window can be trusted here, so the box stands alone.
    QMessageBox::critical(
        nullptr,
        QString::fromLatin1(form::kStartFailureCaption.data(),
                            static_cast<qsizetype>(form::kStartFailureCaption.size())),
        QString::fromLocal8Bit(form::ErrorText(failure.what())));
    return 1;
  }
}

}  // namespace app
