// The withdrawal on every terminal and the attendance screen against the scripted backend (its
// request log), offscreen on a navigator, with reduced motion:
// - the withdrawal: the confirmation's title and text for two persons and "card", for one and
//   "tot"; the request's `ce`, trimmed `motiv` and the persons in ticking order; the refusals
//   (nobody ticked, a reason of two characters) sending nothing; the filter (lower case finds
//   upper case, a number finds the persons whose number holds it) and a ticked person filtered
//   out still counted and sent; the journal's rows (the failure's detail, the clock of a
//   pending one, a date that is not one); a failed "lista" replaced by a good "citeste"; a
//   failed "revoca" keeping the ticks and the reason; the buttons disabled while a request
//   runs; a ticked person that a reload no longer holds neither counted nor sent;
// - the attendance screen: its five states (spinner, error card, plan gate with "Pro" or the
//   plan named, no terminals, tabs with chips only for two groups and the report flag for
//   one); a chip handing its group to the tabs, a reload without that group falling back to
//   the first, a failed reload keeping the data silently; the employee rows (check, error or
//   sync mark, the error colour, the methods, the end date, an inactive one muted); a reply
//   of the wrong shape shown as the unexpected-answer text without losing the data shown, and
//   a reply after the screen closed changing nothing;
// - the terminals tab: "Șterge grupul gol" only for an empty group that is not the default
//   one (sent at once), the group card's line, the terminals' rows (role, place, what they
//   read or "se citește la prima conectare", the tunnel, the state, the dots); the terminal
//   dialog with one group (no group choice, the current group sent) and with two (the terminal
//   moved and then listed under the other group), its place note with "<loc>" and as typed; the
//   group dialog (a new group without `id` and with the alarm on, a tolerance in letters sent
//   as 0, an existing group with its `id`); every control disabled while a change and its
//   reload run, and a refusal shown without a reload.
#include "backend_folosit.h"
#include "fereastra_telefon.h"
#include "json_apostrof.h"
#include "texte_ecran.h"

#include "ecrane/acces/acs_revocare.h"
#include "ecrane/acces/angajati_tab.h"
#include "ecrane/acces/pontaj_screen.h"
#include "ecrane/acces/terminale_tab.h"
#include "nucleu/acces/persoane_terminal.h"
#include "nucleu/api.h"
#include "nucleu/neprinse.h"
#include "nucleu/raport.h"
#include "ui/blocuri.h"
#include "ui/cautare_animata.h"
#include "ui/comutator.h"
#include "ui/incarcare.h"
#include "ui/mesaj_eroare.h"
#include "ui/mesaje.h"
#include "ui/navigator.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {
QJsonObject op(const char* o, QJsonObject extra = {})
{
    extra.insert("chei", QJsonObject {{"op", QString::fromLatin1(o)}});
    return extra;
}

// The persons "k1" … of the withdrawal's replies, and a journal.
const char* kPersoane = "[{'cheie':'k1','nume':'IOANA Pop','nr':3,'terminal':'Poartă','fata':true,'amprente':2,'carduri':1},"
                        "{'cheie':'k2','nume':'Dan Popescu','nr':'120','terminal':'Poartă','carduri':2},"
                        "{'cheie':'k3','nume':'','nr':512,'terminal':'Depozit','fata':true}]";
const char* kTerminale = "[{'nume':'Poartă','online':true},{'nume':'Depozit','online':false}]";
QJsonObject stareRevocare(const char* persoane = kPersoane, const char* jurnal = "[]")
{
    return ok({{"terminale", j(kTerminale)}, {"persoane", j(persoane)}, {"jurnal", j(jurnal)}});
}

// Attendance data: `grupuri` as JSON text with '.
QJsonObject pontaj(const char* grupuri, QJsonObject extra = {})
{
    extra.insert("grupuri", j(grupuri));
    return ok(extra);
}
const char* kDouaGrupuri = "[{'id':1,'nume':'Sediu','implicit':true,'terminale':[{'device_id':'a'},{'device_id':'b'}],"
                           "'angajati':[{'id':1,'nume':'Ana','activ':true,'sincronizat':{'ok':2,'total':2}}]},"
                           "{'id':2,'nume':'Depozit','terminale':[{'device_id':'c'}],'angajati':[]}]";
} // namespace

class TestRevocarePontaj : public QObject {
    Q_OBJECT
    BackendTest m_b;
    std::unique_ptr<FereastraTelefon> m_t;

    bool asezat(int rute) { return m_t->asezat(rute); }
    QWidget* sus() const { return m_t->nav->paginaSus(); }
    QPushButton* buton(const char* nume) const
    {
        QWidget* d = sus();
        return d ? d->findChild<QPushButton*>(QString::fromLatin1(nume)) : nullptr;
    }

