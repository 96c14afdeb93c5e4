/*
 * Runs the quiz-check program as a separate process on folders that the tests fill, and checks its
 * exit code, its Dutch report, its error output and its JSON. Most tests start from three clean
 * categories and then replace or remove some of the files, so what the report says can be traced
 * to that change. The exit codes expected are 0 for a clean folder, 1 for warnings, and 2 for a
 * category that cannot be loaded, wrong arguments or a report that cannot be written.
 */
#include <sys/stat.h>
#include <sys/wait.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>
#include <cstdlib>
#include <filesystem>

#include "category_dir.h"

using quiz::test::AnswersLine;
using quiz::test::TCategoryDir;

namespace {

// The -1 is none of the exit codes the tests expect, so a Run that was never filled in cannot pass
// for a result.
struct Run {
  int status = -1;
  QString out;
  QString err;
};

// The arguments go to the program as a list and not through a shell, so blanks in a folder name
// need no quotes. Both outputs are decoded as UTF-8 after the process has ended or 30 seconds have
// passed.
Run QuizCheck(const QStringList& arguments) {
  QProcess process;
  process.start(QStringLiteral(QUIZ_CHECK_PATH), arguments);
  process.waitForFinished(30000);
  return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
          QString::fromUtf8(process.readAllStandardError())};
}

