// The README's run command end to end on the test run's X display: the local demo starts, the
// sign-in screen shows, the demo account is typed into the real window, the main frame
// follows; closing the window ends the client and the demo with it. Pictures of the sign-in
// screen and of the main frame are left in the build folder (teste_login_pc/).
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>

namespace {

const QString dosarPoze = QStringLiteral(OSTREL_BUILD_DIR "/teste_login_pc");

QString ruleaza(const QString& program, const QStringList& argumente)
{
    QProcess p;
    p.start(program, argumente);
    p.waitForFinished(10000);
    return p.exitCode() == 0 ? QString::fromUtf8(p.readAllStandardOutput()).trimmed() : QString();
}

QString idFereastra()
{
    return ruleaza(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                              QStringLiteral("--classname"), QStringLiteral("ostrel_camere")})
        .section(u'\n', 0, 0);
}

QImage poza(const QString& id)
{
    QScreen* ecran = QGuiApplication::primaryScreen();
    return ecran ? ecran->grabWindow(WId(id.toULongLong())).toImage() : QImage();
}

bool rosu(QRgb c) { return qRed(c) > 0xB0 && qGreen(c) < 0x50 && qBlue(c) < 0x50; }

// The top of the sign-in screen's main button, a red bar 364 wide in the middle of the
// 420-wide card, centred in the window; -1 when it is not on screen.
int butonIntra(const QImage& img)
{
    if (img.isNull())
        return -1;
    const int cx = img.width() / 2;
    for (int y = 0; y < img.height(); ++y) {
        if (rosu(img.pixel(cx - 170, y)) && rosu(img.pixel(cx + 170, y)) && !rosu(img.pixel(cx - 200, y))
            && !rosu(img.pixel(cx + 200, y)))
            return y;
    }
    return -1;
}
bool cardLogin(const QImage& img) { return butonIntra(img) >= 0; }

void xdotool(const QStringList& argumente) { ruleaza(QStringLiteral("xdotool"), argumente); }

// Processes of this test run whose command line names the demo's peers. A demo that another
// run on the machine started (another work tree's tests, a developer's client) is not ours:
// ours inherit the run's private HOME.
QStringList periiDemo()
{
    const QByteArray acasa = "HOME=" + qgetenv("HOME");
    QStringList r;
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile f(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray linie = f.readAll();
        if (!linie.contains("demo_backend.py") && !linie.contains("ostrel-demo-media"))
            continue;
        QFile mediu(QStringLiteral("/proc/%1/environ").arg(pid));
        if (mediu.open(QIODevice::ReadOnly) && mediu.readAll().split('\0').contains(acasa))
            r << pid;
    }
    return r;
}

// Ends the run command if the test stops early: SIGTERM lets it end the client and the demo.
struct Oprire {
    QProcess& p;
    ~Oprire()
    {
        if (p.state() == QProcess::NotRunning)
            return;
        p.terminate();
        if (!p.waitForFinished(20000))
            p.kill();
    }
};

} // namespace

class TestLoginDemo : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs the test run's X display");
        QVERIFY(QDir().mkpath(dosarPoze));
        QVERIFY(periiDemo().isEmpty());
    }

    void intrareInContulDemo()
    {
        QProcess demo;
        QProcessEnvironment mediu = QProcessEnvironment::systemEnvironment();
        mediu.insert(QStringLiteral("OSTREL_FARA_CONSTRUIRE"), QStringLiteral("1"));
        mediu.insert(QStringLiteral("OSTREL_BUILD"), QStringLiteral(OSTREL_BUILD_DIR));
        // The client picks its own platform; the test's offscreen or xcb choice is not its.
        mediu.remove(QStringLiteral("QT_QPA_PLATFORM"));
        demo.setProcessEnvironment(mediu);
        demo.setProcessChannelMode(QProcess::SeparateChannels);
        demo.setReadChannel(QProcess::StandardOutput);
        demo.start(QStringLiteral("/bin/bash"), {QStringLiteral(OSTREL_TESTE_DIR "/../scripts/porneste.sh")});
        QVERIFY(demo.waitForStarted());
        Oprire oprire{demo};

        // The run command names the account.
        QString cont, parola;
        QTRY_VERIFY_WITH_TIMEOUT(demo.canReadLine() || demo.state() == QProcess::NotRunning, 120000);
        const QString linie = QString::fromUtf8(demo.readLine());
        const auto m = QRegularExpression(QStringLiteral("cont (\\S+), parola (\\S+);")).match(linie);
        QVERIFY2(m.hasMatch(), qPrintable(linie + QString::fromUtf8(demo.readAllStandardError())));
        cont = m.captured(1);
        parola = m.captured(2);

        QString id;
        QTRY_VERIFY_WITH_TIMEOUT(!(id = idFereastra()).isEmpty(), 60000);
        QImage ultima;
        const bool vazut = QTest::qWaitFor([&] { return cardLogin(ultima = poza(id)); }, 60000);
        if (!vazut)
            ultima.save(dosarPoze + QStringLiteral("/fara_autentificare.png"));
        QVERIFY2(vazut, "the sign-in screen did not show");
        QTest::qWait(500); // the identifier field takes the focus once the form is shown
        QVERIFY(poza(id).save(dosarPoze + QStringLiteral("/autentificare.png")));

        // Without a window manager the keyboard follows the pointer: click into each field (the
        // identifier 122 px above the button's top, the password 44 px above), then type.
        const int buton = butonIntra(ultima);
        const QString mijloc = QString::number(ultima.width() / 2);
        auto scrie = [&](int y, const QString& text) {
            xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), id, mijloc, QString::number(y)});
            xdotool({QStringLiteral("click"), QStringLiteral("1")});
            xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("25"), text});
        };
        scrie(buton - 122, cont);
        scrie(buton - 44, parola);
        QVERIFY(poza(id).save(dosarPoze + QStringLiteral("/autentificare_completat.png")));
        xdotool({QStringLiteral("key"), QStringLiteral("Return")});

        // The main frame replaces the sign-in screen.
        QTRY_VERIFY_WITH_TIMEOUT(!cardLogin(poza(id)), 30000);
        QTest::qWait(3000);
        QCOMPARE(idFereastra(), id);
        const QImage cadru = poza(id);
        QVERIFY(!cadru.isNull() && !cardLogin(cadru));
        QVERIFY(cadru.save(dosarPoze + QStringLiteral("/cadru.png")));

        // Closing the window ends the client, and the demo with it.
        QProcess x;
        x.start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral(OSTREL_TESTE_DIR "/comun/x11_inchide.py"), QStringLiteral("ostrel_camere")});
        QVERIFY(x.waitForFinished(10000) && x.exitCode() == 0);
        QVERIFY(demo.waitForFinished(30000));
        QCOMPARE(demo.exitCode(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(periiDemo().isEmpty(), 10000);
    }
};

QTEST_MAIN(TestLoginDemo)
#include "test_login_demo.moc"