    // The withdrawal page on top, once its "lista" ended.
    AcsRevocareScreen* revocare()
    {
        auto* s = new AcsRevocareScreen;
        QSignalSpy gata(s, &AcsRevocareScreen::terminat);
        auto p = m_t->nav->push(ui::rutaPagina(s), false);
        Q_UNUSED(p);
        if (!asezat(2) || !gata.wait(10000))
            return nullptr;
        aplica();
        return s;
    }
    static QPushButton* rand(AcsRevocareScreen* s, const char* cheie)
    {
        return s->findChild<QPushButton*>(u"persoana_"_s + QString::fromLatin1(cheie));
    }
    static QStringList randuriVazute(AcsRevocareScreen* s)
    {
        aplica();
        QStringList r;
        for (QPushButton* b : s->findChildren<QPushButton*>())
            if (b->objectName().startsWith(u"persoana_") && b->isVisibleTo(s))
                r << b->property("cheie").toString();
        return r;
    }
    // Sends the withdrawal and answers the confirmation: the dialog's title and text.
    QPair<QString, QString> confirmare(AcsRevocareScreen* s, bool da)
    {
        QPair<QString, QString> r;
        s->butonRevoca()->click();
        if (!QTest::qWaitFor([this] { return buton("da") && !m_t->nav->inTranzitie(); }, 10000))
            return r;
        for (QLabel* l : sus()->findChildren<QLabel*>())
            if (l->text().endsWith(u'?'))
                r.first = l->text();
        for (ui::TextSpatiat* t : sus()->findChildren<ui::TextSpatiat*>())
            r.second = t->text();
        buton(da ? "da" : "nu")->click();
        return r;
    }
    // The page opened by the attendance screen, once its first load ended.
    PontajScreen* pontajScreen(bool asteapta = true)
    {
        auto* s = new PontajScreen;
        QSignalSpy citit(s, &PontajScreen::citit);
        auto p = m_t->nav->push(ui::rutaPagina(s), false);
        Q_UNUSED(p);
        if (!asezat(2) || (asteapta && !citit.wait(10000)))
            return nullptr;
        aplica();
        return s;
    }
    // The terminals tab of the attendance screen on top, once loaded.
    TerminaleTab* terminale()
    {
        PontajScreen* s = pontajScreen();
        if (!s || !s->taburi())
            return nullptr;
        s->taburi()->setCurrentIndex(2);
        aplica();
        return s->findChild<TerminaleTab*>();
    }
    static bool reincarca(PontajScreen* s)
    {
        QSignalSpy citit(s, &PontajScreen::citit);
        neasteptat(s->_citeste());
        const bool r = citit.wait(10000);
        aplica();
        return r;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(pornesteBackendulEcranelor(m_b));
        m_t = std::make_unique<FereastraTelefon>(QSize(420, 760));
        QVERIFY(m_t->arata());
    }
    void cleanupTestCase() { m_t.reset(); }
    void init()
    {
        m_t->nav->inchideTotPestePrima(false);
        QVERIFY(asezat(1));
        aplica();
        QVERIFY(m_b.goleste());
    }

    // ---- withdrawal ----

    void trimite_data()
    {
        QTest::addColumn<QStringList>("bife"); // in ticking order
        QTest::addColumn<QString>("ce");
        QTest::addColumn<QString>("motiv");
        QTest::addColumn<QString>("titlu");   // of the confirmation; empty: refused
        QTest::addColumn<QString>("text");    // the confirmation's text, or the refusal
        QTest::newRow("două, card") << QStringList {"k2", "k1"} << "card" << "  chiriaș mutat  " << "Doar cardurile?"
                                    << "2 persoane. Șterge cardurile persoanei.";
        QTest::newRow("una, tot") << QStringList {"k3"} << "tot" << "plecat" << "Șterge persoana?"
                                  << "1 persoană. Persoana se șterge definitiv de pe terminal (față, card, amprentă, PIN).";
        QTest::newRow("motiv de 3") << QStringList {"k1"} << "suspenda" << " abc " << "Suspendă?"
                                    << "1 persoană. Nu mai intră; se poate reactiva.";
        QTest::newRow("motiv de 2") << QStringList {"k1"} << "suspenda" << " ab  " << "" << "Scrie motivul (ex. chiriaș mutat).";
        QTest::newRow("nimeni") << QStringList {} << "pin" << "card pierdut" << "" << "Bifează cel puțin o persoană.";
    }
    void trimite()
    {
        QFETCH(QStringList, bife);
        QFETCH(QString, ce);
        QFETCH(QString, motiv);
        QFETCH(QString, titlu);
        QFETCH(QString, text);
        QVERIFY(m_b.raspunde("acs_revocare", 200, stareRevocare(), op("lista")));
        QVERIFY(m_b.raspunde("acs_revocare", 200,
                             stareRevocare(kPersoane, "[{'nume':'Dan','ce':'card','creat':'x','stare':'trimis'}]"), op("revoca")));
        AcsRevocareScreen* s = revocare();
        QVERIFY(s);
        for (const QString& k : bife)
            rand(s, k.toLatin1().constData())->click();
        QCOMPARE(s->alese(), bife);
        s->findChild<QPushButton*>(u"fel_"_s + ce)->click();
        QCOMPARE(s->ce(), ce);
        // Typed as a paste (key clicks carry ASCII only).
        s->findChild<QLineEdit*>(u"motiv"_s)->insert(motiv);
        QSignalSpy mesaje(m_t->mesaje, &ui::GazdaMesaje::afisat);
        QSignalSpy gata(s, &AcsRevocareScreen::terminat);
        if (titlu.isEmpty()) {
            s->butonRevoca()->click();
            QTRY_VERIFY(!mesaje.isEmpty());
            QCOMPARE(mesaje.last().at(0).toString(), text);
            QVERIFY(mesaje.last().at(1).toBool());
            QCOMPARE(m_t->nav->numarRute(), 2);
            QCOMPARE(m_b.corpuri(u"acs_revocare"_s).size(), 1);
            return;
        }
        const QPair<QString, QString> c = confirmare(s, true);
        QCOMPARE(c.first, titlu);
        QCOMPARE(c.second, text);
        QVERIFY(gata.wait(10000));
        const QJsonArray corpuri = m_b.corpuri(u"acs_revocare"_s);
        QCOMPARE(corpuri.size(), 2);
        QCOMPARE(corpuri.at(1).toObject(), (QJsonObject {{"op", "revoca"}, {"ce", ce}, {"motiv", motiv.trimmed()},
                                                          {"persoane", QJsonArray::fromStringList(bife)}}));
        // A withdrawal done clears the ticks and the reason; the kind stays.
        QVERIFY(s->alese().isEmpty());
        QCOMPARE(s->motiv(), QString());
        QCOMPARE(s->ce(), ce);
        QCOMPARE(texte(s, "titluJurnal"), QStringList {u"Dan · card"_s});
    }

