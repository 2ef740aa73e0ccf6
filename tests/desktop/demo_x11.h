#pragma once
// What the tests of the README's run command share: the run command started as a user would
// (and ended if a test stops early), the client's window on the test run's X display, its
// pictures, typing into it, and what its pictures tell (the sign-in card, the main frame).
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>

namespace demo {

inline QString ruleaza(const QString& program, const QStringList& argumente)
{
    QProcess p;
    p.start(program, argumente);
    if (!p.waitForFinished(10000)) {
        // A display busy with the client's pictures can keep an answer back for long: this
        // call gave nothing, and its caller tries again (destroying a running process would
        // warn, and the warning would fail the test).
        p.kill();
        p.waitForFinished();
        return {};
    }
    return p.exitCode() == 0 ? QString::fromUtf8(p.readAllStandardOutput()).trimmed() : QString();
}

inline void xdotool(const QStringList& argumente) { ruleaza(QStringLiteral("xdotool"), argumente); }

// The client's visible window, "" when there is none.
inline QString idFereastra()
{
    return ruleaza(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                              QStringLiteral("--classname"), QStringLiteral("ostrel_camere")})
        .section(u'\n', 0, 0);
}

inline QImage poza(const QString& id)
{
    QScreen* ecran = QGuiApplication::primaryScreen();
    return ecran ? ecran->grabWindow(WId(id.toULongLong())).toImage() : QImage();
}

inline bool rosu(QRgb c) { return qRed(c) > 0xB0 && qGreen(c) < 0x50 && qBlue(c) < 0x50; }

// The top of the sign-in screen's main button, a red bar 364 wide in the middle of the
// 420-wide card, centred in the window; -1 when it is not on screen. The bar's top row is red
// all along: two red points alone are also found in a picture of colour bars that a playing
// camera shows behind the main frame's middle.
inline int butonIntra(const QImage& img)
{
    if (img.isNull())
        return -1;
    const int cx = img.width() / 2;
    auto bara = [&](int y) {
        for (int x = cx - 170; x <= cx + 170; ++x)
            if (!rosu(img.pixel(x, y)))
                return false;
        return true;
    };
    for (int y = 0; y < img.height(); ++y) {
        if (rosu(img.pixel(cx - 170, y)) && rosu(img.pixel(cx + 170, y)) && !rosu(img.pixel(cx - 200, y))
            && !rosu(img.pixel(cx + 200, y)) && bara(y))
            return y;
    }
    return -1;
}
inline bool cardLogin(const QImage& img) { return butonIntra(img) >= 0; }

// The main frame: the top bar and the side menu in their panel colour around the page's.
inline bool cadruPrincipal(const QImage& img)
{
    if (img.width() < 400 || img.height() < 300)
        return false;
    const QRgb panou = qRgb(0x0D, 0x12, 0x1B), pagina = qRgb(0x0A, 0x0E, 0x15);
    return img.pixel(img.width() / 2, 4) == panou && img.pixel(3, img.height() / 2) == panou
        && img.pixel(img.width() - 20, img.height() - 20) == pagina;
}

// The demo peers of this test's runs: processes whose command line names a peer and this
// test's own cache folder (the demo keeps its files there), so that demos of other test runs on
// the same machine do not count.
// The cache folder of this test program's runs of the run command (the demo keeps its sign-ins
// there, the client its thumbnails): one per test program, so that tests running side by side
// never meet each other's demo.
inline QString cacheDemo()
{
    QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
    if (cache.isEmpty())
        cache = qEnvironmentVariable("HOME") + QStringLiteral("/.cache");
    return cache + u'/' + QCoreApplication::applicationName();
}

inline QStringList periiDemo()
{
    const QByteArray alNostru = cacheDemo().toUtf8() + "/ostrel-demo";
    QStringList r;
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile f(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray linie = f.readAll();
        if ((linie.contains("demo_backend.py") || linie.contains("media_test.py")) && linie.contains(alNostru))
            r << pid;
    }
    return r;
}

