// The tray icon and close-to-tray with the real Linux services on the test run's X display and
// its own session bus, where python3-dbusmock plays a desktop's tray host (tava_watcher.py)
// and its notification daemon: the icon's tooltip and menu as the host reads them, closing the
// window twice (one notice), a left click while shown and while hidden, two showings at once
// (the players resumed once), and "Ieșire" clicked in the host's menu while the window is
// hidden: the things to finish run, then the window is destroyed without being shown again.
#include "notificari_mock.h"
#include "tava_mock.h"

#include "desktop/tava_pc.h"
#include "notificari.h"
#include "nucleu/incheiere.h"
#include "nucleu/neprinse.h"
#include "nucleu/notificari/push.h"
#include "nucleu/program.h"
#include "nucleu/raport.h"
#include "nucleu/semnale_video.h"
#include "servicii_linux.h"

#include <QApplication>
#include <QMainWindow>
#include <QPointer>
#include <QTest>

#include <QCoroTask>

using E = platforma::Fereastra::Eveniment;

class TestTavaPC : public QObject {
    Q_OBJECT

    GazdaTava gazda_;
    DaemonNotificari daemon_;
    QPointer<QMainWindow> w_;
    platforma::Servicii s_;
    QString element_;
    int aratari_ = 0; // the window's showings

    int anunturi()
    {
        int n = 0;
        for (const ApelNotify& a : daemon_.notify())
            n += a.titlu == TavaPC::titluAnunt;
        return n;
    }
    void inchide()
    {
        w_->close();
        QTRY_VERIFY(!w_->isVisible());
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "needs the test run's X display");
        QVERIFY2(QDBusConnection::sessionBus().isConnected(), "needs the private session bus of keyring_privat.sh");
        QVERIFY(gazda_.porneste());
        QVERIFY(daemon_.porneste());
        Program::seteaza(QStringLiteral("2.50.2+159"), QStringLiteral("Ostrel"), QStringLiteral("Ostrel Zadeda"),
                         QStringLiteral("ostrel_camere"));
        Raport::seteazaIntarziere(std::chrono::hours(10));

        w_ = new QMainWindow;
        w_->setAttribute(Qt::WA_DeleteOnClose); // as the host's window
        w_->resize(800, 600);
        platforma::inregistreazaServiciiLinux(s_, w_);
        s_.ia<platforma::Fereastra>()->asculta([this](E e) { aratari_ += e == E::Aratata; });
        w_->show();
        QVERIFY(QTest::qWaitForWindowExposed(w_));
        Push::init(s_.ia<platforma::Notificari>());
        QTRY_VERIFY(s_.ia<platforma::Notificari>()->disponibil());

        QVERIFY(s_.ia<platforma::Tava>()->disponibil());
        QCoro::waitFor(TavaPC::i().init(s_.ia<platforma::Tava>(), s_.ia<platforma::Fereastra>()));
        QTRY_VERIFY(!(element_ = GazdaTava::element()).isEmpty());
    }

    void cleanupTestCase()
    {
        TavaPC::i().reseteaza();
        Push::reseteaza();
        delete w_.data();
    }

    // What the tray host shows: the tooltip and the menu, in order; nothing went wrong.
    void iconitaSiMeniul()
    {
        QVERIFY(GazdaTava::indiciu(element_).contains(TavaPC::indiciu));
        QStringList etichete;
        for (const ElementMeniu& e : GazdaTava::meniu(element_))
            etichete << e.eticheta;
        QCOMPARE(etichete, (QStringList {QStringLiteral("Deschide Ostrel Zadeda"), QStringLiteral("-"),
                                         QStringLiteral("Ieșire (opresc și notificările)")}));
        QCOMPARE(Raport::coada(), QList<QVariantMap>());
        QVERIFY(!QGuiApplication::windowIcon().isNull());
    }

    // Closing twice in a run: hidden both times, the players stopped, one notice.
    void inchideDeDouaOri()
    {
        QVERIFY(daemon_.golesteApelurile());
        const int opriri = semnalOpreste().valoare(), reluari = semnalReia().valoare();
        inchide();
        QVERIFY(w_);
        QVERIFY(TavaPC::i().ascunsa());
        QCOMPARE(semnalOpreste().valoare(), opriri + 1);
        QTRY_COMPARE(anunturi(), 1);
        const ApelNotify n = daemon_.notify().constLast();
        QCOMPARE(n.text, TavaPC::textAnunt);

        QVERIFY(GazdaTava::activeaza(element_)); // a left click on the icon
        QTRY_VERIFY(w_->isVisible());
        QCOMPARE(semnalReia().valoare(), reluari + 1);
        inchide();
        QCOMPARE(semnalOpreste().valoare(), opriri + 2);
        QTest::qWait(500);
        QCOMPARE(anunturi(), 1);
    }

    // Hidden, then shown twice at once (the icon and a notification): resumed once.
    void douaAratariDeodata()
    {
        if (w_->isVisible())
            inchide();
        const int reluari = semnalReia().valoare();
        neasteptat(TavaPC::i().arata());
        QVERIFY(GazdaTava::activeaza(element_));
        QTRY_VERIFY(w_->isVisible());
        QCOMPARE(semnalReia().valoare(), reluari + 1);
        QVERIFY(!TavaPC::i().ascunsa());
    }

    // A left click while shown gives the window the focus and resumes nothing.
    void clicCandEsteAratata()
    {
        QVERIFY(w_->isVisible());
        QWidget alta;
        alta.resize(200, 200);
        alta.show();
        alta.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&alta));
        const int reluari = semnalReia().valoare();
        QVERIFY(GazdaTava::activeaza(element_));
        QTRY_VERIFY(w_->isActiveWindow());
        QCOMPARE(semnalReia().valoare(), reluari);
    }

    // "Ieșire" from the host's menu while hidden: the things to finish run while the window
    // still exists; then it is destroyed, never shown again, and the icon leaves the bus.
    void iesireCandEsteAscunsa()
    {
        inchide();
        bool ruleazaCuFereastra = false;
        const int id = Incheiere::inscrie([this, &ruleazaCuFereastra]() -> QCoro::Task<> {
            ruleazaCuFereastra = !w_.isNull();
            co_return;
        });
        const int aratari = aratari_;
        int iesire = 0;
        for (const ElementMeniu& e : GazdaTava::meniu(element_))
            if (e.eticheta.startsWith(QStringLiteral("Ieșire")))
                iesire = e.id;
        QVERIFY(iesire != 0);
        QVERIFY(GazdaTava::clic(element_, iesire));
        QTRY_VERIFY(w_.isNull());
        Incheiere::scoate(id);
        QVERIFY(ruleazaCuFereastra);
        QCOMPARE(aratari_, aratari);
        QTRY_VERIFY(GazdaTava::element().isEmpty());
    }
};

QTEST_MAIN(TestTavaPC)
#include "test_tava_pc.moc"