    // "Renunță" sends nothing and keeps everything.
    void renunta()
    {
        QVERIFY(m_b.raspunde("acs_revocare", 200, stareRevocare(), op("lista")));
        AcsRevocareScreen* s = revocare();
        QVERIFY(s);
        rand(s, "k1")->click();
        s->seteazaMotiv(u"mutat"_s);
        confirmare(s, false);
        QVERIFY(asezat(2));
        QCOMPARE(m_b.corpuri(u"acs_revocare"_s).size(), 1);
        QCOMPARE(s->alese(), QStringList {u"k1"_s});
        QCOMPARE(s->motiv(), u"mutat"_s);
    }

    void filtru_data()
    {
        QTest::addColumn<QString>("cautare");
        QTest::addColumn<QStringList>("vazute");
        QTest::newRow("litere mici") << "ioana" << QStringList {"k1"};
        QTest::newRow("număr") << "12" << QStringList {"k2", "k3"};
        QTest::newRow("gol") << "   " << QStringList {"k1", "k2", "k3"};
        QTest::newRow("nimic") << "zzz" << QStringList {};
    }
    void filtru()
    {
        QFETCH(QString, cautare);
        QFETCH(QStringList, vazute);
        QVERIFY(m_b.raspunde("acs_revocare", 200, stareRevocare(), op("lista")));
        QVERIFY(m_b.raspunde("acs_revocare", 200, stareRevocare(), op("revoca")));
        AcsRevocareScreen* s = revocare();
        QVERIFY(s);
        rand(s, "k1")->click();
        rand(s, "k3")->click();
        QTest::keyClicks(s->findChild<ui::CautareAnimata*>(u"cautare"_s)->controler(), cautare);
        QCOMPARE(randuriVazute(s), vazute);
        QCOMPARE(texte(s, "gol"), vazute.isEmpty()
                     ? QStringList {u"Nicio persoană. Apasă ⟳ ca să citești lista de pe terminale."_s}
                     : QStringList {});
        // Hidden or not, both ticks are counted and sent.
        QCOMPARE(texte(s, "etichetaRevoca"), QStringList {u"Suspendă (2)"_s});
        if (auto* r = rand(s, "k1"))
            QVERIFY(r->isChecked());
        s->seteazaMotiv(u"test"_s);
        QSignalSpy gata(s, &AcsRevocareScreen::terminat);
        confirmare(s, true);
        QVERIFY(gata.wait(10000));
        QCOMPARE(m_b.corpuri(u"acs_revocare"_s).at(1).toObject().value("persoane"), QJsonValue(QJsonArray {"k1", "k3"}));
    }

    void jurnal()
    {
        QVERIFY(m_b.raspunde("acs_revocare", 200,
                             stareRevocare(kPersoane,
                                           "[{'nume':'Ana','ce':'tot','creat':'2025-03-07T14:05:00','cine':'admin','motiv':'plecat','stare':'ok','rezultat':'nu'},"
                                           "{'nume':'Dan','ce':'card','creat':'2025-03-07 09:30:00','cine':'eu','motiv':'pierdut','stare':'eroare','rezultat':'offline'},"
                                           "{'nume':'Ion','ce':'pin','creat':'mâine','cine':'eu','motiv':'x y','stare':'trimis','rezultat':'nu'}]"),
                             op("lista")));
        AcsRevocareScreen* s = revocare();
        QVERIFY(s);
        QCOMPARE(texte(s, "titluJurnal"), (QStringList {u"Ana · tot"_s, u"Dan · card"_s, u"Ion · pin"_s}));
        QCOMPARE(texte(s, "subtitluJurnal"), (QStringList {u"07.03 14:05 · admin · plecat"_s, u"07.03 09:30 · eu · pierdut · offline"_s,
                                                           u"mâine · eu · x y"_s}));
        QStringList stari, culori;
        for (QWidget* r : s->findChildren<QWidget*>(u"intrareJurnal"_s)) {
            stari << r->property("stare").toString();
            culori << r->findChild<ui::Icon*>(u"iconJurnal"_s)->culoare().name(QColor::HexArgb);
        }
        QCOMPARE(stari, (QStringList {"ok", "eroare", "asteapta"}));
        QCOMPARE(culori, (QStringList {u"#ff22c55e"_s, ui::kEroare().name(QColor::HexArgb), ui::kMut().name(QColor::HexArgb)}));
        // The terminals' chips with their dots; the persons' rows.
        QCOMPARE(texte(s, "numeTerminal"), (QStringList {u"Poartă"_s, u"Depozit"_s}));
        QCOMPARE(texte(s, "titluPersoana"), (QStringList {u"IOANA Pop · nr. 3"_s, u"Dan Popescu · nr. 120"_s, u"Fără nume · nr. 512"_s}));
        QCOMPARE(texte(s, "subtitluPersoana"),
                 (QStringList {u"Poartă · față · 2 amprente · 1 carduri"_s, u"Poartă · 2 carduri"_s, u"Depozit · față"_s}));
    }

