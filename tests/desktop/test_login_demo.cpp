// The README's run command end to end on the test run's X display: the local demo starts, the
// sign-in screen shows, the demo account is typed into the real window, the main frame
// follows, and its "Sisteme" page opens from the side menu; closing the window ends the client
// and the demo with it. Pictures of the sign-in screen, the main frame and the "Sisteme" page
// are left in the build folder (teste_login_pc/), the "Sisteme" page also once its inventory
// is shown (sisteme_inventar.png).
#include "avertismente_qt.h"
#include "demo_x11.h"

using namespace demo;

namespace {
const QString dosarPoze = QStringLiteral(OSTREL_BUILD_DIR "/teste_login_pc");
// The middle of the side menu's "Sisteme" entry, from the window's top (wide or narrow menu).
constexpr int yMeniuSisteme = 386;
// The middle of the "Cont" entry, from the window's bottom.
constexpr int yMeniuContDeJos = 63;
// Whether `p` of the picture shows the phone page colour of the systems screen's box.
bool cutieSisteme(const QImage& img, QPoint p)
{
    return img.rect().contains(p) && img.pixel(p) == qRgb(0x06, 0x08, 0x0B);
}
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

    // Why the client's window could not be read: whether the client still runs, which window
    // the display shows for it now, and the client's log.
    static QString necitita(QProcess& demo, const QString& id)
    {
        QGuiApplication::primaryScreen()->grabWindow(0).save(dosarPoze + QStringLiteral("/ecran_fereastra_necitita.png"));
        return QStringLiteral("the window %1 could not be read; the client %2, its window now: '%3'; its log:\n%4")
            .arg(id, demo.state() == QProcess::Running ? QStringLiteral("runs") : QStringLiteral("ended"), idFereastra(),
                 QString::fromUtf8(demo.readAllStandardError()));
    }

    void intrareInContulDemo()
    {
        QProcess demo;
        porneste(demo);
        QVERIFY(demo.waitForStarted());
        Oprire oprire{demo};

        // The run command names the account.
        const Cont cont = contulDemo(demo);
        QVERIFY2(!cont.ident.isEmpty(), qPrintable(cont.linie + QString::fromUtf8(demo.readAllStandardError())));

        QString id;
        // Judged once per try: a second search could miss a window that is briefly hidden.
        QVERIFY(QTest::qWaitFor([&] { return !(id = idFereastra()).isEmpty(); }, 60000));
        QImage ultima;
        const bool vazut = QTest::qWaitFor([&] { return cardLogin(ultima = poza(id)); }, 60000);
        if (!vazut)
            ultima.save(dosarPoze + QStringLiteral("/fara_autentificare.png"));
        QVERIFY2(vazut, "the sign-in screen did not show");
        QTest::qWait(500); // the identifier field takes the focus once the form is shown
        QVERIFY(poza(id).save(dosarPoze + QStringLiteral("/autentificare.png")));

        completeaza(id, ultima, cont);
        QVERIFY(poza(id).save(dosarPoze + QStringLiteral("/autentificare_completat.png")));
        xdotool({QStringLiteral("key"), QStringLiteral("Return")});

        // The main frame replaces the sign-in screen.
        const bool cadruVazut = QTest::qWaitFor([&] { return cadruPrincipal(ultima = poza(id)); }, 30000);
        if (!cadruVazut)
            ultima.save(dosarPoze + QStringLiteral("/fara_cadru.png"));
        QVERIFY2(cadruVazut, "the main frame did not follow the sign-in");
        QTest::qWait(3000);
        QCOMPARE(idFereastra(), id);
        // The welcome tour shows over the first frame (this run has no store to remember it);
        // "Sari peste" has the keyboard.
        QVERIFY(poza(id).save(dosarPoze + QStringLiteral("/tur.png")));
        xdotool({QStringLiteral("key"), QStringLiteral("space")});
        QTest::qWait(1000);
        const QImage cadru = poza(id);
        if (!cadru.isNull() && cardLogin(cadru))
            cadru.save(dosarPoze + QStringLiteral("/cadru_ca_autentificare.png"));
        QVERIFY2(!cadru.isNull(), qPrintable(necitita(demo, id)));
        QVERIFY(!cardLogin(cadru));
        QVERIFY(cadru.save(dosarPoze + QStringLiteral("/cadru.png")));

        // The "Sisteme" entry of the side menu opens the systems screen in its box: the phone
        // page colour in the middle of the page area, where the home page shows the frame's.
        const QPoint mijloc(cadru.width() * 3 / 5, cadru.height() / 2);
        QVERIFY(!cutieSisteme(cadru, mijloc));
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("--window"), id,
                 QStringLiteral("32"), QString::number(yMeniuSisteme)});
        xdotool({QStringLiteral("click"), QStringLiteral("1")});
        // (The box's colour shows beside the inventory's column, or across it while it loads.)
        const auto cutie = [&](const QImage& img) {
            for (int x = mijloc.x() - 480; x <= mijloc.x() + 480; x += 4)
                if (cutieSisteme(img, QPoint(x, mijloc.y())))
                    return true;
            return false;
        };
        const bool sistemeVazut = QTest::qWaitFor([&] { return cutie(ultima = poza(id)); }, 10000);
        QVERIFY2(!ultima.isNull(), qPrintable(necitita(demo, id)));
        QVERIFY(ultima.save(dosarPoze + QStringLiteral("/sisteme.png")));
        QVERIFY2(sistemeVazut, "the Sisteme page did not show its box");
        // Once read, the inventory's cards stand in the column across the middle of the box.
        const auto cuCarduri = [&](const QImage& img) {
            for (int x = mijloc.x() - 150; x <= mijloc.x() + 150; x += 10)
                if (img.rect().contains(x, mijloc.y()) && img.pixel(x, mijloc.y()) != qRgb(0x06, 0x08, 0x0B))
                    return true;
            return false;
        };
        const bool inventarVazut = QTest::qWaitFor([&] { return cuCarduri(ultima = poza(id)); }, 10000);
        QVERIFY(ultima.save(dosarPoze + QStringLiteral("/sisteme_inventar.png")));
        QVERIFY2(inventarVazut, "the Sisteme page did not show the inventory");

        // The "Cont" entry at the foot of the side menu: the account page, kept as a picture.
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("--window"), id,
                 QStringLiteral("32"), QString::number(cadru.height() - yMeniuContDeJos)});
        xdotool({QStringLiteral("click"), QStringLiteral("1")});
        QTest::qWait(1500);
        QVERIFY(poza(id).save(dosarPoze + QStringLiteral("/cont.png")));

        // Closing the window ends the client, and the demo with it; from start to close the
        // client warned of no connection to an object that no longer exists.
        QVERIFY(inchide(demo));
        QTRY_VERIFY_WITH_TIMEOUT(periiDemo().isEmpty(), 10000);
        const QString jurnal = QString::fromUtf8(demo.readAllStandardError());
        QVERIFY2(!avertismenteQt::inIesire(jurnal), qPrintable(jurnal));
    }
};

QTEST_MAIN(TestLoginDemo)
#include "test_login_demo.moc"
