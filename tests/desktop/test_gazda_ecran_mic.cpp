// The real program on a display of 1024 × 768 of its own (an Xvfb started here): the window
// opens inside the display, whole, with a minimum size the display allows, so that it could be
// maximised to it. A picture of the display is left in the build folder
// (teste_gazda/fereastra_1024x768.png).
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString dosarPoze = QStringLiteral(OSTREL_BUILD_DIR "/teste_gazda");

// Runs a program on the display `afisaj`; its output, or "" when it failed.
QString ruleaza(const QString& afisaj, const QString& program, const QStringList& argumente)
{
    QProcess p;
    QProcessEnvironment m = QProcessEnvironment::systemEnvironment();
    m.insert(QStringLiteral("DISPLAY"), afisaj);
    p.setProcessEnvironment(m);
    p.start(program, argumente);
    p.waitForFinished(10000);
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 ? QString::fromUtf8(p.readAllStandardOutput()) : QString();
}

int numar(const QString& text, const QString& model)
{
    const auto m = QRegularExpression(model).match(text);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

} // namespace

class TestGazdaEcranMic : public QObject {
    Q_OBJECT

    QProcess xvfb_;
    QString afisaj_;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(QDir().mkpath(dosarPoze));
        // Xvfb names the display it found free on the descriptor it is given (here its stdout).
        xvfb_.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                             QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                                             QStringLiteral("tcp"), QStringLiteral("-noreset"), QStringLiteral("-auth"),
                                             QStringLiteral("/dev/null")});
        QVERIFY(xvfb_.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(xvfb_.canReadLine(), 20000);
        afisaj_ = u':' + QString::fromLatin1(xvfb_.readLine()).trimmed();
        QVERIFY(afisaj_.size() > 1);
    }
    void cleanupTestCase()
    {
        xvfb_.terminate();
        xvfb_.waitForFinished(5000);
    }

    void fereastraIncapeInEcran()
    {
        QProcess program;
        QProcessEnvironment m = QProcessEnvironment::systemEnvironment();
        m.insert(QStringLiteral("DISPLAY"), afisaj_);
        m.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        program.setProcessEnvironment(m);
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(QStringLiteral(OSTREL_BUILD_DIR "/ostrel_camere"), {});
        QVERIFY(program.waitForStarted());

        QString id;
        auto cauta = [&] {
            id = ruleaza(afisaj_, QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                            QStringLiteral("--classname"), QStringLiteral("ostrel_camere")})
                     .section(u'\n', 0, 0);
            return !id.isEmpty();
        };
        QTRY_VERIFY_WITH_TIMEOUT(cauta(), 30000);
        QTest::qWait(1000); // the first frame and the placement

        const QString info = ruleaza(afisaj_, QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
        const QRect r(numar(info, QStringLiteral("Absolute upper-left X:\\s+(-?\\d+)")),
                      numar(info, QStringLiteral("Absolute upper-left Y:\\s+(-?\\d+)")),
                      numar(info, QStringLiteral("Width:\\s+(\\d+)")), numar(info, QStringLiteral("Height:\\s+(\\d+)")));
        QVERIFY2(QRect(0, 0, 1024, 768).contains(r), qPrintable(info));
        const QString indicii = ruleaza(afisaj_, QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("WM_NORMAL_HINTS")});
        const int minLat = numar(indicii, QStringLiteral("minimum size: (\\d+) by")),
                  minInalt = numar(indicii, QStringLiteral("minimum size: \\d+ by (\\d+)"));
        QVERIFY2(minLat > 0 && minLat <= 1024 && minInalt > 0 && minInalt <= 768, qPrintable(indicii));

        // What the display shows: the window covers it to its right and bottom edges.
        QTemporaryDir tmp;
        const QString ppm = tmp.filePath(QStringLiteral("ecran.ppm"));
        ruleaza(afisaj_, QStringLiteral("/usr/bin/python3"), {QStringLiteral(OSTREL_TESTE_DIR "/comun/x11_poza.py"), ppm});
        const QImage ecran(ppm);
        QCOMPARE(ecran.size(), QSize(1024, 768));
        QVERIFY(ecran.save(dosarPoze + QStringLiteral("/fereastra_1024x768.png")));
        if (r == QRect(0, 0, 1024, 768)) {
            for (const QPoint p : {QPoint(1023, 384), QPoint(512, 767), QPoint(1023, 767)})
                QVERIFY(ecran.pixel(p) != qRgb(0, 0, 0)); // the display's own black does not show
        }

        ruleaza(afisaj_, QStringLiteral("/usr/bin/python3"),
                {QStringLiteral(OSTREL_TESTE_DIR "/comun/x11_inchide.py"), QStringLiteral("ostrel_camere")});
        QVERIFY(program.waitForFinished(20000));
        QCOMPARE(program.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(TestGazdaEcranMic)
#include "test_gazda_ecran_mic.moc"
