// The reports, a report's page and the statistics over the local demo's account, in the
// desktop dialog window on a real X display, saved in the build folder to be looked at
// (captura_rapoarte.png, captura_raport.png, captura_statistici.png). On the way: the demo's
// two reports, its 7- and 30-day statistics, and an AI verdict answer that the demo keeps and
// gives back with the event.
#include "demo_peer.h"
#include "demo_sesiune.h"
#include "desktop/fereastra_pc.h"
#include "desktop/tema_pc.h"
#include "diferenta_imagini.h"
#include "ecrane/evenimente/marcaj_ai.h"
#include "ecrane/evenimente/rapoarte_screen.h"
#include "ecrane/evenimente/raport_screen.h"
#include "ecrane/evenimente/statistici_screen.h"
#include "nucleu/api.h"
#include "nucleu/store.h"
#include "stocare_secret.h"
#include "ui/mesaje.h"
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
    QTemporaryDir dosar_ {QDir::homePath() + QStringLiteral("/rapoarte-captura-XXXXXX")};
    DemoBackend demo_;
    std::unique_ptr<platforma::StocareSecretLinux> serviciu_;
    std::unique_ptr<AppState> stare_;

    void salveaza(QWidget& w, const QString& fisier)
    {
        QTest::qWait(300);
        const QImage img = w.grab().toImage();
        QVERIFY(img.save(QStringLiteral(OSTREL_BUILD_DIR "/") + fisier));
        QVERIFY2(continutImagine(img) > 0.02, qPrintable(fisier));
    }
    // `ecran` in the dialog window on a dark ground, under the desktop's style sheet as the
    // program shows it.
    std::unique_ptr<QWidget> fereastra(QWidget* ecran, const QString& titlu)
    {
        auto fundal = std::make_unique<QWidget>();
        fundal->resize(620, 900);
        QPalette p = fundal->palette();
        p.setColor(QPalette::Window, QColor(0xFF0B0F17));
        fundal->setPalette(p);
        fundal->setAutoFillBackground(true);
        P::tema().aplica(fundal.get());
        auto* l = new QVBoxLayout(fundal.get());
        l->addWidget(new FereastraPC(ecran, titlu, QSize(560, 860)), 0, Qt::AlignCenter);
        ui::GazdaMesaje::instaleaza(fundal.get());
        fundal->show();
        return fundal;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "needs the test run's X display");
        QVERIFY(dosar_.isValid());
        serviciu_ = std::make_unique<platforma::StocareSecretLinux>();
        Store::configureaza(serviciu_.get(), dosar_.filePath(QStringLiteral("stocare.bin")));
        QVERIFY(pornesteDemo(demo_));
        stare_ = intraInDemo();
        QVERIFY(stare_);
    }
    void cleanupTestCase() { stare_.reset(); }

    void rapoarte()
    {
        auto* e = new RapoarteScreen;
        auto f = fereastra(e, QStringLiteral("Rapoarte"));
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        QTRY_VERIFY_WITH_TIMEOUT(!e->seCiteste(), 15000);
        QVERIFY(!e->eroare());
        QCOMPARE(e->rapoarte().size(), 2);
        QCOMPARE(e->rapoarte()[0].tip, QStringLiteral("saptamanal"));
        QCOMPARE(e->rapoarte()[1].tip, QStringLiteral("lunar"));
        salveaza(*f, QStringLiteral("captura_rapoarte.png"));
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
        salveaza(*f, QStringLiteral("captura_raport.png"));
    }

    void statistici()
    {
        auto* e = new StatisticiScreen(QString(), QStringLiteral("Statistici"));
        auto f = fereastra(e, QStringLiteral("Statistici"));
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
        salveaza(*f, QStringLiteral("captura_statistici.png"));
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
