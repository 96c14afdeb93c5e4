/*
 * Sets up the application object and the box title, then gives form::Started two callables: one
 * builds the form and runs the message loop, the other shows a caption and text in a plain
 * QMessageBox without a parent.
 */
#include "ui/run_game.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>

#include "app/kennisquiz.xpm"
#include "form/dispatch.h"
#include "ui/application_title.h"
#include "ui/error_report.h"
#include "ui/unit1.h"

namespace ui {

int RunGame(int& argc, char** argv, const std::function<void()>& started) {
  QApplication application(argc, argv);
  if (started) started();
  QApplication::setWindowIcon(QIcon(QPixmap(kennisquiz_xpm)));
  QGuiApplication::setDesktopFileName(QStringLiteral("kennisquiz"));
  // The name the program was started under, links included: a link
  // "kennis.quiz" captions the boxes "kennis".
  const QString title = ApplicationTitle(QString::fromLocal8Bit(argc > 0 ? argv[0] : "Quiz"));

  return form::Started(
      [&title] {
        // The report callback has to exist before the form does, so it reads this pointer when
        // called. A failure reported while the constructor still runs finds it null and gets a box
        // without a parent.
        ui::TForm1* form = nullptr;
        ui::TForm1 Form1(title, [&form, &title](const std::exception& failure) {
          ReportFailure(form, title, failure);
        });
        form = &Form1;
        Form1.show();
        return QApplication::exec();
      },
      [](std::string_view caption, const std::string& text) {
        QMessageBox::critical(
            nullptr, QString::fromLatin1(caption.data(), static_cast<qsizetype>(caption.size())),
            QString::fromLocal8Bit(text));
      });
}

}  // namespace ui
