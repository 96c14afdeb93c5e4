// The Linux window on a real X display with a window manager (Xvfb and
// openbox, started by the test command): what the offscreen tests cannot
// see, because no window is ever framed or activated again there.
#include <QApplication>
#include <QDialog>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <memory>

#include "box_watcher.h"
#include "category_dir.h"
#include "form_controls.h"
#include "ui/error_report.h"
#include "ui/unit1.h"

namespace quiz::test {

using Close = TBoxWatcher::Close;

class DesktopTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TCategoryDir> dir_;
  std::unique_ptr<ui::TForm1> form_;

  void Open() {
    form_ = std::make_unique<ui::TForm1>(
        QStringLiteral("Kennis"),
        [this](const std::exception& failure) {
          ui::ReportFailure(form_.get(), QStringLiteral("Kennis"), failure);
        },
        dir_->Folder());
    form_->show();
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  }

  // No control of the window has the focus: Enter and Esc reach nothing.
  bool NoControlFocused() const {
    QWidget* focus = QApplication::focusWidget();
    for (int c = 0; c < 13; ++c) {
      if (focus == form_->Control(static_cast<TControl>(c))) return false;
    }
    return true;
  }

  void Answer(const QString& text) {
    quiz::test::Edit(*form_)->setText(text);
    QTest::mouseClick(quiz::test::Button(*form_, quiz::TControl::Button1), Qt::LeftButton);
  }

  // Enter as the player presses it: to whatever has the focus. A box it
  // opens is shown and closed within the call.
  void PressEnterOnTheWindow() {
    QTest::keyClick(form_->windowHandle(), Qt::Key_Return);
    QCoreApplication::processEvents();
  }

  // Active again once the window manager has activated it: the focus is
  // given back (or not) as the activation is handled, so once it is
  // active and every event waiting is handled, the focus is where it stays.
  void WaitUntilActiveAgain() {
    QTRY_VERIFY(form_->isActiveWindow());
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }

 private slots:
  void init() {
    QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "needs an X display");
    dir_ = std::make_unique<TCategoryDir>();
    dir_->WriteBiologie("Wat is een cel?\r\nWaar zit DNA?\r\n",
                        AnswersLine("Een atoom", "De kleinste eenheid", "") + "\r\n" +
                            AnswersLine("In de kern", "In het bloed", "") + "\r\n",
                        "b\r\na\r\n");
    Open();
  }
  void cleanup() {
    form_.reset();
    dir_.reset();
  }

  void noFocusAfterTheLastAnswer() {
    TBoxWatcher watcher(Close::Enter);
    QTest::mouseClick(quiz::test::Panel(*form_, quiz::TControl::Panel1), Qt::LeftButton);
    Answer(QStringLiteral("b"));
    QTest::mouseClick(quiz::test::Edit(*form_), Qt::LeftButton);
    quiz::test::Button(*form_, quiz::TControl::Button1)->setFocus();
    Answer(QStringLiteral("a"));
    QCOMPARE(watcher.Texts().back(), QStringLiteral("Jou score is 100 %!"));
    // The window manager activates the window again once the box is gone.
    WaitUntilActiveAgain();
    QVERIFY(NoControlFocused());
    const auto shown = watcher.boxes.size();
    PressEnterOnTheWindow();
    QCOMPARE(watcher.boxes.size(), shown);  // "Stop" was not pressed
    QVERIFY(NoControlFocused());
  }

  void noFocusAfterOtherQuiz() {
    TBoxWatcher watcher(Close::Enter);
    QTest::mouseClick(quiz::test::Panel(*form_, quiz::TControl::Panel1), Qt::LeftButton);
    quiz::test::Button(*form_, quiz::TControl::Button3)->setFocus();
    QTest::mouseClick(quiz::test::Button(*form_, quiz::TControl::Button3), Qt::LeftButton);
    QCOMPARE(watcher.Texts().back(), QStringLiteral("Jou score is 0%!"));
    WaitUntilActiveAgain();
    QVERIFY(NoControlFocused());
    PressEnterOnTheWindow();
    QCOMPARE(watcher.boxes.size(), std::size_t{1});
  }

  void focusStillComesBackToAVisibleControl() {
    TBoxWatcher watcher(Close::Enter);
    QTest::mouseClick(quiz::test::Panel(*form_, quiz::TControl::Panel1), Qt::LeftButton);
    quiz::test::Button(*form_, quiz::TControl::Button1)->setFocus();
    Answer(QStringLiteral("x"));
    QCOMPARE(watcher.Texts().back(), QStringLiteral("Vul a,b of c in!"));
    QTRY_VERIFY(form_->isActiveWindow());
    QTRY_COMPARE(QApplication::focusWidget(), quiz::test::Button(*form_, quiz::TControl::Button1));
  }

  void messageBoxFrameIsCentredFixedAndHasOnlyClose() {
    QRect frame;
    bool placed = false;
    QString actions;
    QString type;
    QTimer::singleShot(0, this, [&] {
      auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      QVERIFY(box != nullptr);
      // Once the window manager has framed and placed it (never returning
      // early: the box must close whatever happens).
      const QRect screen = form_->screen()->availableGeometry();
      placed = QTest::qWaitFor([&] {
        const QRect now = box->frameGeometry();
        return !box->windowHandle()->frameMargins().isNull() &&
               qAbs(now.center().x() - screen.center().x()) <= 1 &&
               qAbs(now.center().y() - screen.center().y()) <= 1;
      });
      frame = box->frameGeometry();
      QProcess xprop;
      xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(box->winId()),
                                            QStringLiteral("_NET_WM_ALLOWED_ACTIONS"),
                                            QStringLiteral("_NET_WM_WINDOW_TYPE")});
      QVERIFY(xprop.waitForFinished());
      const QString properties = QString::fromUtf8(xprop.readAllStandardOutput());
      actions = properties.section(QLatin1Char('\n'), 0, 0);
      type = properties.section(QLatin1Char('\n'), 1, 1);
      box->accept();
    });
    QTest::mouseClick(quiz::test::Panel(*form_, quiz::TControl::Panel1), Qt::LeftButton);
    quiz::test::Edit(*form_)->setText(QStringLiteral("b"));
    QTest::mouseClick(quiz::test::Button(*form_, quiz::TControl::Button1), Qt::LeftButton);

    QVERIFY(placed);
    const QRect screen = form_->screen()->availableGeometry();
    QVERIFY2(qAbs(frame.center().x() - screen.center().x()) <= 1,
             qPrintable(QString::number(frame.x())));
    QVERIFY2(qAbs(frame.center().y() - screen.center().y()) <= 1,
             qPrintable(QString::number(frame.y())));
    QVERIFY2(actions.contains(QLatin1String("_NET_WM_ACTION_CLOSE")), qPrintable(actions));
    QVERIFY2(!actions.contains(QLatin1String("MAXIMIZE")), qPrintable(actions));
    QVERIFY2(!actions.contains(QLatin1String("RESIZE")), qPrintable(actions));
    // Openbox gives a utility window a caption with a close button only.
    QVERIFY2(type.contains(QLatin1String("_NET_WM_WINDOW_TYPE_UTILITY")), qPrintable(type));
  }
};

}  // namespace quiz::test

QTEST_MAIN(quiz::test::DesktopTest)
#include "desktop_test.moc"
