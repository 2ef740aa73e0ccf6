// The search-by-image screens against the scripted backend (its request log), offscreen on a
// navigator, with the session's test clock:
// - the buttons: no targets, no "ci_stare" and nothing shown; the kinds offered in order, persons
//   only when permitted; a press with its kind on opens the results at once ("ci_cauta" with the
//   target's box); with its kind off it goes through the settings, and after "ci_activeaza" the
//   buttons see the new state without another read;
// - the settings: the states of the function (not the holder, no module, off, on), the start
//   rule, persons locked, the kinds sent as held (persons the vendor switched on stay on) and
//   the consents as ticked, "Oprește" then "Renunță" sending nothing,
//   "Oprește" confirmed closing with false, a refusal's text shown while the page stays;
// - the results: the bands of the similarity, the count header, the error card under the note,
//   the empty text, a card opening its event;
// - the journal: rows, an unreadable `la`, a `jurnal` that is not a list, a refusal, no entries.
#include "../../desktop/sesiune_bara.h"
#include "../evenimente/corpuri_cereri.h"
#include "deschidere_captata.h"
#include "fereastra_telefon.h"

#include "ecrane/cauta_imagine/butoane_ci.h"
#include "ecrane/cauta_imagine/card_rezultat_ci.h"
#include "ecrane/cauta_imagine/jurnal_ci_screen.h"
#include "ecrane/cauta_imagine/rezultate_ci_screen.h"
#include "ecrane/cauta_imagine/setari_ci_screen.h"
#include "ecrane/cont/module_screen.h"
#include "ecrane/evenimente/eveniment_screen.h"
#include "nucleu/cauta_imagine/ci_stare.h"
#include "nucleu/cauta_imagine/rezultate_ci.h"
#include "nucleu/setari.h"
#include "ui/legaturi.h"
#include "ui/mesaj_eroare.h"
#include "nucleu/neprinse.h"
#include "ui/mesaje.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The number under "i" is what a search later sends as "rect": a press for tintaP asks for box 2,
// one for tintaV for box 1. tintaP2 is a second person in the same event, so the rows using it
// show that two persons still give a single persons button.
const QJsonObject tintaP {{"t", "persoana"}, {"i", 2}};
const QJsonObject tintaP2 {{"t", "persoana"}, {"i", 5}};
const QJsonObject tintaV {{"t", "vehicul"}, {"i", 1}};

// Builds a "ci_stare" answer for a holder who has the module and may search persons, with the
// function itself not marked on. Keys in extra replace the defaults or are added to them:
// stareCi({{"titular", false}}) still carries "pro" and "persoane_permis" as true.
QJsonObject stareCi(QJsonObject extra = {})
{
    // The consents, "activ" and the two kinds are left out on purpose of the default, so a test
    // that needs a kind switched on has to say so in extra.
    QJsonObject s {{"ok", true}, {"titular", true}, {"pro", true}, {"persoane_permis", true}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        s.insert(it.key(), it.value());
    return s;
}

// Each event made here has id 812, which is the "ev_id" the tests expect in the logged "ci_cauta"
// bodies. An empty array gives an event without targets.
EvenimentPtr evenimentCu(const QJsonArray& tinte)
{
    return Eveniment::din({{"id", 812}, {"clasa", "persoana"}, {"ora", "2026-03-02 09:00:00"}, {"canal_nume", "Curte"},
                           {"tinte", tinte}});
}

// Keeps the order of the list, so comparing the names checks the order of the buttons as well as
// which ones exist.
QStringList nume(const QList<QPushButton*>& b)
{
    QStringList r;
    for (QPushButton* x : b)
        r << x->objectName();
    return r;
}

} // namespace

// One session and one window serve the whole run. Isolation between tests, and between the rows of
// a data test, comes from init(), which brings the navigator, the state held by CiStare and the
// backend back to the start; the exact request counts below depend on that.
class TestCautaImagine : public QObject {
    Q_OBJECT

    SesiuneBara m_s;
    // The pages in this window are given m_s.stare.get(), so the window has to go before the
    // session. cleanupTestCase() resets it first, and the order of the members would destroy them
    // the same way round.
    std::unique_ptr<FereastraTelefon> m_t;

