/*
 * Checks how the application title is derived from the executable's path, and that the window's
 * text conversion loses no byte in either direction. The title cases are table-driven, so a new
 * one needs only a row.
 */
#include <QTest>

#include "ui/application_title.h"
#include "ui/windows1252.h"

class AppTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test pairs this with the test of the same name without "_data" and runs that test once for
  // each row. The column names and types must match its QFETCH lines.
  void titleComesFromTheExecutableName_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("first letter keeps its case") << "/usr/bin/quiz"
                                                 << "quiz";
    QTest::newRow("capital") << "/usr/bin/Quiz"
                             << "Quiz";
    QTest::newRow("upper case") << "/opt/QUIZ.EXE"
                                << "Quiz";
    QTest::newRow("mixed case") << "MijnQuiz.exe"
                                << "Mijnquiz";
    // The name is cut at its first full stop, not its last, so "kennis.quiz.exe" leaves "kennis".
    QTest::newRow("first full stop") << "/x/kennis.quiz.exe"
                                     << "kennis";
    QTest::newRow("folder with a dot") << "/home/a.b/Quiz"
                                       << "Quiz";
    QTest::newRow("accented") << "/x/\u00c9\u00c9N.bin"
                              << "\u00c9\u00e9n";
    QTest::newRow("Greek") << "/x/\u039a\u039f\u03a5\u0399\u0396"
                           << "\u039a\u03bf\u03c5\u03b9\u03b6";
    // The first character takes two UTF-16 units here. It stays whole, and the Q after it counts
    // as a later letter and becomes lower case.
    QTest::newRow("first character outside the BMP") << QString::fromUtf8("/x/\xF0\x9F\x98\x80QUIZ")
                                                     << QString::fromUtf8("\xF0\x9F\x98\x80quiz");
  }
  void titleComesFromTheExecutableName() {
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(ui::ApplicationTitle(path), title);
  }

  void everyByteDecodesToOneCharacterAndBack() {
    std::string all;
    // An int counter can reach 256 and end the loop; an unsigned char would wrap to 0.
    for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
    const QString text = ui::FromWindows1252(all);
    QCOMPARE(text.size(), 256);
    QCOMPARE(text.at(0x80), QChar(0x20AC));  // euro sign
    QCOMPARE(text.at(0x81), QChar(0x81));    // undefined: its own number
    QCOMPARE(text.at(0x9D), QChar(0x9D));
    QCOMPARE(text.at(0xE9), QChar(0xE9));
    QVERIFY(ui::ToWindows1252(text) == all);
  }

  void typedCharactersOutsideTheCodePageNeverMatch() {
    QVERIFY(ui::ToWindows1252(QStringLiteral("a")) == "a");
    // A character without a byte becomes 0x1A instead of a lookalike, so a Cyrillic a cannot match
    // the answer "a".
    QVERIFY(ui::ToWindows1252(QStringLiteral("\u0430")) == "\x1a");  // Cyrillic a
    QVERIFY(ui::ToWindows1252(QStringLiteral("\u20ac")) == "\x80");
  }
};

QTEST_MAIN(AppTest)
#include "app_test.moc"
