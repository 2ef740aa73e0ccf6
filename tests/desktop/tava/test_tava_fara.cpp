// Without a tray host on the session bus (the test's own, no watcher) an icon would never be
// seen: the missing tray is reported once under "PC: iconița de lângă ceas", and closing the
// window is the orderly exit (the things to finish run, then the window is destroyed), never a
// hiding with no way back.
#include "desktop/tava_pc.h"
#include "nucleu/incheiere.h"
#include "nucleu/program.h"
#include "nucleu/raport.h"
#include "nucleu/semnale_video.h"
#include "servicii_linux.h"

#include <QApplication>
#include <QDBusConnection>
#include <QMainWindow>
#include <QPointer>
#include <QTest>

#include <QCoroTask>

class TestTavaFara : public QObject {
    Q_OBJECT

    static int rapoarte()
    {
        int n = 0;
        for (const QVariantMap& r : Raport::coada())
            n += r.value(QStringLiteral("mesaj")).toString().startsWith(TavaPC::eticheta + QStringLiteral(": "));
        return n;
    }

private Q_SLOTS:
    void inchidereaEsteIesirea()
    {
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "needs the test run's X display");
        QVERIFY2(QDBusConnection::sessionBus().isConnected(), "needs the private session bus of keyring_privat.sh");
        Program::seteaza(QStringLiteral("2.50.2+159"), QStringLiteral("Ostrel"), QStringLiteral("Ostrel Zadeda"),
                         QStringLiteral("ostrel_camere"));
        Raport::seteazaIntarziere(std::chrono::hours(10));

        QPointer<QMainWindow> w = new QMainWindow;
        w->setAttribute(Qt::WA_DeleteOnClose); // as the host's window
        platforma::Servicii s;
        platforma::inregistreazaServiciiLinux(s, w);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY(!s.ia<platforma::Tava>()->disponibil());
        QCoro::waitFor(TavaPC::i().init(s.ia<platforma::Tava>(), s.ia<platforma::Fereastra>()));
        QCOMPARE(rapoarte(), 1);

        bool ruleazaCuFereastra = false;
        const int id = Incheiere::inscrie([&]() -> QCoro::Task<> {
            ruleazaCuFereastra = !w.isNull();
            co_return;
        });
        const int opriri = semnalOpreste().valoare();
        w->close();
        QTRY_VERIFY(w.isNull());
        Incheiere::scoate(id);
        QVERIFY(ruleazaCuFereastra);
        QVERIFY(!TavaPC::i().ascunsa());
        QCOMPARE(semnalOpreste().valoare(), opriri); // nothing hidden
        QCOMPARE(rapoarte(), 1);
        TavaPC::i().reseteaza();
    }
};

QTEST_MAIN(TestTavaFara)
#include "test_tava_fara.moc"
