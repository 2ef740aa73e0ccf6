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
//   reload run, and a refusal shown without a reload;
// - the employee editor: the body of "pontaj_angajat" with its keys in order for a new and an
//   edited employee (the PIN kept, changed or removed; a new photo, a removed face, a removal
//   then a photo, a face left alone); the save's checks in order (a short name, PINs that are
//   not 4–8 digits, blanks trimmed, a photo without consent, "Scoate PIN-ul" after a wrong
//   PIN emptying the hidden field and saving "sterge"); the sections the group's terminals
//   allow; a save and a removal closing the page with true, a failed save enabling the button
//   again, a cancelled removal sending nothing; the stored face shown or, failing, left out;
//   the sync lines; the day picker's start, range and result; the employees tab opening the
//   editor and reloading after a save.
#include "alegere_poza_test.h"
#include "backend_folosit.h"
#include "chei_json.h"
#include "fereastra_telefon.h"
#include "json_apostrof.h"
#include "texte_ecran.h"

#include "ecrane/acces/acs_revocare.h"
#include "ecrane/acces/angajati_tab.h"
#include "ecrane/acces/pontaj_angajat_screen.h"
#include "ecrane/acces/pontaj_screen.h"
#include "ecrane/acces/terminale_tab.h"
#include "nucleu/acces/comenzi_acces.h"
#include "nucleu/acces/persoane_terminal.h"
#include "nucleu/api.h"
#include "nucleu/neprinse.h"
#include "nucleu/raport.h"
#include "ui/alege_poza.h"
#include "ui/blocuri.h"
#include "ui/cautare_animata.h"
#include "ui/comutator.h"
#include "ui/incarcare.h"
#include "ui/mesaj_eroare.h"
#include "ui/mesaje.h"
#include "ui/navigator.h"
#include "ui/text.h"
#include "ui/theme.h"
#include "urmarire.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {
// Narrows a scripted reply to requests whose body has this "op". The withdrawal sends everything
// under one action, so this is what gives "lista", "citeste" and "revoca" replies of their own.
// Other options, such as a delay, pass through unchanged.
QJsonObject op(const char* o, QJsonObject extra = {})
{
    extra.insert("chei", QJsonObject {{"op", QString::fromLatin1(o)}});
    return extra;
}

// The persons "k1" … of the withdrawal's replies, and a journal.
const char* kPersoane = "[{'cheie':'k1','nume':'IOANA Pop','nr':3,'terminal':'Poartă','fata':true,'amprente':2,'carduri':1},"
                        "{'cheie':'k2','nume':'Dan Popescu','nr':'120','terminal':'Poartă','carduri':2},"
                        "{'cheie':'k3','nume':'','nr':512,'terminal':'Depozit','fata':true}]";
// One terminal online and one offline, with the names the persons above refer to.
const char* kTerminale = "[{'nume':'Poartă','online':true},{'nume':'Depozit','online':false}]";
// A complete withdrawal reply. "lista", "citeste" and "revoca" are all answered in this shape, so
// the page can redraw its persons and its journal after any of them.
QJsonObject stareRevocare(const char* persoane = kPersoane, const char* jurnal = "[]")
{
    return ok({{"terminale", j(kTerminale)}, {"persoane", j(persoane)}, {"jurnal", j(jurnal)}});
}

// Attendance data: `grupuri` as JSON text with '.
QJsonObject pontaj(const char* grupuri, QJsonObject extra = {})
{
    // The groups join the other fields given, such as "abonament". Leaving that field out is a
    // case of its own: the account then counts as having the plan, see stari_data.
    extra.insert("grupuri", j(grupuri));
    return ok(extra);
}
// The groups differ in what the tests read off the screen: the first has two terminals and one
// fully synchronised employee, the second one terminal and nobody, so the intro text must change
// from 2 to 1 and the empty state appear.
const char* kDouaGrupuri = "[{'id':1,'nume':'Sediu','implicit':true,'terminale':[{'device_id':'a'},{'device_id':'b'}],"
                           "'angajati':[{'id':1,'nume':'Ana','activ':true,'sincronizat':{'ok':2,'total':2}}]},"
                           "{'id':2,'nume':'Depozit','terminale':[{'device_id':'c'}],'angajati':[]}]";

// The editor's group (a terminal that reads everything) and employee.
const char* kGrupEditor = "{'id':3,'nume':'Sediu','terminale':[{'device_id':'a','denumire':'Interfon',"
                          "'suporta':{'fata':true,'card':true,'pin':true}},{'device_id':'b','denumire':'Cititor','suporta':null}]}";
// Mixed on purpose: one card is text and the other a number, and both must be sent back as text.
// "fata" is false, so opening the editor reads no photo unless a test changes it. One sync line is
// for terminal "a", which the group knows, the other for "x", which it does not.
const char* kAngajatEditor = "{'id':104,'nr':12,'nume':'Elena Dumitru','functie':'Recepție','activ':true,'valabil_de':'2025-01-15',"
                             "'valabil_pana':null,'carduri':['0011',3001245],'pin':'setat','fata':false,'program':null,"
                             "'sincronizat':{'ok':0,'total':2,'terminale':[{'device_id':'a','stare':'eroare','mesaj':'memoria e plină'},"
                             "{'device_id':'x','stare':'asteapta','mesaj':'offline'}]}}";
QJsonObject obiect(const char* text) { return j(text).toObject(); }
} // namespace

// The tests share one backend, one window and one picture picker, reset by init(). The usual
// course is to script replies, open a screen with one of the helpers, act on its widgets, wait for
// the screen's own "ended" signal and then compare the requests sent.
class TestRevocarePontaj : public QObject {
    Q_OBJECT
    BackendTest m_b;
    std::unique_ptr<FereastraTelefon> m_t;
    // Stands in for the platform's picture picker. It is installed by address, so this object has
    // to live for as long as it is installed; cleanupTestCase takes it out again.
    AlegerePozaTest m_poze;

    bool asezat(int rute) { return m_t->asezat(rute); }
    QWidget* sus() const { return m_t->nav->paginaSus(); }
    // Searches the top page alone, so a button of the same name on a page below is never returned.
    // It gives null while there is none, which makes it usable as the condition of a wait for a
    // dialog.
    QPushButton* buton(const char* nume) const
    {
        QWidget* d = sus();
        return d ? d->findChild<QPushButton*>(QString::fromLatin1(nume)) : nullptr;
    }

