// The Qt window on the offscreen platform: the design, the boxes, the
// keyboard, scrolling and what a screen reader reads. One window's table,
// which is why it runs past 300 lines.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <memory>
#include <random>
#include <string>

#include "box_watcher.h"
#include "category_dir.h"
#include "form_controls.h"
#include "ui/error_report.h"
#include "ui/message_box.h"
#include "ui/unit1.h"

namespace quiz::test {

using Close = TBoxWatcher::Close;
using quiz::TControl;

// Plays the Qt form through its real widgets with simulated mouse and keyboard input, then
// compares captions, visibility, focus and the boxes that came up. Each slot, and each row of a
// data table, gets its own category folder and its own form from init, and cleanup takes both down
// again. The category files are read when a panel is clicked, so a test may rewrite or delete them
// while the form is open, as long as it does so before the click. A test that expects boxes makes
// its TBoxWatcher before the click that raises the first one, and the watcher both closes the
// boxes and keeps their texts.
class WindowTest : public QObject {
  Q_OBJECT

 private:
  // Declared before form_, so that even without cleanup the form is destroyed first and the folder
  // it was given outlives it.
  std::unique_ptr<TCategoryDir> dir_;
  std::unique_ptr<ui::TForm1> form_;

  // Three Biologie questions with keys b, a, c.
  void WriteBiologie() {
    // The blank before "Een atoom" matters: playsAWholeRunWithMouseAndKeys expects the label to
    // show the answer without it.
    dir_->WriteBiologie("Wat is een cel?\r\nWaar zit DNA?\r\nWat doet een enzym?\r\n",
                        AnswersLine(" Een atoom", "De kleinste eenheid", "Een orgaan") + "\r\n" +
                            AnswersLine("In de kern", "In het bloed", "In de huid") + "\r\n" +
                            AnswersLine("Niets", "Het remt", "Het versnelt") + "\r\n",
                        "b\r\na\r\nc\r\n");
  }

  void Open() {
    // The failure handler reads form_ when it is called, not when it is made. During the
    // constructor form_ does not yet hold the new form, so only failures after this assignment
    // find it as the parent of their box.
    form_ = std::make_unique<ui::TForm1>(
        QStringLiteral("Kennis"),
        [this](const std::exception& failure) {
          ui::ReportFailure(form_.get(), QStringLiteral("Kennis"), failure);
        },
        dir_->Folder());
    form_->show();
    // Keyboard focus needs an active window. A failing QVERIFY returns from Open alone, not from
    // its caller, so nothing that depends on the window may follow the call to Open in init.
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  }

  // isVisible also asks the parents: while the form itself is hidden, this is false for every
  // control.
  bool Shown(TControl control) const { return form_->Control(control)->isVisible(); }

  void Answer(const QString& text) {
    // setText replaces what is in the entry box and needs no focus, so an answer never joins up
    // with leftovers of the one before. Tests about typing or focus send keys themselves instead.
    quiz::test::Edit(*form_)->setText(text);
    QTest::mouseClick(quiz::test::Button(*form_, quiz::TControl::Button1), Qt::LeftButton);
  }

 private slots:
  void init() {
    dir_ = std::make_unique<TCategoryDir>();
    WriteBiologie();
    Open();
  }
  void cleanup() {
    // The form goes before the folder it reads from.
    form_.reset();
    dir_.reset();
  }

  // What is shown and focused at the start is in the table of flows
  // (tests/flows/flows.txt); here the window's own design.
  void opensAtItsDesignSize() {
    QCOMPARE(form_->windowTitle(), QStringLiteral("Quiz"));
    // frameGeometry counts the title bar and borders, if there are any, so 870 by 500 is the outer
    // size and not the client area.
    QCOMPARE(form_->frameGeometry().size(), QSize(870, 500));
    QVERIFY(!quiz::test::HorizontalBar(*form_)->isVisible());
    QCOMPARE(quiz::test::Panel(*form_, quiz::TControl::Panel3)->geometry(),
             QRect(152, 88, 113, 81));
    QCOMPARE(quiz::test::Button(*form_, quiz::TControl::Button1)->geometry(),
             QRect(304, 376, 241, 65));
    QCOMPARE(quiz::test::Edit(*form_)->geometry(), QRect(416, 328, 33, 21));
    // Only the position is compared: a label's size follows its text and font, as
    // labelsSizeToTheirText checks.
    QCOMPARE(quiz::test::Label(*form_, quiz::TControl::Label6)->pos(), QPoint(56, 24));
  }

