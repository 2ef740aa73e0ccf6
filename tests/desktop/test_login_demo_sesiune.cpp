// The README's run command twice, as a user with a Secret Service runs it (here a private
// gnome-keyring, HOME and XDG folders of this test, from keyring_privat.sh): the first run signs
// the demo account in by typing; the second opens the main frame at once, with the session the
// client kept and the demo remembered. Neither run warns of a connection to an object that no
// longer exists. The pictures of the second run are left in the build folder
// (teste_login_pc/a_doua_rulare*.png).
#include "avertismente_qt.h"
#include "demo_x11.h"

#include <QStandardPaths>

using namespace demo;

namespace {
const QString dosarPoze = QStringLiteral(OSTREL_BUILD_DIR "/teste_login_pc");
} // namespace

class TestLoginDemoSesiune : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs the test run's X display");
        QVERIFY2(qEnvironmentVariable("HOME").startsWith(QStringLiteral("/tmp/ostrel-keyring.")),
                 "runs under keyring_privat.sh, with a keyring");
        QVERIFY(QDir().mkpath(dosarPoze));
        QVERIFY(periiDemo().isEmpty());
    }

    void aDouaRulareDeschideCadrul()
    {
        // The first run: the sign-in screen, the account typed, the main frame.
        {
            QProcess demo;
            porneste(demo);
            QVERIFY(demo.waitForStarted());
            Oprire oprire {demo};
            const Cont cont = contulDemo(demo);
            QVERIFY2(!cont.ident.isEmpty(), qPrintable(cont.linie));
            QString id;
            // Judged once per try: a second search could miss a window that is briefly hidden.
            QVERIFY(QTest::qWaitFor([&] { return !(id = idFereastra()).isEmpty(); }, 60000));
            QImage ultima;
            QVERIFY(QTest::qWaitFor([&] { return cardLogin(ultima = poza(id)); }, 60000));
            completeaza(id, ultima, cont);
            xdotool({QStringLiteral("key"), QStringLiteral("Return")});
            const bool cadru = QTest::qWaitFor([&] { return cadruPrincipal(ultima = poza(id)); }, 30000);
            if (!cadru)
                ultima.save(dosarPoze + QStringLiteral("/prima_rulare_fara_cadru.png"));
            QVERIFY2(cadru, "the main frame did not follow the sign-in");
            // The client keeps the session it got, and the demo the token it handed out.
            const QString stare = cacheDemo() + QStringLiteral("/ostrel-demo/sesiuni.json");
            QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(stare), 10000);
            QTest::qWait(1500);
            QVERIFY(inchide(demo));
            const QString jurnal = QString::fromUtf8(demo.readAllStandardError());
            QVERIFY2(!avertismenteQt::inIesire(jurnal), qPrintable(jurnal));
        }
        QTRY_VERIFY_WITH_TIMEOUT(periiDemo().isEmpty(), 10000);

        // The second run: the main frame, without the sign-in screen in between.
        QProcess demo;
        porneste(demo);
        QVERIFY(demo.waitForStarted());
        Oprire oprire {demo};
        QString id;
        // Judged once per try: a second search could miss a window that is briefly hidden.
        QVERIFY(QTest::qWaitFor([&] { return !(id = idFereastra()).isEmpty(); }, 120000));
        bool login = false;
        QImage ultima;
        const bool cadru = QTest::qWaitFor([&] {
            ultima = poza(id);
            login = login || cardLogin(ultima);
            return cadruPrincipal(ultima);
        }, 30000);
        QVERIFY2(cadru, "the main frame did not open");
        QVERIFY2(!login, "the sign-in screen showed on the second run");
        QTest::qWait(1500);
        ultima = poza(id);
        QVERIFY(ultima.save(dosarPoze + QStringLiteral("/a_doua_rulare.png")));
        QVERIFY(cadruPrincipal(ultima) && !cardLogin(ultima));
        QVERIFY(inchide(demo));
        const QString jurnal = QString::fromUtf8(demo.readAllStandardError());
        QVERIFY2(!avertismenteQt::inIesire(jurnal), qPrintable(jurnal));
        QTRY_VERIFY_WITH_TIMEOUT(periiDemo().isEmpty(), 10000);
    }
};

QTEST_MAIN(TestLoginDemoSesiune)
#include "test_login_demo_sesiune.moc"