    // The withdrawal page on top, once its "lista" ended.
    AcsRevocareScreen* revocare()
    {
        auto* s = new AcsRevocareScreen;
        // Opening the page sends "lista", and the spy is made before that can start. The signal
        // also ends a failed request, so a page showing an error is returned like any other.
        QSignalSpy gata(s, &AcsRevocareScreen::terminat);
        auto p = m_t->nav->push(ui::rutaPagina(s), false);
        Q_UNUSED(p);
        if (!asezat(2) || !gata.wait(10000))
            return nullptr;
        aplica();
        return s;
    }
    // Finds a person's row by its key; null when the list currently has no such row, for instance
    // because the filter took it out.
    static QPushButton* rand(AcsRevocareScreen* s, const char* cheie)
    {
        return s->findChild<QPushButton*>(u"persoana_"_s + QString::fromLatin1(cheie));
    }
    // The keys of the rows a user would see, in list order. Rows that exist but are hidden are
    // skipped, so the tests hold whether filtering hides rows or removes them.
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
        // Stays a pair of empty texts when no confirmation shows up, so the callers' comparisons
        // fail with a readable difference.
        QPair<QString, QString> r;
        s->butonRevoca()->click();
        // The button alone is not enough: a press during the transition could be lost, so the
        // navigator has to be at rest as well.
        if (!QTest::qWaitFor([this] { return buton("da") && !m_t->nav->inTranzitie(); }, 10000))
            return r;
        // The title is recognised by its closing question mark, the longer text by its widget
        // type. Both are read before the press below takes the dialog away. The function does not
        // wait for the request that follows; callers do that through the page's signal.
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
        // Waiting for the first load is optional because two tests need the screen while its
        // request is still running: the spinner, and a reply that comes after the screen is
        // closed.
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
        // Index 2 is the terminals tab. The returned tab must be looked up again after a reload of
        // the attendance data, since that builds a new one.
        PontajScreen* s = pontajScreen();
        if (!s || !s->taburi())
            return nullptr;
        s->taburi()->setCurrentIndex(2);
        aplica();
        return s->findChild<TerminaleTab*>();
    }
    // Loads the attendance data again and waits for the end, good or bad: a failed load emits the
    // same signal, so true says nothing about success.
    static bool reincarca(PontajScreen* s)
    {
        QSignalSpy citit(s, &PontajScreen::citit);
        neasteptat(s->_citeste());
        const bool r = citit.wait(10000);
        aplica();
        return r;
    }

    // The editor pushed as a page, and what the page closes with.
    struct Editor {
        // A guarded pointer, because a save or a removal closes the page and the page object then
        // goes away while the test still holds this struct.
        QPointer<PontajAngajatScreen> s;
        std::shared_ptr<Rezultat<QVariant>> inchis;
    };
    Editor editor(const QJsonObject& grup, std::optional<QJsonObject> angajat)
    {
        // Without an employee the editor is in its "new" mode. If the page does not settle, an
        // empty struct comes back, and the callers' check of "s" catches it.
        Editor e;
        e.s = new PontajAngajatScreen(grup, std::move(angajat));
        e.inchis = urmareste(m_t->nav->push(ui::rutaPagina(e.s), false));
        if (!asezat(2))
            return {};
        aplica();
        return e;
    }
    // A new photo through "Alege o poză"; ticks the consent when `acord`.
    bool alegePoza(PontajAngajatScreen* s, bool acord)
    {
        // The picker's answer is queued first, since pressing the option in the sheet asks for it
        // straight away. 3000 identifies this picture: the tests later compare the bytes sent with
        // a picture made from the same number.
        m_poze.raspunsuri << AlegerePozaTest::poza(3000);
        auto t = urmareste(s->_poza());
        // _poza() opens a sheet over the editor, so the option is searched on the new top page.
        // The task ends once the picture is taken over, and two routes again mean that the sheet
        // is gone.
        if (!QTest::qWaitFor([this] { return buton("alegePoza") && !m_t->nav->inTranzitie(); }, 10000))
            return false;
        buton("alegePoza")->click();
        if (!QTest::qWaitFor([t] { return t->gata; }, 10000) || !asezat(2))
            return false;
        aplica();
        // Comes last because the consent box is only made once there is a new photo. A caller that
        // passes false gets a photo without consent, which a save has to refuse.
        if (acord) {
            auto* b = s->findChild<QWidget*>(u"acordFata"_s);
            if (!b)
                return false;
            b->findChild<QCheckBox*>()->click();
        }
        // True only if the form now holds a picture to send.
        return s->editat().fataB64.has_value();
    }
    // The sent body's keys in order, without "act" and "dispozitiv".
    QStringList cheiTrimise(const QString& act)
    {
        // Works on the raw text of the request because QJsonObject sorts its keys and would lose
        // the order sent. The first request with this action counts, and its first two keys are
        // the ones every request carries.
        for (const QJsonValue& v : m_b.jurnal()) {
            const QJsonObject c = v.toObject();
            if (c.value("corp").toObject().value("act").toString() == act)
                return cheiInOrdine(c.value("text").toString()).mid(2);
        }
        return {};
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Installed before any page exists, so that no test can reach the real picker.
        ui::seteazaAlegerePoza(&m_poze);
        QVERIFY(pornesteBackendulEcranelor(m_b));
        m_t = std::make_unique<FereastraTelefon>(QSize(420, 760));
        QVERIFY(m_t->arata());
    }
    void cleanupTestCase()
    {
        // The window goes first: once its pages are gone, nothing is left that could ask for a
        // picture from a picker that has been taken away.
        m_t.reset();
        ui::seteazaAlegerePoza(nullptr);
    }
    void init()
    {
        // Answers not used and requests noted by an earlier test are dropped, since editorChei
        // counts the picker's requests.
        m_poze.raspunsuri.clear();
        m_poze.cereri.clear();
        // Pages of the previous test are closed before the backend is emptied, so their replies
        // stay scripted until they are gone.
        m_t->nav->inchideTotPestePrima(false);
        QVERIFY(asezat(1));
        aplica();
        QVERIFY(m_b.goleste());
    }

    // ---- withdrawal ----

    void trimite_data()
    {
        // Ticking order and not list order: the first row ticks the second person first, and the
        // request must keep that.
        QTest::addColumn<QStringList>("bife"); // in ticking order
        QTest::addColumn<QString>("ce");
        // Typed with blanks around it. The limit is three characters after trimming: " abc "
        // passes with 3, while " ab  " is five characters long but counts as 2 and is refused.
        QTest::addColumn<QString>("motiv");
        QTest::addColumn<QString>("titlu");   // of the confirmation; empty: refused
        QTest::addColumn<QString>("text");    // the confirmation's text, or the refusal
        QTest::newRow("două, card") << QStringList {"k2", "k1"} << "card" << "  chiriaș mutat  " << "Doar cardurile?"
                                    << "2 persoane. Șterge cardurile persoanei.";
        // One person is announced in the singular, and a full deletion has a title and an
        // explanation of its own.
        QTest::newRow("una, tot") << QStringList {"k3"} << "tot" << "plecat" << "Șterge persoana?"
                                  << "1 persoană. Persoana se șterge definitiv de pe terminal (față, card, amprentă, PIN).";
        QTest::newRow("motiv de 3") << QStringList {"k1"} << "suspenda" << " abc " << "Suspendă?"
                                    << "1 persoană. Nu mai intră; se poate reactiva.";
        QTest::newRow("motiv de 2") << QStringList {"k1"} << "suspenda" << " ab  " << "" << "Scrie motivul (ex. chiriaș mutat).";
        // The reason is long enough here, so the refusal can only come from the empty selection.
        QTest::newRow("nimeni") << QStringList {} << "pin" << "card pierdut" << "" << "Bifează cel puțin o persoană.";
    }
    // One body for both outcomes. An empty title in the data row stands for a refusal, which must
    // come before any confirmation; otherwise the confirmation is read, accepted and the request
    // compared as a whole.
    void trimite()
    {
        QFETCH(QStringList, bife);
        QFETCH(QString, ce);
        QFETCH(QString, motiv);
        QFETCH(QString, titlu);
        QFETCH(QString, text);
        // Two replies under one action, told apart by "op". The journal is empty at first and gets
        // an entry with the reply to the withdrawal, so its text below proves that this reply
        // reached the page.
        QVERIFY(m_b.raspunde("acs_revocare", 200, stareRevocare(), op("lista")));
        QVERIFY(m_b.raspunde("acs_revocare", 200,
                             stareRevocare(kPersoane, "[{'nume':'Dan','ce':'card','creat':'x','stare':'trimis'}]"), op("revoca")));
        AcsRevocareScreen* s = revocare();
        QVERIFY(s);
        for (const QString& k : bife)
            rand(s, k.toLatin1().constData())->click();
        // Compares order as well as content, before anything is sent.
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
            // Still two routes, so no confirmation was opened, and the single request is the
            // "lista" from opening the page.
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
        // The reason goes out trimmed, although the field held it with blanks, and the persons in
        // the order they were ticked.
        QCOMPARE(corpuri.at(1).toObject(), (QJsonObject {{"op", "revoca"}, {"ce", ce}, {"motiv", motiv.trimmed()},
                                                          {"persoane", QJsonArray::fromStringList(bife)}}));
        // A withdrawal done clears the ticks and the reason; the kind stays.
        QVERIFY(s->alese().isEmpty());
        QCOMPARE(s->motiv(), QString());
        QCOMPARE(s->ce(), ce);
        // The journal on screen is now the one from the second reply.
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
        // The texts are not checked here; what matters is the answer "nu". One logged request
        // afterwards is the first "lista", so nothing else went out.
        confirmare(s, false);
        QVERIFY(asezat(2));
        QCOMPARE(m_b.corpuri(u"acs_revocare"_s).size(), 1);
        QCOMPARE(s->alese(), QStringList {u"k1"_s});
        QCOMPARE(s->motiv(), u"mutat"_s);
    }

    // The number case finds two persons: 12 is contained in 120, which the reply holds as text,
    // and in 512, which it holds as a number. A search made of blanks counts as no search.
    void filtru_data()
    {
        QTest::addColumn<QString>("cautare");
        QTest::addColumn<QStringList>("vazute");
        QTest::newRow("litere mici") << "ioana" << QStringList {"k1"};
        QTest::newRow("număr") << "12" << QStringList {"k2", "k3"};
        QTest::newRow("gol") << "   " << QStringList {"k1", "k2", "k3"};
        QTest::newRow("nimic") << "zzz" << QStringList {};
    }
    // Ticks the first and the third person before filtering, so in most rows at least one ticked
    // person drops out of view. The count on the button and the request must not care.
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
        // The list's empty text is shown when the filter leaves nobody, and is absent as soon as
        // one row remains.
        QCOMPARE(texte(s, "gol"), vazute.isEmpty()
                     ? QStringList {u"Nicio persoană. Apasă ⟳ ca să citești lista de pe terminale."_s}
                     : QStringList {});
        // Hidden or not, both ticks are counted and sent.
        QCOMPARE(texte(s, "etichetaRevoca"), QStringList {u"Suspendă (2)"_s});
        // The filter may have taken the row out altogether, so it is checked only if it exists; if
        // it does, its tick must still show.
        if (auto* r = rand(s, "k1"))
            QVERIFY(r->isChecked());
        s->seteazaMotiv(u"test"_s);
        QSignalSpy gata(s, &AcsRevocareScreen::terminat);
        confirmare(s, true);
        QVERIFY(gata.wait(10000));
        QCOMPARE(m_b.corpuri(u"acs_revocare"_s).at(1).toObject().value("persoane"), QJsonValue(QJsonArray {"k1", "k3"}));
    }

    // Three entries, one for each way an entry can stand. The result text is shown for the failed
    // one alone: the other two carry "nu" as their result, and that must not appear.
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
        // The times are written with a T and with a blank between date and clock, and both read as
        // day.month and hour:minute. Text that is no date is printed as it came.
        QCOMPARE(texte(s, "subtitluJurnal"), (QStringList {u"07.03 14:05 · admin · plecat"_s, u"07.03 09:30 · eu · pierdut · offline"_s,
                                                           u"mâine · eu · x y"_s}));
        QStringList stari, culori;
        for (QWidget* r : s->findChildren<QWidget*>(u"intrareJurnal"_s)) {
            stari << r->property("stare").toString();
            culori << r->findChild<ui::Icon*>(u"iconJurnal"_s)->culoare().name(QColor::HexArgb);
        }
        // "trimis" from the backend becomes the waiting state of the row, with the muted colour;
        // green and the error colour belong to the other two.
        QCOMPARE(stari, (QStringList {"ok", "eroare", "asteapta"}));
        QCOMPARE(culori, (QStringList {u"#ff22c55e"_s, ui::kEroare().name(QColor::HexArgb), ui::kMut().name(QColor::HexArgb)}));
        // The terminals' chips with their dots; the persons' rows.
        QCOMPARE(texte(s, "numeTerminal"), (QStringList {u"Poartă"_s, u"Depozit"_s}));
        // An empty name gets a substitute text, and the number is shown alike whether the reply
        // had it as text or as a number.
        QCOMPARE(texte(s, "titluPersoana"), (QStringList {u"IOANA Pop · nr. 3"_s, u"Dan Popescu · nr. 120"_s, u"Fără nume · nr. 512"_s}));
        // Only what a person has is listed: missing counts leave no part, so the second row goes
        // straight from the terminal to its cards.
        QCOMPARE(texte(s, "subtitluPersoana"),
                 (QStringList {u"Poartă · față · 2 amprente · 1 carduri"_s, u"Poartă · 2 carduri"_s, u"Depozit · față"_s}));
    }

    // A failed "lista" shows its text alone; a good "citeste" brings the page; a failed
    // "revoca" keeps the ticks and the reason; both buttons wait for every request.
    void esecuri()
    {
        // The two delays of half a second keep a request running long enough for the disabled
        // buttons to be seen; without them the reply could be in before the checks.
        QVERIFY(m_b.raspunde("acs_revocare", 503, refuz("Serviciul de acces nu răspunde."), op("lista")));
        QVERIFY(m_b.raspunde("acs_revocare", 200, stareRevocare(), op("citeste", {{"intarziere", 0.5}})));
        QVERIFY(m_b.raspunde("acs_revocare", 409, refuz("Un terminal e ocupat."), op("revoca", {{"intarziere", 0.5}})));
        AcsRevocareScreen* s = revocare();
        QVERIFY(s);
        QCOMPARE(texte(s, "eroare"), QStringList {u"Serviciul de acces nu răspunde."_s});
        // With nothing loaded yet the rest of the page stays hidden, and reading the terminals is
        // the action left to the user.
        QVERIFY(!s->findChild<QWidget*>(u"cautare"_s)->isVisibleTo(s));
        QVERIFY(s->butonCiteste()->isEnabled());

        QSignalSpy gata(s, &AcsRevocareScreen::terminat);
        s->butonCiteste()->click();
        // Checked right after the press with no waiting: the page has to be busy before control
        // returns, or a second press could start another request.
        QVERIFY(s->ocupat());
        QVERIFY(!s->butonCiteste()->isEnabled());
        QVERIFY(!s->butonRevoca()->isEnabled());
        QVERIFY(gata.wait(10000));
        aplica();
        // The good reply removes the earlier error from the page's state and from the screen, and
        // the list appears.
        QVERIFY(!s->eroare());
        QVERIFY(texte(s, "eroare").isEmpty());
        QCOMPARE(randuriVazute(s), (QStringList {"k1", "k2", "k3"}));
        QVERIFY(s->butonCiteste()->isEnabled() && s->butonRevoca()->isEnabled());

        rand(s, "k2")->click();
        s->seteazaMotiv(u"chiriaș mutat"_s);
        QSignalSpy mesaje(m_t->mesaje, &ui::GazdaMesaje::afisat);
        confirmare(s, true);
        // Waited for, unlike after the plain button: the confirmation has to close before the
        // request begins.
        QTRY_VERIFY(s->ocupat());
        QVERIFY(!s->butonCiteste()->isEnabled());
        QVERIFY(!s->butonRevoca()->isEnabled());
        QVERIFY(gata.wait(10000));
        QTRY_VERIFY(!mesaje.isEmpty());
        QCOMPARE(mesaje.last().at(0).toString(), u"Un terminal e ocupat."_s);
        QVERIFY(mesaje.last().at(1).toBool());
        // After a failure the user can send again without ticking or typing anew, and the list
        // shown earlier is not replaced by an error.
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
        // The second person is missing from this reply, which answers both the reading and the
        // withdrawal that follows.
        QJsonObject faraK2 = stareRevocare("[{'cheie':'k1','nume':'Ana','nr':1},{'cheie':'k3','nume':'Ion','nr':3}]");
        faraK2.insert("mesaje", j("['Am citit 2 terminale.','Depozit e offline.']"));
        QVERIFY(m_b.raspunde("acs_revocare", 200, faraK2, op("citeste")));
        QVERIFY(m_b.raspunde("acs_revocare", 200, faraK2, op("revoca")));
        AcsRevocareScreen* s = revocare();
        QVERIFY(s);
        // The person about to vanish is ticked first, so the remaining one has to be kept from
        // behind it in the order.
        rand(s, "k2")->click();
        rand(s, "k1")->click();
        QCOMPARE(texte(s, "etichetaRevoca"), QStringList {u"Suspendă (2)"_s});
        QSignalSpy mesaje(m_t->mesaje, &ui::GazdaMesaje::afisat);
        QSignalSpy gata(s, &AcsRevocareScreen::terminat);
        // The list is read again with both ticks in place. Afterwards the selection itself has
        // shrunk, not merely the number on the button.
        s->butonCiteste()->click();
        QVERIFY(gata.wait(10000));
        QCOMPARE(s->alese(), QStringList {u"k1"_s});
        QCOMPARE(texte(s, "etichetaRevoca"), QStringList {u"Suspendă (1)"_s});
        QTRY_VERIFY(!mesaje.isEmpty());
        // The reply's two messages are joined by a line break into one, which is not marked as an
        // error.
        QCOMPARE(mesaje.last().at(0).toString(), u"Am citit 2 terminale.\nDepozit e offline."_s);
        QVERIFY(!mesaje.last().at(1).toBool());
        s->seteazaMotiv(u"mutat"_s);
        confirmare(s, true);
        QVERIFY(gata.wait(10000));
        // Index 2, because the first "lista" and the "citeste" come before the withdrawal in the
        // log.
        QCOMPARE(m_b.corpuri(u"acs_revocare"_s).at(2).toObject().value("persoane"), QJsonValue(QJsonArray {"k1"}));
    }

    // ---- attendance ----

    void stari_data()
    {
        // 0 is not an HTTP status here: it marks the row in which the backend is told to stay
        // silent, so the screen keeps loading.
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("raspuns");
        QTest::addColumn<int>("stare");
        // What this column means depends on the state; for the tabs it is the chips' texts joined
        // by a bar, empty when there are none.
        QTest::addColumn<QString>("text"); // the gate's title, the text shown, or the chips
        QTest::newRow("fără răspuns") << 0 << QJsonObject {} << int(PontajScreen::Stare::incarcare) << "";
        QTest::newRow("eșec") << 503 << refuz("Serverul e în mentenanță.") << int(PontajScreen::Stare::eroare)
                              << "Serverul e în mentenanță.";
        // A plan reported as missing wins over the groups, which are present in this reply. The
        // gate names "Pro" unless the reply names another plan, as the next row does.
        QTest::newRow("poartă Pro") << 200 << pontaj(kDouaGrupuri, {{"abonament", false}}) << int(PontajScreen::Stare::poarta)
                                    << "Inclus în abonamentul Pro";
        QTest::newRow("poartă Business") << 200 << pontaj("[]", {{"abonament", false}, {"abonament_necesar", "Business"}})
                                         << int(PontajScreen::Stare::poarta) << "Inclus în abonamentul Business";
        QTest::newRow("fără grupuri") << 200 << pontaj("[]", {{"abonament", true}}) << int(PontajScreen::Stare::faraGrupuri)
                                      << "Nu ai încă terminale de control acces sau videointerfoane. Un terminal conectat la Ostrel "
                                         "apare aici singur, în cel mult un minut.";
        // No "abonament" field at all: that is not the same as false, so the tabs are shown.
        QTest::newRow("un grup") << 200 << pontaj("[{'id':7,'nume':'Sediu'}]") << int(PontajScreen::Stare::taburi) << "";
        QTest::newRow("două grupuri") << 200 << pontaj(kDouaGrupuri, {{"abonament", true}}) << int(PontajScreen::Stare::taburi)
                                      << "Sediu|Depozit";
    }
    // Opens the screen on each kind of reply and checks the state first, then the widgets
    // belonging to it.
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
        // For the silent backend there is no end of loading to wait for, so the helper returns
        // once the page stands.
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
            // The error card on this screen comes without a retry button.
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
            // One group gives no chips and an empty text, two give both names. The next two checks
            // derive their expectation from that: a single group makes the report cover the whole
            // account, and the selected id is 7 there and otherwise the first group's 1.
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
        // An empty group list with the plan missing gives the gate, not the "no terminals" text.
        QVERIFY(m_b.raspunde("pontaj", 200, pontaj("[]", {{"abonament", false}})));
        PontajScreen* s = pontajScreen();
        QVERIFY(s);
        s->findChild<QPushButton*>(u"abonamente"_s)->click();
        // Down to a single route: the button leaves the attendance screen itself, it does not open
        // a page on top of it.
        QVERIFY(asezat(1));
    }

    // One screen goes through four loads and changes in a row; each reply is limited to one
    // request, so the order in which they are scripted here is the order in which they are used.
    void grupuri()
    {
        QVERIFY(m_b.raspunde("pontaj", 200, pontaj(kDouaGrupuri), {{"ori", 1}}));
        PontajScreen* s = pontajScreen();
        QVERIFY(s);
        QCOMPARE(s->grupId(), qint64(1));
        QCOMPARE(texte(s, "intro"), QStringList {u"Angajații de aici sunt puși singuri pe toate cele 2 terminale ale grupului „Sediu”. "
                                                 "Un terminal offline îi primește când revine."_s});
        // The third tab is opened before the group changes, to see that the change does not throw
        // the user back to the first one.
        s->taburi()->setCurrentIndex(2);
        s->findChildren<QPushButton*>(u"grup"_s).at(1)->click();
        aplica();
        QCOMPARE(s->grupId(), qint64(2));
        // The tab stays, and all three tabs hold the second group.
        QCOMPARE(s->taburi()->currentIndex(), 2);
        QCOMPARE(s->findChild<QWidget*>(u"raportTab"_s)->property("grupId").toLongLong(), qint64(2));
        QCOMPARE(s->findChild<QWidget*>(u"terminaleTab"_s)->property("grupId").toLongLong(), qint64(2));
        s->taburi()->setCurrentIndex(0);
        // The count follows the group: this one has a single terminal, the first had two.
        QCOMPARE(texte(s, "intro"), QStringList {u"Angajații de aici sunt puși singuri pe toate cele 1 terminale ale grupului „Depozit”. "
                                                 "Un terminal offline îi primește când revine."_s});
        QVERIFY(s->findChild<ui::GolState*>(u"gol"_s));
        QCOMPARE(s->findChild<ui::GolState*>(u"gol"_s)->titlu()->text(), u"Niciun angajat încă"_s);

        // A failed reload keeps all and says nothing.
        QSignalSpy mesaje(m_t->mesaje, &ui::GazdaMesaje::afisat);
        // The earlier reply is used up, so the reload can meet nothing but this failure. With data
        // already on screen it must stay silent, and group 2 remains selected.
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

    // The mark follows the counts before the errors: with as many terminals done as there are in
    // total it is a check, even when both are zero. Below that, an error gives the error mark and
    // otherwise the sync mark. The subtitle's error colour depends on the message alone.
    void randuri_data()
    {
        QTest::addColumn<QJsonObject>("a");
        QTest::addColumn<QString>("subtitlu");
        QTest::addColumn<bool>("eroare");
        QTest::addColumn<QString>("semn");
        QTest::addColumn<bool>("activ");
        // With no terminal to reach there is nothing outstanding, so 0 of 0 is complete.
        QTest::newRow("0 din 0") << j("{'nume':'ana','activ':true,'sincronizat':{'ok':0,'total':0}}").toObject()
                                 << "activ\nfără card, PIN sau față" << false << "bifa" << true;
        // The two sides differ here: the text is in the error colour with the terminal's message,
        // yet the mark is a check, since 2 of 2 are done.
        QTest::newRow("eroare, complet") << j("{'nume':'Dan','activ':true,'carduri':['1'],'sincronizat':{'ok':2,'total':2,"
                                              "'terminale':[{'stare':'eroare','mesaj':'memorie plină'}]}}").toObject()
                                         << "activ\ncard\nmemorie plină" << true << "bifa" << true;
        QTest::newRow("eroare, incomplet") << j("{'nume':'Dan','activ':true,'sincronizat':{'ok':1,'total':2,"
                                                "'terminale':[{'stare':'eroare','mesaj':'offline'}]}}").toObject()
                                           << "activ\nfără card, PIN sau față\noffline" << true << "eroare" << true;
        // A job title replaces the word for active, the end date gets a line of its own, and the
        // last line shows how many of the three terminals are done.
        QTest::newRow("se trimite") << j("{'nume':'Eva','functie':'Paznic','activ':true,'valabil_pana':'2025-12-31','pin':'pe_terminal',"
                                         "'fata':true,'sincronizat':{'ok':1,'total':3}}").toObject()
                                    << "Paznic\npână la 2025-12-31\nfață · PIN\nse trimite pe terminale (1 / 3)" << false
                                    << "sincronizare" << true;
        QTest::newRow("inactiv") << j("{'nume':'Ion','activ':false,'sincronizat':{'ok':1,'total':1}}").toObject()
                                 << "inactiv\nfără card, PIN sau față" << false << "bifa" << false;
    }
    // Builds a group with this one employee and checks its row.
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
        // The property and the colour actually written into the style are checked apart, so
        // neither can change without the other. name() gives #rrggbb and style sheets may use
        // either case, hence the insensitive search.
        QVERIFY(sub->styleSheet().contains((eroare ? ui::kEroare() : ui::kMut()).name(), Qt::CaseInsensitive));
        QCOMPARE(card->findChild<QWidget*>(u"semn"_s)->property("fel").toString(), semn);
        // An inactive employee is muted in the avatar and in the name, while the subtitle's colour
        // follows errors and not activity.
        QCOMPARE(card->findChild<QWidget*>(u"avatar"_s)->property("culoare").value<QColor>(), activ ? ui::kBrand() : ui::kMut());
        QVERIFY(card->findChild<QLabel*>(u"nume"_s)->styleSheet().contains((activ ? ui::kTxt() : ui::kMut()).name(), Qt::CaseInsensitive));
    }

    // A reply of the wrong shape: the unexpected-answer text first, the data kept later; a
    // reply after the screen closed changes nothing.
    void neasteptat_()
    {
        // Reports are held back for ten hours, so those made by this test remain in the queue and
        // can be counted at its end. The test's trailing underscore keeps its name from hiding the
        // function neasteptat(), which other members of this class call.
        Raport::reseteaza();
        Raport::seteazaIntarziere(10h);
        // "grupuri" is an object where a list is expected. Nothing has been loaded before, so the
        // text takes the screen.
        QVERIFY(m_b.raspunde("pontaj", 200, ok({{"grupuri", j("{'id':1}")}}), {{"ori", 1}}));
        PontajScreen* s = pontajScreen();
        QVERIFY(s);
        QCOMPARE(int(s->stare()), int(PontajScreen::Stare::eroare));
        QCOMPARE(s->findChild<ui::MesajEroare*>(u"mesajEroare"_s)->brut(), acces::textNeasteptat);
        QVERIFY(m_b.raspunde("pontaj", 200, pontaj(kDouaGrupuri), {{"ori", 1}}));
        QVERIFY(reincarca(s));
        QCOMPARE(int(s->stare()), int(PontajScreen::Stare::taburi));
        // This time the list is right and the fault sits deeper, in one group's terminals. The
        // whole reply is dropped: both groups of the previous load remain.
        QVERIFY(m_b.raspunde("pontaj", 200, pontaj("[{'id':1,'terminale':{'a':1}}]"), {{"ori", 1}}));
        QVERIFY(reincarca(s));
        QCOMPARE(int(s->stare()), int(PontajScreen::Stare::taburi));
        QCOMPARE(s->_grupuri().size(), 2);
        // One report for each of the two malformed replies; the good one between them adds none.
        QCOMPARE(Raport::coada().size(), 2);
        m_t->nav->inchideTotPestePrima(false);
        QVERIFY(asezat(1));

        // The delay leaves time to close the screen while its request is on the way.
        QVERIFY(m_b.raspunde("pontaj", 200, pontaj(kDouaGrupuri), {{"intarziere", 0.5}}));
        QPointer<PontajScreen> p = pontajScreen(false);
        QVERIFY(p);
        ui::Navigator::inchide(p.data());
        QVERIFY(asezat(1));
        // The screen object has to be really gone, not just off the navigator, for the late reply
        // to test what it should.
        QTRY_VERIFY(p.isNull());
        // The reply left the backend and reached a screen that is gone.
        QTRY_VERIFY_WITH_TIMEOUT(m_b.jurnal().last().toObject().contains("raspuns"), 10000);
        aplica();
        QCOMPARE(m_t->nav->numarRute(), 1);
    }

    // ---- attendance terminals and groups ----

    void terminaleTab_data()
    {
        // The rows vary the three conditions for offering the deletion: the group is not the
        // default one, has no terminals and has no employees. Only the second row meets all three.
        QTest::addColumn<QString>("grup");   // the selected group, JSON with '
        QTest::addColumn<bool>("sterge");     // "Șterge grupul gol" offered
        QTest::addColumn<QString>("text");    // the group card's muted line
        // The alarm and the tolerance appear in the line when they are set; the last row has a
        // tolerance of 0 and shows nothing for it.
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
        // The rows hold one group's object, and the brackets make it the list a reply needs.
        const QByteArray g = QByteArray("[") + grup.toUtf8() + "]";
        QVERIFY(m_b.raspunde("pontaj", 200, pontaj(g.constData())));
        QVERIFY(m_b.raspunde("pontaj_grup_sterge", 200, ok({})));
        TerminaleTab* t = terminale();
        QVERIFY(t);
        QTEST(texte(t, "textGrup").value(0), "text");
        auto* b = t->findChild<QPushButton*>(u"stergeGrup"_s);
        // The button is not created when deletion is not possible, as opposed to being disabled.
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
        // The load on opening and the one after the deletion, so the emptied list comes from the
        // backend.
        QCOMPARE(m_b.corpuri(u"pontaj"_s).size(), 2);
    }

    void terminalRand()
    {
        // Two terminals that differ in each part of the row: a known and an unknown role, a place
        // and none, known and unread abilities, direct and through the tunnel, no state text and
        // one.
        QVERIFY(m_b.raspunde("pontaj", 200,
                             pontaj("[{'id':1,'nume':'Sediu','terminale':["
                                    "{'device_id':'a','denumire':'Poartă','rol':'ambele','loc':'Intrare','online':true,"
                                    "'transport':'isup','stare':'','suporta':{'fata':true,'card':false,'pin':true,'amprenta':true}},"
                                    "{'device_id':'b','denumire':'Birou','rol':'altceva','online':false,'transport':'tunel',"
                                    "'stare':'offline de 3 ore','suporta':null}]}]")));
        TerminaleTab* t = terminale();
        QVERIFY(t);
        QCOMPARE(texte(t, "denumire"), (QStringList {u"Poartă"_s, u"Birou"_s}));
        // An ability reported as false is left out of the list. For the unknown role and the
        // missing place nothing is written, so the second text begins with an empty line.
        QCOMPARE(texte(t, "subtitluTerminal"), (QStringList {u"intrare și ieșire · Intrare\nștie: față · PIN · amprentă"_s,
                                                              u"\nștie: se citește la prima conectare · prin tunel\noffline de 3 ore"_s}));
        QList<QColor> puncte;
        for (ui::StareDot* d : t->findChildren<ui::StareDot*>(u"punct"_s))
            puncte << d->culoare();
        // Online is green and offline amber, which is not the error colour.
        QCOMPARE(puncte, (QList<QColor> {QColor::fromRgba(0xFF22C55E), ui::kAmbra()}));
    }

    void dialogTerminal_data()
    {
        QTest::addColumn<bool>("douaGrupuri");
        QTest::newRow("un grup") << false;
        QTest::newRow("două grupuri") << true;
    }
    // The same dialog with and without a second group. A terminal can be moved only when there is
    // somewhere to move it, yet grup_id is sent in both cases.
    void dialogTerminal()
    {
        QFETCH(bool, douaGrupuri);
        const char* unu = "[{'id':1,'nume':'Sediu','terminale':[{'device_id':'a','denumire':'Poartă','rol':'ambele','loc':''}]}]";
        const char* doi = "[{'id':1,'nume':'Sediu','terminale':[{'device_id':'a','denumire':'Poartă','rol':'ambele','loc':''}]},"
                          "{'id':2,'nume':'Depozit'}]";
        // What the backend returns after the save in the two-group case: the terminal has left the
        // first group, with its new role and place.
        const char* mutat = "[{'id':1,'nume':'Sediu'},{'id':2,'nume':'Depozit','terminale':[{'device_id':'a','denumire':'Poartă',"
                            "'rol':'iesire','loc':'Rampa'}]}]";
        // Used for the first load alone; the rule after it answers the reload that follows the
        // save.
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
        // With no place typed the note keeps a placeholder, showing the user where the text will
        // stand.
        QVERIFY(nota->text().startsWith(u"În rapoarte apare „Intrare <loc>” / „Ieșire …”. Un terminal „se intră și se iese” "
                                        "alternează: prima trecere din zi e intrare, a doua ieșire și tot așa."_s));
        auto* loc = d->findChild<QLineEdit*>(u"loc"_s);
        QCOMPARE(loc->maxLength(), 60);
        QCOMPARE(loc->placeholderText(), u"ex. Poarta principală"_s);
        // Blanks on both sides: the note repeats the text exactly as typed, with two blanks after
        // the direction, while the request below carries it trimmed.
        QTest::keyClicks(loc, u" Rampa "_s);
        QVERIFY(nota->text().startsWith(u"În rapoarte apare „Intrare  Rampa ” / „Ieșire …”."_s));
        auto* rol = d->findChild<QComboBox*>(u"rol"_s);
        QCOMPARE(rol->count(), 3);
        QCOMPARE(rol->currentText(), u"se intră și se iese"_s);
        // Setting the index from code does not emit activated(), which Qt keeps for a choice made
        // by the user, so the signal is sent by hand. The group's box below needs the same.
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
        // With one group the current group's id, 1, goes along although the dialog offered no
        // choice.
        QCOMPARE(m_b.corpuri(u"pontaj_terminal"_s),
                 (QJsonArray {QJsonObject {{"device_id", "a"}, {"rol", "iesire"}, {"loc", "Rampa"}, {"grup_id", douaGrupuri ? 2 : 1}}}));
        QTRY_VERIFY(!mesaje.isEmpty());
        QCOMPARE(mesaje.first().at(0).toString(), u"Terminalul a fost salvat."_s);
        // A save is followed by one reload of the attendance data.
        QCOMPARE(m_b.corpuri(u"pontaj"_s).size(), 2);
        if (douaGrupuri) {
            // Listed now under the other group.
            aplica();
            // The screen is still on the first group after the reload, so the other one has to be
            // chosen before the terminal can be seen in its new place.
            s->alegeGrup(2);
            s->taburi()->setCurrentIndex(2);
            aplica();
            QCOMPARE(texte(s->findChild<TerminaleTab*>(), "denumire"), QStringList {u"Poartă"_s});
        }
    }

    void dialogGrup_data()
    {
        // A new group starts with an empty name, tolerance 0 and the alarm on; an existing one
        // with its stored values. The expected body is given in full, so the absence of "id" for a
        // new group is checked too.
        QTest::addColumn<bool>("nou");
        QTest::addColumn<QString>("nume");
        QTest::addColumn<QString>("toleranta");
        QTest::addColumn<QJsonObject>("corp");
        // Letters cannot be read as minutes and become 0, and the name loses its outer blanks.
        QTest::newRow("nou, toleranță în litere") << true << "  Depozit nou " << "zece"
                                                  << QJsonObject {{"nume", "Depozit nou"}, {"toleranta_min", 0}, {"alarma", true}};
        QTest::newRow("existent") << false << "Sediul central" << "15"
                                  << QJsonObject {{"id", 1}, {"nume", "Sediul central"}, {"toleranta_min", 15}, {"alarma", false}};
        // An empty name is sent as it is, so this dialog leaves the decision to the backend. The
        // tolerance is read despite the blanks around it.
        QTest::newRow("nume gol") << false << "   " << " 7 " << QJsonObject {{"id", 1}, {"nume", ""}, {"toleranta_min", 7}, {"alarma", false}};
    }
    // One test for both dialogs, since they differ in the button that opens them, the title and
    // the starting values.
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
        // Cleared first because an existing group's values are already in the fields and key
        // clicks would add to them.
        n->clear();
        QTest::keyClicks(n, nume);
        tol->clear();
        QTest::keyClicks(tol, toleranta);
        QSignalSpy gata(t, &TerminaleTab::postTerminat);
        QSignalSpy mesaje(m_t->mesaje, &ui::GazdaMesaje::afisat);
        buton("salveaza")->click();
        QVERIFY(gata.wait(10000));
        QFETCH(QJsonObject, corp);
        // Compared as a list of one, which also rules out a second request.
        QCOMPARE(m_b.corpuri(u"pontaj_grup"_s), QJsonArray {corp});
        QTRY_VERIFY(!mesaje.isEmpty());
        QCOMPARE(mesaje.first().at(0).toString(), u"Grupul a fost salvat."_s);
    }

    // While a change and its reload run, nothing of the tab can be pressed; a refusal shows
    // its text and reloads nothing.
    void post()
    {
        const char* g = "[{'id':1,'nume':'Sediu','terminale':[{'device_id':'a','denumire':'Poartă','rol':'ambele'}]},{'id':2,'nume':'Gol'}]";
        // Four replies prepare two changes: the first succeeds slowly and is followed by a slow
        // reload, the second is refused. The delays of 0.6 seconds leave room to look at the tab
        // in both phases.
        QVERIFY(m_b.raspunde("pontaj", 200, pontaj(g), {{"ori", 1}}));
        QVERIFY(m_b.raspunde("pontaj", 200, pontaj(g), {{"intarziere", 0.6}}));
        QVERIFY(m_b.raspunde("pontaj_terminal", 200, ok({}), {{"intarziere", 0.6}, {"ori", 1}}));
        QVERIFY(m_b.raspunde("pontaj_terminal", 409, refuz("Terminalul e ocupat."), {{"ori", 1}}));
        TerminaleTab* t = terminale();
        QVERIFY(t);
        // The reload replaces the tab, so the old one is watched through a guarded pointer; the
        // plain one may not be used after that.
        QPointer<TerminaleTab> vechi = t;
        // Counts the buttons that could be pressed. It is compared with 0 while waiting and with
        // at least 3 before and after, so a tab without any buttons would not pass as a disabled
        // one.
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
        // Still within the first request, the change itself.
        QVERIFY(t->ocupat());
        QCOMPARE(apasabile(t), 0);
        // The reload's request is on its way and the tab still waits.
        QTRY_COMPARE(m_b.corpuri(u"pontaj"_s).size(), 2);
        aplica();
        // At this moment the tab may already be gone or still be there; if it is there, it has to
        // be waiting.
        QVERIFY(vechi.isNull() || vechi->ocupat());
        if (vechi)
            QCOMPARE(apasabile(vechi), 0);
        QVERIFY(gata.wait(10000));

        // The reload made the tab anew.
        aplica();
        QVERIFY(vechi.isNull());
        PontajScreen* s = qobject_cast<PontajScreen*>(sus());
        // Found again under the screen. The new tab must start out idle, and new spies are needed
        // because the old ones watched an object that no longer exists.
        t = s->findChild<TerminaleTab*>();
        QVERIFY(t && !t->ocupat());
        QSignalSpy gata2(t, &TerminaleTab::postTerminat);
        QSignalSpy mesaje(m_t->mesaje, &ui::GazdaMesaje::afisat);
        neasteptat(t->_post(u"pontaj_terminal"_s, QJsonObject {{"device_id", "a"}}, u"Terminalul a fost salvat."_s));
        QVERIFY(gata2.wait(10000));
        QTRY_VERIFY(!mesaje.isEmpty());
        QCOMPARE(mesaje.last().at(0).toString(), u"Terminalul e ocupat."_s);
        QVERIFY(mesaje.last().at(1).toBool());
        // Unchanged from before: the refusal caused no reload, and the tab can be used again
        // straight away.
        QCOMPARE(m_b.corpuri(u"pontaj"_s).size(), 2);
        QVERIFY(!t->ocupat());
        QVERIFY(apasabile(t) >= 3);
    }

    // ---- the employee editor ----

    void editorChei_data()
    {
        QTest::addColumn<bool>("existent");
        QTest::addColumn<QString>("pin");   // typed
        QTest::addColumn<bool>("scoatePin");
        // Steps separated by blanks and carried out in order, so one row can remove a face and
        // then take a new one.
        QTest::addColumn<QString>("fata");  // the face's steps: "poza", "scoate", "scoate poza", ""
        QTest::addColumn<QStringList>("chei");
        QTest::addColumn<QString>("pinTrimis");
        // The keys a save always sends, in this order. An existing employee has "id" in front, and
        // the face's keys come at the end only when the face was changed.
        const QStringList baza {"grup_id", "nume", "functie", "activ", "valabil_de", "valabil_pana", "carduri", "pin", "program"};
        const QStringList cuId = QStringList {"id"} + baza;
        QTest::newRow("nou") << false << "" << false << "" << baza << "";
        // An untouched PIN is sent as an empty text, meaning "leave it", while "sterge" asks for
        // its removal; the stored PIN itself is never shown in the form.
        QTest::newRow("PIN păstrat") << true << "" << false << "" << cuId << "";
        QTest::newRow("PIN schimbat") << true << "4321" << false << "" << cuId << "4321";
        QTest::newRow("PIN scos") << true << "" << true << "" << cuId << "sterge";
        QTest::newRow("poză nouă") << true << "" << false << "poza" << cuId + QStringList {"fata_b64", "acord_fata"} << "";
        QTest::newRow("față scoasă") << true << "" << false << "scoate" << cuId + QStringList {"fata_sterge"} << "";
        // The last step wins: the new photo cancels the removal, so "fata_sterge" must not be sent
        // beside it.
        QTest::newRow("scoate, apoi poză") << true << "" << false << "scoate poza" << cuId + QStringList {"fata_b64", "acord_fata"} << "";
        QTest::newRow("poză nouă, angajat nou") << false << "123456" << false << "poza" << baza + QStringList {"fata_b64", "acord_fata"} << "123456";
    }
    // Saves the form after each combination of steps and checks first the key order, from the raw
    // text, then the values.
    void editorChei()
    {
        QFETCH(bool, existent);
        QFETCH(QString, pin);
        QFETCH(bool, scoatePin);
        QFETCH(QString, fata);
        QFETCH(QStringList, chei);
        QFETCH(QString, pinTrimis);
        QJsonObject a = obiect(kAngajatEditor);
        // The common test data has no face. Here it needs one, because the button that removes it
        // exists only for an employee who has a face stored.
        a.insert("fata", true);
        if (existent)
            QVERIFY(m_b.raspunde("pontaj_fata", 200, ok({{"poza", QString::fromLatin1(AlegerePozaTest::poza(4000).jpeg.toBase64())}})));
        QVERIFY(m_b.raspunde("pontaj_angajat", 200, ok({})));
        Editor e = editor(obiect(kGrupEditor), existent ? std::optional<QJsonObject>(a) : std::nullopt);
        QVERIFY(e.s);
        // A new employee gets another title and no delete button, since there is nothing to delete
        // yet.
        QCOMPARE(e.s->titlu()->text(), existent ? u"Angajat"_s : u"Angajat nou"_s);
        QCOMPARE(e.s->butonSterge() != nullptr, existent);
        // For an existing employee the stored face is awaited before anything is changed, so that
        // it cannot arrive in the middle of the steps. A new one needs a name, or the save would
        // be refused.
        if (existent)
            QTRY_VERIFY(!e.s->imagine().isNull());
        else
            QTest::keyClicks(e.s->campNume(), u"ana pop-ionescu"_s);
        QTest::keyClicks(e.s->campPin(), pin);
        if (scoatePin)
            e.s->findChild<QWidget*>(u"scoatePin"_s)->findChild<QCheckBox*>()->click();
        // For "poza" the helper also ticks the consent, without which the save would stop. Between
        // the steps the form has to be redrawn, because the buttons depend on the step before.
        for (const QString& pas : fata.split(u' ', Qt::SkipEmptyParts)) {
            if (pas == u"poza")
                QVERIFY(alegePoza(e.s, true));
            else
                e.s->findChild<QPushButton*>(u"scoateFata"_s)->click();
            aplica();
        }
        QSignalSpy mesaje(m_t->mesaje, &ui::GazdaMesaje::afisat);
        e.s->butonSalveaza()->click();
        QTRY_VERIFY_WITH_TIMEOUT(e.inchis->gata, 10000);
        // The page closes with true, the sign for whoever opened it that the data has changed.
        QCOMPARE(e.inchis->valoare, QVariant(true));
        QTRY_VERIFY(!mesaje.isEmpty());
        QCOMPARE(mesaje.last().at(0).toString(), u"Salvat. Se pune pe terminalele grupului în câteva secunde."_s);
        QCOMPARE(cheiTrimise(u"pontaj_angajat"_s), chei);
        const QJsonObject c = m_b.corpuri(u"pontaj_angajat"_s).at(0).toObject();
        QCOMPARE(c.value("pin").toString(), pinTrimis);
        QCOMPARE(c.value("grup_id"), QJsonValue(3));
        if (existent) {
            QCOMPARE(c.value("id"), QJsonValue(104));
            QCOMPARE(c.value("nume").toString(), u"Elena Dumitru"_s);
            QCOMPARE(c.value("functie").toString(), u"Recepție"_s);
            QCOMPARE(c.value("valabil_de").toString(), u"2025-01-15"_s);
            // The cards as loaded, as text.
            QCOMPARE(c.value("carduri"), QJsonValue(QJsonArray {"0011", "3001245"}));
            // The stored face was read once, by the employee's id.
            QCOMPARE(m_b.corpuri(u"pontaj_fata"_s), (QJsonArray {QJsonObject {{"id", 104}}}));
        } else {
            // Typed in lower case and sent with a capital at the start of each part, after the
            // hyphen too.
            QCOMPARE(c.value("nume").toString(), u"Ana Pop-Ionescu"_s);
            // A new employee is valid from today unless another day is chosen, and has no end.
            QCOMPARE(c.value("valabil_de").toString(), QDate::currentDate().toString(Qt::ISODate));
            QCOMPARE(c.value("carduri"), QJsonValue(QJsonArray {}));
            QVERIFY(m_b.corpuri(u"pontaj_fata"_s).isEmpty());
        }
        QCOMPARE(c.value("activ"), QJsonValue(true));
        QCOMPARE(c.value("valabil_pana"), QJsonValue(QJsonValue::Null));
        QCOMPARE(c.value("program"), QJsonValue(QJsonValue::Null));
        if (c.contains("fata_b64")) {
            // The picked bytes are sent unchanged. 3000 is the picture queued by alegePoza(),
            // whereas the stored one was made from 4000, so the two cannot be confused.
            QCOMPARE(c.value("fata_b64").toString(), QString::fromLatin1(AlegerePozaTest::poza(3000).jpeg.toBase64()));
            QCOMPARE(c.value("acord_fata"), QJsonValue(true));
            // The picked picture: a gallery pick at quality 90, at most 1000 wide, the front camera preferred.
            QCOMPARE(m_poze.cereri.size(), 1);
            QVERIFY(m_poze.cereri.at(0).sursa == platforma::AlegerePoza::Sursa::Galerie);
            QCOMPARE(m_poze.cereri.at(0).calitate, 90);
            QCOMPARE(m_poze.cereri.at(0).latimeMaxima, 1000);
            QVERIFY(m_poze.cereri.at(0).cameraFata);
        }
        if (c.contains("fata_sterge"))
            QCOMPARE(c.value("fata_sterge"), QJsonValue(true));
    }

    void editorVerificari_data()
    {
        QTest::addColumn<QString>("nume");    // typed over the name
        QTest::addColumn<QString>("pin");     // typed
        QTest::addColumn<bool>("scoatePin");  // ticked after typing
        QTest::addColumn<bool>("pozaFaraAcord");
        // Either text may stand here, and the test tells them apart by length, see below.
        QTest::addColumn<QString>("rezultat"); // the refusal, or the PIN sent
        // Name, PIN and photo are all wrong in this row; that the name's message comes shows which
        // check is first.
        QTest::newRow("nume de o literă") << " A " << "12" << false << true << "Scrie numele angajatului.";
        QTest::newRow("PIN 123") << "Ion" << "123" << false << false << "PIN-ul are 4–8 cifre.";
        QTest::newRow("PIN cu literă") << "Ion" << "12a4" << false << false << "PIN-ul are 4–8 cifre.";
        // A blank inside the PIN is an error, while the blanks around the next row's PIN are
        // trimmed away and 1234 is sent.
        QTest::newRow("PIN cu spațiu") << "Ion" << "12 34" << false << false << "PIN-ul are 4–8 cifre.";
        QTest::newRow("PIN cu spații la capete") << "Ion" << "  1234 " << false << false << "1234";
        QTest::newRow("poză fără acord") << "Ion" << "" << false << true
                                         << "Bifează acordul scris al angajatului pentru recunoașterea feței. Fără acord, folosește card sau PIN.";
        // The PIN typed is invalid, but asking for its removal makes it irrelevant, so the save
        // has to go through.
        QTest::newRow("scoate PIN-ul după ab") << "Ion" << "ab" << true << false << "sterge";
    }
    // Opens an employee with a stored PIN, types over the name and tries to save. A refusal must
    // come from the form itself, with no request sent.
    void editorVerificari()
    {
        QFETCH(QString, nume);
        QFETCH(QString, pin);
        QFETCH(bool, scoatePin);
        QFETCH(bool, pozaFaraAcord);
        QFETCH(QString, rezultat);
        QVERIFY(m_b.raspunde("pontaj_angajat", 200, ok({})));
        Editor e = editor(obiect(kGrupEditor), obiect(kAngajatEditor));
        QVERIFY(e.s);
        e.s->campNume()->clear();
        QTest::keyClicks(e.s->campNume(), nume);
        QTest::keyClicks(e.s->campPin(), pin);
        if (scoatePin) {
            e.s->findChild<QWidget*>(u"scoatePin"_s)->findChild<QCheckBox*>()->click();
            // The hidden field holds nothing that a save would check.
            QVERIFY(e.s->campPin()->text().isEmpty());
            QVERIFY(!e.s->campPin()->isVisibleTo(e.s));
        }
        if (pozaFaraAcord)
            QVERIFY(alegePoza(e.s, false));
        QSignalSpy mesaje(m_t->mesaje, &ui::GazdaMesaje::afisat);
        QSignalSpy terminat(e.s, &PontajAngajatScreen::actiuneTerminata);
        e.s->butonSalveaza()->click();
        // A PIN has at most 8 digits and "sterge" has 6 letters, so a longer text can only be one
        // of the refusals.
        if (rezultat.size() > 8) {
            // The list is inspected instead of waiting for a new signal, because a refusal can end
            // before this line is reached.
            QTRY_VERIFY(!terminat.isEmpty());
            QTRY_VERIFY(!mesaje.isEmpty());
            QCOMPARE(mesaje.last().at(0).toString(), rezultat);
            QVERIFY(mesaje.last().at(1).toBool());
            QVERIFY(m_b.corpuri(u"pontaj_angajat"_s).isEmpty());
            // The form keeps what was typed.
            QCOMPARE(e.s->campNume()->text(), nume);
            QCOMPARE(e.s->campPin()->text(), pin);
            QVERIFY(e.s->butonSalveaza()->isEnabled());
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(e.inchis->gata, 10000);
            QCOMPARE(m_b.corpuri(u"pontaj_angajat"_s).at(0).toObject().value("pin").toString(), rezultat);
            // The PIN leaves the form once saved.
            QVERIFY(e.s.isNull() || e.s->campPin()->text().isEmpty());
        }
    }

    void editorSectiuni_data()
    {
        QTest::addColumn<QString>("terminale");
        QTest::addColumn<bool>("fata");
        QTest::addColumn<bool>("pin");
        // A missing answer counts as yes: without terminals, or with one whose abilities are not
        // known yet, face and PIN are offered. They are left out only when the known terminals say
        // no.
        QTest::newRow("fără terminale") << "[]" << true << true;
        QTest::newRow("suporta null") << "[{'device_id':'a','suporta':null}]" << true << true;
        QTest::newRow("doar card") << "[{'device_id':'a','suporta':{'card':true,'fata':false,'pin':false}}]" << false << false;
    }
    // Checks the rule in _suporta() and the widgets built from it together, for a new employee.
    void editorSectiuni()
    {
        QFETCH(QString, terminale);
        QJsonObject g {{"id", 3}, {"nume", "Sediu"}, {"terminale", j(terminale.toUtf8().constData())}};
        Editor e = editor(g, std::nullopt);
        QVERIFY(e.s);
        QTEST(e.s->_suporta(u"fata"_s), "fata");
        QTEST(e.s->_suporta(u"pin"_s), "pin");
        QTEST(e.s->findChild<QWidget*>(u"casetaFata"_s) != nullptr, "fata");
        QTEST(e.s->campPin() != nullptr, "pin");
        // A new employee: no consent box before a photo, no "Scoate", no "Scoate PIN-ul".
        QVERIFY(!e.s->findChild<QWidget*>(u"acordFata"_s));
        QVERIFY(!e.s->findChild<QWidget*>(u"scoateFata"_s));
        QVERIFY(!e.s->findChild<QWidget*>(u"scoatePin"_s));
        QVERIFY(texte(e.s, "sincronizare").isEmpty());
    }

    // A failed save shows the backend's text and lets the user save again; the second save
    // closes the page with true.
    void editorSalvareEsuata()
    {
        // Refuses one save and takes long enough for the busy state to be seen; the next request
        // falls to the rule after it.
        QVERIFY(m_b.raspunde("pontaj_angajat", 409, refuz("Numele e deja folosit."), {{"ori", 1}, {"intarziere", 0.4}}));
        QVERIFY(m_b.raspunde("pontaj_angajat", 200, ok({})));
        Editor e = editor(obiect(kGrupEditor), obiect(kAngajatEditor));
        QVERIFY(e.s);
        QTest::keyClicks(e.s->campPin(), u"2580"_s);
        QSignalSpy mesaje(m_t->mesaje, &ui::GazdaMesaje::afisat);
        QSignalSpy terminat(e.s, &PontajAngajatScreen::actiuneTerminata);
        e.s->butonSalveaza()->click();
        // Directly after the press: the page and the save button are busy and deleting is blocked,
        // so the two actions cannot overlap.
        QVERIFY(e.s->ocupat() && e.s->butonSalveaza()->ocupat() && !e.s->butonSterge()->isEnabled());
        QVERIFY(terminat.wait(10000));
        QTRY_VERIFY(!mesaje.isEmpty());
        QCOMPARE(mesaje.last().at(0).toString(), u"Numele e deja folosit."_s);
        QVERIFY(mesaje.last().at(1).toBool());
        // Everything is released again, otherwise the user could not correct the form and would
        // have to leave it.
        QVERIFY(!e.s->ocupat() && !e.s->butonSalveaza()->ocupat() && e.s->butonSalveaza()->isEnabled());
        QVERIFY(e.s->butonSterge()->isEnabled());
        // The PIN typed is cleared only by a successful save; after a failure it is still there
        // for the second attempt.
        QCOMPARE(e.s->campPin()->text(), u"2580"_s);
        QVERIFY(!e.inchis->gata);
        e.s->butonSalveaza()->click();
        QTRY_VERIFY_WITH_TIMEOUT(e.inchis->gata, 10000);
        QCOMPARE(e.inchis->valoare, QVariant(true));
        QCOMPARE(m_b.corpuri(u"pontaj_angajat"_s).size(), 2);
    }

    void editorSterge_data()
    {
        QTest::addColumn<bool>("da");
        QTest::newRow("renunță") << false;
        QTest::newRow("șterge") << true;
    }
    // Both answers to the question. The action also counts as ended when it was cancelled, and
    // that signal is what the second branch waits for.
    void editorSterge()
    {
        QFETCH(bool, da);
        QVERIFY(m_b.raspunde("pontaj_angajat_sterge", 200, ok({})));
        Editor e = editor(obiect(kGrupEditor), obiect(kAngajatEditor));
        QVERIFY(e.s);
        QSignalSpy terminat(e.s, &PontajAngajatScreen::actiuneTerminata);
        e.s->butonSterge()->click();
        QVERIFY(QTest::qWaitFor([this] { return buton("da") && !m_t->nav->inTranzitie(); }, 10000));
        QStringList titluri;
        for (QLabel* l : sus()->findChildren<QLabel*>())
            titluri << l->text();
        // The question names the person, taken from the employee handed to the editor.
        QVERIFY2(titluri.contains(u"Ștergi pe Elena Dumitru?"_s), qPrintable(titluri.join(u'|')));
        QStringList textul;
        for (ui::TextSpatiat* t : sus()->findChildren<ui::TextSpatiat*>())
            textul << t->text();
        // The text has to say what is kept as well as what is lost, so it is compared in full.
        QCOMPARE(textul, QStringList {u"Persoana dispare de pe toate terminalele grupului: nu mai poate deschide cu card, PIN sau față. "
                                      "Trecerile ei rămân în rapoarte."_s});
        QCOMPARE(buton("nu")->text(), u"Renunță"_s);
        QCOMPARE(buton("da")->text(), u"Șterge"_s);
        buton(da ? "da" : "nu")->click();
        if (da) {
            QTRY_VERIFY_WITH_TIMEOUT(e.inchis->gata, 10000);
            QCOMPARE(e.inchis->valoare, QVariant(true));
            QCOMPARE(m_b.corpuri(u"pontaj_angajat_sterge"_s), (QJsonArray {QJsonObject {{"id", 104}}}));
        } else {
            QVERIFY(terminat.wait(10000));
            QVERIFY(asezat(2));
            QVERIFY(!e.inchis->gata);
            // No request of any kind: this employee has no face, so even opening the editor asked
            // for nothing.
            QVERIFY(m_b.actiuni().isEmpty());
            QVERIFY(e.s->butonSterge()->isEnabled());
        }
    }

    // The stored face shows once read; a failed read leaves the box empty without a message.
    // The sync lines name the terminal, or its identifier when the group does not know it.
    void editorFataSincronizare_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("citită") << 200;
        QTest::newRow("eșuată") << 500;
    }
    // Runs the same page with a good and a failed read of the stored face. The failure is not
    // worth a message, since the rest of the form works without the picture.
    void editorFataSincronizare()
    {
        QFETCH(int, status);
        QVERIFY(m_b.raspunde("pontaj_fata", status,
                             status == 200 ? ok({{"poza", QString::fromLatin1(AlegerePozaTest::poza(4000).jpeg.toBase64())}})
                                           : refuz("Eroare internă.")));
        QJsonObject a = obiect(kAngajatEditor);
        a.insert("fata", true);
        QSignalSpy mesaje(m_t->mesaje, &ui::GazdaMesaje::afisat);
        // The page is made here and not through editor(), because the spy has to be in place
        // before the push: the face could be read while that helper still waits for the page to
        // settle.
        auto* s = new PontajAngajatScreen(obiect(kGrupEditor), a);
        QSignalSpy citita(s, &PontajAngajatScreen::fataIncarcata);
        auto r = urmareste(m_t->nav->push(ui::rutaPagina(s), false));
        QVERIFY(citita.wait(10000));
        aplica();
        QCOMPARE(s->imagine().isNull(), status != 200);
        QCOMPARE(s->findChild<QWidget*>(u"casetaFata"_s)->property("arePoza").toBool(), status == 200);
        // The button's text follows the picture on screen, not the stored flag, and so differs
        // between the two rows.
        QCOMPARE(s->findChild<QPushButton*>(u"poza"_s)->text(), status == 200 ? u"Schimbă"_s : u"Adaugă fața"_s);
        // The employee has a face stored: it can be removed either way.
        QVERIFY(s->findChild<QPushButton*>(u"scoateFata"_s));
        QVERIFY(mesaje.isEmpty());
        // The first terminal is in the group and appears by its name. The second is not and
        // appears by its identifier.
        QCOMPARE(texte(s, "sincronizare"), (QStringList {u"Interfon: memoria e plină"_s, u"x: offline"_s}));
        const QList<QLabel*> linii = s->findChildren<QLabel*>(u"sincronizare"_s);
        // Only the line of a terminal in the error state is marked; one that is still waiting is
        // not.
        QVERIFY(linii.at(0)->property("eroare").toBool() && !linii.at(1)->property("eroare").toBool());
        s->findChild<QPushButton*>(u"scoateFata"_s)->click();
        aplica();
        // Removing works on the form alone: the page stays open and the stored face is deleted
        // with the next save. The button goes too, as there is nothing left to remove.
        QVERIFY(!s->findChild<QWidget*>(u"casetaFata"_s)->property("arePoza").toBool());
        QCOMPARE(s->findChild<QPushButton*>(u"poza"_s)->text(), u"Adaugă fața"_s);
        QVERIFY(!s->findChild<QPushButton*>(u"scoateFata"_s));
        QVERIFY(!r->gata);
    }

    // The day picker opens on the stored day within 2020–2037; the pick is written back; the
    // end opens on the start while it has none; "scoate termenul" clears it.
    void editorData()
    {
        QVERIFY(m_b.raspunde("pontaj_angajat", 200, ok({})));
        Editor e = editor(obiect(kGrupEditor), obiect(kAngajatEditor));
        QVERIFY(e.s);
        // Opens the picker for the start or the end, compares the day it stands on with the
        // expected one, then picks another. The range is checked each time.
        const auto alege = [this](PontajAngajatScreen* s, bool pana, QDate deschisa, QDate aleasa) {
            auto t = urmareste(s->_alegeData(pana));
            if (!QTest::qWaitFor([this] { return sus() && sus()->findChild<QCalendarWidget*>() && !m_t->nav->inTranzitie(); }, 10000))
                return false;
            auto* cal = sus()->findChild<QCalendarWidget*>();
            const bool bun = cal->selectedDate() == deschisa && cal->minimumDate() == QDate(2020, 1, 1)
                && cal->maximumDate() == QDate(2037, 12, 31);
            // What the calendar emits when a day is double-clicked or confirmed with Enter. The
            // wait comes before the result in the return, so the dialog is closed even when the
            // opening day was wrong.
            Q_EMIT cal->activated(aleasa);
            return QTest::qWaitFor([t] { return t->gata; }, 10000) && bun;
        };
        QVERIFY(alege(e.s, false, QDate(2025, 1, 15), QDate(2025, 2, 3)));
        QCOMPARE(e.s->editat().de, u"2025-02-03"_s);
        QVERIFY(asezat(2));
        // The employee has no end, so the picker opens on the start, and that is the day just
        // picked, 3 February, not the loaded 15 January.
        QVERIFY(alege(e.s, true, QDate(2025, 2, 3), QDate(2027, 6, 30)));
        QCOMPARE(e.s->editat().pana, std::optional<QString>(u"2027-06-30"_s));
        QVERIFY(asezat(2));
        QCOMPARE(texte(e.s, "valoare"), (QStringList {u"2025-02-03"_s, u"2027-06-30"_s}));
        // Now there is an end, and the picker opens on it and no longer on the start.
        QVERIFY(alege(e.s, true, QDate(2027, 6, 30), QDate(2028, 1, 1)));
        QVERIFY(asezat(2));
        aplica();
        e.s->findChild<QPushButton*>(u"scoateTermenul"_s)->click();
        QCOMPARE(texte(e.s, "valoare"), (QStringList {u"2025-02-03"_s, u"fără termen"_s}));
        // After clearing, the button may be gone or just hidden.
        QVERIFY(!e.s->findChild<QPushButton*>(u"scoateTermenul"_s) || !e.s->findChild<QPushButton*>(u"scoateTermenul"_s)->isVisibleTo(e.s));
        e.s->butonSalveaza()->click();
        QTRY_VERIFY_WITH_TIMEOUT(e.inchis->gata, 10000);
        const QJsonObject c = m_b.corpuri(u"pontaj_angajat"_s).at(0).toObject();
        QCOMPARE(c.value("valabil_de").toString(), u"2025-02-03"_s);
        // No end is sent as null, not as an empty text.
        QCOMPARE(c.value("valabil_pana"), QJsonValue(QJsonValue::Null));
    }

    // ---- the employee editor: the weekly program and the cards ----

    // The program as the page shows it: one line per day, the name, then "liber" or the chips.
    static QStringList programVazut(PontajAngajatScreen* s)
    {
        aplica();
        QStringList r;
        for (int zi = 0; zi < 7; ++zi) {
            auto* rand = s->findChild<QWidget*>(u"zi_%1"_s.arg(zi));
            // Hidden days are skipped, so a program that is switched off gives an empty list.
            // editorProgram uses that emptiness as the sign for "off".
            if (!rand || !rand->isVisibleTo(s->window()))
                continue;
            QStringList parti {rand->findChild<QLabel*>(u"numeZi"_s)->text()};
            if (auto* l = rand->findChild<QLabel*>(u"liber"_s))
                parti << l->text();
            // Looks at five places although a day takes four intervals, so that one too many would
            // show up in the text.
            for (int i = 0; i < 5; ++i)
                if (auto* b = rand->findChild<QPushButton*>(u"interval_%1_%2"_s.arg(zi).arg(i)))
                    parti << b->text();
            r << parti.join(u' ');
        }
        return r;
    }
    // The dialog named `nume` on top, once it stands (or as soon as it is there, without `asezat`).
    QWidget* dialogSus(const char* nume, bool asezat = true)
    {
        const QString n = QString::fromLatin1(nume);
        // The named widget can be the top page itself or lie inside it. During a transition
        // nothing counts as found unless the caller gave up on standing dialogs, which is needed
        // for one that may vanish before it settles.
        const auto gasit = [this, n, asezat]() -> QWidget* {
            QWidget* d = sus();
            return !d || (asezat && m_t->nav->inTranzitie()) ? nullptr : d->objectName() == n ? d : d->findChild<QWidget*>(n);
        };
        return QTest::qWaitFor([gasit] { return gasit() != nullptr; }, 10000) ? gasit() : nullptr;
    }
    // Presses a button the user can really see. The check inside returns from this helper alone,
    // so a failure marks the test as failed while the calling test goes on.
    static void apasa(PontajAngajatScreen* s, const QString& nume)
    {
        aplica();
        auto* b = s->findChild<QPushButton*>(nume);
        QVERIFY2(b && b->isVisibleTo(s->window()), qPrintable(nume));
        b->click();
        aplica();
    }

    void editorProgram_data()
    {
        // Besides JSON, the word "nou" is allowed and stands for an editor without an employee,
        // who has no stored program to start from.
        QTest::addColumn<QString>("program"); // the stored one, as JSON text; "nou": a new employee
        QTest::addColumn<bool>("pornit");     // "Are program" as the page opens
        QTest::addColumn<QStringList>("pasi"); // buttons pressed, or "comuta"
        QTest::addColumn<QStringList>("vazut");
        QTest::addColumn<QString>("trimis");  // the program sent, as JSON text
        // What switching the program on gives when there is none: 08:00–16:00 from Monday to
        // Friday and a free weekend.
        const QStringList saptamana {u"Luni 08:00–16:00"_s, u"Marți 08:00–16:00"_s, u"Miercuri 08:00–16:00"_s,
                                     u"Joi 08:00–16:00"_s, u"Vineri 08:00–16:00"_s, u"Sâmbătă liber"_s, u"Duminică liber"_s};
        const QString opt = u"['08:00','16:00']"_s;
        const QString lucru = u"{'0':[%1],'1':[%1],'2':[%1],'3':[%1],'4':[%1],'5':[],'6':[]}"_s.arg(opt);
        QTest::newRow("nou, oprit") << "nou" << false << QStringList {} << QStringList {} << "null";
        QTest::newRow("nou, pornit") << "nou" << false << QStringList {"comuta"} << saptamana << lucru;
        // Once switched off, the program is sent as null, whatever was set up before that.
        QTest::newRow("oprit la salvare") << "null" << false << QStringList {"comuta", "adaugaInterval_5", "comuta"}
                                          << QStringList {} << "null";
        // Switching off does not throw the days away: the interval added on Saturday is there
        // again when the program comes back, although an off program would have been sent as null.
        // An empty day's first interval is 08:00–16:00.
        QTest::newRow("oprit și repornit") << "null" << false << QStringList {"comuta", "adaugaInterval_5", "comuta", "comuta"}
                                           << saptamana.mid(0, 5) + QStringList {u"Sâmbătă 08:00–16:00"_s, u"Duminică liber"_s}
                                           << u"{'0':[%1],'1':[%1],'2':[%1],'3':[%1],'4':[%1],'5':[%1],'6':[]}"_s.arg(opt);
        // A stored map without Wednesday: a day without access stays so.
        QTest::newRow("fără miercuri") << "{'0':[['07:00','15:00']],'1':[['07:00','15:00']],'3':[],'4':'x','5':[['09:00','12:00']]}"
                                       << true << QStringList {}
                                       << QStringList {u"Luni 07:00–15:00"_s, u"Marți 07:00–15:00"_s, u"Miercuri liber"_s,
                                                       u"Joi liber"_s, u"Vineri liber"_s, u"Sâmbătă 09:00–12:00"_s,
                                                       u"Duminică liber"_s}
                                       << "{'0':[['07:00','15:00']],'1':[['07:00','15:00']],'2':[],'3':[],'4':[],"
                                          "'5':[['09:00','12:00']],'6':[]}";
        // Later intervals on a day start as 13:00–17:00, whatever the day already has, so the same
        // one can occur several times. The fourth fills the day.
        QTest::newRow("al doilea, al treilea, al patrulea") << "{'6':[['10:00','11:00']]}" << true
                                       << QStringList {"adaugaInterval_6", "adaugaInterval_6", "adaugaInterval_6"}
                                       << QStringList {u"Luni liber"_s, u"Marți liber"_s, u"Miercuri liber"_s, u"Joi liber"_s,
                                                       u"Vineri liber"_s, u"Sâmbătă liber"_s,
                                                       u"Duminică 10:00–11:00 13:00–17:00 13:00–17:00 13:00–17:00"_s}
                                       << "{'0':[],'1':[],'2':[],'3':[],'4':[],'5':[],'6':[['10:00','11:00'],['13:00','17:00'],"
                                          "['13:00','17:00'],['13:00','17:00']]}";
        // Monday is copied to Tuesday until Friday, replacing Wednesday's own interval and leaving
        // the weekend alone. The copies are independent: taking the second interval off Monday
        // afterwards does not change Wednesday, and Tuesday, changed in between, ends with
        // 13:00–17:00 twice.
        QTest::newRow("ca luni, apoi marți") << "{'0':[['08:00','12:00']],'2':[['10:00','14:00']]}" << true
                                       << QStringList {"adaugaInterval_0", "caLuni", "stergeInterval_1_0", "adaugaInterval_1",
                                                       "stergeInterval_0_1"}
                                       << QStringList {u"Luni 08:00–12:00"_s, u"Marți 13:00–17:00 13:00–17:00"_s,
                                                       u"Miercuri 08:00–12:00 13:00–17:00"_s, u"Joi 08:00–12:00 13:00–17:00"_s,
                                                       u"Vineri 08:00–12:00 13:00–17:00"_s, u"Sâmbătă liber"_s, u"Duminică liber"_s}
                                       << "{'0':[['08:00','12:00']],'1':[['13:00','17:00'],['13:00','17:00']],"
                                          "'2':[['08:00','12:00'],['13:00','17:00']],'3':[['08:00','12:00'],['13:00','17:00']],"
                                          "'4':[['08:00','12:00'],['13:00','17:00']],'5':[],'6':[]}";
    }
    // Runs the steps, compares what the page shows and then what a save sends. The two are
    // separate columns, since an off program shows nothing and is sent as null.
    void editorProgram()
    {
        QFETCH(QString, program);
        QFETCH(bool, pornit);
        QFETCH(QStringList, pasi);
        QFETCH(QStringList, vazut);
        QFETCH(QString, trimis);
        QVERIFY(m_b.raspunde("pontaj_angajat", 200, ok({})));
        std::optional<QJsonObject> a;
        // The stored program replaces the employee's own null; the row with the text "null" keeps
        // it a real JSON null.
        if (program != u"nou") {
            a = obiect(kAngajatEditor);
            a->insert("program", j(program.toUtf8().constData()));
        }
        Editor e = editor(obiect(kGrupEditor), a);
        QVERIFY(e.s);
        if (!a)
            QTest::keyClicks(e.s->campNume(), u"Ana Pop"_s);
        auto* comutator = e.s->findChild<ui::RandComutator*>(u"areProgram"_s);
        QVERIFY(comutator);
        QCOMPARE(comutator->pornit(), pornit);
        // The switch explains its current position, so the subtitle depends on whether there is a
        // program.
        QCOMPARE(comutator->subtitlu(), pornit ? u"Primești alarmă dacă deschide ușa în afara programului"_s
                                               : u"Poate intra oricând, fără alarmă"_s);
        for (const QString& pas : pasi) {
            if (pas == u"comuta") {
                // The inner switch is pressed, as opposed to setting a value on the row, so the
                // page reacts as it would to a user.
                comutator->comutator()->click();
                aplica();
            } else {
                apasa(e.s, pas);
            }
        }
        QCOMPARE(programVazut(e.s), vazut);
        QCOMPARE(comutator->pornit(), !vazut.isEmpty());
        // A free day's name is muted; a full day offers no fifth interval.
        for (int zi = 0; zi < 7 && !vazut.isEmpty(); ++zi) {
            auto* rand = e.s->findChild<QWidget*>(u"zi_%1"_s.arg(zi));
            QCOMPARE(rand->property("gol").toBool(), vazut.at(zi).endsWith(u"liber"));
            // Each interval's text has exactly one long dash, so counting dashes counts intervals.
            // The button for adding is absent at four.
            QCOMPARE(rand->findChild<QPushButton*>(u"adaugaInterval_%1"_s.arg(zi)) != nullptr, vazut.at(zi).count(u'–') < 4);
        }
        // Calls the page directly, past the missing button. On a full Sunday the fifth must be
        // ignored; otherwise it was added and is taken off again, so the program sent below stays
        // the expected one.
        e.s->adaugaInterval(6);
        if (vazut.value(6).count(u'–') == 4)
            QCOMPARE(e.s->editat().program[6].size(), 4);
        else
            e.s->stergeInterval(6, e.s->editat().program[6].size() - 1);
        e.s->butonSalveaza()->click();
        QTRY_VERIFY_WITH_TIMEOUT(e.inchis->gata, 10000);
        // The program is compared as JSON, so its days may come in any order while the intervals
        // within a day may not.
        const QJsonValue p = m_b.corpuri(u"pontaj_angajat"_s).at(0).toObject().value("program");
        if (trimis == u"null") {
            QCOMPARE(p, QJsonValue(QJsonValue::Null));
        } else {
            QCOMPARE(p, j(trimis.toUtf8().constData()));
        }
    }

    // A press on a chip picks its start, then its end even when the start was cancelled; the
    // picker opens on the stored time, the hour taken modulo 24.
    void editorOra()
    {
        QVERIFY(m_b.raspunde("pontaj_angajat", 200, ok({})));
        QJsonObject a = obiect(kAngajatEditor);
        // A start of 25:30 cannot be set on a clock. It is used to show that the picker takes the
        // hour modulo 24, so 25 opens as 1, while the stored text is left alone.
        a.insert("program", j("{'0':[['25:30','16:05']],'1':[],'2':[],'3':[],'4':[],'5':[],'6':[]}"));
        Editor e = editor(obiect(kGrupEditor), a);
        QVERIFY(e.s);
        // The two pickers follow each other and use the same names, so the hour's field is looked
        // up on whatever dialog is on top and at rest.
        const auto ora = [this]() -> QSpinBox* {
            if (!QTest::qWaitFor([this] { return sus() && sus()->findChild<QSpinBox*>(u"ore"_s) && !m_t->nav->inTranzitie(); }, 10000))
                return nullptr;
            return sus()->findChild<QSpinBox*>(u"ore"_s);
        };
        // One press leads to two dialogs, start then end. The task runs through both, hence it is
        // watched and not waited for here.
        auto t = urmareste(e.s->_intervalApasat(0, 0));
        QSpinBox* ore = ora();
        QVERIFY(ore);
        QCOMPARE(ore->value(), 1);
        QCOMPARE(sus()->findChild<QSpinBox*>(u"minute"_s)->value(), 30);
        sus()->findChild<QPushButton*>(u"renunta"_s)->click();
        // Waits until the first picker's field is no longer the one found; without it, the search
        // after it could return the dialog that is just closing.
        QTRY_VERIFY(!ore || sus()->findChild<QSpinBox*>(u"ore"_s) != ore);
        ore = ora();
        QVERIFY(ore);
        QCOMPARE(ore->value(), 16);
        QCOMPARE(sus()->findChild<QSpinBox*>(u"minute"_s)->value(), 5);
        ore->setValue(7);
        sus()->findChild<QSpinBox*>(u"minute"_s)->setValue(4);
        sus()->findChild<QPushButton*>(u"ok"_s)->click();
        QTRY_VERIFY(t->gata);
        QVERIFY(asezat(2));
        // Cancelling kept the start exactly as stored, not as the 01:30 the picker displayed. The
        // end is written with two digits in both parts, 7 and 4 becoming 07:04.
        QCOMPARE(e.s->editat().program[0], (acces::IntervaleZi {{u"25:30"_s, u"07:04"_s}}));
        QCOMPARE(programVazut(e.s).at(0), u"Luni 25:30–07:04"_s);
    }

    void editorCarduri_data()
    {
        QTest::addColumn<QString>("scris");
        QTest::addColumn<QStringList>("carduri");
        // The field is emptied only when a card was added, so a text that led to nothing stays for
        // correction.
        QTest::addColumn<QString>("ramas"); // in the field after the add
        QTest::newRow("curățat") << "12 34-AB" << QStringList {"0011", "3001245", "1234AB"} << "";
        // Cleaning comes before the comparison: 00-11 becomes 0011, which the employee already
        // has, and is not added a second time.
        QTest::newRow("din nou") << "00-11" << QStringList {"0011", "3001245"} << "00-11";
        // Nothing is left after cleaning, and no empty card is made.
        QTest::newRow("gol") << " -.- " << QStringList {"0011", "3001245"} << " -.- ";
    }
    // Adds a card by hand, then adds another with Enter and removes the first, and finally checks
    // that the request holds the result of all three.
    void editorCarduri()
    {
        QFETCH(QString, scris);
        QFETCH(QStringList, carduri);
        QFETCH(QString, ramas);
        QVERIFY(m_b.raspunde("pontaj_angajat", 200, ok({})));
        Editor e = editor(obiect(kGrupEditor), obiect(kAngajatEditor));
        QVERIFY(e.s && e.s->campCard());
        QCOMPARE(texte(e.s, "numarCard"), (QStringList {"0011", "3001245"}));
        QTest::keyClicks(e.s->campCard(), scris);
        apasa(e.s, u"adaugaCard"_s);
        QCOMPARE(e.s->editat().carduri, carduri);
        QCOMPARE(texte(e.s, "numarCard"), carduri);
        QCOMPARE(e.s->campCard()->text(), ramas);
        // Enter adds as the button does; a card's remove button takes it out.
        e.s->campCard()->setText(u"77"_s);
        QTest::keyClick(e.s->campCard(), Qt::Key_Return);
        aplica();
        auto* scoate = e.s->findChild<QPushButton*>(u"stergeCard_0011"_s);
        QVERIFY(scoate);
        QCOMPARE(scoate->toolTip(), u"Închide"_s);
        scoate->click();
        aplica();
        e.s->butonSalveaza()->click();
        QTRY_VERIFY_WITH_TIMEOUT(e.inchis->gata, 10000);
        // The removed 0011 is the first of the list, so the expected cards are the rest followed
        // by the 77 added last.
        QCOMPARE(m_b.corpuri(u"pontaj_angajat"_s).at(0).toObject().value("carduri").toArray().toVariantList(),
                 QJsonArray::fromStringList(carduri.mid(1) + QStringList {"77"}).toVariantList());
    }

    void editorCitesteCard_data()
    {
        QTest::addColumn<QString>("terminale");
        // A chooser appears only when more than one terminal could read the card; with one it is
        // used without asking.
        QTest::addColumn<QString>("alege");     // the chooser's option pressed, "-" dismissed, "" none shown
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("raspuns");   // the reply, as JSON text
        QTest::addColumn<double>("intarziere"); // of the reply, in seconds
        QTest::addColumn<QString>("trimis");    // device_id sent, "" nothing
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<bool>("eroare");
        QTest::addColumn<QStringList>("carduri");
        const QStringList vechi {"0011", "3001245"};
        // Of these four terminals one qualifies. The others each fail one condition: offline,
        // behind the tunnel, or known to have no card reader. Had two been left, a chooser would
        // have appeared.
        const char* unul = "[{'device_id':'a','denumire':'Interfon','online':true,'transport':'isup','suporta':{'card':true}},"
                           "{'device_id':'b','denumire':'Birou','online':false,'transport':'isup','suporta':null},"
                           "{'device_id':'c','denumire':'Tunel','online':true,'transport':'tunel','suporta':null},"
                           "{'device_id':'d','denumire':'Față','online':true,'transport':'isup','suporta':{'card':false,'fata':true}}]";
        // Abilities that are not known yet do not exclude a terminal, so both qualify. The second
        // has a numeric identifier, which must end up in the request as text.
        const char* doi = "[{'device_id':'a','denumire':'Interfon','loc':'Intrare','online':true,'transport':'isup','suporta':null},"
                          "{'device_id':77,'denumire':'Cititor','loc':'','online':true,'transport':'isup','suporta':{'card':true}}]";
        const QString fara = u"Niciun terminal cu cititor de carduri nu e online acum. Scrie numărul cardului de mână."_s;
        // Status 0 means that no reply is scripted, because no request may be sent.
        QTest::newRow("niciun cititor") << "[{'device_id':'b','online':false,'transport':'isup','suporta':null}]" << "" << 0 << ""
                                        << 0.0 << "" << fara << true << vechi;
        QTest::newRow("fără terminale") << "[]" << "" << 0 << "" << 0.0 << "" << fara << true << vechi;
        QTest::newRow("unul") << unul << "" << 200 << "{'ok':true,'card':'A1B2','al_cui':null}" << 0.1 << "a"
                              << "Card citit: A1B2. Salvează ca să-l pui pe terminale." << false << vechi + QStringList {"A1B2"};
        QTest::newRow("doi, al doilea") << doi << "cititor_77" << 200 << "{'ok':true,'card':99887766}" << 0.1 << "77"
                                        << "Card citit: 99887766. Salvează ca să-l pui pe terminale." << false
                                        << vechi + QStringList {"99887766"};
        QTest::newRow("doi, renunțat") << doi << "-" << 0 << "" << 0.0 << "" << "" << false << vechi;
        // A card held by somebody else is not taken over: the message names the holder and the
        // list stays as it was.
        QTest::newRow("al altcuiva") << unul << "" << 200 << "{'ok':true,'card':'555','al_cui':'Dan Pop'}" << 0.1 << "a"
                                     << "Cardul 555 e deja la Dan Pop." << true << vechi;
        // Here the holder is the very employee being edited, so it is no conflict. The card is
        // already in the list and is not repeated.
        QTest::newRow("deja al lui") << unul << "" << 200 << "{'ok':true,'card':'0011','al_cui':'Elena Dumitru'}" << 0.1 << "a"
                                     << "Card citit: 0011. Salvează ca să-l pui pe terminale." << false << vechi;
        // 35 s against the usual 25 s and the terminals' 40 s, all shortened a hundredfold.
        QTest::newRow("după 35 s") << unul << "" << 200 << "{'ok':true,'card':'3500','al_cui':null}" << 0.35 << "a"
                                   << "Card citit: 3500. Salvează ca să-l pui pe terminale." << false << vechi + QStringList {"3500"};
        QTest::newRow("eroare") << unul << "" << 409 << "{'ok':false,'eroare':'Terminalul e offline.'}" << 0.1 << "a"
                                << "Terminalul e offline." << true << vechi;
        // A reply without a usable number adds no empty card.
        QTest::newRow("fără număr") << unul << "" << 200 << "{'ok':true,'card':' -- '}" << 0.1 << "a"
                                    << "Am primit un răspuns neașteptat de la server. Încearcă din nou." << true << vechi;
    }
    // Follows the reading from the press to the end: a chooser if needed, the waiting dialog, the
    // request, and then the message and the cards.
    void editorCitesteCard()
    {
        QFETCH(QString, terminale);
        QFETCH(QString, alege);
        QFETCH(int, status);
        QFETCH(QString, raspuns);
        QFETCH(double, intarziere);
        QFETCH(QString, trimis);
        QFETCH(QString, mesaj);
        QFETCH(bool, eroare);
        QFETCH(QStringList, carduri);
        if (status)
            QVERIFY(m_b.raspunde("pontaj_card_citeste", status, j(raspuns.toUtf8().constData()), {{"intarziere", intarziere}}));
        // Two limits shortened together. The reply after 0.35 seconds lies between them: it would
        // be too late for an ordinary request at 0.25 and is in time for one to a terminal at 0.4.
        Api::seteazaTermen(250ms);
        acces::seteazaTermenTerminal(400ms);
        // The limits are global, so the guard puts the usual ones back even if a check fails,
        // otherwise later tests would run with them.
        const auto inapoi = qScopeGuard([] {
            Api::seteazaTermen({});
            acces::seteazaTermenTerminal({});
        });
        QJsonObject g {{"id", 3}, {"nume", "Sediu"}, {"terminale", j(terminale.toUtf8().constData())}};
        Editor e = editor(g, obiect(kAngajatEditor));
        QVERIFY(e.s);
        QSignalSpy gata(e.s, &PontajAngajatScreen::citireTerminata);
        QSignalSpy mesaje(m_t->mesaje, &ui::GazdaMesaje::afisat);
        apasa(e.s, u"citesteCard"_s);
        if (!alege.isEmpty()) {
            QWidget* dialog = dialogSus("alegeCititor");
            QVERIFY(dialog);
            QStringList titluri, optiuni;
            for (QLabel* l : dialog->findChildren<QLabel*>())
                titluri << l->text();
            QVERIFY2(titluri.contains(u"La ce terminal apropii cardul?"_s), qPrintable(titluri.join(u'|')));
            for (QPushButton* b : dialog->findChildren<QPushButton*>())
                if (b->objectName().startsWith(u"cititor_"))
                    optiuni << b->text();
            // The place is added after the name where there is one; the second terminal's is empty
            // and leaves no separator behind.
            QCOMPARE(optiuni, (QStringList {u"Interfon · Intrare"_s, u"Cititor"_s}));
            // The chooser can be left with Escape, which ends the reading without a request and
            // without a message.
            if (alege == u"-")
                QTest::keyClick(dialog, Qt::Key_Escape);
            else
                dialog->findChild<QPushButton*>(alege)->click();
        }
        // Looked for without waiting until it stands: the reply comes after a fraction of a
        // second, so the dialog might be gone before its transition ended.
        if (!trimis.isEmpty()) {
            // The waiting dialog: a press outside and Escape leave it.
            QVERIFY(dialogSus("asteptareCard", false));
        }
        // The end may already have been signalled, for example when no terminal qualifies, so the
        // list is checked instead of waiting for a new signal.
        QTRY_VERIFY_WITH_TIMEOUT(!gata.isEmpty(), 10000);
        QVERIFY(asezat(2));
        QCOMPARE(e.s->editat().carduri, carduri);
        QCOMPARE(texte(e.s, "numarCard"), carduri);
        const QJsonArray corpuri = m_b.corpuri(u"pontaj_card_citeste"_s);
        if (trimis.isEmpty()) {
            QVERIFY(corpuri.isEmpty());
        } else {
            // The chosen terminal's identifier as text, 77 included, and no other key.
            QCOMPARE(corpuri, (QJsonArray {QJsonObject {{"device_id", trimis}}}));
        }
        if (mesaj.isEmpty()) {
            QVERIFY(mesaje.isEmpty());
        } else {
            QTRY_VERIFY(!mesaje.isEmpty());
            QCOMPARE(mesaje.last().at(0).toString(), mesaj);
            QCOMPARE(mesaje.last().at(1).toBool(), eroare);
        }
        // Reading a card changes the form and saves nothing, so the editor has to be still open.
        QVERIFY(!e.inchis->gata);
    }

    // The waiting dialog stays through a press outside and Escape, and goes with the reply.
    void editorAsteptareCard()
    {
        // The delay of 0.8 seconds is the time in which the dialog is pressed and typed at.
        QVERIFY(m_b.raspunde("pontaj_card_citeste", 200, ok({{"card", "42"}, {"al_cui", QJsonValue()}}), {{"intarziere", 0.8}}));
        Editor e = editor(obiect(kGrupEditor), obiect(kAngajatEditor));
        QVERIFY(e.s);
        QJsonObject g = obiect(kGrupEditor);
        QSignalSpy gata(e.s, &PontajAngajatScreen::citireTerminata);
        // The editor's group has a terminal without a known transport: none reads cards.
        apasa(e.s, u"citesteCard"_s);
        QTRY_VERIFY(!gata.isEmpty());
        QVERIFY(m_b.corpuri(u"pontaj_card_citeste"_s).isEmpty());

        // Turns the first terminal into one that can read cards, by adding that it is online and
        // directly connected. Qt's JSON values are copies, so the changed terminal has to be put
        // back into the list and the list into the group.
        QJsonArray t = g.value("terminale").toArray();
        QJsonObject cititor = t.at(0).toObject();
        cititor.insert("online", true);
        cititor.insert("transport", "isup");
        t.replace(0, cititor);
        g.insert("terminale", t);
        // The terminals are handed over when the editor is made, so the first one is closed and
        // another opened with the changed group.
        m_t->nav->inchideTotPestePrima(false);
        QVERIFY(asezat(1));
        e = editor(g, obiect(kAngajatEditor));
        QVERIFY(e.s);
        QSignalSpy gata2(e.s, &PontajAngajatScreen::citireTerminata);
        apasa(e.s, u"citesteCard"_s);
        // Waits until the dialog stands, so that the key and the press meet it in its final place.
        QWidget* dialog = dialogSus("asteptareCard");
        QVERIFY(dialog);
        QStringList scrise;
        for (QLabel* l : dialog->findChildren<QLabel*>())
            scrise << l->text();
        QCOMPARE(scrise, QStringList {u"Apropie cardul de cititorul terminalului în următoarele 30 de secunde…"_s});
        QTest::keyClick(dialog, Qt::Key_Escape);
        // The point is in the navigator's corner, outside the dialog, where the barrier behind it
        // is hit. The press is given in the barrier's own coordinates.
        QWidget* bariera = m_t->nav->childAt(QPoint(5, 5));
        QVERIFY(bariera);
        QTest::mouseClick(bariera, Qt::LeftButton, {}, bariera->mapFrom(m_t->nav, QPoint(5, 5)));
        aplica();
        // The same dialog is on top after both attempts: leaving it would not stop the terminal,
        // which is still waiting for a card.
        QCOMPARE(sus(), dialog);
        QVERIFY(gata2.wait(10000));
        QVERIFY(asezat(2));
        QCOMPARE(e.s->editat().carduri, (QStringList {"0011", "3001245", "42"}));
    }

    // The employees tab opens the editor for the card's employee and for a new one; a save
    // reloads the attendance data.
    void editorDinTab()
    {
        QVERIFY(m_b.raspunde("pontaj", 200, pontaj(kDouaGrupuri)));
        QVERIFY(m_b.raspunde("pontaj_angajat", 200, ok({})));
        PontajScreen* s = pontajScreen();
        QVERIFY(s);
        // The only employee of the selected first group.
        s->findChild<QPushButton*>(u"angajat"_s)->click();
        PontajAngajatScreen* e = nullptr;
        // The page is assigned within the condition, since the cast gives null until the editor is
        // on top.
        QTRY_VERIFY((e = qobject_cast<PontajAngajatScreen*>(sus())) != nullptr);
        QVERIFY(asezat(3));
        QCOMPARE(e->campNume()->text(), u"Ana"_s);
        // Made after the first load, so the wait below can only be ended by the reload that the
        // save causes.
        QSignalSpy citit(s, &PontajScreen::citit);
        e->butonSalveaza()->click();
        QVERIFY(citit.wait(10000));
        QVERIFY(asezat(2));
        QCOMPARE(m_b.corpuri(u"pontaj"_s).size(), 2);
        QCOMPARE(m_b.corpuri(u"pontaj_angajat"_s).at(0).toObject().value("id"), QJsonValue(1));
        // The group comes from the tab and the id from the pressed card; the test data gives 1 for
        // both.
        QCOMPARE(m_b.corpuri(u"pontaj_angajat"_s).at(0).toObject().value("grup_id"), QJsonValue(1));

        // "Adaugă angajat": a new one; going back reloads nothing.
        s->findChild<AngajatiTab*>()->butonAdauga()->click();
        QTRY_VERIFY((e = qobject_cast<PontajAngajatScreen*>(sus())) != nullptr);
        QVERIFY(asezat(3));
        QVERIFY(e->nou());
        // Leaves the editor without saving. The page then does not close with true, and the two
        // attendance requests from before must remain the only ones.
        QTest::keyClick(e, Qt::Key_Escape);
        QVERIFY(asezat(2));
        aplica();
        QCOMPARE(m_b.corpuri(u"pontaj"_s).size(), 2);
    }
};

// Creates the application and runs the slots in the order they are declared. The moc output
// follows because the test class, with its Q_OBJECT, is defined in this source file.
QTEST_MAIN(TestRevocarePontaj)
#include "test_revocare_pontaj.moc"