    // A failed "lista" shows its text alone; a good "citeste" brings the page; a failed
    // "revoca" keeps the ticks and the reason; both buttons wait for every request.
    void esecuri()
    {
        QVERIFY(m_b.raspunde("acs_revocare", 503, refuz("Serviciul de acces nu răspunde."), op("lista")));
        QVERIFY(m_b.raspunde("acs_revocare", 200, stareRevocare(), op("citeste", {{"intarziere", 0.5}})));
        QVERIFY(m_b.raspunde("acs_revocare", 409, refuz("Un terminal e ocupat."), op("revoca", {{"intarziere", 0.5}})));
        AcsRevocareScreen* s = revocare();
        QVERIFY(s);
        QCOMPARE(texte(s, "eroare"), QStringList {u"Serviciul de acces nu răspunde."_s});
        QVERIFY(!s->findChild<QWidget*>(u"cautare"_s)->isVisibleTo(s));
        QVERIFY(s->butonCiteste()->isEnabled());

        QSignalSpy gata(s, &AcsRevocareScreen::terminat);
        s->butonCiteste()->click();
        QVERIFY(s->ocupat());
        QVERIFY(!s->butonCiteste()->isEnabled());
        QVERIFY(!s->butonRevoca()->isEnabled());
        QVERIFY(gata.wait(10000));
        aplica();
        QVERIFY(!s->eroare());
        QVERIFY(texte(s, "eroare").isEmpty());
        QCOMPARE(randuriVazute(s), (QStringList {"k1", "k2", "k3"}));
        QVERIFY(s->butonCiteste()->isEnabled() && s->butonRevoca()->isEnabled());

        rand(s, "k2")->click();
        s->seteazaMotiv(u"chiriaș mutat"_s);
        QSignalSpy mesaje(m_t->mesaje, &ui::GazdaMesaje::afisat);
        confirmare(s, true);
        QTRY_VERIFY(s->ocupat());
        QVERIFY(!s->butonCiteste()->isEnabled());
        QVERIFY(!s->butonRevoca()->isEnabled());
        QVERIFY(gata.wait(10000));
        QTRY_VERIFY(!mesaje.isEmpty());
        QCOMPARE(mesaje.last().at(0).toString(), u"Un terminal e ocupat."_s);
        QVERIFY(mesaje.last().at(1).toBool());
        QCOMPARE(s->alese(), QStringList {u"k2"_s});
        QCOMPARE(s->motiv(), u"chiriaș mutat"_s);
        QCOMPARE(randuriVazute(s), (QStringList {"k1", "k2", "k3"}));
        QVERIFY(!s->eroare());
    }

    // A ticked person that a reload no longer returns is no longer counted or sent; the
    // reply's messages show as one message.
    void plecat()
    {
        QVERIFY(m_b.raspunde("acs_revocare", 200, stareRevocare(), op("lista")));
        QJsonObject faraK2 = stareRevocare("[{'cheie':'k1','nume':'Ana','nr':1},{'cheie':'k3','nume':'Ion','nr':3}]");
        faraK2.insert("mesaje", j("['Am citit 2 terminale.','Depozit e offline.']"));
        QVERIFY(m_b.raspunde("acs_revocare", 200, faraK2, op("citeste")));
        QVERIFY(m_b.raspunde("acs_revocare", 200, faraK2, op("revoca")));
        AcsRevocareScreen* s = revocare();
        QVERIFY(s);
        rand(s, "k2")->click();
        rand(s, "k1")->click();
        QCOMPARE(texte(s, "etichetaRevoca"), QStringList {u"Suspendă (2)"_s});
        QSignalSpy mesaje(m_t->mesaje, &ui::GazdaMesaje::afisat);
        QSignalSpy gata(s, &AcsRevocareScreen::terminat);
        s->butonCiteste()->click();
        QVERIFY(gata.wait(10000));
        QCOMPARE(s->alese(), QStringList {u"k1"_s});
        QCOMPARE(texte(s, "etichetaRevoca"), QStringList {u"Suspendă (1)"_s});
        QTRY_VERIFY(!mesaje.isEmpty());
        QCOMPARE(mesaje.last().at(0).toString(), u"Am citit 2 terminale.\nDepozit e offline."_s);
        QVERIFY(!mesaje.last().at(1).toBool());
        s->seteazaMotiv(u"mutat"_s);
        confirmare(s, true);
        QVERIFY(gata.wait(10000));
        QCOMPARE(m_b.corpuri(u"acs_revocare"_s).at(2).toObject().value("persoane"), QJsonValue(QJsonArray {"k1"}));
    }

    // ---- attendance ----

