// The real program on the test run's X display and its own session bus, where python3-dbusmock
// plays the desktop's tray host and notification daemon: closing the window hides it (the
// program runs on, the one-time notice shown), and "Ieșire" clicked in the tray host's menu
// ends the program with code 0 without showing the window again.
#include "notificari_mock.h"
#include "tava_mock.h"
#include "../demo_x11.h"

#include <QProcess>
#include <QTest>

namespace {

const QString gazda = QStringLiteral(OSTREL_BUILD_DIR "/ostrel_camere");

} // namespace

class TestTavaGazda : public QObject {
    Q_OBJECT

    GazdaTava tava_;
    DaemonNotificari daemon_;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs the test run's X display");
        QVERIFY2(QDBusConnection::sessionBus().isConnected(), "needs the private session bus of keyring_privat.sh");
        QVERIFY(tava_.porneste());
        QVERIFY(daemon_.porneste());
    }

    void ascunsaApoiIesire()
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedChannels); // its complaints in the test's log
        p.start(gazda, {});
        QVERIFY(p.waitForStarted(10000));
        QTRY_VERIFY_WITH_TIMEOUT(!demo::idFereastra().isEmpty(), 20000);
        QString element;
        QTRY_VERIFY_WITH_TIMEOUT(!(element = GazdaTava::element()).isEmpty(), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(GazdaTava::meniu(element).size(), 3, 10000);

        // Closed as a window manager closes it: hidden, the program runs on, one notice.
        QProcess x;
        x.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(OSTREL_TESTE_DIR "/comun/x11_inchide.py"),
                                                     QStringLiteral("ostrel_camere")});
        QVERIFY(x.waitForFinished(5000) && x.exitCode() == 0);
        QTRY_VERIFY_WITH_TIMEOUT(demo::idFereastra().isEmpty(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(daemon_.notify().size(), 1, 10000);
        QCOMPARE(daemon_.notify().first().titlu, QStringLiteral("Ostrel Zadeda rulează în continuare"));
        QTest::qWait(500);
        QCOMPARE(p.state(), QProcess::Running);

        // "Ieșire" from the tray host's menu.
        const QList<ElementMeniu> meniu = GazdaTava::meniu(element);
        QCOMPARE(meniu.last().eticheta, QStringLiteral("Ieșire (opresc și notificările)"));
        QVERIFY(GazdaTava::clic(element, meniu.last().id));
        QVERIFY(p.waitForFinished(15000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        QVERIFY(demo::idFereastra().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestTavaGazda)
#include "test_tava_gazda.moc"
