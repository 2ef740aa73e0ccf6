// The README's run command with the demo's signed update offered from the start: once the
// demo account is signed in, the main frame's automatic check (6 s after it starts) finds the
// newer build, verifies its signature, downloads and checks the installer and starts it
// silently; the installer (the demo's harmless script) prints the five switches it was given,
// and the client ends through its orderly exit, so the run command ends with code 0 without
// anyone closing the window.
#include "demo_x11.h"

using namespace demo;

class TestActualizareDemo : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs the test run's X display");
        QCOMPARE(qEnvironmentVariable("OSTREL_DEMO_ACTUALIZARE_DUPA"), QStringLiteral("0"));
        QVERIFY(periiDemo().isEmpty());
    }

    void instalareAutomata()
    {
        QProcess demo;
        porneste(demo);
        QVERIFY(demo.waitForStarted());
        Oprire oprire {demo};

        const Cont cont = contulDemo(demo);
        QVERIFY2(!cont.ident.isEmpty(), qPrintable(cont.linie + QString::fromUtf8(demo.readAllStandardError())));
        QString id;
        // Judged once per try: a second search could miss a window that is briefly hidden.
        QVERIFY(QTest::qWaitFor([&] { return !(id = idFereastra()).isEmpty(); }, 60000));
        QImage login;
        QVERIFY2(QTest::qWaitFor([&] { return cardLogin(login = poza(id)); }, 60000), "the sign-in screen did not show");
        QTest::qWait(500); // the identifier field takes the focus once the form is shown
        completeaza(id, login, cont);
        xdotool({QStringLiteral("key"), QStringLiteral("Return")});

        // No one closes the window: the update ends the client, and the run command with it.
        QVERIFY2(demo.waitForFinished(90000), "the client did not end after the update");
        QCOMPARE(demo.exitStatus(), QProcess::NormalExit);
        QCOMPARE(demo.exitCode(), 0);
        const QString iesire = QString::fromUtf8(demo.readAllStandardOutput());
        QVERIFY2(iesire.contains(QStringLiteral("Instalator demonstrativ Ostrel Zadeda 160 pornit cu: /SILENT /SP- "
                                                "/SUPPRESSMSGBOXES /CLOSEAPPLICATIONS /RESTARTAPPLICATIONS")),
                 qPrintable(iesire + QString::fromUtf8(demo.readAllStandardError())));
        QTRY_VERIFY_WITH_TIMEOUT(periiDemo().isEmpty(), 10000);
    }
};

QTEST_MAIN(TestActualizareDemo)
#include "test_actualizare_demo.moc"