    // Bodies of the requests logged for one action, in the order sent. Tests compare the whole
    // list, so an extra request fails them as surely as a wrong field.
    QList<QJsonObject> corpuri(const QString& act) { return corpuriCereri(m_s.backend, act); }
    template<class T>
    T* pune(T* w)
    {
        // The push returns a handle for the page's result, which is dropped here. Tests that need
        // the result open the page through deschide() and follow it with urmareste().
        auto p = m_t->nav->push(ui::rutaPagina(w), false);
        Q_UNUSED(p);
        return w;
    }
    // Waits up to 10 seconds for the route count and for the end of the transition together, since
    // the count alone can be right while pages are still moving. The first page counts too: 1 is
    // the bare navigator, 2 the first page a test opens.
    bool asezat(int rute)
    {
        ui::Navigator* n = m_t->nav;
        return QTest::qWaitFor([n, rute] { return n->numarRute() == rute && !n->inTranzitie(); }, 10000);
    }
    // A message still waiting is newer than the one on display, so the waiting text wins; the
    // displayed one is used only when nothing waits.
    QString ultimulMesaj()
    {
        const ui::GazdaMesaje* g = m_t->mesaje;
        return g->textInAsteptare().isEmpty() ? g->textAfisat() : g->textInAsteptare();
    }
    // The settings page on top, once its state was read.
    CautaImagineSetariScreen* setariCitite(int rute)
    {
        // A null return means the page did not settle, another page is on top, or its read did not
        // end in time. Callers check the pointer before using it.
        if (!asezat(rute))
            return nullptr;
        auto* s = qobject_cast<CautaImagineSetariScreen*>(m_t->nav->paginaSus());
        // Either outcome ends the wait, a state or an error, so the load failure test can use this
        // helper too.
        if (!s || !QTest::qWaitFor([s] { return s->stare() || s->eroare(); }, 10000))
            return nullptr;
        return s;
    }
    // Looks the box up by object name and gives null when there is none.
    QCheckBox* bifa(QWidget* w, const char* n) { return w->findChild<QCheckBox*>(QString::fromLatin1(n)); }
    // Gives null when no such button exists; tests use that to check that a form is absent.
    QPushButton* buton(QWidget* w, const char* n) { return w->findChild<QPushButton*>(QString::fromLatin1(n)); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_s.porneste());
        QVERIFY(m_s.intra({camera("c1", "Curte", "Sediu")}));
        // CiStare keeps its clock and its state statically, so this one call covers each screen
        // the tests create.
        CiStare::seteazaCeas(&m_s.ceas);
        m_t = std::make_unique<FereastraTelefon>(QSize(600, 900));
        QVERIFY(m_t->arata());
        // ecranEveniment() hands back a reference to the function the results use to build an
        // event's page. It is filled in here once, and rezultatDeschideEvenimentul() relies on it
        // to find an EvenimentScreen on top.
        CautaImagineRezultateScreen::ecranEveniment() = [](AppState* s, EvenimentPtr ev) -> QWidget* {
            return new EvenimentScreen(s, std::move(ev));
        };
    }
    void cleanupTestCase() { m_t.reset(); }
    // The pages of the previous test are closed and settled first; only then are the held state
    // and the backend cleared, so that a closing page does not act on a half-reset setup. Without
    // uita(), a state read by one row would answer the next one and the count of "ci_stare"
    // requests would be off.
    void init()
    {
        m_t->nav->inchideTotPestePrima(false);
        QVERIFY(asezat(1));
        CiStare::uita();
        QVERIFY(m_s.backend.goleste());
    }

    void butoane_data()
    {
        QTest::addColumn<QJsonArray>("tinte");
        QTest::addColumn<QJsonObject>("stare");
        QTest::addColumn<QStringList>("butoane");
        // Three targets but two buttons: one for each kind, placed where the kind first appears.
        QTest::newRow("persoane permise") << QJsonArray {tintaP, tintaP2, tintaV} << stareCi()
                                          << QStringList {"cautaPersoana", "cautaVehicul"};
        QTest::newRow("vehiculul primul") << QJsonArray {tintaV, tintaP} << stareCi()
                                          << QStringList {"cautaVehicul", "cautaPersoana"};
        // Both persons drop out and the vehicle, last in the targets, becomes the first and only
        // button.
        QTest::newRow("persoane nepermise") << QJsonArray {tintaP, tintaP2, tintaV}
                                            << stareCi({{"persoane_permis", false}}) << QStringList {"cautaVehicul"};
        QTest::newRow("nu e titularul") << QJsonArray {tintaP, tintaV} << stareCi({{"titular", false}}) << QStringList {};
        // The string "true" is not the JSON value true, so the module counts as missing and
        // nothing is offered.
        QTest::newRow("fara modul") << QJsonArray {tintaP, tintaV} << stareCi({{"pro", "true"}}) << QStringList {};
    }
    // Puts two button groups on one page, one for an event without targets and one for the row's
    // targets, then checks what the second shows after its read and that the first asked for
    // nothing.
    void butoane()
    {
        QFETCH(QJsonArray, tinte);
        QFETCH(QJsonObject, stare);
        QFETCH(QStringList, butoane);
        QVERIFY(m_s.backend.raspunde("ci_stare", 200, stare));
        auto* pagina = pune(new ui::Pagina(u"Eveniment"_s));
        auto* fara = new CautaImagineButoane(m_s.stare.get(), evenimentCu({}));
        auto* b = new CautaImagineButoane(m_s.stare.get(), evenimentCu(tinte));
        // The spy is connected before the group joins the page, so the signal that ends the read
        // cannot slip by.
        QSignalSpy citit(b, &CautaImagineButoane::citit);
        pagina->adauga(fara);
        pagina->adauga(b);
        QVERIFY(citit.wait(10000));
        QCOMPARE(nume(b->butoane()), butoane);
        // Without targets: never read, nothing shown; the one read is the other's.
        QVERIFY(fara->butoane().isEmpty());
        QVERIFY(!fara->stare());
        QCOMPARE(corpuri(u"ci_stare"_s).size(), 1);
        // Rows that expect no button stop here, because taking element 0 of an empty list is not
        // allowed.
        if (!butoane.isEmpty())
            QCOMPARE(b->butoane()[0]->text(), butoane[0] == "cautaPersoana" ? u"Unde a mai apărut persoana"_s
                                                                             : u"Unde a mai apărut vehiculul"_s);
    }

    // A failed read leaves the buttons hidden.
    void butoaneEsec()
    {
        QVERIFY(m_s.backend.raspunde("ci_stare", 500, QJsonObject {{"ok", false}, {"eroare", "Eroare."}}));
        auto* pagina = pune(new ui::Pagina(u"Eveniment"_s));
        auto* b = new CautaImagineButoane(m_s.stare.get(), evenimentCu({tintaP}));
        QSignalSpy citit(b, &CautaImagineButoane::citit);
        pagina->adauga(b);
        // The signal comes after a failed read as well. Waiting for it matters: the list is also
        // empty before the answer, so an earlier check would pass without proving anything.
        QVERIFY(citit.wait(10000));
        QVERIFY(b->butoane().isEmpty());
    }

    // Its kind on: the press opens the results at once, with the target's box.
    void apasareDirecta()
    {
        // Only the persons kind is on; vehicles are left out of the answer. The press below
        // therefore has to use the state of its own kind, with "activ" alone not being enough to
        // tell.
        QVERIFY(m_s.backend.raspunde("ci_stare", 200, stareCi({{"activ", true}, {"persoane", true}})));
        QVERIFY(m_s.backend.raspunde("ci_cauta", 200, QJsonObject {{"ok", true}, {"rezultate", QJsonArray {}}}));
        const EvenimentPtr ev = evenimentCu({tintaV, tintaP});
        EvenimentScreen* detaliu = pune(new EvenimentScreen(m_s.stare.get(), ev));
        QVERIFY(asezat(2));
        // A QPointer turns null if the widget is destroyed, so the second check on it shows that
        // this very object outlived the rebuild, not that a new one took its place.
        QPointer<CautaImagineButoane> b = detaliu->findChild<CautaImagineButoane*>();
        QVERIFY(b);
        QTRY_COMPARE(nume(b->butoane()), (QStringList {"cautaVehicul", "cautaPersoana"}));
        // A change of the record rebuilds the detail's body: the buttons (and a search they
        // started) stay.
        ev->puneMarcaj(true);
        // Lets the work queued by the change run before the children are counted.
        QCoreApplication::processEvents();
        QCOMPARE(detaliu->findChildren<CautaImagineButoane*>().size(), 1);
        QVERIFY(b);
        QCOMPARE(detaliu->findChild<CautaImagineButoane*>(), b.data());
        // The vehicle comes first among the targets, so index 1 is the persons button. Its target
        // has "i" 2, hence "rect" 2 in the request checked below.
        b->butoane()[1]->click();
        QVERIFY(asezat(3));
        auto* r = qobject_cast<CautaImagineRezultateScreen*>(m_t->nav->paginaSus());
        QVERIFY(r);
        QCOMPARE(r->titlu()->text(), u"Unde a mai apărut persoana"_s);
        QTRY_VERIFY(r->gasite());
        QCOMPARE(corpuri(u"ci_cauta"_s), (QList<QJsonObject> {{{"ev_id", 812}, {"rect", 2}}}));
        // An empty list is a successful search: the page shows the text for no results, worded for
        // the kind that was searched.
        QCOMPARE(r->findChild<QLabel*>(u"gol"_s)->text(), u"Nu am găsit persoana pe alte camere în ultimele 30 de zile."_s);
    }

    // Its kind off: through the settings; switched on, the buttons read the new state from the
    // cache and the search goes on. Declined: no search.
    void apasarePrinSetari_data()
    {
        QTest::addColumn<bool>("porneste");
        QTest::newRow("pornit") << true;
        QTest::newRow("nu acum") << false;
    }
    // The backend gets all three answers in both rows, so in the declined row the missing requests
    // are the result of the choice and not of an unprepared backend.
    void apasarePrinSetari()
    {
        QFETCH(bool, porneste);
        QVERIFY(m_s.backend.raspunde("ci_stare", 200, stareCi()));
        // This answer carries the new state with vehicles on. It is what the buttons must end up
        // seeing, although "ci_stare" itself would still answer with the old one.
        QVERIFY(m_s.backend.raspunde("ci_activeaza", 200, stareCi({{"activ", true}, {"vehicule", true}})));
        QVERIFY(m_s.backend.raspunde("ci_cauta", 200, QJsonObject {{"ok", true}}));
        EvenimentScreen* detaliu = pune(new EvenimentScreen(m_s.stare.get(), evenimentCu({tintaV})));
        QVERIFY(asezat(2));
        auto* b = detaliu->findChild<CautaImagineButoane*>();
        QTRY_COMPARE(nume(b->butoane()), QStringList {"cautaVehicul"});
        b->butoane()[0]->click();
        // The event's page is route 2, so the settings opened by the press are route 3.
        CautaImagineSetariScreen* s = setariCitite(3);
        QVERIFY(s);
        // The kind that was pressed travels to the settings as their target, and its box comes
        // already ticked.
        QCOMPARE(s->tinta(), u"vehicul"_s);
        QVERIFY(bifa(s, "vehicule")->isChecked());
        if (!porneste) {
            // Declining goes back to the same event page; neither an activation nor a search may
            // be in the log.
            buton(s, "nuAcum")->click();
            QTRY_COMPARE(m_t->nav->paginaSus(), detaliu);
            QVERIFY(asezat(2));
            QVERIFY(corpuri(u"ci_activeaza"_s).isEmpty());
            QVERIFY(corpuri(u"ci_cauta"_s).isEmpty());
            return;
        }
        bifa(s, "acordSemnalizare")->click();
        bifa(s, "acordPolitica")->click();
        buton(s, "porneste")->click();
        // The type of the top page is awaited before the route count, because the settings already
        // sit at route 3: asezat(3) alone could succeed before the results have replaced them.
        QTRY_VERIFY(qobject_cast<CautaImagineRezultateScreen*>(m_t->nav->paginaSus()));
        QVERIFY(asezat(3));
        auto* r = qobject_cast<CautaImagineRezultateScreen*>(m_t->nav->paginaSus());
        QCOMPARE(r->titlu()->text(), u"Unde a mai apărut vehiculul"_s);
        QTRY_COMPARE(corpuri(u"ci_cauta"_s), (QList<QJsonObject> {{{"ev_id", 812}, {"rect", 1}}}));
        // The buttons' first read and the settings' forced read; the new state came from the cache.
        QCOMPARE(corpuri(u"ci_stare"_s).size(), 2);
        QVERIFY(json::adevarat(b->stare()->value("vehicule")));
    }

    // The form's states by the function's state.
    void stari_data()
    {
        QTest::addColumn<QJsonObject>("stare");
        QTest::addColumn<QString>("nota");          // the note's object name, "" none
        QTest::addColumn<QString>("primul");        // the first button's text, "" no form
        QTest::addColumn<QString>("alDoilea");
        // The number 1 does not pass for true: the account is treated as not being the holder and
        // gets the note with no form.
        QTest::newRow("nu e titularul") << stareCi({{"titular", 1}}) << "notaTitular" << "" << "";
        QTest::newRow("fara modul") << stareCi({{"pro", false}}) << "notaModul" << "" << "";
        QTest::newRow("oprit") << stareCi() << "" << "Pornesc" << "Nu acum";
        // With the function on, the same form offers saving and stopping in place of starting and
        // declining.
        QTest::newRow("pornit") << stareCi({{"activ", true}, {"vehicule", true}, {"persoane", true}}) << "pornita"
                                << "Salvez" << "Oprește";
    }
    // Opens the settings over each state and checks the note and the two buttons. The introduction
    // and its four points are expected in each row, even where no form follows.
    void stari()
    {
        QFETCH(QJsonObject, stare);
        QFETCH(QString, nota);
        QFETCH(QString, primul);
        QFETCH(QString, alDoilea);
        QVERIFY(m_s.backend.raspunde("ci_stare", 200, stare));
        pune(new CautaImagineSetariScreen);
        CautaImagineSetariScreen* s = setariCitite(2);
        QVERIFY(s);
        QCOMPARE(s->findChildren<QLabel*>(u"punct"_s).size(), 4);
        // The state sent here names no number of days, so the 30 in the text is what the page uses
        // when it is given none.
        QVERIFY(s->findChild<QLabel*>(u"introducere"_s)->text().endsWith(u"în ultimele 30 de zile. Comparăm forma și culorile, nu fața."_s));
        if (!nota.isEmpty())
            QVERIFY(s->findChild<QLabel*>(nota));
        // The pointer becomes a bool: the start button must exist exactly when the row names a
        // text for it.
        QCOMPARE(bool(buton(s, "porneste")), !primul.isEmpty());
        if (primul.isEmpty())
            return;
        QCOMPARE(buton(s, "porneste")->text(), primul);
        // The second button has a different object name in the two states, so the lookup follows
        // the expected text.
        QPushButton* doi = buton(s, alDoilea == "Oprește" ? "opreste" : "nuAcum");
        QCOMPARE(doi->text(), alDoilea);
        // With both kinds on, the status line joins them as "vehicule și persoane". This state
        // also has the button that opens the journal.
        if (nota == "pornita") {
            QCOMPARE(s->findChild<QLabel*>(u"pornita"_s)->text(), u"Pornită pentru: vehicule și persoane"_s);
            buton(s, "jurnal")->click();
            QVERIFY(asezat(3));
            QVERIFY(qobject_cast<CautaImagineJurnalScreen*>(m_t->nav->paginaSus()));
        }
    }

    // Without the module, the settings explain where the function belongs, and the button leads to
    // the page of the module with code "cautare".
    void modul()
    {
        QVERIFY(m_s.backend.raspunde("ci_stare", 200, stareCi({{"pro", false}})));
        pune(new CautaImagineSetariScreen);
        CautaImagineSetariScreen* s = setariCitite(2);
        QVERIFY(s);
        QCOMPARE(s->findChild<QLabel*>(u"notaModul"_s)->text(), u"Căutarea după imagine face parte din modulul „Căutare inteligentă”."_s);
        buton(s, "vezModulul")->click();
        QVERIFY(asezat(3));
        auto* m = qobject_cast<ModuleScreen*>(m_t->nav->paginaSus());
        QVERIFY(m);
        QCOMPARE(m->cod(), u"cautare"_s);
    }

    // "Pornesc" waits for both consents and one kind held; persons locked when not permitted;
    // the kinds go as held and the consents as ticked. Persons that the vendor switched on
    // without the account's permission show unticked and locked, count as held, and are sent
    // on: saving the vehicles does not switch them off.
    void regulaPornirii_data()
    {
        QTest::addColumn<QJsonObject>("stare");
        QTest::addColumn<bool>("persoanePermise");
        QTest::addColumn<bool>("faraVehicule");  // "Pornesc" with vehicles unticked
        QTest::addColumn<bool>("persoaneTrimise");
        // Persons are on in the state but not permitted. With vehicles unticked one kind is still
        // held, so the button stays enabled, and the request carries "persoane" true although the
        // box looks empty.
        QTest::newRow("persoane nepermise, pornite") << stareCi({{"persoane_permis", false}, {"persoane", true}})
                                                     << false << true << true;
        // Here persons are neither permitted nor on, so unticking vehicles leaves no kind held and
        // the button goes grey.
        QTest::newRow("persoane nepermise, oprite") << stareCi({{"persoane_permis", false}}) << false << false << false;
        QTest::newRow("persoane permise, oprite") << stareCi() << true << false << false;
    }
    // Walks through the start rule one click at a time: no consent, one consent, both, then
    // vehicles off and on again. The button is checked after each step, then pressed and the
    // request compared.
    void regulaPornirii()
    {
        QFETCH(QJsonObject, stare);
        QFETCH(bool, persoanePermise);
        QFETCH(bool, faraVehicule);
        QFETCH(bool, persoaneTrimise);
        QVERIFY(m_s.backend.raspunde("ci_stare", 200, stare));
        QVERIFY(m_s.backend.raspunde("ci_activeaza", 200, stareCi({{"activ", true}, {"vehicule", true}})));
        // Opened through deschide(), so that the value the page closes with can be checked:
        // r->gata tells that it closed and r->valoare what it returned.
        auto r = urmareste(CautaImagineSetariScreen::deschide(m_t->pagina, QString()));
        CautaImagineSetariScreen* s = setariCitite(2);
        QVERIFY(s);
        QCheckBox* persoane = bifa(s, "persoane");
        // Unticked in all three rows, including the one where persons are on in the state, since a
        // kind that is not permitted is not shown as the user's choice.
        QVERIFY(!persoane->isChecked());
        QCOMPARE(persoane->isEnabled(), persoanePermise);
        // The note about persons appears exactly when their box is locked.
        QCOMPARE(s->findChild<QLabel*>(u"notaDpia"_s) != nullptr, !persoanePermise);
        QVERIFY(bifa(s, "vehicule")->isChecked());
        QVERIFY(!bifa(s, "acordSemnalizare")->isChecked());
        QVERIFY(!bifa(s, "acordPolitica")->isChecked());
        QPushButton* p = buton(s, "porneste");
        QVERIFY(!p->isEnabled());
        bifa(s, "acordSemnalizare")->click();
        QVERIFY(!p->isEnabled());
        bifa(s, "acordPolitica")->click();
        QVERIFY(p->isEnabled());
        bifa(s, "vehicule")->click();
        // Both consents are given by now, so only the held kinds decide: enabled in the first row,
        // disabled in the other two.
        QCOMPARE(p->isEnabled(), faraVehicule);
        // Unticking vehicles must not tick persons in exchange.
        QVERIFY(!persoane->isChecked());
        bifa(s, "vehicule")->click();
        QVERIFY(p->isEnabled());
        p->click();
        QTRY_VERIFY(r->gata);
        QCOMPARE(r->valoare, QVariant(true));
        // Vehicles were ticked again before the press, so they go out as true in each row; only
        // "persoane" differs.
        QCOMPARE(corpuri(u"ci_activeaza"_s), (QList<QJsonObject> {{{"vehicule", true}, {"persoane", persoaneTrimise},
                                                                    {"accept_semnalizare", true}, {"accept_politica", true}}}));
        QCOMPARE(ultimulMesaj(), u"Căutarea după imagine e pornită."_s);
        // The answer to the activation is now the held state, without another "ci_stare" read.
        QVERIFY(json::adevarat(CiStare::stare()->value("activ")));
    }

    // A refused activation keeps the page open and usable: the backend's text is shown, the page
    // is no longer busy, the button can be pressed again and the held state is still the one read
    // before.
    void refuzActivare()
    {
        QVERIFY(m_s.backend.raspunde("ci_stare", 200, stareCi()));
        QVERIFY(m_s.backend.raspunde("ci_activeaza", 403, QJsonObject {{"ok", false}, {"eroare", "Doar titularul poate porni căutarea."}}));
        pune(new CautaImagineSetariScreen(u"persoana"_s));
        CautaImagineSetariScreen* s = setariCitite(2);
        QVERIFY(s);
        // A page opened for persons starts with only persons ticked. That single kind is enough
        // for the start rule once both consents are given.
        QVERIFY(bifa(s, "persoane")->isChecked());
        QVERIFY(!bifa(s, "vehicule")->isChecked());
        bifa(s, "acordSemnalizare")->click();
        bifa(s, "acordPolitica")->click();
        QSignalSpy gata(s, &CautaImagineSetariScreen::actiuneTerminata);
        buton(s, "porneste")->click();
        // The signal marks the end of the action whether it worked or not, so the checks below do
        // not run while the request is still out.
        QVERIFY(gata.wait(10000));
        QCOMPARE(ultimulMesaj(), u"Doar titularul poate porni căutarea."_s);
        QCOMPARE(m_t->nav->paginaSus(), s);
        QVERIFY(!s->ocupat());
        QVERIFY(buton(s, "porneste")->isEnabled());
        QVERIFY(!json::adevarat(CiStare::stare()->value("activ")));
    }

    void oprire()
    {
        QVERIFY(m_s.backend.raspunde("ci_stare", 200, stareCi({{"activ", true}, {"vehicule", true}})));
        QVERIFY(m_s.backend.raspunde("ci_opreste", 200, stareCi()));
        auto r = urmareste(CautaImagineSetariScreen::deschide(m_t->pagina, QString()));
        CautaImagineSetariScreen* s = setariCitite(2);
        QVERIFY(s);
        // "Renunță": nothing is sent, the page stays.
        buton(s, "opreste")->click();
        // The confirmation is looked up from the window and not from the page, under the object
        // names "nu" and "da".
        QTRY_VERIFY(m_t->fereastra->findChild<QPushButton*>(u"nu"_s));
        QCOMPARE(m_t->fereastra->findChild<QPushButton*>(u"nu"_s)->text(), u"Renunță"_s);
        QSignalSpy gata(s, &CautaImagineSetariScreen::actiuneTerminata);
        m_t->fereastra->findChild<QPushButton*>(u"nu"_s)->click();
        // The action also ends with this signal when the user declines, which is the moment to
        // check that nothing was sent and that the page has not closed.
        QVERIFY(gata.wait(10000));
        QVERIFY(corpuri(u"ci_opreste"_s).isEmpty());
        QVERIFY(!r->gata);
        // The first question has to be gone before the second is opened; otherwise the search for
        // "da" below could find the button of the old one.
        QTRY_VERIFY(!m_t->fereastra->findChild<QPushButton*>(u"nu"_s));
        // "Oprește": sent, closed with false.
        buton(s, "opreste")->click();
        QTRY_VERIFY(m_t->fereastra->findChild<QPushButton*>(u"da"_s));
        QCOMPARE(m_t->fereastra->findChild<QPushButton*>(u"da"_s)->text(), u"Oprește"_s);
        m_t->fereastra->findChild<QPushButton*>(u"da"_s)->click();
        QTRY_VERIFY(r->gata);
        QCOMPARE(r->valoare, QVariant(false));
        // Exactly one request with an empty body: the declined attempt left no trace in the log.
        QCOMPARE(corpuri(u"ci_opreste"_s), QList<QJsonObject> {QJsonObject {}});
        QCOMPARE(ultimulMesaj(), u"Căutarea după imagine e oprită."_s);
        QVERIFY(!json::adevarat(CiStare::stare()->value("activ")));
    }

    // The policy address is backend text: only https reaches the desktop; without
    // one, the default page of the settings.
    void politica_data()
    {
        QTest::addColumn<QJsonValue>("politica");
        QTest::addColumn<QList<QUrl>>("deschise");
        QTest::newRow("https") << QJsonValue("https://gdpr.ostrel.test/ci") << QList<QUrl> {QUrl("https://gdpr.ostrel.test/ci")};
        // An empty list means that nothing is handed on to be opened. The rows with an address of
        // another scheme do not fall back to the default page either.
        QTest::newRow("fisier local") << QJsonValue("file:///etc/passwd") << QList<QUrl> {};
        QTest::newRow("javascript") << QJsonValue("javascript:alert(1)") << QList<QUrl> {};
        QTest::newRow("mailto cu atașament") << QJsonValue("mailto:a@ostrel.test?attach=/etc/passwd") << QList<QUrl> {};
        QTest::newRow("tel") << QJsonValue("tel:+40900123456") << QList<QUrl> {};
        // Undefined stands for a key that is absent. Only then is the address built from the site
        // setting, here with "/termeni-gdpr.php" after it.
        QTest::newRow("lipsa") << QJsonValue(QJsonValue::Undefined)
                               << QList<QUrl> {QUrl("https://www.ostrel.test/termeni-gdpr.php")};
    }
    void politica()
    {
        QFETCH(QJsonValue, politica);
        QFETCH(QList<QUrl>, deschise);
        // Fixes the site that the default address is built on, so the row without a policy has a
        // known result.
        Setari::seteaza(u"vanzator/site"_s, u"https://www.ostrel.test"_s);
        DeschidereCaptata d;
        // From here on addresses go to the capturing object, which lists them in d.adrese, and not
        // to the desktop.
        ui::seteazaDeschidereAdrese(&d);
        QJsonObject s = stareCi();
        // The key is inserted only when the row has a value, so the backend's answer really lacks
        // it in the last row.
        if (!politica.isUndefined())
            s.insert("politica", politica);
        QVERIFY(m_s.backend.raspunde("ci_stare", 200, s));
        pune(new CautaImagineSetariScreen);
        CautaImagineSetariScreen* e = setariCitite(2);
        QVERIFY(e);
        buton(e, "politica")->click();
        // Gives the event loop a turn after the click. Where an empty list is expected, the
        // comparison below would succeed at its first try, before a queued opening had a chance to
        // show up.
        QTest::qWait(0);
        QTRY_COMPARE(d.adrese, deschise);
        ui::seteazaDeschidereAdrese(nullptr);
    }

    // A refused read ends in the error card with the backend's text and no form, so there is
    // nothing to start.
    void eroareIncarcare()
    {
        QVERIFY(m_s.backend.raspunde("ci_stare", 403, QJsonObject {{"ok", false}, {"eroare", "Nu ai acces."}}));
        pune(new CautaImagineSetariScreen);
        CautaImagineSetariScreen* s = setariCitite(2);
        QVERIFY(s);
        QCOMPARE(s->findChild<ui::MesajEroare*>(u"eroare"_s)->brut(), u"Nu ai acces."_s);
        QVERIFY(!buton(s, "porneste"));
    }

    void rezultate()
    {
        QJsonArray lista;
        // The values sit on both sides of the limit at 80, and the last one leaves the field out
        // altogether.
        for (QJsonValue a : {QJsonValue(79.9), QJsonValue(80), QJsonValue(QJsonValue::Undefined)}) {
            // The ids grow with the list: 900, 901, 902. The channel's name is empty, so the place
            // on the card has to come from the device's name.
            QJsonObject o {{"id", 900 + lista.size()}, {"ora", "2026-02-27 18:20:05"}, {"canal_nume", ""},
                           {"echipament_nume", "NVR Depozit"}};
            if (!a.isUndefined())
                o.insert("asemanare", a);
            lista << o;
        }
        // Three answers are queued for the same action. The first two are limited to one use by
        // "ori", so the first search gets three results, the second one result and the third the
        // refusal.
        QVERIFY(m_s.backend.raspunde("ci_cauta", 200, QJsonObject {{"ok", true}, {"rezultate", lista}}, {{"ori", 1}}));
        QVERIFY(m_s.backend.raspunde("ci_cauta", 200, QJsonObject {{"ok", true}, {"rezultate", QJsonArray {lista[1]}}}, {{"ori", 1}}));
        QVERIFY(m_s.backend.raspunde("ci_cauta", 500, QJsonObject {{"ok", false}, {"eroare", "Căutarea nu a mers."}}));
        auto* r = pune(new CautaImagineRezultateScreen(m_s.stare.get(), evenimentCu({}), 4, u"vehicul"_s));
        QSignalSpy cautat(r, &CautaImagineRezultateScreen::cautat);
        // The page starts its first search by itself; the later ones are asked for through
        // cauta().
        QVERIFY(cautat.wait(10000));
        QCOMPARE(r->findChild<QLabel*>(u"antet"_s)->text(), u"3 apariții posibile"_s);
        QTRY_COMPARE(r->findChildren<CardRezultatCi*>().size(), 3);
        const QList<CardRezultatCi*> carduri = r->findChildren<CardRezultatCi*>();
        // 79.9 is still amber and 80 is already green, so the limit belongs to the upper band. A
        // missing similarity shows a bare "%" in grey.
        const QList<std::pair<QString, QRgb>> asteptat {
            {u"79.9%"_s, asemanareAmbra}, {u"80%"_s, asemanareVerde}, {u"%"_s, asemanareGri}};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(carduri[i]->date().asemanare, asteptat[i].first);
            QCOMPARE(carduri[i]->date().culoare.rgba(), asteptat[i].second);
            QCOMPARE(carduri[i]->date().loc, u"NVR Depozit"_s);
            QCOMPARE(carduri[i]->date().cand, u"27 feb 2026 · 18:20:05"_s);
        }

        // Refresh: one result, then a refusal under the note.
        cautat.clear();
        neasteptat(r->cauta());
        QVERIFY(cautat.wait(10000));
        QCOMPARE(r->findChild<QLabel*>(u"antet"_s)->text(), u"1 apariție posibile"_s);
        neasteptat(r->cauta());
        QVERIFY(cautat.wait(10000));
        // After the refusal, the header of the earlier results must disappear while the note stays
        // and the error card shows the backend's text.
        QTRY_VERIFY(!r->findChild<QLabel*>(u"antet"_s));
        QVERIFY(r->findChild<QLabel*>(u"nota"_s));
        QCOMPARE(r->findChild<ui::MesajEroare*>(u"eroare"_s)->brut(), u"Căutarea nu a mers."_s);
        // One request from opening the page and two from the refreshes. The last still names the
        // same event and box, so a refresh repeats the original search.
        QCOMPARE(corpuri(u"ci_cauta"_s).size(), 3);
        QCOMPARE(corpuri(u"ci_cauta"_s)[2], (QJsonObject {{"ev_id", 812}, {"rect", 4}}));
    }

    void rezultatDeschideEvenimentul()
    {
        QVERIFY(m_s.backend.raspunde("ci_cauta", 200, QJsonObject {{"ok", true}, {"rezultate", QJsonArray {
            QJsonObject {{"id", 77}, {"clasa", "vehicul"}, {"canal_nume", "Poarta"}, {"asemanare", 91}}}}}));
        // Box number 0 is an ordinary index here, not a sign that the target is missing.
        auto* r = pune(new CautaImagineRezultateScreen(m_s.stare.get(), evenimentCu({}), 0, u"vehicul"_s));
        QVERIFY(asezat(2));
        QTRY_VERIFY(r->findChild<CardRezultatCi*>());
        // A click on the card builds the event from the result itself and opens it over the
        // results as route 3; id 77 shows that it is the found event and not the searched one,
        // 812.
        r->findChild<CardRezultatCi*>()->click();
        QVERIFY(asezat(3));
        auto* e = qobject_cast<EvenimentScreen*>(m_t->nav->paginaSus());
        QVERIFY(e);
        QCOMPARE(e->eveniment()->id(), 77);
    }

    void jurnal_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("raspuns");
        QTest::addColumn<QString>("eroare");        // "" none
        QTest::addColumn<QStringList>("titluri");
        QTest::addColumn<QStringList>("subtitluri");
        // A full entry: the time, the person who searched and the detection are joined in the
        // subtitle, the kind and the number of results in the title.
        const QJsonObject p {{"la", "2026-02-27 08:15:02"}, {"tinta", "persoana"}, {"rezultate", 4}, {"cine", "Ana Pop"}, {"ev_id", 812}};
        // This "la" is not in the format the other entry uses, so the subtitle starts directly
        // with the name and leaves no empty part. The kind "masina" is shown as a vehicle.
        const QJsonObject v {{"la", "01.03.2026"}, {"tinta", "masina"}, {"rezultate", 0}, {"cine", "Ion"}, {"ev_id", 9}};
        QTest::newRow("intrari") << 200 << QJsonObject {{"ok", true}, {"jurnal", QJsonArray {p, v}}} << ""
                                 << QStringList {"Persoană · 4 rezultate", "Vehicul · 0 rezultate"}
                                 << QStringList {"27 feb 2026 · 08:15:02 · Ana Pop · detecția #812", "Ion · detecția #9"};
        // The answer says ok, but "jurnal" is a string. The page reports this with its own text,
        // not as an empty journal.
        QTest::newRow("nu e lista") << 200 << QJsonObject {{"ok", true}, {"jurnal", "x"}} << "Jurnalul nu s-a putut citi."
                                    << QStringList {} << QStringList {};
        QTest::newRow("refuz") << 403 << QJsonObject {{"ok", false}, {"eroare", "Nu ai acces."}} << "Nu ai acces."
                               << QStringList {} << QStringList {};
        // A missing "jurnal" counts as no entries, unlike one of the wrong type, which is an
        // error.
        QTest::newRow("gol") << 200 << QJsonObject {{"ok", true}} << "" << QStringList {} << QStringList {};
    }
    // Checks the request and then either the error card or the list. Titles and subtitles are
    // gathered separately by object name and compared as whole lists, so the order of the entries
    // counts too.
    void jurnal()
    {
        QFETCH(int, status);
        QFETCH(QJsonObject, raspuns);
        QFETCH(QString, eroare);
        QFETCH(QStringList, titluri);
        QFETCH(QStringList, subtitluri);
        QVERIFY(m_s.backend.raspunde("ci_jurnal", status, raspuns));
        auto* j = pune(new CautaImagineJurnalScreen);
        QSignalSpy citit(j, &CautaImagineJurnalScreen::citit);
        QVERIFY(citit.wait(10000));
        QCOMPARE(j->titlu()->text(), u"Jurnalul căutărilor"_s);
        QCOMPARE(corpuri(u"ci_jurnal"_s), QList<QJsonObject> {QJsonObject {}});
        if (!eroare.isEmpty()) {
            QCOMPARE(j->findChild<ui::MesajEroare*>(u"eroare"_s)->brut(), eroare);
            return;
        }
        QStringList t, s;
        for (QLabel* l : j->findChildren<QLabel*>(u"titlu"_s))
            t << l->text();
        for (QLabel* l : j->findChildren<QLabel*>(u"subtitlu"_s))
            s << l->text();
        QCOMPARE(t, titluri);
        QCOMPARE(s, subtitluri);
        // Separators stand only between entries: two entries have one. With no entries the page
        // shows its empty text.
        if (titluri.isEmpty())
            QCOMPARE(j->findChild<QLabel*>(u"gol"_s)->text(), u"Nicio căutare încă."_s);
        else
            QCOMPARE(j->findChildren<QFrame*>(u"separator"_s).size(), titluri.size() - 1);
    }
};

// Supplies main() with the application object that widgets need. The include that follows brings
// in the meta-object code, needed because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestCautaImagine)
#include "test_cauta_imagine.moc"