  void playsAWholeRunWithMouseAndKeys() {
    TBoxWatcher watcher;
    QTest::mouseClick(quiz::test::Panel(*form_, quiz::TControl::Panel1), Qt::LeftButton);
    QCOMPARE(quiz::test::Label(*form_, quiz::TControl::Label1)->text(),
             QStringLiteral("Wat is een cel?"));
    QCOMPARE(quiz::test::Label(*form_, quiz::TControl::Label2)->text(),
             QStringLiteral("Een atoom"));
    QCOMPARE(quiz::test::Label(*form_, quiz::TControl::Label4)->text(),
             QStringLiteral("De kleinste eenheid"));
    QCOMPARE(quiz::test::Label(*form_, quiz::TControl::Label5)->text(),
             QStringLiteral("Een orgaan"));
    QVERIFY(!Shown(TControl::Panel1));
    QVERIFY(Shown(TControl::Button3));

    // The first answer goes in by click and key to prove that route; the other two take the
    // shorter way through Answer.
    QTest::mouseClick(quiz::test::Edit(*form_), Qt::LeftButton);
    QTest::keyClicks(quiz::test::Edit(*form_), QStringLiteral("b"));
    QTest::mouseClick(quiz::test::Button(*form_, quiz::TControl::Button1), Qt::LeftButton);
    QCOMPARE(quiz::test::Edit(*form_)->text(), QString());
    QCOMPARE(quiz::test::Label(*form_, quiz::TControl::Label1)->text(),
             QStringLiteral("Waar zit DNA?"));
    Answer(QStringLiteral("b"));
    Answer(QStringLiteral("c"));
    // The keys are b, a, c and the answers b, b, c: two right out of three is 66.7, shown as 67.
    // The score at the end of a run has a blank before the percent sign and an exclamation mark;
    // the one that Stop gives has neither.
    QCOMPARE(watcher.Texts(),
             QStringList({"Dat is juist!", "Dit is helaas niet juist! Antwoord a is juist!",
                          "Dat is juist!", "Jou score is 67 %!"}));
    for (const TBoxWatcher::Box& box : watcher.boxes) {
      QCOMPARE(box.title, QStringLiteral("Kennis"));
      QVERIFY(!box.stopIcon);
    }
    QVERIFY(Shown(TControl::Panel1));
    QVERIFY(!Shown(TControl::Button1));
    QVERIFY(!Shown(TControl::Label1));
  }

  void boxesCloseEveryWay_data() {
    QTest::addColumn<Close>("how");
    QTest::newRow("OK") << Close::ClickOk;
    QTest::newRow("Enter") << Close::Enter;
    QTest::newRow("Esc") << Close::Escape;
    QTest::newRow("close button") << Close::CloseButton;
  }
  void boxesCloseEveryWay() {
    QFETCH(Close, how);
    TBoxWatcher watcher(how);
    QTest::mouseClick(quiz::test::Panel(*form_, quiz::TControl::Panel1), Qt::LeftButton);
    // A capital is refused and the question stays, so the "b" that follows still answers question
    // one. Each way of closing is thus tried on a refusal and on a judged answer.
    Answer(QStringLiteral("B"));
    Answer(QStringLiteral("b"));
    QCOMPARE(watcher.Texts(), QStringList({"Vul a,b of c in!", "Dat is juist!"}));
    QCOMPARE(quiz::test::Label(*form_, quiz::TControl::Label1)->text(),
             QStringLiteral("Waar zit DNA?"));
  }

