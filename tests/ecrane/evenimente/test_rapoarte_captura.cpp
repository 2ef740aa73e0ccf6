// The reports, a report's page and the statistics over the local demo's account, in the
// desktop dialog window on a real X display, saved in the build folder to be looked at
// (captura_rapoarte.png, captura_raport.png, captura_statistici.png). On the way: the demo's
// two reports, its 7- and 30-day statistics, and an AI verdict answer that the demo keeps and
// gives back with the event.
#include "captura_demo.h"
#include "ecrane/evenimente/marcaj_ai.h"
#include "ecrane/evenimente/rapoarte_screen.h"
#include "ecrane/evenimente/raport_screen.h"
#include "ecrane/evenimente/statistici_screen.h"
#include "nucleu/api.h"
#include "ui/navigator.h"

#include <QDir>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <QCoro/QCoroTask>

class TestRapoarteCaptura : public QObject {
    Q_OBJECT
    CapturaDemo m_c {QStringLiteral("rapoarte-captura")};

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_c.porneste()); }

    void rapoarte()
    {
        auto* e = new RapoarteScreen;
        auto f = CapturaDemo::fereastra(e, QStringLiteral("Rapoarte"));
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        QTRY_VERIFY_WITH_TIMEOUT(!e->seCiteste(), 15000);
        QVERIFY(!e->eroare());
        QCOMPARE(e->rapoarte().size(), 2);
        QCOMPARE(e->rapoarte()[0].tip, QStringLiteral("saptamanal"));
        QCOMPARE(e->rapoarte()[1].tip, QStringLiteral("lunar"));
        CapturaDemo::salveaza(*f, QStringLiteral("captura_rapoarte.png"));
        // Each report's row is as tall as its text (the style sheet's button height must not
        // squash it).
        const auto carduri = e->findChildren<QPushButton*>(QStringLiteral("raport"));
        QCOMPARE(carduri.size(), 2);
        for (QPushButton* card : carduri) {
            const auto etichete = card->findChildren<QLabel*>();
            QVERIFY(etichete.size() >= 2);
            for (QLabel* l : etichete) {
                QVERIFY2(card->rect().contains(l->geometry()) && l->height() >= l->sizeHint().height(),
                         qPrintable(l->objectName()));
            }
        }
        e->findChild<QPushButton*>(QStringLiteral("raport"))->click();
        auto* nav = ui::Navigator::alLui(e);
        QVERIFY(nav);
        QTRY_VERIFY(nav->numarRute() == 2 && !nav->inTranzitie());
        auto* p = qobject_cast<RaportScreen*>(nav->rutaSus()->pagina());
        QVERIFY(p);
        QVERIFY(p->findChildren<QLabel*>(QStringLiteral("titluBloc")).size() >= 2);
        QVERIFY(p->findChildren<QLabel*>(QStringLiteral("textPunct")).size() >= 5);
        CapturaDemo::salveaza(*f, QStringLiteral("captura_raport.png"));
    }

    void statistici()
    {
        auto* e = new StatisticiScreen(QString(), QStringLiteral("Statistici"));
        auto f = CapturaDemo::fereastra(e, QStringLiteral("Statistici"));
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        QTRY_VERIFY_WITH_TIMEOUT(!e->seCiteste(), 15000);
        QVERIFY(!e->eroare());
        QCOMPARE(e->date()->peOra.size(), 24);
        QVERIFY(!e->date()->topCamere.isEmpty());
        // The demo counts each day of the period (the screen shows the total and the hours).
        const auto peZi = [](int zile) {
            const QJsonObject r = QCoro::waitFor(Api::post(QStringLiteral("statistici"), {{"zile", zile}}));
            return r.value("pe_zi").toObject().size();
        };
        QCOMPARE(peZi(7), 7);
        CapturaDemo::salveaza(*f, QStringLiteral("captura_statistici.png"));
        QSignalSpy citit(e, &StatisticiScreen::citit);
        e->alegeZile(30);
        QVERIFY(citit.wait(15000));
        QCOMPARE(e->zile(), 30);
        QCOMPARE(peZi(30), 30);
    }

    // An answer given on an event comes back with the event on the next read.
    void marcajPastrat()
    {
        const QJsonObject r = QCoro::waitFor(Api::post(QStringLiteral("evenimente"), {{"limita", 5}}));
        EvenimentPtr ev;
        for (const EvenimentPtr& e : Eveniment::dinLista(r.value("evenimente")))
            if (!e->aiClasa().isEmpty() && !ev)
                ev = e;
        QVERIFY(ev);
        MarcajAi m(ev);
        QVERIFY(m.findChild<QPushButton*>(QStringLiteral("corect")));
        QSignalSpy trimis(&m, &MarcajAi::trimis);
        m.findChild<QPushButton*>(QStringLiteral("gresit"))->click();
        QVERIFY(trimis.wait(10000));
        const QJsonObject din = QCoro::waitFor(Api::post(QStringLiteral("evenimente"), {{"id", ev->id()}}));
        QCOMPARE(din.value("evenimente").toArray().at(0).toObject().value("marcaj"), QJsonValue(false));
    }
};

QTEST_MAIN(TestRapoarteCaptura)
#include "test_rapoarte_captura.moc"
