// The people of the local demo's entrance terminal ("termsediu"), in the desktop dialog
// window on a real X display, saved in the build folder to be looked at:
// - captura_acces.png: the list with the door card (reader online) and the five persons;
// - captura_acces_persoana.png: the sheet of the person with cards and fingerprints;
// - captura_acces_carduri.png: the cards sheet while the terminal waits for a card;
// - captura_acces_pin.png: the PIN dialog with a PIN typed (hidden);
// - captura_acces_program.png: the weekly access schedule of a person with three days ticked,
//   opened from the person sheet's row "Program".
// - captura_revocare.png: "Revocare acces" opened from the people screen's menu, two persons of
//   the offline warehouse gate ticked, "Doar cardurile" chosen and a reason typed, above the
//   journal; captura_revocare_jurnal.png: the journal after the withdrawal (pending, then
//   failed on the offline gate after "Citește de pe terminale");
//   captura_revocare_jos.png: the page's end before sending (the reason, the button with the
//   count, the journal);
// - captura_pontaj.png: "Pontaj angajați" opened from the menu, the employees of "Sediu"
//   with the two group chips; captura_pontaj_terminale.png: its "Terminale" tab (the group card,
//   the entrance intercom and the offline office reader); captura_pontaj_terminal.png: the
//   office reader's dialog with "Depozit" chosen, which the demo then keeps.
// On the way, the demo answers as a terminal does: a fingerprint after a few seconds, a card
// read on its reader kept in the list, a removal kept for the run.
#include "captura_demo.h"
#include "ecrane/acces/acs_revocare.h"
#include "ecrane/acces/carduri_pin.h"
#include "ecrane/acces/fete_screen.h"
#include "ecrane/acces/pontaj_screen.h"
#include "ecrane/acces/program_screen.h"
#include "ecrane/acces/terminale_tab.h"
#include "nucleu/acces/pontaj.h"
#include "ecrane/acces/usa_stare.h"
#include "nucleu/neprinse.h"
#include "ui/mesaje.h"
#include "ui/navigator.h"
#include "urmarire.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>

class TestAccesCaptura : public QObject {
    Q_OBJECT
    CapturaDemo m_c {QStringLiteral("acces-captura")};