  void failedCategoryShowsTheErrorBoxAndGoesOn() {
    TBoxWatcher watcher;
    // The form is already open here, so the missing file is first noticed at the click.
    std::remove(dir_->Path("antwoordsleutel.txt").c_str());
    QTest::mouseClick(quiz::test::Panel(*form_, quiz::TControl::Panel1), Qt::LeftButton);
    // The second click shows that a failed start leaves the panel working: it gives a second box
    // and not silence.
    QTest::mouseClick(quiz::test::Panel(*form_, quiz::TControl::Panel1), Qt::LeftButton);
    QCOMPARE(watcher.boxes.size(), std::size_t{2});
    QCOMPARE(watcher.boxes[0].text, QStringLiteral("File not found."));
    QCOMPARE(watcher.boxes[0].title, QStringLiteral("Kennis"));
    QVERIFY(watcher.boxes[0].stopIcon);
    QVERIFY(Shown(TControl::Panel1));
    QVERIFY(!Shown(TControl::Label1));

    // With the files back, the same form starts a run, so nothing of the two failures lingers in
    // it.
    WriteBiologie();
    QTest::mouseClick(quiz::test::Panel(*form_, quiz::TControl::Panel1), Qt::LeftButton);
    QCOMPARE(quiz::test::Label(*form_, quiz::TControl::Label1)->text(),
             QStringLiteral("Wat is een cel?"));
  }

