// The reports, a report's page and the statistics over the local demo's account, in the
// desktop dialog window on a real X display, saved in the build folder to be looked at
// (captura_rapoarte.png, captura_raport.png, captura_statistici.png, captura_numarare.png,
// captura_statistici_30.png). On the way: the demo's two reports, its 7- and 30-day statistics
// with every card, the entrance camera's people counting, a device's statistics with its
// unanswered counting, and an AI verdict answer that the demo keeps and gives back with the
// event.
#include "captura_demo.h"
#include "ecrane/evenimente/marcaj_ai.h"
#include "ecrane/evenimente/numarare.h"
#include "ecrane/evenimente/rapoarte_screen.h"
#include "ecrane/evenimente/raport_screen.h"
#include "ecrane/evenimente/statistici_screen.h"
#include "nucleu/api.h"
#include "nucleu/modele.h"
#include "ui/navigator.h"
#include "ui/text.h"

#include <QDate>
#include <QDir>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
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
        QCOMPARE(e->rapoarte().size(), 3);
        QCOMPARE(e->rapoarte()[0].tip, QStringLiteral("saptamanal"));
        QCOMPARE(e->rapoarte()[1].tip, QStringLiteral("lunar"));
        QVERIFY(e->rapoarte()[2].titlu.isEmpty() && e->rapoarte()[2].perioada.isEmpty());
        CapturaDemo::salveaza(*f, QStringLiteral("captura_rapoarte.png"));
        // Each report's row is as tall as its text (the style sheet's button height must not
        // squash it).
        const auto carduri = e->findChildren<QPushButton*>(QStringLiteral("raport"));
        QCOMPARE(carduri.size(), 3);
        for (QPushButton* card : carduri) {
            const auto etichete = card->findChildren<QLabel*>();
            QVERIFY(etichete.size() >= 2);
            for (QLabel* l : etichete) {
                if (l->isHidden()) // the title line of a report without title or period
                    continue;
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
        QVERIFY(p->findChildren<QWidget*>(QStringLiteral("textPunct")).size() >= 5);
        QVERIFY(p->findChildren<QWidget*>(QStringLiteral("paragraf")).size() >= 2);
        QCOMPARE(p->findChild<ui::TextSpatiat*>(QStringLiteral("pregatit"))->text().left(27),
                 QStringLiteral("Raport săptămânal · pregăti"));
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
        QCOMPARE(e->date()->topCamere.size(), 8);
        QCOMPARE(e->date()->peZi.size(), 7);
        QVERIFY(!e->date()->trunchiat);
        // Every card of the layout has something to show in the demo.
        const QStringList carduri {"cardZile", "cardCamere", "cardOre", "cardTip", "cardPersoaneZile", "cardPersoaneOre",
                                   "cardVehiculeZile", "cardVehiculeOre", "cardFete", "cardNumere", "cardAcces",
                                   "cardNumarare"};
        for (const QString& c : carduri)
            QTRY_VERIFY2(e->findChild<QWidget*>(c), qPrintable(c));
        CapturaDemo::salveaza(*f, QStringLiteral("captura_statistici.png"));

        // The entrance camera's counting of a past day, as paired bars (today has no passages
        // before the shop opens, and the demo's clock runs two hours ahead of UTC).
        auto* n = e->findChild<Numarare*>();
        QVERIFY(n);
        QCOMPARE(n->camera()->nume(), QStringLiteral("Intrare principală"));
        n->alegeZi(QDate::currentDate().addDays(-2));
        QSignalSpy numarat(n, &Numarare::citit);
        n->findChild<QPushButton*>(QStringLiteral("arata"))->click();
        QVERIFY(numarat.wait(15000));
        QVERIFY(n->rezultat().mesaj.isEmpty());
        QVERIFY(!n->rezultat().ore.isEmpty());
        GraficNumarare* grafic = nullptr;
        QTRY_VERIFY((grafic = n->findChild<GraficNumarare*>()) && grafic->isVisible() && grafic->height() > 0);
        QCOMPARE(n->findChild<QLabel*>(QStringLiteral("totaluri"))->text(),
                 QStringLiteral("Au intrat %1 · au ieșit %2").arg(n->rezultat().intrari()).arg(n->rezultat().iesiri()));
        // The counting card is the last: the list scrolled to its end shows it whole (its
        // height settles once the new rows are laid out).
        QScrollArea* derulare = e->findChild<QScrollArea*>();
        QWidget* legenda = n->findChild<QWidget*>(QStringLiteral("legenda"));
        QTRY_VERIFY(legenda && legenda->mapTo(n, QPoint()).y() >= grafic->mapTo(n, QPoint()).y() + grafic->height()
                    && (derulare->verticalScrollBar()->setValue(derulare->verticalScrollBar()->maximum()),
                        derulare->viewport()->rect().contains(
                            QRect(legenda->mapTo(derulare->viewport(), QPoint()), legenda->size()))));
        CapturaDemo::salveaza(*f, QStringLiteral("captura_numarare.png"));

        QSignalSpy citit(e, &StatisticiScreen::citit);
        e->alegeZile(30);
        QVERIFY(citit.wait(15000));
        QCOMPARE(e->zile(), 30);
        QCOMPARE(e->date()->peZi.size(), 30);
        QVERIFY(e->date()->trunchiat);
        QTRY_VERIFY(e->findChild<QWidget*>(QStringLiteral("cardZile")));
        e->findChild<QScrollArea*>()->ensureVisible(0, 0);
        CapturaDemo::salveaza(*f, QStringLiteral("captura_statistici_30.png"));

        // One device: fewer events, its own cameras.
        auto* d = new StatisticiScreen(QStringLiteral("nvr-depozit"), QStringLiteral("Statistici"));
        auto g = CapturaDemo::fereastra(d, QStringLiteral("Statistici"));
        QVERIFY(QTest::qWaitForWindowExposed(g.get()));
        QTRY_VERIFY_WITH_TIMEOUT(!d->seCiteste(), 15000);
        QVERIFY(!d->eroare());
        QVERIFY(d->date()->total < e->date()->total);
        QCOMPARE(d->camereNumarare().size(), 1);
        // The warehouse's recorder passes the command on without the camera's answer.
        auto* nd = d->findChild<Numarare*>();
        QVERIFY(nd);
        QSignalSpy numaratD(nd, &Numarare::citit);
        nd->findChild<QPushButton*>(QStringLiteral("arata"))->click();
        QVERIFY(numaratD.wait(15000));
        QCOMPARE(nd->rezultat().mesaj,
                 QStringLiteral("Comanda e trimisă; echipamentul n-a răspuns încă. Verifică peste un minut."));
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