    // The picture once no transient message covers the bottom of the window.
    static void salveaza(QWidget& f, QWidget* s, const QString& fisier)
    {
        ui::GazdaMesaje* m = ui::GazdaMesaje::aLui(s);
        QTRY_VERIFY_WITH_TIMEOUT(!m || !m->ocupat(), 10000);
        CapturaDemo::salveaza(f, fisier);
    }
    static bool asezat(ui::Navigator* nav, int rute)
    {
        return QTest::qWaitFor([nav, rute] { return nav->numarRute() == rute && !nav->inTranzitie(); }, 10000);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_c.porneste()); }

    void persoane()
    {
        auto* s = new FeteScreen(QStringLiteral("termsediu"), QStringLiteral("Intrare principală"));
        auto f = CapturaDemo::fereastra(s, QStringLiteral("Persoane"));
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        QTRY_VERIFY_WITH_TIMEOUT(!s->incarcare(), 15000);
        QVERIFY(!s->eroare());
        QCOMPARE(s->persoane().size(), 5);
        QTRY_VERIFY_WITH_TIMEOUT(s->usa() && s->usa()->stare(), 15000);
        salveaza(*f, s, QStringLiteral("captura_acces.png"));

        auto* nav = ui::Navigator::alLui(s);
        auto foaie = urmareste(s->_persoana(s->persoane().at(0)));
        QVERIFY(asezat(nav, 2));
        salveaza(*f, s, QStringLiteral("captura_acces_persoana.png"));
        ui::Navigator::inchide(nav->paginaSus());
        QTRY_VERIFY_WITH_TIMEOUT(foaie->gata, 5000);

        // A fingerprint: the demo answers after a few seconds; the list reads 3.
        auto amprenta = urmareste(s->_amprenta(s->persoane().at(0)));
        QVERIFY(asezat(nav, 2));
        QTest::mouseClick(nav->paginaSus()->findChild<QPushButton*>(QStringLiteral("da")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(nav->paginaSus()->objectName() == QStringLiteral("asteptareAmprenta"), 5000);
        salveaza(*f, s, QStringLiteral("captura_acces_amprenta.png"));
        QTRY_VERIFY_WITH_TIMEOUT(amprenta->gata, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!s->incarcare() && s->persoane().at(0).value(QStringLiteral("amprente")).toInt() == 3, 15000);

        // The cards sheet: "Citește pe terminal" waits for the demo's reader.
        int inchis = 0;
        auto carduri = urmareste(acsCarduri(s, s->usaDev(), s->persoane().at(2), [&inchis] { ++inchis; }));
        QVERIFY(asezat(nav, 2));
        auto* fc = qobject_cast<FoaieCarduri*>(nav->paginaSus()->findChild<FoaieCarduri*>());
        if (!fc)
            fc = qobject_cast<FoaieCarduri*>(nav->paginaSus());
        QVERIFY(fc);
        QTRY_VERIFY_WITH_TIMEOUT(!fc->incarcare(), 10000);
        QVERIFY(fc->carduri().isEmpty());
        fc->findChild<QPushButton*>(QStringLiteral("citestePeTerminal"))->click();
        QTRY_VERIFY(fc->ocupat());
        salveaza(*f, s, QStringLiteral("captura_acces_carduri.png"));
        QTRY_VERIFY_WITH_TIMEOUT(!fc->ocupat(), 20000);
        QCOMPARE(fc->carduri().size(), 1);
        QTest::keyClick(fc, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(carduri->gata, 5000);
        QCOMPARE(inchis, 1);

        // The PIN dialog, with a PIN typed.
        auto pin = urmareste(acsPin(s, s->usaDev(), s->persoane().at(3)));
        QVERIFY(asezat(nav, 2));
        auto* camp = nav->paginaSus()->findChild<QLineEdit*>(QStringLiteral("campPin"));
        QVERIFY(camp);
        QTest::keyClicks(camp, QStringLiteral("2580"));
        salveaza(*f, s, QStringLiteral("captura_acces_pin.png"));
        QTest::keyClick(camp, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(pin->gata, 10000);

        // The schedule of the person working on weekdays, from the sheet's row "Program";
        // Thursday and Friday unticked, not saved.
        auto foaieProgram = urmareste(s->_persoana(s->persoane().at(0)));
        QVERIFY(asezat(nav, 2));
        nav->paginaSus()->findChild<QPushButton*>(QStringLiteral("program"))->click();
        ProgramScreen* p = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((p = qobject_cast<ProgramScreen*>(nav->paginaSus())) != nullptr, 5000);
        QVERIFY(asezat(nav, 2));
        QTRY_VERIFY_WITH_TIMEOUT(!p->incarcare(), 10000);
        QVERIFY(p->citit() && !p->program().oricand);
        p->seteazaZi(3, false);
        p->seteazaZi(4, false);
        salveaza(*f, s, QStringLiteral("captura_acces_program.png"));
        ui::Navigator::inchide(p);
        QVERIFY(asezat(nav, 1));
        QTRY_VERIFY(foaieProgram->gata);

        // A removal, kept by the demo for the run.
        auto sterge = urmareste(s->_sterge(s->persoane().at(4)));
        QVERIFY(asezat(nav, 2));
        QTest::mouseClick(nav->paginaSus()->findChild<QPushButton*>(QStringLiteral("da")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(sterge->gata, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!s->incarcare() && s->persoane().size() == 4, 15000);
    }

    // The withdrawal page from the people screen's menu.
    void revocare()
    {
        auto* s = new FeteScreen(QStringLiteral("termsediu"), QStringLiteral("Intrare principală"));
        auto f = CapturaDemo::fereastra(s, QStringLiteral("Persoane"));
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        QTRY_VERIFY_WITH_TIMEOUT(!s->incarcare(), 15000);
        auto* nav = ui::Navigator::alLui(s);
        s->butonMeniu()->menu()->findChild<QAction*>(QStringLiteral("revocare"))->trigger();
        AcsRevocareScreen* r = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((r = qobject_cast<AcsRevocareScreen*>(nav->paginaSus())) != nullptr, 5000);
        QVERIFY(asezat(nav, 2));
        QTRY_VERIFY_WITH_TIMEOUT(!r->incarcare() && !r->ocupat(), 15000);
        QVERIFY(!r->eroare());
        QVERIFY(r->persoane().size() >= 10);
        QCOMPARE(r->terminale().size(), 2);
        r->findChild<QPushButton*>(QStringLiteral("persoana_term-depozit:22"))->click();
        r->findChild<QPushButton*>(QStringLiteral("persoana_term-depozit:26"))->click();
        r->seteazaFel(QStringLiteral("card"));
        r->seteazaMotiv(QStringLiteral("carduri pierdute la inventar"));
        salveaza(*f, r, QStringLiteral("captura_revocare.png"));
        const auto jos = [r] {
            for (QScrollArea* a : r->findChildren<QScrollArea*>())
                a->verticalScrollBar()->setValue(a->verticalScrollBar()->maximum());
        };
        jos();
        salveaza(*f, r, QStringLiteral("captura_revocare_jos.png"));

        auto trimis = urmareste(r->_trimite());
        QVERIFY(asezat(nav, 3));
        QTest::mouseClick(nav->paginaSus()->findChild<QPushButton*>(QStringLiteral("da")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(trimis->gata, 15000);
        QVERIFY(r->alese().isEmpty());
        QCOMPARE(r->jurnal().at(0).value(QStringLiteral("stare")).toString(), QStringLiteral("trimis"));
        r->butonCiteste()->click();
        QTRY_VERIFY_WITH_TIMEOUT(!r->ocupat(), 15000);
        QCOMPARE(r->jurnal().at(0).value(QStringLiteral("stare")).toString(), QStringLiteral("eroare"));
        QCoreApplication::processEvents();
        jos();
        salveaza(*f, r, QStringLiteral("captura_revocare_jurnal.png"));
    }

    // The attendance screen from the same menu.
    void pontaj()
    {
        auto* s = new FeteScreen(QStringLiteral("termsediu"), QStringLiteral("Intrare principală"));
        auto f = CapturaDemo::fereastra(s, QStringLiteral("Persoane"));
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        QTRY_VERIFY_WITH_TIMEOUT(!s->incarcare(), 15000);
        auto* nav = ui::Navigator::alLui(s);
        s->butonMeniu()->menu()->findChild<QAction*>(QStringLiteral("pontaj"))->trigger();
        PontajScreen* p = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((p = qobject_cast<PontajScreen*>(nav->paginaSus())) != nullptr, 5000);
        QVERIFY(asezat(nav, 2));
        QTRY_VERIFY_WITH_TIMEOUT(p->stare() == PontajScreen::Stare::taburi, 15000);
        QCOMPARE(p->_grupuri().size(), 2);
        salveaza(*f, p, QStringLiteral("captura_pontaj.png"));

        // The terminals of "Sediu", then the office reader's dialog: moved to "Depozit".
        p->taburi()->setCurrentIndex(2);
        TerminaleTab* t = nullptr;
        QTRY_VERIFY((t = p->findChild<TerminaleTab*>()) != nullptr && t->isVisible());
        salveaza(*f, p, QStringLiteral("captura_pontaj_terminale.png"));
        auto dialog = urmareste(t->_terminal(acces::terminaleGrup(*p->_g()).at(1)));
        QVERIFY(asezat(nav, 3));
        auto* grup = nav->paginaSus()->findChild<QComboBox*>(QStringLiteral("grup"));
        QVERIFY(grup);
        grup->setCurrentIndex(1);
        Q_EMIT grup->activated(1);
        salveaza(*f, p, QStringLiteral("captura_pontaj_terminal.png"));
        QTest::mouseClick(nav->paginaSus()->findChild<QPushButton*>(QStringLiteral("salveaza")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(dialog->gata, 15000);
        QCOMPARE(acces::terminaleGrup(*p->_g()).size(), 1);
        p->alegeGrup(2);
        QCOMPARE(acces::terminaleGrup(*p->_g()).size(), 2);
    }
};

QTEST_MAIN(TestAccesCaptura)
#include "test_acces_captura.moc"