// Starts the README's run command without building (the test's build is used).
inline void porneste(QProcess& demo)
{
    QProcessEnvironment mediu = QProcessEnvironment::systemEnvironment();
    mediu.insert(QStringLiteral("OSTREL_FARA_CONSTRUIRE"), QStringLiteral("1"));
    mediu.insert(QStringLiteral("OSTREL_BUILD"), QStringLiteral(OSTREL_BUILD_DIR));
    // The client picks its own platform; the test's offscreen or xcb choice is not its.
    mediu.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // The demo offers its update a minute after it starts, and the client's automatic check
    // then installs it and ends: a test that is not about the update must not meet it however
    // long a loaded machine takes, so the offer waits a day unless the test chose otherwise.
    if (!mediu.contains(QStringLiteral("OSTREL_DEMO_ACTUALIZARE_DUPA")))
        mediu.insert(QStringLiteral("OSTREL_DEMO_ACTUALIZARE_DUPA"), QStringLiteral("86400"));
    // The media service's clips from the build's folder, made once for every test (the run's
    // own HOME starts empty, and making them all again under load took the start past the wait).
    mediu.insert(QStringLiteral("OSTREL_DEMO_MEDIA"), QStringLiteral(OSTREL_BUILD_DIR "/tests/media_clipuri"));
    QDir().mkpath(cacheDemo());
    mediu.insert(QStringLiteral("XDG_CACHE_HOME"), cacheDemo());
    demo.setProcessEnvironment(mediu);
    demo.setProcessChannelMode(QProcess::SeparateChannels);
    demo.setReadChannel(QProcess::StandardOutput);
    demo.start(QStringLiteral("/bin/bash"), {QStringLiteral(OSTREL_TESTE_DIR "/../scripts/porneste.sh")});
}

// Closes the client's window as a window manager would; true when the run command then ended
// well.
// On failure it says which step failed (as a warning in the test's output), with the end of
// what the run command printed on its error output.
inline bool inchide(QProcess& demo)
{
    QProcess x;
    x.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral(OSTREL_TESTE_DIR "/comun/x11_inchide.py"), QStringLiteral("ostrel_camere")});
    QString pas;
    if (!x.waitForFinished(10000) || x.exitCode() != 0)
        pas = QStringLiteral("the close request (x11_inchide.py: %1)").arg(x.exitCode());
    else if (!demo.waitForFinished(30000))
        pas = QStringLiteral("the run command did not end within 30 s of the close request");
    else if (demo.exitStatus() != QProcess::NormalExit || demo.exitCode() != 0)
        pas = QStringLiteral("the run command ended with status %1, exit code %2")
                  .arg(int(demo.exitStatus()))
                  .arg(demo.exitCode());
    if (pas.isEmpty())
        return true;
    qWarning("inchide: %s; the end of its error output:\n%s", qPrintable(pas),
             qPrintable(QString::fromUtf8(demo.readAllStandardError().right(3000))));
    return false;
}

// Without a window manager the keyboard follows the pointer: a click into the field at height
// `y` of the window, then the text typed.
inline void scrie(const QString& id, int x, int y, const QString& text)
{
    // --sync: the click comes once the pointer is there, never where it was.
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("--window"), id, QString::number(x),
             QString::number(y)});
    xdotool({QStringLiteral("click"), QStringLiteral("1")});
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("25"), text});
}

// The account that the run command names on its first line ("Demo local: cont …, parola …;");
// empty when it named none within two minutes.
struct Cont {
    QString ident, parola;
    QString linie; // what it printed instead, for the failure message
};
inline Cont contulDemo(QProcess& demo)
{
    Cont c;
    if (!QTest::qWaitFor([&] { return demo.canReadLine() || demo.state() == QProcess::NotRunning; }, 120000))
        return c;
    c.linie = QString::fromUtf8(demo.readLine());
    const auto m = QRegularExpression(QStringLiteral("cont (\\S+), parola (\\S+);")).match(c.linie);
    if (m.hasMatch()) {
        c.ident = m.captured(1);
        c.parola = m.captured(2);
    }
    return c;
}

// Types the account into the sign-in screen that `login` (a picture of window `id`) shows, as
// a user does: a click into the identifier (122 px above the main button's top), the
// identifier, Tab, the password.
inline void completeaza(const QString& id, const QImage& login, const Cont& c)
{
    scrie(id, login.width() / 2, butonIntra(login) - 122, c.ident);
    xdotool({QStringLiteral("key"), QStringLiteral("Tab")});
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("25"), c.parola});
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

} // namespace demo