// Writes one small, clean category under each of the three file sets.
void WriteCleanCategories(const TCategoryDir& dir) {
  // The suffix picks the category: none is Biologie, "psy" is Psychopathologie and "pro" is
  // Programmeren.
  for (const char* suffix : {"", "psy", "pro"}) {
    const std::string s(suffix);
    dir.Write("vragen" + s + ".txt", "Vraag een?\r\nVraag twee?\r\n");
    dir.Write("antwoorden" + s + ".txt", AnswersLine("Ja", "Nee", "Misschien") + "\r\n" +
                                             AnswersLine("Rood", "Groen", "Blauw") + "\r\n");
    dir.Write("antwoordsleutel" + s + ".txt", "a\r\nc\r\n");
  }
}

}  // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data is not a test itself
// but fills the rows for the slot with the same name.
class QuizCheckTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanFolderPassesWithExitZero() {
    TCategoryDir dir;
    WriteCleanCategories(dir);
    const Run run = QuizCheck({QString::fromStdString(dir.Folder())});
    // A category without faults still gets its line with the number of questions, and nothing
    // below it.
    QCOMPARE(run.out, QStringLiteral("Biologie: 2 vragen\nPsychopathologie: 2 vragen\n"
                                     "Programmeren: 2 vragen\n"));
    QCOMPARE(run.status, 0);
  }

  void authoringFaultsAreNamedByFileAndLine() {
    TCategoryDir dir;
    WriteCleanCategories(dir);
    const std::string cut30(30, 'x');
    dir.Write("vragen.txt",
              "\xEF\xBB\xBFVraag 1\r\nVraag\t2\r\nVraag 3\r\nVraag\r4\r\n"
              "Vraag 5 \x81\r\nVraag 6\r\nVraag 7\r\n");
    dir.Write("antwoorden.txt", AnswersLine("Ja", "Nee", "Soms") + "\r\n" + cut30 + "yyy\r\n" +
                                    AnswersLine("Ja", "   ", "Soms") + "\r\n" +
                                    AnswersLine("Ja", "Nee", "Soms") + "\r\n" +
                                    AnswersLine("Ja", "Nee", "Soms") + "\r\n" +
                                    AnswersLine("Ja", "Nee", "Soms") + "\r\n");
    // The Ctrl-Z at the end comes after the last line end and gives no warning, while the trailing
    // blank, the capital and the empty line each do.
    dir.Write("antwoordsleutel.txt", "a \r\nA\r\nb\r\nc\r\n\r\nb\r\nc\r\n\x1a");
    const Run run = QuizCheck({QString::fromStdString(dir.Folder())});
    const QString v = QString::fromStdString(dir.Path("vragen.txt"));
    const QString a = QString::fromStdString(dir.Path("antwoorden.txt"));
    const QString k = QString::fromStdString(dir.Path("antwoordsleutel.txt"));
    const QString shorter =
        ": regel 7 wordt nooit gelezen: antwoorden.txt heeft maar 6 regels. Ontbreekt daar een "
        "regel in het midden, dan hoort vanaf die plek elke regel bij de verkeerde vraag; zorg "
        "dat de drie bestanden evenveel regels hebben";
    // The report goes file by file in the order questions, answers, key, with rising line numbers
    // in each. The empty last entry comes from splitting after the final line feed.
    const QStringList expected = {
        "Biologie: 6 vragen",
        "  " + v +
            ":1: is opgeslagen als UTF-8 met een byte-order mark: de speler ziet "
            "\"\u00ef\u00bb\u00bf\" "
            "voor de eerste regel, en letters met accenten komen er verkeerd uit; sla het "
            "bestand op als Windows-1252 (in Kladblok: ANSI; elders vaak \"Westers\")",
        "  " + v +
            ":2: onzichtbaar teken <tab> in de tekst: de speler ziet daar niets of een vreemd "
            "teken; haal het weg",
        "  " + v + ":4: losse carriage return (CR zonder LF); de game laat hem weg",
        "  " + v + ":5: byte 0x81 heeft geen teken in Windows-1252",
        "  " + v + ":7" + shorter,
        "  " + a + ":2: optie c is leeg",
        "  " + a + ":3: optie b is leeg",
        "  " + k +
            ":1: sleutel \"a<spatie>\" is niet precies a, b of c; geen antwoord kan goed "
            "zijn",
        "  " + k + ":2: sleutel \"A\" is niet precies a, b of c; geen antwoord kan goed zijn",
        "  " + k + ":5: sleutel \"\" is niet precies a, b of c; geen antwoord kan goed zijn",
        "  " + k + ":7" + shorter,
        "Psychopathologie: 2 vragen",
        "Programmeren: 2 vragen",
        ""};
    // The whole report is compared, so a warning too many fails the test just as a missing one
    // does.
    QCOMPARE(run.out.split('\n'), expected);
    QCOMPARE(run.status, 1);
  }

  // The mistakes quiz authors make most, each as the checker names it.
  void authorMistakes_data() {
    QTest::addColumn<QString>("vragen");
    QTest::addColumn<QString>("antwoorden");
    QTest::addColumn<QString>("warning");  // file:line: start of the message; empty: none
    const std::string ok = AnswersLine("Ja", "Nee", "Misschien") + "\r\n";
    // Latin-1 gives each byte the character with the same number, so toLatin1 in authorMistakes
    // gets the exact bytes back.
    const auto latin1 = [](const std::string& bytes) { return QString::fromLatin1(bytes); };
    // Each é is the two bytes C3 A9, which Windows-1252 shows as two characters. The warning
    // quotes both readings, the garbled one first.
    QTest::newRow("UTF-8 without a byte-order mark")
        << QString::fromUtf8("Vraag een?\r\nKies \xC3\xA9\xC3\xA9n antwoord\r\n") << latin1(ok + ok)
        << QString::fromUtf8(
               "vragen.txt:2: is opgeslagen als UTF-8: de speler ziet "
               "\"\xC3\x83\xC2\xA9\xC3\x83\xC2\xA9n\" in plaats van \"\xC3\xA9\xC3\xA9n\"");
    QTest::newRow("Windows-1252 accents are right")
        << latin1("Vraag een?\r\nKies \xE9\xE9n antwoord\r\n") << latin1(ok + ok) << QString();
    // The boundary case: 30 characters fit and must give no warning, while the next row has 35, of
    // which five run on into the columns of option b.
    QTest::newRow("option a fills its 30 columns exactly")
        << QStringLiteral("Vraag een?\r\nVraag twee?\r\n")
        << latin1(ok + AnswersLine(std::string(30, 'x'), "Nee", "Misschien") + "\r\n") << QString();
    QTest::newRow("option a runs on past column 30")
        << QStringLiteral("Vraag een?\r\nVraag twee?\r\n")
        << latin1(ok + std::string(35, 'x') + AnswersLine("Nee", "", "") + "Misschien\r\n")
        << QStringLiteral("antwoorden.txt:2: optie a loopt door na kolom 30");
    QTest::newRow("a question too wide for the window")
        << QString::fromStdString("Vraag een?\r\n" + std::string(146, 'e') + "\r\n")
        << latin1(ok + ok) << QStringLiteral("vragen.txt:2: de vraag is te breed voor het venster");
    QTest::newRow("an option too wide for the window")
        << QStringLiteral("Vraag een?\r\nVraag twee?\r\n")
        << latin1(ok + AnswersLine("Ja", "Nee", std::string(120, 'o')) + "\r\n")
        << QStringLiteral("antwoorden.txt:2: optie c is te breed voor het venster");
  }
  void authorMistakes() {
    QFETCH(QString, vragen);
    QFETCH(QString, antwoorden);
    QFETCH(QString, warning);
    TCategoryDir dir;
    WriteCleanCategories(dir);
    // One row is written as UTF-8, and it is picked by comparing the row's name below. A new name
    // for that row must be changed in both places, or its accents are written as single bytes.
    const auto bytes = [](const QString& text, bool utf8) {
      const QByteArray raw = utf8 ? text.toUtf8() : text.toLatin1();
      return std::string(raw.constData(), static_cast<std::size_t>(raw.size()));
    };
    // Questions are written as given: UTF-8 where the row means UTF-8.
    dir.Write("vragen.txt", bytes(vragen, QTest::currentDataTag() ==
                                              QLatin1String("UTF-8 without a byte-order mark")));
    dir.Write("antwoorden.txt", bytes(antwoorden, false));
    const Run run = QuizCheck({QString::fromStdString(dir.Folder())});
    // A row without a warning must give the full clean report. For the others it is enough that
    // the report holds the start of the message, right after the folder and a slash.
    if (warning.isEmpty()) {
      QCOMPARE(run.out, QStringLiteral("Biologie: 2 vragen\nPsychopathologie: 2 vragen\n"
                                       "Programmeren: 2 vragen\n"));
      QCOMPARE(run.status, 0);
    } else {
      QVERIFY2(run.out.contains(QString::fromStdString(dir.Folder()) + "/" + warning),
               qPrintable(run.out));
      QCOMPARE(run.status, 1);
    }
  }

  void ctrlZInsideTheDataIsReported() {
    TCategoryDir dir;
    WriteCleanCategories(dir);
    // Text follows the Ctrl-Z here, unlike the one that closes the key file in
    // authoringFaultsAreNamedByFileAndLine, so this one cuts off data and is reported.
    dir.Write("vragenpro.txt", "Vraag een?\r\nVraag\x1a twee?\r\n");
    const Run run = QuizCheck({QString::fromStdString(dir.Folder())});
    QVERIFY2(run.out.contains(QString::fromStdString(dir.Path("vragenpro.txt")) +
                              ":2: Ctrl-Z midden in de gegevens; de game leest daarna niets meer"),
             qPrintable(run.out));
    QCOMPARE(run.status, 1);
  }

  void linesPastTheHundredthAreNamed() {
    TCategoryDir dir;
    WriteCleanCategories(dir);
    std::string vragen, antwoorden, sleutel;
    for (int i = 1; i <= 103; ++i) {
      vragen += "Vraag?\r\n";
      antwoorden += AnswersLine("Ja", "Nee", "Soms") + "\r\n";
      sleutel += "a\r\n";
    }
    dir.Write("vragenpsy.txt", vragen);
    dir.Write("antwoordenpsy.txt", antwoorden);
    // The key gets one line more than the other two, 104 against 103, so each file's warning must
    // name its own last line.
    dir.Write("antwoordsleutelpsy.txt", sleutel + "b\r\n");
    const Run run = QuizCheck({QString::fromStdString(dir.Folder())});
    // The text runs on from the category's line into the warning, so the warning must be the first
    // one under it and the count must stop at 100.
    QVERIFY2(
        run.out.contains(
            "Psychopathologie: 100 vragen\n  " + QString::fromStdString(dir.Path("vragenpsy.txt")) +
            ":101: regels 101 tot en met 103 worden nooit gelezen: de game leest hoogstens "
            "100 vragen\n"),
        qPrintable(run.out));
    QVERIFY(run.out.contains(QString::fromStdString(dir.Path("antwoordsleutelpsy.txt")) +
                             ":101: regels 101 tot en met 104 worden nooit gelezen"));
    QCOMPARE(run.status, 1);
  }

  void unloadableCategoriesGiveExitTwo() {
    TCategoryDir dir;
    WriteCleanCategories(dir);
    // The folder and the other two files stay, so this is code 2 with the missing file named. The
    // run below uses a folder that does not exist, which is code 3.
    std::filesystem::remove(dir.Path("antwoordsleutelpsy.txt"));
    Run run = QuizCheck({QString::fromStdString(dir.Folder())});
    QVERIFY2(run.out.contains(QStringLiteral("Psychopathologie: kan niet geladen worden: File not "
                                             "found (code 2); het bestand ") +
                              QString::fromStdString(dir.Path("antwoordsleutelpsy.txt")) +
                              " ontbreekt\n"),
             qPrintable(run.out));
    QCOMPARE(run.status, 2);

    run = QuizCheck({QString::fromStdString(dir.Path("nergens"))});
    // A missing folder does not end the run at the first category: the same message comes three
    // times, once for each.
    QCOMPARE(run.out.count(QStringLiteral("kan niet geladen worden: Invalid filename (code 3); de "
                                          "map ") +
                           QString::fromStdString(dir.Path("nergens")) + " bestaat niet"),
             3);
    QCOMPARE(run.status, 2);
  }

  void wrongArgumentsGiveUsageAndExitTwo_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("unknown option") << QStringList{"--bogus"};
    QTest::newRow("two folders") << QStringList{"a", "b"};
  }
  void wrongArgumentsGiveUsageAndExitTwo() {
    QFETCH(QStringList, arguments);
    const Run run = QuizCheck(arguments);
    // The usage text is looked for in the error output, not in the report.
    QVERIFY(run.err.contains(QStringLiteral("Gebruik: quiz-check [OPTIES] [MAP]")));
    QCOMPARE(run.status, 2);
  }

  void fifoIsReadWithoutWaiting() {
    TCategoryDir dir;
    WriteCleanCategories(dir);
    // mkfifo fails on a name that exists, so the key file has to go first.
    dir.Remove("antwoordsleutel.txt");
    QCOMPARE(::mkfifo(dir.Path("antwoordsleutel.txt").c_str(), 0600), 0);
    QProcess process;
    process.start(QStringLiteral(QUIZ_CHECK_PATH), {QString::fromStdString(dir.Folder())});
    // Opening a pipe for reading normally waits until something opens it for writing, and nothing
    // here does. A program that waits would run into the ten seconds.
    QVERIFY2(process.waitForFinished(10000), "quiz-check waits on a pipe");
    QVERIFY(QString::fromUtf8(process.readAllStandardOutput())
                .startsWith(QStringLiteral("Biologie: 0 vragen\n")));
  }

  void manyLoneCarriageReturnsGiveABoundedReport() {
    TCategoryDir dir;
    WriteCleanCategories(dir);
    std::string crs;
    // That makes 1048576 lone CRs in one line. The x behind each keeps them apart from one another
    // and from the CR LF that ends the line.
    for (int i = 0; i < (1 << 20); ++i) crs += "\rx";
    dir.Write("vragen.txt", "Vraag een?" + crs + "\r\nVraag twee?\r\n");
    const Run run = QuizCheck({QString::fromStdString(dir.Folder())});
    QCOMPARE(run.status, 1);
    // Three are named one by one and the fourth mention sums up the rest: 1048576 less 3 is
    // 1048573.
    QCOMPARE(run.out.count(QStringLiteral("losse carriage return")), 4);
    QVERIFY(
        run.out.contains(QStringLiteral(":1: en nog 1048573 keer hetzelfde vanaf hier: losse "
                                        "carriage return")));
    // The question itself is over two million bytes long, so this also fails if a message quotes
    // the whole of it.
    QVERIFY(run.out.size() < 2000);
  }

  void emptyFolderNameIsRefused() {
    // An empty argument is not the same as no argument: it is refused with a message of its own,
    // and the report stays empty.
    const Run run = QuizCheck({QString()});
    QCOMPARE(run.status, 2);
    QVERIFY(run.err.startsWith(QStringLiteral("quiz-check: de mapnaam is leeg\n")));
    QVERIFY(run.out.isEmpty());
  }

  void reportThatCannotBeWrittenFails() {
    TCategoryDir dir;
    WriteCleanCategories(dir);
    QProcess process;
    // On Linux, writes to /dev/full fail as if the disk were full. The folder is clean and would
    // give 0, so the 2 below comes from the output.
    process.setStandardOutputFile(QStringLiteral("/dev/full"));
    process.start(QStringLiteral(QUIZ_CHECK_PATH), {QString::fromStdString(dir.Folder())});
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.exitCode(), 2);
    QVERIFY(QString::fromUtf8(process.readAllStandardError())
                .contains(QStringLiteral("kan niet geschreven worden")));
  }

  void folderNameThatIsNotUtf8IsOpenedAsGiven() {
    TCategoryDir dir;
    WriteCleanCategories(dir);
    // A lone E9 byte at the end of a name is not valid UTF-8, so a program that decodes and
    // encodes the name again would look for another folder.
    const std::filesystem::path odd = std::filesystem::path(dir.Folder()).parent_path() / "caf\xE9";
    std::filesystem::copy(dir.Folder(), odd);
    // Through the shell, so the name's bytes reach quiz-check unchanged.
    const std::string command =
        std::string(QUIZ_CHECK_PATH) + " '" + odd.string() + "' >/dev/null 2>&1";
    // std::system returns a wait status, not the exit code, so it is taken apart with the two
    // macros. A folder that is not found would give 2.
    const int status = std::system(command.c_str());
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
  }

  void windows1252BytesInWarningsSurviveJson() {
    TCategoryDir dir;
    WriteCleanCategories(dir);
    // The key is "b" and an é as one Windows-1252 byte. It must arrive as U+00E9 both in the
    // record and in the warning that quotes it.
    dir.Write("antwoordsleutel.txt", "b\xE9\r\nc\r\n");
    const Run run = QuizCheck({QStringLiteral("--json"), QString::fromStdString(dir.Folder())});
    const QJsonObject biologie =
        QJsonDocument::fromJson(run.out.toUtf8())["categories"][0].toObject();
    QCOMPARE(biologie["records"][0]["sleutel"].toString(), QStringLiteral("b\u00e9"));
    QVERIFY2(biologie["warnings"][0]["message"].toString().contains(QStringLiteral("\"b\u00e9\"")),
             qPrintable(biologie["warnings"][0]["message"].toString()));
  }

  void jsonGivesEveryFieldAsLoaded() {
    TCategoryDir dir;
    WriteCleanCategories(dir);
    dir.Write("vragen.txt", "Kost \x80 5?\r\n");
    dir.Write("antwoorden.txt", AnswersLine(" \xE9\xE9n", "\x81", "drie ") + "\r\n");
    dir.Write("antwoordsleutel.txt", "b\r\n");
    // One category now has a warning and another cannot be loaded; the exit code below is 2 and
    // not 1, so the failed load weighs heavier.
    std::filesystem::remove(dir.Path("vragenpro.txt"));
    const Run run = QuizCheck({QStringLiteral("--json"), QString::fromStdString(dir.Folder())});
    QCOMPARE(run.status, 2);
    const QJsonObject root = QJsonDocument::fromJson(run.out.toUtf8()).object();
    QCOMPARE(root["folder"].toString(), QString::fromStdString(dir.Folder()));
    const QJsonArray categories = root["categories"].toArray();
    QCOMPARE(categories.size(), 3);

    const QJsonObject bio = categories[0].toObject();
    QCOMPARE(bio["caption"].toString(), QStringLiteral("Biologie"));
    QCOMPARE(bio["files"].toArray()[2].toString(),
             QString::fromStdString(dir.Path("antwoordsleutel.txt")));
    // A category that loaded has a null error; one that did not has an object with the code and
    // the message, and no records.
    QVERIFY(bio["error"].isNull());
    const QJsonObject record = bio["records"].toArray()[0].toObject();
    // Byte 0x80 is the euro sign in Windows-1252, which is U+20AC in the JSON.
    QCOMPARE(record["vraag"].toString(), QStringLiteral("Kost \u20ac 5?"));
    // The padding to 30 columns is kept: four characters and 26 blanks here, one and 29 in option
    // b. Option c keeps just the blank it was written with.
    QCOMPARE(record["antwoordA"].toString(),
             QStringLiteral(" \u00e9\u00e9n") + QString(26, QLatin1Char(' ')));
    QCOMPARE(record["antwoordB"].toString(), QStringLiteral("\u0081") + QString(29, ' '));
    QCOMPARE(record["antwoordC"].toString(), QStringLiteral("drie "));
    QCOMPARE(record["sleutel"].toString(), QStringLiteral("b"));
    // Byte 0x81 has no character in Windows-1252. It still reaches option b, as U+0081, and is
    // reported here as well.
    const QJsonObject warning = bio["warnings"].toArray()[0].toObject();
    QCOMPARE(warning["line"].toInt(), 1);
    QCOMPARE(warning["message"].toString(),
             QStringLiteral("byte 0x81 heeft geen teken in Windows-1252"));

    const QJsonObject pro = categories[2].toObject();
    QCOMPARE(pro["caption"].toString(), QStringLiteral("Programmeren"));
    QCOMPARE(pro["error"].toObject()["code"].toInt(), 2);
    QCOMPARE(pro["error"].toObject()["message"].toString(), QStringLiteral("File not found"));
    QVERIFY(pro["records"].toArray().isEmpty());
  }
};

// The guiless main makes a core application, so the tests run without a display. The .moc file has
// to be included because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(QuizCheckTest)
#include "quiz_check_test.moc"
