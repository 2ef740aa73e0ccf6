// The real host program, started as a user would under the test run's X display.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString gazda = QStringLiteral(OSTREL_BUILD_DIR "/ostrel_camere");

QString ruleaza(const QString& program, const QStringList& argumente)
{
    QProcess p;
    p.start(program, argumente);
    p.waitForFinished(5000);
    return p.exitCode() == 0 ? QString::fromUtf8(p.readAllStandardOutput()) : QString();
}

// What xwininfo says of the main window of the host process `pid`; empty while there is none.
QString fereastraGazda(qint64 pid)
{
    const QString id = ruleaza(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--pid"), QString::number(pid),
                                                         QStringLiteral("--classname"), QStringLiteral("ostrel_camere")})
                           .section(u'\n', 0, 0);
    return id.isEmpty() ? QString() : ruleaza(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
}

int valoare(const QString& info, const QString& eticheta)
{
    const auto m = QRegularExpression(QRegularExpression::escape(eticheta) + QStringLiteral(":\\s+(-?\\d+)")).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

} // namespace

class TestGazda : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs the test run's X display");
        QVERIFY(QFile::exists(gazda));
    }

    void fereastraSiArgumente()
    {
        QProcess p;
        p.setProgram(gazda);
        p.setArguments({QStringLiteral("a"), QStringLiteral("b c"), QStringLiteral("ă"), QStringLiteral("Ștefan Țară")});
        p.start();
        QVERIFY(p.waitForStarted());

        QString info;
        QTRY_VERIFY_WITH_TIMEOUT((info = fereastraGazda(p.processId())).contains(QStringLiteral("IsViewable")), 20000);
        QVERIFY(info.contains(QStringLiteral("\"Ostrel Zadeda\"")));
        QCOMPARE(valoare(info, QStringLiteral("Absolute upper-left X")), 10);
        QCOMPARE(valoare(info, QStringLiteral("Absolute upper-left Y")), 10);
        QCOMPARE(valoare(info, QStringLiteral("Width")), 1360);
        QCOMPARE(valoare(info, QStringLiteral("Height")), 860);
        QVERIFY(info.contains(QStringLiteral("IsViewable")));

        // The application logs the arguments it received, as a JSON list.
        QString jurnal;
        QTRY_VERIFY_WITH_TIMEOUT((jurnal += QString::fromUtf8(p.readAllStandardError())).contains(QStringLiteral("argumente: ")), 5000);
        const QString linie = jurnal.section(QStringLiteral("argumente: "), 1).section(u'\n', 0, 0);
        const QJsonArray a = QJsonDocument::fromJson(linie.toUtf8()).array();
        QCOMPARE(a.toVariantList(), (QVariantList {"a", "b c", "ă", "Ștefan Țară"}));

        // Closing the window destroys it; the event loop ends with exit code 0.
        QProcess inchide;
        inchide.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(OSTREL_TESTE_DIR "/comun/x11_inchide.py"),
                                                  QStringLiteral("ostrel_camere")});
        QVERIFY(inchide.waitForFinished(5000));
        QCOMPARE(inchide.exitCode(), 0);
        QVERIFY(p.waitForFinished(15000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
    }

    // The window appears before anything plays: libmpv and libcurl (and what they bring in)
    // are loaded at the first player and the first stream, not with the program.
    void fereastraFaraVideo()
    {
        QProcess p;
        p.start(gazda, {});
        QVERIFY(p.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(fereastraGazda(p.processId()).contains(QStringLiteral("IsViewable")), 20000);
        QFile harta(QStringLiteral("/proc/%1/maps").arg(p.processId()));
        QVERIFY(harta.open(QIODevice::ReadOnly));
        const QByteArray incarcate = harta.readAll();
        QVERIFY(incarcate.contains("/libapp.so"));
        for (const char* b : {"/libmpv.so", "/libostrel_mpv.so", "/libcurl.so"})
            QVERIFY2(!incarcate.contains(b), b);
        p.terminate();
        QVERIFY(p.waitForFinished(15000));
    }

    void faraBiblioteca()
    {
        // A copy of the host without data/libapp.so beside it.
        QTemporaryDir d;
        QVERIFY(QFile::copy(gazda, d.filePath(QStringLiteral("ostrel_camere"))));
        QProcess p;
        p.start(d.filePath(QStringLiteral("ostrel_camere")), {});
        QVERIFY(p.waitForFinished(15000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 1);
    }
};

QTEST_GUILESS_MAIN(TestGazda)
#include "test_gazda.moc"
