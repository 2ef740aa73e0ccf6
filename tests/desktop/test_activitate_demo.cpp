// The events over the local demo's account, signed in as the README's run command does: the
// "Activitate" stand-in lists the demo's events page by page and offers each recorder's event
// settings, whose switch arms and disarms; a row opens the event's detail in the box; a vehicle
// event opened by its identifier shows in the detail dialog with the make and link actions,
// and the demo answers "link_clip". The demo backend (demo_backend.py) runs as
// a child on the loopback address.
#include "sesiune_demo.h"
#include "fereastra_telefon.h"
#include "desktop/activitate_pc_provizoriu.h"
#include "ecrane/evenimente/eveniment_screen.h"
#include "ecrane/evenimente/evenimente_screen.h"
#include "ecrane/evenimente/setari_evenimente_screen.h"
#include "nucleu/state.h"
#include "urmarire.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

class TestActivitateDemo : public QObject {
    Q_OBJECT

    DemoBackend demo_;
    std::unique_ptr<AppState> stare_;

private Q_SLOTS:
    void initTestCase()
    {
        stare_ = intraInDemo(demo_);
        QVERIFY(stare_);
    }
    void cleanupTestCase() { stare_.reset(); }

    void activitate()
    {
        FereastraTelefon t(QSize(1200, 820));
        auto* pagina = new ActivitatePCProvizoriu(*stare_);
        (new QVBoxLayout(t.pagina))->addWidget(pagina);
        QVERIFY(t.arata());
        ui::Navigator* nav = pagina->navigator();
        auto* lista = qobject_cast<EvenimenteScreen*>(nav->paginaSus());
        QVERIFY(lista);
        QTRY_VERIFY_WITH_TIMEOUT(!lista->lista().seCiteste, 20000);
        QVERIFY(!lista->lista().eroare);
        QCOMPARE(lista->lista().evenimente.size(), 60); // the demo's default page
        QTRY_VERIFY(lista->findChild<QPushButton*>(u"maiVechi"_s));
        const qint64 ultimul = lista->lista().evenimente.last()->id();
        lista->findChild<QPushButton*>(u"maiVechi"_s)->click();
        QTRY_COMPARE_WITH_TIMEOUT(lista->lista().evenimente.size(), 120, 20000);
        QVERIFY(lista->lista().evenimente.at(60)->id() < ultimul);
        // A class chip reads afresh: only vehicles.
        lista->alegeClasa(u"vehicul"_s);
        QTRY_VERIFY_WITH_TIMEOUT(!lista->lista().seCiteste && !lista->lista().evenimente.isEmpty(), 20000);
        for (const EvenimentPtr& e : lista->lista().evenimente)
            QCOMPARE(e->clasa(), u"vehicul"_s);

        // For a look: the page with the demo's vehicles.
        QTest::qWait(100);
        const QString dosar = QStringLiteral(OSTREL_BUILD_DIR "/tests/captura_evenimente");
        QDir().mkpath(dosar);
        QVERIFY(t.fereastra->grab().save(dosar + u"/activitate_demo.png"_s));

        // A row opens the detail in the box.
        QPushButton* rand = nullptr;
        QTRY_VERIFY((rand = lista->findChild<QPushButton*>(u"rand"_s)));
        const qint64 id = rand->property("idEveniment").toLongLong();
        rand->click();
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<EvenimentScreen*>(nav->paginaSus()) && !nav->inTranzitie(), 5000);
        auto* detaliu = qobject_cast<EvenimentScreen*>(nav->paginaSus());
        QCOMPARE(detaliu->eveniment()->id(), id);
        QVERIFY(detaliu->findChild<QPushButton*>(u"marcaButon"_s));
        QVERIFY(detaliu->findChild<QPushButton*>(u"linkTemporar"_s));
        QVERIFY(detaliu->findChild<QPushButton*>(u"inregistrari"_s));

        // The temporary link: the demo hands out an address, which is copied.
        detaliu->findChild<QPushButton*>(u"linkTemporar"_s)->click();
        QTRY_VERIFY_WITH_TIMEOUT(t.fereastra->findChild<QPushButton*>(u"zile7"_s), 5000);
        t.fereastra->findChild<QPushButton*>(u"confirma"_s)->click();
        QLabel* link = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((link = t.fereastra->findChild<QLabel*>(u"link"_s)), 10000);
        QVERIFY(link->text().startsWith(u"http://127.0.0.1:"_s));
        QCOMPARE(QGuiApplication::clipboard()->text(), u"Poză: "_s + link->text());
        t.fereastra->findChild<QPushButton*>(u"ok"_s)->click();
        QTRY_COMPARE_WITH_TIMEOUT(t.nav->numarRute(), 1, 5000);

        // Each recorder's event settings; the account may arm and disarm.
        QList<QAbstractButton*> armari;
        QTRY_VERIFY_WITH_TIMEOUT(!(armari = pagina->findChildren<QAbstractButton*>(u"armare"_s)).isEmpty(), 10000);
        QVERIFY(armari.first()->text().startsWith(u"Armare · NVR "_s));
        armari.first()->click();
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<SetariEvenimenteScreen*>(nav->paginaSus()), 5000);
        auto* setari = qobject_cast<SetariEvenimenteScreen*>(nav->paginaSus());
        QTRY_VERIFY_WITH_TIMEOUT(setari->setari(), 10000);
        QVERIFY(setari->poateSchimba());
        const bool inainte = setari->armat();
        QPushButton* comutator = nullptr;
        QTRY_VERIFY((comutator = setari->findChild<QPushButton*>(u"armare"_s)) && comutator->isEnabled());
        comutator->click();
        QTRY_COMPARE_WITH_TIMEOUT(setari->armat(), !inainte, 10000);

        // Opened by its identifier, as a tapped notification does: the dialog box.
        auto r = urmareste(EvenimentScreen::deschideDupaId(pagina, *stare_, id, true));
        QTRY_VERIFY_WITH_TIMEOUT(t.fereastra->findChild<QWidget*>(u"cutieEveniment"_s), 10000);
        auto* inCutie = t.fereastra->findChild<QWidget*>(u"cutieEveniment"_s)->findChild<EvenimentScreen*>();
        QVERIFY(inCutie);
        QCOMPARE(inCutie->eveniment()->id(), id);
    }
};

QTEST_MAIN(TestActivitateDemo)
#include "test_activitate_demo.moc"