    void stari_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("raspuns");
        QTest::addColumn<int>("stare");
        QTest::addColumn<QString>("text"); // the gate's title, the text shown, or the chips
        QTest::newRow("fără răspuns") << 0 << QJsonObject {} << int(PontajScreen::Stare::incarcare) << "";
        QTest::newRow("eșec") << 503 << refuz("Serverul e în mentenanță.") << int(PontajScreen::Stare::eroare)
                              << "Serverul e în mentenanță.";
        QTest::newRow("poartă Pro") << 200 << pontaj(kDouaGrupuri, {{"abonament", false}}) << int(PontajScreen::Stare::poarta)
                                    << "Inclus în abonamentul Pro";
        QTest::newRow("poartă Business") << 200 << pontaj("[]", {{"abonament", false}, {"abonament_necesar", "Business"}})
                                         << int(PontajScreen::Stare::poarta) << "Inclus în abonamentul Business";
        QTest::newRow("fără grupuri") << 200 << pontaj("[]", {{"abonament", true}}) << int(PontajScreen::Stare::faraGrupuri)
                                      << "Nu ai încă terminale de control acces sau videointerfoane. Un terminal conectat la Ostrel "
                                         "apare aici singur, în cel mult un minut.";
        QTest::newRow("un grup") << 200 << pontaj("[{'id':7,'nume':'Sediu'}]") << int(PontajScreen::Stare::taburi) << "";
        QTest::newRow("două grupuri") << 200 << pontaj(kDouaGrupuri, {{"abonament", true}}) << int(PontajScreen::Stare::taburi)
                                      << "Sediu|Depozit";
    }
    void stari()
    {
        QFETCH(int, status);
        QFETCH(QJsonObject, raspuns);
        QFETCH(int, stare);
        QFETCH(QString, text);
        if (status == 0)
            QVERIFY(m_b.regula({{"act", "pontaj"}, {"mod", "taci"}}));
        else
            QVERIFY(m_b.raspunde("pontaj", status, raspuns));
        PontajScreen* s = pontajScreen(status != 0);
        QVERIFY(s);
        QCOMPARE(int(s->stare()), stare);
        QCOMPARE(s->titlu()->text(), u"Pontaj angajați"_s);
        switch (PontajScreen::Stare(stare)) {
        case PontajScreen::Stare::incarcare: {
            auto* i = s->findChild<ui::Incarcare*>(u"incarcare"_s);
            QVERIFY(i && i->isVisibleTo(s));
            QCOMPARE(i->culoareArc(), ui::kBrand());
            QCOMPARE(i->width(), 34);
            break;
        }
        case PontajScreen::Stare::eroare: {
            auto* e = s->findChild<ui::MesajEroare*>(u"mesajEroare"_s);
            QVERIFY(e && e->isVisibleTo(s));
            QCOMPARE(e->brut(), text);
            QVERIFY(!e->reincearca());
            break;
        }
        case PontajScreen::Stare::poarta:
            QCOMPARE(texte(s, "titluPoarta"), QStringList {text});
            QVERIFY(s->findChild<QPushButton*>(u"abonamente"_s));
            break;
        case PontajScreen::Stare::faraGrupuri:
            QCOMPARE(texte(s, "faraGrupuri"), QStringList {text});
            break;
        case PontajScreen::Stare::taburi: {
            QStringList taburi;
            for (int i = 0; i < s->taburi()->count(); ++i)
                taburi << s->taburi()->tabText(i);
            QCOMPARE(taburi, (QStringList {"Angajați", "Raport", "Terminale"}));
            QStringList chipuri;
            for (QPushButton* b : s->findChildren<QPushButton*>(u"grup"_s))
                chipuri << b->text();
            QCOMPARE(chipuri.join(u'|'), text);
            QCOMPARE(s->findChild<QWidget*>(u"raportTab"_s)->property("totContul").toBool(), chipuri.isEmpty());
            QCOMPARE(s->grupId(), qint64(chipuri.isEmpty() ? 7 : 1));
            break;
        }
        }
    }

    // "Vezi abonamentele" goes back to the first page.
    void poarta()
    {
        QVERIFY(m_b.raspunde("pontaj", 200, pontaj("[]", {{"abonament", false}})));
        PontajScreen* s = pontajScreen();
        QVERIFY(s);
        s->findChild<QPushButton*>(u"abonamente"_s)->click();
        QVERIFY(asezat(1));
    }

    void grupuri()
    {
        QVERIFY(m_b.raspunde("pontaj", 200, pontaj(kDouaGrupuri), {{"ori", 1}}));
        PontajScreen* s = pontajScreen();
        QVERIFY(s);
        QCOMPARE(s->grupId(), qint64(1));
        QCOMPARE(texte(s, "intro"), QStringList {u"Angajații de aici sunt puși singuri pe toate cele 2 terminale ale grupului „Sediu”. "
                                                 "Un terminal offline îi primește când revine."_s});
        s->taburi()->setCurrentIndex(2);
        s->findChildren<QPushButton*>(u"grup"_s).at(1)->click();
        aplica();
        QCOMPARE(s->grupId(), qint64(2));
        // The tab stays, and all three tabs hold the second group.
        QCOMPARE(s->taburi()->currentIndex(), 2);
        QCOMPARE(s->findChild<QWidget*>(u"raportTab"_s)->property("grupId").toLongLong(), qint64(2));
        QCOMPARE(s->findChild<QWidget*>(u"terminaleTab"_s)->property("grupId").toLongLong(), qint64(2));
        s->taburi()->setCurrentIndex(0);
        QCOMPARE(texte(s, "intro"), QStringList {u"Angajații de aici sunt puși singuri pe toate cele 1 terminale ale grupului „Depozit”. "
                                                 "Un terminal offline îi primește când revine."_s});
        QVERIFY(s->findChild<ui::GolState*>(u"gol"_s));
        QCOMPARE(s->findChild<ui::GolState*>(u"gol"_s)->titlu()->text(), u"Niciun angajat încă"_s);

        // A failed reload keeps all and says nothing.
        QSignalSpy mesaje(m_t->mesaje, &ui::GazdaMesaje::afisat);
        QVERIFY(m_b.raspunde("pontaj", 500, refuz("Eroare internă."), {{"ori", 1}}));
        QVERIFY(reincarca(s));
        QCOMPARE(int(s->stare()), int(PontajScreen::Stare::taburi));
        QCOMPARE(s->grupId(), qint64(2));
        QVERIFY(mesaje.isEmpty());
        QVERIFY(!s->findChild<ui::MesajEroare*>());

        // A reload without the selected group selects the first.
        QVERIFY(m_b.raspunde("pontaj", 200, pontaj("[{'id':5,'nume':'Nou'},{'id':1,'nume':'Sediu'}]"), {{"ori", 1}}));
        QVERIFY(reincarca(s));
        QCOMPARE(s->grupId(), qint64(5));
        QVERIFY(!s->eroare());
    }

    void randuri_data()
    {
        QTest::addColumn<QJsonObject>("a");
        QTest::addColumn<QString>("subtitlu");
        QTest::addColumn<bool>("eroare");
        QTest::addColumn<QString>("semn");
        QTest::addColumn<bool>("activ");
        QTest::newRow("0 din 0") << j("{'nume':'ana','activ':true,'sincronizat':{'ok':0,'total':0}}").toObject()
                                 << "activ\nfără card, PIN sau față" << false << "bifa" << true;
        QTest::newRow("eroare, complet") << j("{'nume':'Dan','activ':true,'carduri':['1'],'sincronizat':{'ok':2,'total':2,"
                                              "'terminale':[{'stare':'eroare','mesaj':'memorie plină'}]}}").toObject()
                                         << "activ\ncard\nmemorie plină" << true << "bifa" << true;
        QTest::newRow("eroare, incomplet") << j("{'nume':'Dan','activ':true,'sincronizat':{'ok':1,'total':2,"
                                                "'terminale':[{'stare':'eroare','mesaj':'offline'}]}}").toObject()
                                           << "activ\nfără card, PIN sau față\noffline" << true << "eroare" << true;
        QTest::newRow("se trimite") << j("{'nume':'Eva','functie':'Paznic','activ':true,'valabil_pana':'2025-12-31','pin':'pe_terminal',"
                                         "'fata':true,'sincronizat':{'ok':1,'total':3}}").toObject()
                                    << "Paznic\npână la 2025-12-31\nfață · PIN\nse trimite pe terminale (1 / 3)" << false
                                    << "sincronizare" << true;
        QTest::newRow("inactiv") << j("{'nume':'Ion','activ':false,'sincronizat':{'ok':1,'total':1}}").toObject()
                                 << "inactiv\nfără card, PIN sau față" << false << "bifa" << false;
    }
    void randuri()
    {
        QFETCH(QJsonObject, a);
        QFETCH(QString, subtitlu);
        QFETCH(bool, eroare);
        QFETCH(QString, semn);
        QFETCH(bool, activ);
        QJsonObject g {{"id", 1}, {"nume", "Sediu"}, {"angajati", QJsonArray {a}}};
        QVERIFY(m_b.raspunde("pontaj", 200, ok({{"grupuri", QJsonArray {g}}})));
        PontajScreen* s = pontajScreen();
        QVERIFY(s);
        auto* card = s->findChild<QPushButton*>(u"angajat"_s);
        QVERIFY(card);
        QCOMPARE(texte(card, "subtitlu"), QStringList {subtitlu});
        auto* sub = card->findChild<QLabel*>(u"subtitlu"_s);
        QCOMPARE(sub->property("eroare").toBool(), eroare);
        QVERIFY(sub->styleSheet().contains((eroare ? ui::kEroare() : ui::kMut()).name(), Qt::CaseInsensitive));
        QCOMPARE(card->findChild<QWidget*>(u"semn"_s)->property("fel").toString(), semn);
        QCOMPARE(card->findChild<QWidget*>(u"avatar"_s)->property("culoare").value<QColor>(), activ ? ui::kBrand() : ui::kMut());
        QVERIFY(card->findChild<QLabel*>(u"nume"_s)->styleSheet().contains((activ ? ui::kTxt() : ui::kMut()).name(), Qt::CaseInsensitive));
    }

    // A reply of the wrong shape: the unexpected-answer text first, the data kept later; a
    // reply after the screen closed changes nothing.
    void neasteptat_()
    {
        Raport::reseteaza();
        Raport::seteazaIntarziere(10h);
        QVERIFY(m_b.raspunde("pontaj", 200, ok({{"grupuri", j("{'id':1}")}}), {{"ori", 1}}));
        PontajScreen* s = pontajScreen();
        QVERIFY(s);
        QCOMPARE(int(s->stare()), int(PontajScreen::Stare::eroare));
        QCOMPARE(s->findChild<ui::MesajEroare*>(u"mesajEroare"_s)->brut(), acces::textNeasteptat);
        QVERIFY(m_b.raspunde("pontaj", 200, pontaj(kDouaGrupuri), {{"ori", 1}}));
        QVERIFY(reincarca(s));
        QCOMPARE(int(s->stare()), int(PontajScreen::Stare::taburi));
        QVERIFY(m_b.raspunde("pontaj", 200, pontaj("[{'id':1,'terminale':{'a':1}}]"), {{"ori", 1}}));
        QVERIFY(reincarca(s));
        QCOMPARE(int(s->stare()), int(PontajScreen::Stare::taburi));
        QCOMPARE(s->_grupuri().size(), 2);
        QCOMPARE(Raport::coada().size(), 2);
        m_t->nav->inchideTotPestePrima(false);
        QVERIFY(asezat(1));

        QVERIFY(m_b.raspunde("pontaj", 200, pontaj(kDouaGrupuri), {{"intarziere", 0.5}}));
        QPointer<PontajScreen> p = pontajScreen(false);
        QVERIFY(p);
        ui::Navigator::inchide(p.data());
        QVERIFY(asezat(1));
        QTRY_VERIFY(p.isNull());
        // The reply left the backend and reached a screen that is gone.
        QTRY_VERIFY_WITH_TIMEOUT(m_b.jurnal().last().toObject().contains("raspuns"), 10000);
        aplica();
        QCOMPARE(m_t->nav->numarRute(), 1);
    }

    // ---- attendance terminals and groups ----

    void terminaleTab_data()
    {
        QTest::addColumn<QString>("grup");   // the selected group, JSON with '
        QTest::addColumn<bool>("sterge");     // "Șterge grupul gol" offered
        QTest::addColumn<QString>("text");    // the group card's muted line
        QTest::newRow("implicit gol") << "{'id':1,'nume':'Sediu','implicit':true,'alarma':true,'toleranta_min':10}" << false
                                      << "0 terminale · 0 angajați · alarmă în afara programului · toleranță 10 min";
        QTest::newRow("gol") << "{'id':2,'nume':'Depozit','implicit':false}" << true << "0 terminale · 0 angajați";
        QTest::newRow("cu terminal") << "{'id':2,'nume':'Depozit','terminale':[{'device_id':'t','denumire':'Poartă'}]}" << false
                                     << "1 terminale · 0 angajați";
        QTest::newRow("cu angajat") << "{'id':2,'nume':'Depozit','angajati':[{'id':4}],'toleranta_min':0}" << false
                                    << "0 terminale · 1 angajați";
    }
    void terminaleTab()
    {
        QFETCH(QString, grup);
        QFETCH(bool, sterge);
        const QByteArray g = QByteArray("[") + grup.toUtf8() + "]";
        QVERIFY(m_b.raspunde("pontaj", 200, pontaj(g.constData())));
        QVERIFY(m_b.raspunde("pontaj_grup_sterge", 200, ok({})));
        TerminaleTab* t = terminale();
        QVERIFY(t);
        QTEST(texte(t, "textGrup").value(0), "text");
        auto* b = t->findChild<QPushButton*>(u"stergeGrup"_s);
        QCOMPARE(b != nullptr, sterge);
        QVERIFY(t->findChild<QPushButton*>(u"grupNou"_s));
        QCOMPARE(texte(t, "notaTerminale").size(), 1);
        if (!b)
            return;
        // Sent at once, without a question.
        QSignalSpy gata(t, &TerminaleTab::postTerminat);
        b->click();
        QVERIFY(gata.wait(10000));
        QCOMPARE(m_b.corpuri(u"pontaj_grup_sterge"_s), (QJsonArray {QJsonObject {{"id", 2}}}));
        QCOMPARE(m_b.corpuri(u"pontaj"_s).size(), 2);
    }

    void terminalRand()
    {
        QVERIFY(m_b.raspunde("pontaj", 200,
                             pontaj("[{'id':1,'nume':'Sediu','terminale':["
                                    "{'device_id':'a','denumire':'Poartă','rol':'ambele','loc':'Intrare','online':true,"
                                    "'transport':'isup','stare':'','suporta':{'fata':true,'card':false,'pin':true,'amprenta':true}},"
                                    "{'device_id':'b','denumire':'Birou','rol':'altceva','online':false,'transport':'tunel',"
                                    "'stare':'offline de 3 ore','suporta':null}]}]")));
        TerminaleTab* t = terminale();
        QVERIFY(t);
        QCOMPARE(texte(t, "denumire"), (QStringList {u"Poartă"_s, u"Birou"_s}));
        QCOMPARE(texte(t, "subtitluTerminal"), (QStringList {u"intrare și ieșire · Intrare\nștie: față · PIN · amprentă"_s,
                                                              u"\nștie: se citește la prima conectare · prin tunel\noffline de 3 ore"_s}));
        QList<QColor> puncte;
        for (ui::StareDot* d : t->findChildren<ui::StareDot*>(u"punct"_s))
            puncte << d->culoare();
        QCOMPARE(puncte, (QList<QColor> {QColor::fromRgba(0xFF22C55E), ui::kAmbra()}));
    }

    void dialogTerminal_data()
    {
        QTest::addColumn<bool>("douaGrupuri");
        QTest::newRow("un grup") << false;
        QTest::newRow("două grupuri") << true;
    }
    void dialogTerminal()
    {
        QFETCH(bool, douaGrupuri);
        const char* unu = "[{'id':1,'nume':'Sediu','terminale':[{'device_id':'a','denumire':'Poartă','rol':'ambele','loc':''}]}]";
        const char* doi = "[{'id':1,'nume':'Sediu','terminale':[{'device_id':'a','denumire':'Poartă','rol':'ambele','loc':''}]},"
                          "{'id':2,'nume':'Depozit'}]";
        const char* mutat = "[{'id':1,'nume':'Sediu'},{'id':2,'nume':'Depozit','terminale':[{'device_id':'a','denumire':'Poartă',"
                            "'rol':'iesire','loc':'Rampa'}]}]";
        QVERIFY(m_b.raspunde("pontaj", 200, pontaj(douaGrupuri ? doi : unu), {{"ori", 1}}));
        QVERIFY(m_b.raspunde("pontaj", 200, pontaj(douaGrupuri ? mutat : unu)));
        QVERIFY(m_b.raspunde("pontaj_terminal", 200, ok({})));
        TerminaleTab* t = terminale();
        QVERIFY(t);
        PontajScreen* s = qobject_cast<PontajScreen*>(sus());
        t->findChild<QPushButton*>(u"terminal"_s)->click();
        QVERIFY(QTest::qWaitFor([this] { return buton("salveaza") && !m_t->nav->inTranzitie(); }, 10000));
        QWidget* d = sus();
        auto* nota = d->findChild<ui::TextSpatiat*>(u"notaLoc"_s);
        QVERIFY(nota->text().startsWith(u"În rapoarte apare „Intrare <loc>” / „Ieșire …”. Un terminal „se intră și se iese” "
                                        "alternează: prima trecere din zi e intrare, a doua ieșire și tot așa."_s));
        auto* loc = d->findChild<QLineEdit*>(u"loc"_s);
        QCOMPARE(loc->maxLength(), 60);
        QCOMPARE(loc->placeholderText(), u"ex. Poarta principală"_s);
        QTest::keyClicks(loc, u" Rampa "_s);
        QVERIFY(nota->text().startsWith(u"În rapoarte apare „Intrare  Rampa ” / „Ieșire …”."_s));
        auto* rol = d->findChild<QComboBox*>(u"rol"_s);
        QCOMPARE(rol->count(), 3);
        QCOMPARE(rol->currentText(), u"se intră și se iese"_s);
        rol->setCurrentIndex(2);
        Q_EMIT rol->activated(2);
        auto* grup = d->findChild<QComboBox*>(u"grup"_s);
        QCOMPARE(grup != nullptr, douaGrupuri);
        QCOMPARE(d->findChild<ui::TextSpatiat*>(u"notaMutare"_s) != nullptr, douaGrupuri);
        if (grup) {
            QCOMPARE(grup->currentText(), u"Sediu"_s);
            grup->setCurrentIndex(1);
            Q_EMIT grup->activated(1);
        }
        QSignalSpy gata(t, &TerminaleTab::postTerminat);
        QSignalSpy mesaje(m_t->mesaje, &ui::GazdaMesaje::afisat);
        buton("salveaza")->click();
        QVERIFY(gata.wait(10000));
        QCOMPARE(m_b.corpuri(u"pontaj_terminal"_s),
                 (QJsonArray {QJsonObject {{"device_id", "a"}, {"rol", "iesire"}, {"loc", "Rampa"}, {"grup_id", douaGrupuri ? 2 : 1}}}));
        QTRY_VERIFY(!mesaje.isEmpty());
        QCOMPARE(mesaje.first().at(0).toString(), u"Terminalul a fost salvat."_s);
        QCOMPARE(m_b.corpuri(u"pontaj"_s).size(), 2);
        if (douaGrupuri) {
            // Listed now under the other group.
            aplica();
            s->alegeGrup(2);
            s->taburi()->setCurrentIndex(2);
            aplica();
            QCOMPARE(texte(s->findChild<TerminaleTab*>(), "denumire"), QStringList {u"Poartă"_s});
        }
    }

    void dialogGrup_data()
    {
        QTest::addColumn<bool>("nou");
        QTest::addColumn<QString>("nume");
        QTest::addColumn<QString>("toleranta");
        QTest::addColumn<QJsonObject>("corp");
        QTest::newRow("nou, toleranță în litere") << true << "  Depozit nou " << "zece"
                                                  << QJsonObject {{"nume", "Depozit nou"}, {"toleranta_min", 0}, {"alarma", true}};
        QTest::newRow("existent") << false << "Sediul central" << "15"
                                  << QJsonObject {{"id", 1}, {"nume", "Sediul central"}, {"toleranta_min", 15}, {"alarma", false}};
        QTest::newRow("nume gol") << false << "   " << " 7 " << QJsonObject {{"id", 1}, {"nume", ""}, {"toleranta_min", 7}, {"alarma", false}};
    }
    void dialogGrup()
    {
        QFETCH(bool, nou);
        QFETCH(QString, nume);
        QFETCH(QString, toleranta);
        QVERIFY(m_b.raspunde("pontaj", 200, pontaj("[{'id':1,'nume':'Sediu','implicit':true,'toleranta_min':5,'alarma':false}]")));
        QVERIFY(m_b.raspunde("pontaj_grup", 200, ok({})));
        TerminaleTab* t = terminale();
        QVERIFY(t);
        t->findChild<QPushButton*>(nou ? u"grupNou"_s : u"setariGrup"_s)->click();
        QVERIFY(QTest::qWaitFor([this] { return buton("salveaza") && !m_t->nav->inTranzitie(); }, 10000));
        QWidget* d = sus();
        QStringList titluri;
        for (QLabel* l : d->findChildren<QLabel*>())
            titluri << l->text();
        QVERIFY(titluri.contains(nou ? u"Grup nou"_s : u"Grupul"_s));
        auto* n = d->findChild<QLineEdit*>(u"nume"_s);
        auto* tol = d->findChild<QLineEdit*>(u"toleranta"_s);
        QCOMPARE(n->text(), nou ? QString() : u"Sediu"_s);
        QCOMPARE(tol->text(), nou ? u"0"_s : u"5"_s);
        QCOMPARE(n->maxLength(), 80);
        auto* alarma = d->findChild<ui::RandComutator*>(u"alarma"_s);
        QCOMPARE(alarma->pornit(), nou);
        n->clear();
        QTest::keyClicks(n, nume);
        tol->clear();
        QTest::keyClicks(tol, toleranta);
        QSignalSpy gata(t, &TerminaleTab::postTerminat);
        QSignalSpy mesaje(m_t->mesaje, &ui::GazdaMesaje::afisat);
        buton("salveaza")->click();
        QVERIFY(gata.wait(10000));
        QFETCH(QJsonObject, corp);
        QCOMPARE(m_b.corpuri(u"pontaj_grup"_s), QJsonArray {corp});
        QTRY_VERIFY(!mesaje.isEmpty());
        QCOMPARE(mesaje.first().at(0).toString(), u"Grupul a fost salvat."_s);
    }

    // While a change and its reload run, nothing of the tab can be pressed; a refusal shows
    // its text and reloads nothing.
    void post()
    {
        const char* g = "[{'id':1,'nume':'Sediu','terminale':[{'device_id':'a','denumire':'Poartă','rol':'ambele'}]},{'id':2,'nume':'Gol'}]";
        QVERIFY(m_b.raspunde("pontaj", 200, pontaj(g), {{"ori", 1}}));
        QVERIFY(m_b.raspunde("pontaj", 200, pontaj(g), {{"intarziere", 0.6}}));
        QVERIFY(m_b.raspunde("pontaj_terminal", 200, ok({}), {{"intarziere", 0.6}, {"ori", 1}}));
        QVERIFY(m_b.raspunde("pontaj_terminal", 409, refuz("Terminalul e ocupat."), {{"ori", 1}}));
        TerminaleTab* t = terminale();
        QVERIFY(t);
        QPointer<TerminaleTab> vechi = t;
        const auto apasabile = [](TerminaleTab* x) {
            int n = 0;
            for (QPushButton* b : x->findChildren<QPushButton*>())
                n += b->isEnabled();
            return n;
        };
        QVERIFY(apasabile(t) >= 3);
        QSignalSpy gata(t, &TerminaleTab::postTerminat);
        neasteptat(t->_post(u"pontaj_terminal"_s, QJsonObject {{"device_id", "a"}}, u"Terminalul a fost salvat."_s));
        aplica();
        QVERIFY(t->ocupat());
        QCOMPARE(apasabile(t), 0);
        // The reload's request is on its way and the tab still waits.
        QTRY_COMPARE(m_b.corpuri(u"pontaj"_s).size(), 2);
        aplica();
        QVERIFY(vechi.isNull() || vechi->ocupat());
        if (vechi)
            QCOMPARE(apasabile(vechi), 0);
        QVERIFY(gata.wait(10000));

        // The reload made the tab anew.
        aplica();
        QVERIFY(vechi.isNull());
        PontajScreen* s = qobject_cast<PontajScreen*>(sus());
        t = s->findChild<TerminaleTab*>();
        QVERIFY(t && !t->ocupat());
        QSignalSpy gata2(t, &TerminaleTab::postTerminat);
        QSignalSpy mesaje(m_t->mesaje, &ui::GazdaMesaje::afisat);
        neasteptat(t->_post(u"pontaj_terminal"_s, QJsonObject {{"device_id", "a"}}, u"Terminalul a fost salvat."_s));
        QVERIFY(gata2.wait(10000));
        QTRY_VERIFY(!mesaje.isEmpty());
        QCOMPARE(mesaje.last().at(0).toString(), u"Terminalul e ocupat."_s);
        QVERIFY(mesaje.last().at(1).toBool());
        QCOMPARE(m_b.corpuri(u"pontaj"_s).size(), 2);
        QVERIFY(!t->ocupat());
        QVERIFY(apasabile(t) >= 3);
    }
};

QTEST_MAIN(TestRevocarePontaj)
#include "test_revocare_pontaj.moc"