  void enterInTheEntryBoxAnswersNothing() {
    TBoxWatcher watcher;
    QTest::mouseClick(quiz::test::Panel(*form_, quiz::TControl::Panel1), Qt::LeftButton);
    QTest::mouseClick(quiz::test::Edit(*form_), Qt::LeftButton);
    QTest::keyClicks(quiz::test::Edit(*form_), QStringLiteral("b"));
    // Neither key may reach a button from here: Return does not press "Volgende vraag", and Escape
    // neither clears the text nor closes the form.
    QTest::keyClick(quiz::test::Edit(*form_), Qt::Key_Return);
    QTest::keyClick(quiz::test::Edit(*form_), Qt::Key_Escape);
    QVERIFY(watcher.boxes.empty());
    QCOMPARE(quiz::test::Edit(*form_)->text(), QStringLiteral("b"));
    // Tab order: entry box, "Ander quiz kiezen", "Volgende vraag", "Stop".
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), quiz::test::Button(*form_, quiz::TControl::Button3));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), quiz::test::Button(*form_, quiz::TControl::Button1));
    QTest::keyClick(quiz::test::Button(*form_, quiz::TControl::Button1), Qt::Key_Return);
    QCOMPARE(watcher.Texts(), QStringList({"Dat is juist!"}));
    // Focus may come back only after further events have run once the box is gone, so this polls
    // where the checks above compare at once.
    QTRY_COMPARE(QApplication::focusWidget(), quiz::test::Button(*form_, quiz::TControl::Button1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), quiz::test::Button(*form_, quiz::TControl::Button2));
  }

  void panelStartsOnlyOnReleaseOverIt() {
    QTest::mousePress(quiz::test::Panel(*form_, quiz::TControl::Panel2), Qt::LeftButton);
    // The panel that took the press also gets the release, here 40 pixels left of its own edge. It
    // has to check the position itself, since the release alone does not mean a click.
    QTest::mouseRelease(quiz::test::Panel(*form_, quiz::TControl::Panel2), Qt::LeftButton, {},
                        QPoint(-40, 10));
    QVERIFY(Shown(TControl::Panel2));
    QTest::mouseClick(quiz::test::Panel(*form_, quiz::TControl::Panel1), Qt::LeftButton, {},
                      QPoint(2, 2));  // on the bevel
    QVERIFY(!Shown(TControl::Panel1));
  }

  void labelsSizeToTheirText_data() {
    // "shown" is the text whose width the label must have, not what text() returns. A single & is
    // dropped from the measure and marks the next character, here a blank, so "Kat & hond"
    // measures with two blanks in a row.
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shown");
    QTest::newRow("empty is one blank") << ""
                                        << " ";
    QTest::newRow("& underlines") << "Kat & hond"
                                  << "Kat  hond";
    QTest::newRow("&& shows one &") << "A&&B"
                                    << "A&B";
    QTest::newRow("blanks kept") << "  twee  "
                                 << "  twee  ";
  }
  void labelsSizeToTheirText() {
    QFETCH(QString, caption);
    QFETCH(QString, shown);
    quiz::test::Label(*form_, quiz::TControl::Label2)->SetCaption(caption);
    const QFontMetrics metrics(quiz::test::Label(*form_, quiz::TControl::Label2)->font());
    // Measuring with and without mnemonics may round apart by a pixel.
    QVERIFY2(
        qAbs(quiz::test::Label(*form_, quiz::TControl::Label2)->width() -
             metrics.horizontalAdvance(shown)) <= 1,
        qPrintable(QString::number(quiz::test::Label(*form_, quiz::TControl::Label2)->width())));
    QCOMPARE(quiz::test::Label(*form_, quiz::TControl::Label2)->height(), metrics.height());
    // However long the caption, the top left corner stays put: the label grows to the right and
    // downwards only.
    QCOMPARE(quiz::test::Label(*form_, quiz::TControl::Label2)->pos(), QPoint(80, 144));
  }

  void labelsExpandTabs() {
    quiz::test::Label(*form_, quiz::TControl::Label2)->SetCaption(QStringLiteral("a b"));
    const int blank = quiz::test::Label(*form_, quiz::TControl::Label2)->width();
    quiz::test::Label(*form_, quiz::TControl::Label2)->SetCaption(QStringLiteral("a\tb"));
    // A tab drawn as one blank would give about the same width as "a b"; the 40 pixels extra can
    // only come from moving on to a tab stop.
    QVERIFY(quiz::test::Label(*form_, quiz::TControl::Label2)->width() > blank + 40);
  }

  void wideQuestionBringsTheScrollBar() {
    dir_->WriteBiologie(std::string(200, 'W') + "\r\nKort?\r\n", "x\r\ny\r\n", "a\r\nb\r\n");
    TBoxWatcher watcher;
    QTest::mouseClick(quiz::test::Panel(*form_, quiz::TControl::Panel1), Qt::LeftButton);
    // The bar may appear only after the layout has handled its events, hence the polling here and
    // when it goes away.
    QTRY_VERIFY(quiz::test::HorizontalBar(*form_)->isVisible());
    Answer(QStringLiteral("a"));
    QCOMPARE(quiz::test::Label(*form_, quiz::TControl::Label1)->text(), QStringLiteral("Kort?"));
    QTRY_VERIFY(!quiz::test::HorizontalBar(*form_)->isVisible());
  }

  void windows1252TextReachesTheScreen() {
    // In Windows-1252 byte 80 is the euro sign, while in Latin-1 it is a control character, so
    // this tells the two apart. A hex escape runs on through every hex digit: the blank and the
    // "n" after these end them, but a letter from a to f would be swallowed.
    dir_->WriteBiologie("Wat kost \x80 1?\r\n", "\xE9\xE9n\r\n", "a\r\n");
    QTest::mouseClick(quiz::test::Panel(*form_, quiz::TControl::Panel1), Qt::LeftButton);
    QCOMPARE(quiz::test::Label(*form_, quiz::TControl::Label1)->text(),
             QStringLiteral("Wat kost \u20ac 1?"));
    QCOMPARE(quiz::test::Label(*form_, quiz::TControl::Label2)->text(),
             QStringLiteral("\u00e9\u00e9n"));
  }

  void hostileCategoryPlaysThroughTheWindow() {
    // Random bytes with NULs, undefined Windows-1252 bytes and "&"s, no Ctrl-Z.
    std::mt19937 random(5);
    std::string bytes[3];
    for (std::string& file : bytes) {
      for (int i = 0; i < 30000; ++i) {
        const auto byte = static_cast<char>(random() & 0xFF);
        file += byte == '\x1a' ? '&' : byte;
      }
    }
    dir_->WriteBiologie(bytes[0], bytes[1], bytes[2]);
    TBoxWatcher watcher;
    QTest::mouseClick(quiz::test::Panel(*form_, quiz::TControl::Panel1), Qt::LeftButton);
    // The bound keeps a run that never ends from hanging the test. The checks below hold only if
    // the run ends at exactly the hundredth answer: 100 answers with one box each, plus the score,
    // make 101.
    for (int i = 0; i < 100 && quiz::test::Button(*form_, quiz::TControl::Button1)->isVisible();
         ++i)
      Answer(QStringLiteral("a"));
    QVERIFY(Shown(TControl::Panel1));
    QCOMPARE(watcher.boxes.size(), std::size_t{101});
    QVERIFY(watcher.boxes.back().text.startsWith(QStringLiteral("Jou score is ")));
  }

  void screenReadersCanPlay() {
    QAccessibleInterface* panel =
        QAccessible::queryAccessibleInterface(quiz::test::Panel(*form_, quiz::TControl::Panel1));
    QVERIFY(panel != nullptr);
    QCOMPARE(panel->role(), QAccessible::Button);
    QCOMPARE(panel->text(QAccessible::Name), QStringLiteral("Biologie"));
    QAccessibleInterface* edit = QAccessible::queryAccessibleInterface(quiz::test::Edit(*form_));
    // An entry box has no caption of its own, so the prompt has to serve as its name, or a reader
    // would announce a nameless field.
    QCOMPARE(edit->text(QAccessible::Name), QStringLiteral("Typ hier je antwoord in!!!"));
    QAccessibleInterface* label =
        QAccessible::queryAccessibleInterface(quiz::test::Label(*form_, quiz::TControl::Label6));
    QVERIFY(label->text(QAccessible::Name).startsWith(QStringLiteral("Kies \u00e9\u00e9n")));
    // Starts the run without any mouse event, the way assistive software does it.
    panel->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_VERIFY(!Shown(TControl::Panel1));
    QCOMPARE(
        QAccessible::queryAccessibleInterface(quiz::test::Label(*form_, quiz::TControl::Label1))
            ->text(QAccessible::Name),
        QStringLiteral("Wat is een cel?"));
  }

  void stopAndCloseEndTheProgram() {
    TBoxWatcher watcher;
    // Queued before exec so that it fires inside the event loop. A click made before exec would
    // ask a loop that is not running to quit, and exec would then never return.
    QTimer::singleShot(0, form_.get(), [this] {
      QTest::mouseClick(quiz::test::Button(*form_, quiz::TControl::Button2), Qt::LeftButton);
    });
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(watcher.boxes.empty());

    QTest::mouseClick(quiz::test::Panel(*form_, quiz::TControl::Panel1), Qt::LeftButton);
    QTimer::singleShot(0, form_.get(), [this] { form_->close(); });
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(watcher.boxes.empty());  // closing reports no score

    // Closing hid the form, so it is shown again before its button is clicked. The run started
    // above is still on, which is why Stop now reports a score of 0% where the first Stop reported
    // none.
    form_->show();
    QTimer::singleShot(0, form_.get(), [this] {
      QTest::mouseClick(quiz::test::Button(*form_, quiz::TControl::Button2), Qt::LeftButton);
    });
    QCOMPARE(QApplication::exec(), 0);
    QCOMPARE(watcher.Texts(), QStringList({"Jou score is 0%"}));
  }

  void panelAtFractionalScaleHasNoSeam() {
    // Painted at 1.5 device pixels a pixel, nothing of the background may
    // show between the bevel and the face.
    const QColor sentinel(1, 2, 3);
    // Halves round up: a panel of 113 by 81 gives an image of 170 by 122.
    QImage image(quiz::test::Panel(*form_, quiz::TControl::Panel1)->size() * 3 / 2,
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(1.5);
    image.fill(sentinel);
    // Without flags, render leaves out the widget background it would otherwise paint first. A
    // pixel that the panel's own painting misses therefore keeps the sentinel colour and is not
    // covered up.
    quiz::test::Panel(*form_, quiz::TControl::Panel1)
        ->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        QVERIFY2(image.pixelColor(x, y) != sentinel,
                 qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
      }
    }
  }

  void hugeQuestionShowsWhatCanBeReached() {
    form_->SetCaption(TControl::Label1, std::string(8 << 20, 'x'));
    QCOMPARE(quiz::test::Label(*form_, quiz::TControl::Label1)->text().size(), qsizetype{65536});
    // More than one and a half pixels for each of the 65536 characters: the label is measured over
    // its whole text and not cut to the window.
    QVERIFY(quiz::test::Label(*form_, quiz::TControl::Label1)->width() > 100000);
  }

  void boxTallerThanTheScreenScrolls() {
    std::string key;
    while (key.size() < 100000) key += "lang antwoord ";
    // The key is a whole text of 14-character pieces, 100002 characters in all, so "a" is wrong
    // and the first box quotes the key in full. The second box is the score, as there is only one
    // question.
    dir_->WriteBiologie("v\r\n", "o\r\n", key + "\r\n");
    TBoxWatcher watcher;
    QTest::mouseClick(quiz::test::Panel(*form_, quiz::TControl::Panel1), Qt::LeftButton);
    Answer(QStringLiteral("a"));
    QCOMPARE(watcher.boxes.size(), std::size_t{2});
    const QRect screen = form_->screen()->availableGeometry();
    QVERIFY2(watcher.boxes[0].frame.height() <= screen.height(),
             qPrintable(QString::number(watcher.boxes[0].frame.height())));
    QVERIFY(watcher.boxes[0].frame.width() <= screen.width() / 2 + 100);
  }

  void messagesWrapAtBlanksOnly_data() {
    QTest::addColumn<QString>("text");
    // The limit is given as a text and measured in the test, so the rows hold for whatever font is
    // in use. A line exactly as wide as the limit still fits.
    QTest::addColumn<QString>("widest");  // the widest line that may stand
    QTest::addColumn<QString>("wrapped");
    QTest::newRow("fits") << "Dat is juist!"
                          << "Dat is juist!"
                          << "Dat is juist!";
    QTest::newRow("at the blank") << "een twee drie"
                                  << "een twee"
                                  << "een twee\ndrie";
    QTest::newRow("not after a hyphen") << "rood-groen-blauw wit"
                                        << "rood-groen-blauw"
                                        << "rood-groen-blauw\nwit";
    QTest::newRow("two blanks stay") << "Antwoord  is juist!"
                                     << "Antwoord  is juist!"
                                     << "Antwoord  is juist!";
    // With no blank to break at, the word is cut at the limit: ten characters at four a line give
    // 4, 4 and 2.
    QTest::newRow("too long a word") << "xxxxxxxxxx"
                                     << "xxxx"
                                     << "xxxx\nxxxx\nxx";
  }
  void messagesWrapAtBlanksOnly() {
    QFETCH(QString, text);
    QFETCH(QString, widest);
    QFETCH(QString, wrapped);
    const QFontMetrics metrics(QApplication::font());
    const int width = metrics.size(Qt::TextSingleLine | Qt::TextShowMnemonic, widest).width();
    QCOMPARE(ui::WrapAtBlanks(text, metrics, width), wrapped);
  }
};

}  // namespace quiz::test

// Makes the QApplication that widgets need and runs the slots. The class has Q_OBJECT inside a
// .cpp, so the moc output must be included after it, or its meta-object would be undefined when
// linking.
QTEST_MAIN(quiz::test::WindowTest)
#include "window_test.moc"
