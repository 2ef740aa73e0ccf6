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
//   office reader's dialog with "Depozit" chosen, which the demo then keeps;
// - captura_pontaj_raport.png (and _1024): the "Raport" tab of "Sediu" for "Azi";
//   captura_pontaj_raport_csv.png: the message after saving it twice as CSV ("… (1).csv");
//   captura_pontaj_raport_angajat.png (and _1024): the first employee's report for 7 days, opened
//   from the tab, with the pass photos; captura_pontaj_raport_poza.png: a pass photo's dialog;
// - captura_angajat.png (and _1024 at 1024 × 768): the employee with sync failures opened
//   from the employees tab (the demo's drawn face, the PIN taken from a terminal);
//   captura_angajat_nou.png (and _1024, and _jos at the page's end): a new employee with a
//   picked face and the consent box, then saved: its row reads "se trimite pe terminale" and,
//   a few seconds later, shows the green check; the sheet's "Program de lucru și pontaj" of a
//   person who is an employee opens the same editor;
// - captura_angajat_program.png (and _1024): Andrei Popescu's weekly program, two intervals on
//   each weekday and a free weekend, with his card above; captura_angajat_card.png: the
//   waiting dialog while the entrance intercom waits for a card; captura_angajat_card_citit.png:
//   the card the demo read, added to the list;
// - captura_acces_fete.png: the list again with every face cut out of its photo;
//   captura_acces_sursa.png, captura_acces_nume.png, captura_acces_asteptare_fata.png: a new
//   person from a photo (the source sheet, "Persoană nouă" with a name typed, the waiting
//   dialog while the demo terminal learns the face), the list then holding the new person;
// - captura_acces_evenimente.png: the door's access journal with "Adaugă pentru deschidere"
//   under a refused face and "Pune nume" under an unnamed person let in;
//   captura_acces_evenimente_1024.png: the same in a 1024 × 768 window.
// On the way, the demo answers as a terminal does: a fingerprint after a few seconds, a card
// read on its reader kept in the list, a removal kept for the run.
#include "alegere_poza_test.h"
#include "captura_demo.h"
#include "ecrane/acces/acces_actiuni.h"
#include "ecrane/acces/acs_revocare.h"
#include "ecrane/acces/carduri_pin.h"
#include "ecrane/acces/fete_screen.h"
#include "ecrane/acces/pontaj_angajat_screen.h"
#include "ecrane/acces/pontaj_screen.h"
#include "ecrane/acces/piese_raport.h"
#include "ecrane/acces/pontaj_angajat_raport_screen.h"
#include "ecrane/acces/program_screen.h"
#include "ecrane/acces/raport_tab.h"
#include "ecrane/acces/terminale_tab.h"
#include "nucleu/acces/pontaj.h"
#include "ecrane/acces/usa_stare.h"
#include "ecrane/evenimente/delegat_lista_evenimente.h"
#include "ecrane/evenimente/evenimente_screen.h"
#include "ecrane/evenimente/model_lista_evenimente.h"
#include "media/evenimente/fata_decupata.h"
#include "media/evenimente/poze_randuri.h"
#include "ui/alege_poza.h"
#include "nucleu/neprinse.h"
#include "ui/alege_poza.h"
#include "ui/mesaje.h"
#include "ui/navigator.h"
#include "urmarire.h"

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QImage>
#include <QListView>
#include <QPainter>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardPaths>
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
    // The picture with the window at 1024 × 768, which then takes its usual size again.
    static void salveaza1024(QWidget& f, QWidget* s, const QString& fisier)
    {
        f.resize(1024, 768);
        f.findChild<FereastraPC*>()->setFixedHeight(728);
        salveaza(f, s, fisier);
        f.resize(620, 900);
        f.findChild<FereastraPC*>()->setFixedHeight(860);
    }
    static bool asezat(ui::Navigator* nav, int rute)
    {
        return QTest::qWaitFor([nav, rute] { return nav->numarRute() == rute && !nav->inTranzitie(); }, 10000);
    }

    // The people of the entrance terminal in the dialog window `f`, once loaded.
    static FeteScreen* persoane(std::unique_ptr<QWidget>& f)
    {
        auto* s = new FeteScreen(QStringLiteral("termsediu"), QStringLiteral("Intrare principală"));
        f = CapturaDemo::fereastra(s, QStringLiteral("Persoane"));
        const bool gata = QTest::qWaitForWindowExposed(f.get()) && QTest::qWaitFor([s] { return !s->incarcare(); }, 15000);
        return gata ? s : nullptr;
    }
    // The attendance screen opened from the people screen's menu, once it shows its tabs.
    static PontajScreen* pontajDinMeniu(FeteScreen* s)
    {
        auto* nav = ui::Navigator::alLui(s);
        s->butonMeniu()->menu()->findChild<QAction*>(QStringLiteral("pontaj"))->trigger();
        PontajScreen* p = nullptr;
        const bool deschis = QTest::qWaitFor([&p, nav] { return (p = qobject_cast<PontajScreen*>(nav->paginaSus())) != nullptr; }, 5000)
            && asezat(nav, 2) && QTest::qWaitFor([&p] { return p->stare() == PontajScreen::Stare::taburi; }, 15000);
        return deschis ? p : nullptr;
    }
    // The employees tab's card of `nume`.
    static QPushButton* randAngajat(PontajScreen* p, const QString& nume)
    {
        for (QPushButton* b : p->findChildren<QPushButton*>(QStringLiteral("angajat")))
            if (b->accessibleName() == nume)
                return b;
        return nullptr;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_c.porneste()); }

    void persoane()
    {
        std::unique_ptr<QWidget> f;
        FeteScreen* s = persoane(f);
        QVERIFY(s);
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
        std::unique_ptr<QWidget> f;
        FeteScreen* s = persoane(f);
        QVERIFY(s);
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
        std::unique_ptr<QWidget> f;
        FeteScreen* s = persoane(f);
        QVERIFY(s);
        auto* nav = ui::Navigator::alLui(s);
        PontajScreen* p = pontajDinMeniu(s);
        QVERIFY(p);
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

    void raport()
    {
        std::unique_ptr<QWidget> f;
        FeteScreen* s = persoane(f);
        QVERIFY(s);
        auto* nav = ui::Navigator::alLui(s);
        PontajScreen* p = pontajDinMeniu(s);
        QVERIFY(p);
        p->taburi()->setCurrentIndex(1);
        RaportTab* t = p->raport();
        QVERIFY(t);
        QTRY_VERIFY_WITH_TIMEOUT(t->date(), 15000);
        QSignalSpy citit(t, &RaportTab::citit);
        QTest::mouseClick(t->perioade()->chip(1), Qt::LeftButton);
        QVERIFY(citit.wait(15000));
        QVERIFY(t->date());
        salveaza(*f, p, QStringLiteral("captura_pontaj_raport.png"));
        salveaza1024(*f, p, QStringLiteral("captura_pontaj_raport_1024.png"));

        // Saved twice as CSV: the second file takes the next free name.
        const QString descarcari = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
        QFile::remove(QDir(descarcari).filePath(QStringLiteral("pontaj_Sediu_1z.csv")));
        QFile::remove(QDir(descarcari).filePath(QStringLiteral("pontaj_Sediu_1z (1).csv")));
        QSignalSpy csv(t, &RaportTab::csvTerminat);
        for (int i = 0; i < 2; ++i) {
            QTest::mouseClick(t->butonCsv(), Qt::LeftButton);
            QVERIFY(csv.wait(15000));
        }
        QVERIFY(QFile::exists(QDir(descarcari).filePath(QStringLiteral("pontaj_Sediu_1z.csv"))));
        QVERIFY(QFile::exists(QDir(descarcari).filePath(QStringLiteral("pontaj_Sediu_1z (1).csv"))));
        CapturaDemo::salveaza(*f, QStringLiteral("captura_pontaj_raport_csv.png"));

        // The first employee's report for 7 days, its photos arrived.
        QTest::mouseClick(t->perioade()->chip(7), Qt::LeftButton);
        QVERIFY(citit.wait(15000));
        QTest::mouseClick(t->findChildren<QPushButton*>(QStringLiteral("angajat")).at(0), Qt::LeftButton);
        QVERIFY(asezat(nav, 3));
        auto* a = qobject_cast<PontajAngajatRaportScreen*>(nav->paginaSus());
        QVERIFY(a);
        QTRY_VERIFY_WITH_TIMEOUT(a->date() && !a->date()->isEmpty(), 15000);
        QTRY_VERIFY_WITH_TIMEOUT(!a->findChildren<raport_ui::MiniaturaPoza*>().isEmpty()
                                     && a->findChildren<raport_ui::MiniaturaPoza*>().at(0)->gata(),
                                 15000);
        salveaza(*f, a, QStringLiteral("captura_pontaj_raport_angajat.png"));
        salveaza1024(*f, a, QStringLiteral("captura_pontaj_raport_angajat_1024.png"));
        QTest::mouseClick(a->findChildren<raport_ui::MiniaturaPoza*>().at(0), Qt::LeftButton);
        QWidget* d = nullptr;
        QTRY_VERIFY((d = nav->findChild<QWidget*>(QStringLiteral("dialogPoza"))) != nullptr);
        QTRY_VERIFY_WITH_TIMEOUT(d->property("stare").toString() == QStringLiteral("poza"), 15000);
        QVERIFY(asezat(nav, 4));
        salveaza(*f, a, QStringLiteral("captura_pontaj_raport_poza.png"));
        QTest::keyClick(d, Qt::Key_Escape);
        QVERIFY(asezat(nav, 3));
    }

    // A face photo as a picker hands it over: a JPEG of a drawn face.
    static platforma::AlegerePoza::Rezultat pozaFata()
    {
        QImage img(600, 800, QImage::Format_RGB32);
        img.fill(QColor(210, 220, 232));
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 30, 24));
        p.drawEllipse(QRectF(130, 120, 340, 330));
        p.setBrush(QColor(228, 188, 156));
        p.drawEllipse(QRectF(160, 200, 280, 360));
        p.setBrush(QColor(40, 40, 48));
        p.drawEllipse(QPointF(250, 360), 16, 16);
        p.drawEllipse(QPointF(350, 360), 16, 16);
        p.setPen(QPen(QColor(170, 60, 60), 10, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(QRectF(240, 410, 120, 80), 200 * 16, 140 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(60, 90, 140));
        p.drawRoundedRect(QRectF(60, 620, 480, 260), 120, 120);
        p.end();
        platforma::AlegerePoza::Rezultat r;
        QBuffer b(&r.jpeg);
        b.open(QIODevice::WriteOnly);
        img.save(&b, "JPEG", 90);
        r.stare = platforma::AlegerePoza::Rezultat::Stare::Aleasa;
        r.marime = img.size();
        return r;
    }

    // The employee editor from the employees tab: an employee with sync failures, then a new
    // one with a face, saved; and from a person's sheet.
    void angajat()
    {
        AlegerePozaTest poze;
        ui::seteazaAlegerePoza(&poze);
        std::unique_ptr<QWidget> f;
        FeteScreen* s = persoane(f);
        QVERIFY(s);
        auto* nav = ui::Navigator::alLui(s);
        PontajScreen* p = pontajDinMeniu(s);
        QVERIFY(p);

        // Elena Dumitru: a failure on the office reader, a PIN from the terminal, a face.
        QPushButton* elena = randAngajat(p, QStringLiteral("Elena Dumitru"));
        QVERIFY(elena);
        elena->click();
        PontajAngajatScreen* e = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((e = qobject_cast<PontajAngajatScreen*>(nav->paginaSus())) != nullptr, 5000);
        QVERIFY(asezat(nav, 3));
        QTRY_VERIFY_WITH_TIMEOUT(!e->imagine().isNull(), 10000);
        salveaza(*f, e, QStringLiteral("captura_angajat.png"));
        salveaza1024(*f, e, QStringLiteral("captura_angajat_1024.png"));
        ui::Navigator::inchide(e);
        QVERIFY(asezat(nav, 2));

        // A new one, with a face picked and the consent ticked.
        p->findChild<QPushButton*>(QStringLiteral("adaugaAngajat"))->click();
        QTRY_VERIFY_WITH_TIMEOUT((e = qobject_cast<PontajAngajatScreen*>(nav->paginaSus())) != nullptr, 5000);
        QVERIFY(asezat(nav, 3));
        QTest::keyClicks(e->campNume(), QStringLiteral("ioana marinescu"));
        QTest::keyClicks(e->campFunctie(), QStringLiteral("Operator dispecerat"));
        poze.raspunsuri << pozaFata();
        auto poza = urmareste(e->_poza());
        QVERIFY(asezat(nav, 4));
        nav->paginaSus()->findChild<QPushButton*>(QStringLiteral("alegePoza"))->click();
        QTRY_VERIFY_WITH_TIMEOUT(poza->gata, 10000);
        QVERIFY(asezat(nav, 3));
        e->findChild<QWidget*>(QStringLiteral("acordFata"))->findChild<QCheckBox*>()->click();
        QTest::keyClicks(e->campPin(), QStringLiteral("2468"));
        salveaza(*f, e, QStringLiteral("captura_angajat_nou.png"));
        for (QScrollArea* a : e->findChildren<QScrollArea*>())
            a->verticalScrollBar()->setValue(a->verticalScrollBar()->maximum());
        salveaza(*f, e, QStringLiteral("captura_angajat_nou_jos.png"));
        salveaza1024(*f, e, QStringLiteral("captura_angajat_nou_1024.png"));
        QSignalSpy citit(p, &PontajScreen::citit);
        e->butonSalveaza()->click();
        QVERIFY(citit.wait(15000));
        QVERIFY(asezat(nav, 2));
        QPushButton* ioana = randAngajat(p, QStringLiteral("Ioana Marinescu"));
        QVERIFY(ioana);
        QCOMPARE(ioana->findChild<QWidget*>(QStringLiteral("semn"))->property("fel").toString(), QStringLiteral("sincronizare"));
        QVERIFY(ioana->findChild<QLabel*>(QStringLiteral("subtitlu"))->text().contains(QStringLiteral("se trimite pe terminale (0 / ")));
        salveaza(*f, p, QStringLiteral("captura_angajat_trimis.png"));
        // A few seconds later the terminals hold it.
        QTRY_VERIFY_WITH_TIMEOUT(
            [p] {
                QSignalSpy c(p, &PontajScreen::citit);
                neasteptat(p->_citeste());
                if (!c.wait(10000))
                    return false;
                QPushButton* b = randAngajat(p, QStringLiteral("Ioana Marinescu"));
                return b && b->findChild<QWidget*>(QStringLiteral("semn"))->property("fel").toString() == QStringLiteral("bifa");
            }(),
            20000);
        ui::Navigator::inchide(p);
        QVERIFY(asezat(nav, 1));

        // From the sheet of Andrei Popescu (number 1, an employee of "Sediu").
        auto foaie = urmareste(s->_persoana(s->persoane().at(0)));
        QVERIFY(asezat(nav, 2));
        nav->paginaSus()->findChild<QPushButton*>(QStringLiteral("pontaj"))->click();
        QTRY_VERIFY_WITH_TIMEOUT((e = qobject_cast<PontajAngajatScreen*>(nav->paginaSus())) != nullptr, 10000);
        QVERIFY(asezat(nav, 2));
        QCOMPARE(e->campNume()->text(), QStringLiteral("Andrei Popescu"));
        ui::Navigator::inchide(e);
        QVERIFY(asezat(nav, 1));
        QTRY_VERIFY(foaie->gata);
        ui::seteazaAlegerePoza(nullptr);
    }

    // The employee editor's program and cards: Andrei Popescu's two intervals a weekday, and a
    // card read on the entrance intercom (the demo answers in about 5 s).
    void angajatProgram()
    {
        std::unique_ptr<QWidget> f;
        FeteScreen* s = persoane(f);
        QVERIFY(s);
        auto* nav = ui::Navigator::alLui(s);
        PontajScreen* p = pontajDinMeniu(s);
        QVERIFY(p);
        QPushButton* andrei = randAngajat(p, QStringLiteral("Andrei Popescu"));
        QVERIFY(andrei);
        andrei->click();
        PontajAngajatScreen* e = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((e = qobject_cast<PontajAngajatScreen*>(nav->paginaSus())) != nullptr, 5000);
        QVERIFY(asezat(nav, 3));
        QVERIFY(e->editat().areProgram);
        QCOMPARE(e->editat().program[0].size(), 2);
        const auto arata = [e](const char* nume) {
            QWidget* w = e->findChild<QWidget*>(QString::fromLatin1(nume));
            for (QScrollArea* a : e->findChildren<QScrollArea*>())
                a->ensureWidgetVisible(w, 0, 8);
            QCoreApplication::processEvents();
        };
        arata("antetCarduri");
        arata("caLuni");
        salveaza(*f, e, QStringLiteral("captura_angajat_program.png"));
        salveaza1024(*f, e, QStringLiteral("captura_angajat_program_1024.png"));

        QSignalSpy citit(e, &PontajAngajatScreen::citireTerminata);
        arata("citesteCard");
        e->findChild<QPushButton*>(QStringLiteral("citesteCard"))->click();
        QVERIFY(asezat(nav, 4));
        CapturaDemo::salveaza(*f, QStringLiteral("captura_angajat_card.png"));
        QVERIFY(citit.wait(15000));
        QVERIFY(asezat(nav, 3));
        QCOMPARE(e->editat().carduri.size(), 2);
        arata("caLuni");
        arata("antetCarduri");
        CapturaDemo::salveaza(*f, QStringLiteral("captura_angajat_card_citit.png"));
        ui::Navigator::inchide(e);
        QVERIFY(asezat(nav, 2));
    }

    void fete()
    {
        auto* s = new FeteScreen(QStringLiteral("termsediu"), QStringLiteral("Intrare principală"));
        auto f = CapturaDemo::fereastra(s, QStringLiteral("Persoane"));
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        QTRY_VERIFY_WITH_TIMEOUT(!s->incarcare(), 15000);
        const auto feteGata = [s] {
            const QList<FataDecupata*> l = s->findChildren<FataDecupata*>();
            return !l.isEmpty() && std::all_of(l.begin(), l.end(), [](FataDecupata* x) { return x->gata(); });
        };
        QTRY_VERIFY_WITH_TIMEOUT(feteGata(), 15000);
        QTRY_VERIFY_WITH_TIMEOUT(s->usa() && s->usa()->stare(), 15000);
        salveaza(*f, s, QStringLiteral("captura_acces_fete.png"));

        // A new person from a picked photo: a drawn face, 1200 pixels wide.
        QImage poza(1200, 900, QImage::Format_RGB32);
        poza.fill(QColor(210, 222, 232));
        {
            QPainter p(&poza);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(60, 90, 150));
            p.drawEllipse(QRectF(350, 620, 500, 500));
            p.setBrush(QColor(232, 190, 160));
            p.drawEllipse(QRectF(480, 250, 240, 320));
        }
        QByteArray jpeg;
        QBuffer b(&jpeg);
        b.open(QIODevice::WriteOnly);
        QVERIFY(poza.save(&b, "JPEG", 88));
        AlegerePozaTest picker;
        platforma::AlegerePoza::Rezultat r;
        r.stare = platforma::AlegerePoza::Rezultat::Stare::Aleasa;
        r.jpeg = jpeg;
        r.marime = poza.size();
        picker.raspunsuri << r;
        ui::seteazaAlegerePoza(&picker);
        auto* nav = ui::Navigator::alLui(s);
        const int inainte = int(s->persoane().size());
        auto nou = urmareste(s->_adaugaNou());
        QVERIFY(asezat(nav, 2));
        salveaza(*f, s, QStringLiteral("captura_acces_sursa.png"));
        QTest::keyClick(nav->paginaSus()->findChild<QPushButton*>(QStringLiteral("galerie")), Qt::Key_Return);
        QLineEdit* camp = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((camp = nav->paginaSus()->findChild<QLineEdit*>(QStringLiteral("campText"))) != nullptr, 10000);
        QVERIFY(asezat(nav, 2));
        QTest::keyClicks(camp, QStringLiteral("Ioana Pavel"));
        salveaza(*f, s, QStringLiteral("captura_acces_nume.png"));
        QTest::keyClick(camp, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(nav->paginaSus()->objectName() == QStringLiteral("asteptareFata"), 5000);
        QVERIFY(asezat(nav, 2));
        salveaza(*f, s, QStringLiteral("captura_acces_asteptare_fata.png"));
        QTRY_VERIFY_WITH_TIMEOUT(nou->gata, 20000);
        QVERIFY(nou->valoare);
        ui::seteazaAlegerePoza(nullptr);
        QTRY_VERIFY_WITH_TIMEOUT(!s->incarcare() && s->persoane().size() == inainte + 1, 15000);
        QCOMPARE(s->persoane().last().value(QStringLiteral("nume")).toString(), QStringLiteral("Ioana Pavel"));
    }

    // The door's access journal: the list's rows of the terminal's face channel, with their
    // actions; shown at the dialog window's size, then in a 1024 × 768 window.
    void evenimente()
    {
        for (const bool mic : {false, true}) {
            auto* e = new EvenimenteScreen({.stare = m_c.stare.get(), .clase = {QStringLiteral("acces"), QStringLiteral("apel")},
                                            .camera = QStringLiteral("cam-1"),
                                            .titlu = QStringLiteral("Jurnal acces · Intrare principală")});
            auto f = mic ? CapturaDemo::fereastra(e, QStringLiteral("Jurnal acces"), QSize(1024, 768))
                         : CapturaDemo::fereastra(e, QStringLiteral("Jurnal acces"));
            QVERIFY(QTest::qWaitForWindowExposed(f.get()));
            QTRY_VERIFY_WITH_TIMEOUT(e->model()->numarEvenimente() > 0, 15000);
            // The first unnamed person let in, in the middle: a refused face near it.
            const auto rezultat = [e](int i) {
                return e->model()->rand(i).ev->obiect().value(QStringLiteral("acces")).toObject().value(QStringLiteral("rezultat")).toString();
            };
            int nume = -1, refuz = -1;
            for (int i = 0; i < e->model()->rowCount(); ++i) {
                if (!e->model()->rand(i).actiuni)
                    continue;
                if (nume < 0 && rezultat(i) == QStringLiteral("ok"))
                    nume = i;
                if (refuz < 0 && rezultat(i) == QStringLiteral("refuzat"))
                    refuz = i;
            }
            QVERIFY(nume >= 0 && refuz >= 0);
            e->vedere()->scrollTo(e->model()->index(nume), QAbstractItemView::PositionAtCenter);
            for (const auto& [rand, text] : {std::pair {nume, QStringLiteral("Pune nume")},
                                            std::pair {refuz, QStringLiteral("Adaugă pentru deschidere")}}) {
                QWidget* loc = e->vedere()->indexWidget(e->model()->index(rand));
                QVERIFY(loc);
                auto* a = loc->findChild<AccesActiuni*>();
                QVERIFY(a && a->buton());
                QCOMPARE(a->buton()->text(), text);
            }
            // The photo of the unnamed person's row in place (or given up) before the picture.
            const QString foto = e->model()->rand(nume).foto;
            const QSize m = DelegatListaEvenimente::marimeDecodare(e->devicePixelRatioF());
            QTRY_VERIFY_WITH_TIMEOUT(PozeRanduri::i().gata(foto, m) || PozeRanduri::i().esuat(foto, m), 10000);
            salveaza(*f, e, mic ? QStringLiteral("captura_acces_evenimente_1024.png") : QStringLiteral("captura_acces_evenimente.png"));
            if (mic)
                continue;
            // With the keyboard alone: Tab from the list reaches an action, Space opens its
            // name dialog, Escape closes it with nothing sent.
            f->activateWindow();
            e->vedere()->setFocus();
            QPushButton* actiune = nullptr;
            for (int i = 0; i < 40 && !actiune && f->focusWidget(); ++i) {
                QTest::keyClick(f->focusWidget(), Qt::Key_Tab);
                auto* b = qobject_cast<QPushButton*>(f->focusWidget());
                if (b && qobject_cast<AccesActiuni*>(b->parentWidget()))
                    actiune = b;
            }
            QVERIFY(actiune);
            QTest::keyClick(actiune, Qt::Key_Space);
            auto* nav = ui::Navigator::radacina(e);
            QLineEdit* camp = nullptr;
            QTRY_VERIFY_WITH_TIMEOUT((camp = nav->paginaSus()->findChild<QLineEdit*>(QStringLiteral("campText"))) != nullptr, 5000);
            QVERIFY(asezat(nav, 2));
            QTest::keyClick(camp, Qt::Key_Escape);
            QVERIFY(asezat(nav, 1));
        }
    }
};

QTEST_MAIN(TestAccesCaptura)
#include "test_acces_captura.moc"
