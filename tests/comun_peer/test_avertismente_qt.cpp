// The warning helper, as a test run meets it: the small test program is run once per case
// and its exit code and output are read.
#include "avertismente_qt.h"

#include <QProcess>
#include <QTest>

// Checks the warning helper at two levels. Two table-driven tests call its functions directly, one
// judging a single Qt message by type, category and text, the other searching a program's whole
// output. A third starts the test program in a child process for each row, so that a run meant to
// fail shows up as an exit code and a text to compare, not as a failure here.
class TestAvertismenteQt : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void clasa_data()
    {
        QTest::addColumn<int>("tip");
        // Rows must wrap this value in QByteArray: a bare literal is stored as a QString, which
        // would not match the column type.
        QTest::addColumn<QByteArray>("categorie");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<bool>("rata");
        QTest::newRow("legătură la nimic") << int(QtWarningMsg) << QByteArray("qt.core.qobject.connect")
                                           << "QObject::connect(QObject, Unknown): invalid nullptr parameter" << true;
        QTest::newRow("fără categorie") << int(QtWarningMsg) << QByteArray("default")
                                        << "QObject::connect: No such signal QObject::x()" << true;
        QTest::newRow("deconectare") << int(QtWarningMsg) << QByteArray("default")
                                     << "QObject::disconnect: Unexpected nullptr parameter" << true;
        QTest::newRow("platforma offscreen") << int(QtWarningMsg) << QByteArray("default")
                                             << "This plugin does not support propagateSizeHints()" << false;
        // Near miss: it begins with "QObject::" like the rows above, yet is neither a connect nor
        // a disconnect, so the class name alone must not count.
        QTest::newRow("alt QObject") << int(QtWarningMsg) << QByteArray("default")
                                     << "QObject::startTimer: Timers cannot be started from another thread" << false;
        // Category and prefix both fit a bad connection; only the debug type makes the answer
        // false.
        QTest::newRow("doar depanare") << int(QtDebugMsg) << QByteArray("qt.core.qobject.connect")
                                       << "QObject::connect: ceva" << false;
    }
    void clasa()
    {
        QFETCH(int, tip);
        QFETCH(QByteArray, categorie);
        QFETCH(QString, mesaj);
        QFETCH(bool, rata);
        QCOMPARE(avertismenteQt::legaturaRatata(QtMsgType(tip), categorie.constData(), mesaj), rata);
    }

    void inIesire_data()
    {
        QTest::addColumn<QString>("iesire");
        QTest::addColumn<bool>("rata");
        // The bad line comes second, so a check of the start of the output alone would miss it.
        QTest::newRow("la închidere") << "ostrel: pornire 2.50.2, argumente: []\n"
                                          "qt.core.qobject.connect: QObject::connect(QObject, Unknown): invalid nullptr parameter\n"
                                      << true;
        // Neither a category prefix nor a final newline is needed for a match.
        QTest::newRow("fără categorie") << "QObject::disconnect: Unexpected nullptr parameter" << true;
        QTest::newRow("curat") << "ostrel: pornire 2.50.2, argumente: []\n" << false;
        QTest::newRow("alt avertisment") << "qt.qpa.xcb: This plugin does not support propagateSizeHints()\n" << false;
        QTest::newRow("gol") << "" << false;
    }
    void inIesire()
    {
        QFETCH(QString, iesire);
        QFETCH(bool, rata);
        QCOMPARE(avertismenteQt::inIesire(iesire), rata);
    }

    void rulare_data()
    {
        QTest::addColumn<QString>("functie");
        QTest::addColumn<bool>("laIesire");
        QTest::addColumn<int>("cod");
        QTest::addColumn<QString>("inIesire"); // must appear in the output
        QTest::newRow("curat") << "curat" << false << 0 << "PASS   : ProbaAvertismente::curat()";
        QTest::newRow("legătură la nimic") << "legaturaLaNimicInTest" << false << 1
                                           << "FAIL!  : ProbaAvertismente::legaturaLaNimicInTest()";
        QTest::newRow("semnal inexistent") << "semnalInexistent" << false << 1
                                           << "FAIL!  : ProbaAvertismente::semnalInexistent()";
        // Its first disconnect has a null receiver, which Qt takes as any receiver; the null
        // sender in the second is what draws the warning.
        QTest::newRow("deconectare") << "deconectareDeLaNimic" << false << 1
                                     << "FAIL!  : ProbaAvertismente::deconectareDeLaNimic()";
        QTest::newRow("alt avertisment") << "altAvertisment" << false << 0 << "propagateSizeHints";
        // The warning comes from a second thread while the test function waits for it, and is
        // still reported as outside the test functions.
        QTest::newRow("dintr-un fir") << "dintrUnFir" << false << 1 << "în afara funcțiilor de test";
        // The one test function passes, but the destructor's bad connection must still turn the
        // exit code to 1.
        QTest::newRow("la ieșire") << "curat" << true << 1 << "în afara funcțiilor de test";
    }
    void rulare()
    {
        QFETCH(QString, functie);
        QFETCH(bool, laIesire);
        QFETCH(int, cod);
        QFETCH(QString, inIesire);
        QProcess p;
        QProcessEnvironment mediu = QProcessEnvironment::systemEnvironment();
        // Written as "0" too, so a "1" inherited from the caller's environment cannot spoil the
        // other rows.
        mediu.insert(QStringLiteral("OSTREL_PROBA_LA_IESIRE"), laIesire ? QStringLiteral("1") : QStringLiteral("0"));
        p.setProcessEnvironment(mediu);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral(PROBA), {functie});
        QVERIFY(p.waitForFinished(30000));
        const QString iesire = QString::fromUtf8(p.readAll());
        // Comes before the exit code, which means nothing after a crash.
        QVERIFY2(p.exitStatus() == QProcess::NormalExit, qPrintable(iesire));
        QVERIFY2(p.exitCode() == cod, qPrintable(iesire));
        QVERIFY2(iesire.contains(inIesire), qPrintable(iesire));
    }
};

QTEST_GUILESS_MAIN(TestAvertismenteQt)
#include "test_avertismente_qt.moc"
