// The attendance reports against the scripted backend (its request log and its photos served
// over https), offscreen on a navigator, with reduced motion:
// - the requests: an account with one group sends no `grup_id`, with two the chosen group's;
//   a period chip (also the chosen one) reloads, the period persists across groups and a
//   reload of the same group asks nothing; the employee page sends `angajat`;
// - the tab: "Azi" with an employee without a day entry (the period's figures) and with one
//   (the day's); " (șters)"; the alarms' and refusals' parts; the period line with the unknown
//   persons; "Salvează ca CSV" enabled only with a report; the empty state; a failure shown as
//   the error card whose retry loads again and replaces it; a card opening the employee's report
//   for the tab's period;
// - the employee page: no data in the period (only the chips); the days newest first, a
//   non-program day without passes hidden, only refused passes read "absent (zi din program)"
//   on a program day and "nicio intrare" otherwise, with their passes listed; the pass rows'
//   icons and texts; a photo that arrives and one that cannot be had (the broken picture; the
//   dialog's text), the dialog's photo and caption;
// - "Salvează ca CSV": the file saved in Downloads (a HOME of its own) and the message naming
//   it, `grup_id` only with two groups, a refusal shown as an error;
// - a person's sheet row "Raportul pontajului": the employee's report for 7 days as a page.
#include "backend_folosit.h"
#include "fereastra_telefon.h"
#include "json_apostrof.h"
#include "texte_ecran.h"
#include "urmarire.h"

#include "ecrane/acces/fete_screen.h"
#include "ecrane/acces/piese_raport.h"
#include "ecrane/acces/pontaj_angajat_raport_screen.h"
#include "ecrane/acces/pontaj_screen.h"
#include "ecrane/acces/raport_tab.h"
#include "nucleu/neprinse.h"
#include "ui/blocuri.h"
#include "ui/incarcare.h"
#include "ui/mesaj_eroare.h"
#include "ui/navigator.h"
#include "ui/pictograme.h"
#include "ui/mesaje.h"
#include "ui/text.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>
#include <QImage>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// The single group, id 7, whose one terminal is "a". Its employee carries two numbers: id 104,
// which reports ask for, and nr 12, the number a person has on a terminal. foaiePersoanei relies
// on both being different, so that a mix-up of the two would show.
const char* kUnGrup = "[{'id':7,'nume':'Sediu','terminale':[{'device_id':'a'}],"
                      "'angajati':[{'id':104,'nr':12,'nume':'Elena Dumitru'}]}]";
// Two groups without employees. The first one, id 1, is the group selected after a load, so
// requests made before any group chip is pressed are expected to carry 1 and later ones 2.
const char* kDouaGrupuri = "[{'id':1,'nume':'Sediu','terminale':[{'device_id':'a'}],'angajati':[]},"
                           "{'id':2,'nume':'Depozit','terminale':[{'device_id':'c'}],'angajati':[]}]";

// The attendance reply: the apostrophe text becomes JSON through j() and is wrapped as a
// successful answer. Each test chooses here whether the account has one group or two, which
// decides about grup_id.
QJsonObject pontaj(const char* grupuri) { return ok({{"grupuri", j(grupuri)}}); }
// The reply's period is fixed at 4 to 10 March 2025 whatever the request asked for. The texts
// built from it, such as "Ma 4 mar – Lu 10 mar", can then be compared without depending on the
// current date, and the asked period is checked in the request log instead.
QJsonObject raport(const char* angajati, int necunoscuti = 0)
{
    return ok({{"de", "2025-03-04"}, {"pana", "2025-03-10"}, {"necunoscuti", necunoscuti}, {"angajati", j(angajati)}});
}

// Encodes a plain picture of 160 by 120 in memory, so that a photo rule can serve real JPEG bytes
// with no file on disk.
QByteArray jpeg(QColor culoare)
{
    QImage img(160, 120, QImage::Format_RGB32);
    img.fill(culoare);
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPG");
    return b;
}

// Collects the texts of the labels with this object name under one widget, hidden ones included,
// in the order findChildren gives. Limiting the search to one card is what lets a test tell the
// same label apart in neighbouring cards. An absent label gives an empty list, not an error.
QStringList textePe(QWidget* w, const char* nume)
{
    QStringList r;
    for (QLabel* l : w->findChildren<QLabel*>(QString::fromLatin1(nume)))
        r << l->text();
    return r;
}
} // namespace

// The backend and the window live for the whole run and are shared by the tests; init() brings
// both back to a known start before each test and each data row. Tests script their replies first,
// then open a screen through tab() or pagina(), and finally read the request log.
class TestRaportPontaj : public QObject {
    Q_OBJECT
    BackendTest m_b;
    // Made in initTestCase, after the backend has started, and dropped in cleanupTestCase, so the
    // window's life is set there and not by this object's construction.
    std::unique_ptr<FereastraTelefon> m_t;

    // The count includes the first page: 1 is the bare navigator, 2 one pushed page, 3 a page or
    // dialog on top of that.
    bool asezat(int rute) { return m_t->asezat(rute); }
    QWidget* sus() const { return m_t->nav->paginaSus(); }

    // The report requests in the order they were sent. The tests compare whole bodies, so an
    // unexpected key such as a grup_id fails them just as a missing one does.
    QJsonArray cereri() { return m_b.corpuri(u"pontaj_raport"_s); }
    // Waits for at least n report requests. Needed where a page was opened by a press and not
    // through pagina(): its request reaches the log some time after the page is on top. More than
    // n also ends the wait, so an exact count has to be checked apart.
    bool asteaptaCereri(int n)
    {
        return QTest::qWaitFor([this, n] { return cereri().size() >= n; }, 10000);
    }

    // The attendance screen on top with its "Raport" tab shown, once the tab's first load ended.
    RaportTab* tab(const char* grupuri)
    {
        // Only the attendance reply is scripted here. The caller has to script "pontaj_raport"
        // before calling, because showing the tab below already sends the first report request.
        if (!m_b.raspunde("pontaj", 200, pontaj(grupuri)))
            return nullptr;
        auto* s = new PontajScreen;
        // The spy has to exist before the push, which is what sets the loading in motion.
        QSignalSpy citit(s, &PontajScreen::citit);
        auto p = m_t->nav->push(ui::rutaPagina(s), false);
        Q_UNUSED(p);
        // Besides a slow load, a screen that ended without tabs (an error or the plan gate) gives
        // null here, so the callers' QVERIFY on the result covers those cases too.
        if (!asezat(2) || !citit.wait(10000) || !s->taburi())
            return nullptr;
        s->taburi()->setCurrentIndex(1);
        RaportTab* t = s->raport();
        // Either outcome ends the wait, a report or an error, so the same helper also serves the
        // test of a failed load.
        if (!t || !QTest::qWaitFor([t] { return t->date() || t->eroare(); }, 10000))
            return nullptr;
        aplica();
        return t;
    }
    // Runs an action and tells whether the tab finished a load because of it. The wait counts
    // signals that arrive after the action has returned, so an action that starts no load makes
    // this return false after ten seconds, not at once.
    static bool asteaptaTab(RaportTab* t, const std::function<void()>& actiune)
    {
        QSignalSpy citit(t, &RaportTab::citit);
        actiune();
        const bool r = citit.wait(10000);
        aplica();
        return r;
    }

    // Opens the employee page directly, without the tab, and waits for its first load. The name is
    // fixed and ends up in the photo dialog's caption. As with tab(), the report reply must be
    // scripted before the call.
    PontajAngajatRaportScreen* pagina(qint64 id, int zile)
    {
        auto* s = new PontajAngajatRaportScreen(id, u"Ana Pop"_s, zile);
        QSignalSpy citit(s, &PontajAngajatRaportScreen::citit);
        auto p = m_t->nav->push(ui::rutaPagina(s), false);
        Q_UNUSED(p);
        if (!asezat(2) || !citit.wait(10000))
            return nullptr;
        aplica();
        return s;
    }

private Q_SLOTS:
    // The backend starts before the window so that screens find it from their first request. The
    // size is that of a phone held upright.
    void initTestCase()
    {
        QVERIFY(pornesteBackendulEcranelor(m_b));
        m_t = std::make_unique<FereastraTelefon>(QSize(420, 760));
        QVERIFY(m_t->arata());
    }
    void cleanupTestCase() { m_t.reset(); }
    // Runs before each test and each data row. The pages left by the previous one are closed
    // first, and the backend is emptied last: neither its old rules nor requests logged so far
    // then count in the next test, where positions in the log matter.
    void init()
    {
        m_t->nav->inchideTotPestePrima(false);
        QVERIFY(asezat(1));
        aplica();
        QVERIFY(m_b.goleste());
    }

    // With one group the reports are not tied to a group. Three loads are expected: 7 days when
    // the tab opens, 7 again for the chip already chosen, then 1.
    void cereriUnGrup()
    {
        QVERIFY(m_b.raspunde("pontaj_raport", 200, raport("[]")));
        RaportTab* t = tab(kUnGrup);
        QVERIFY(t);
        // The body holds "zile" and nothing else, which is the proof that grup_id was left out; 7
        // is the period the tab starts with.
        QCOMPARE(cereri(), (QJsonArray {QJsonObject {{"zile", 7}}}));
        QVERIFY(t->perioade()->chip(7)->isChecked());
        // The chosen chip again reloads.
        QVERIFY(asteaptaTab(t, [t] { t->perioade()->chip(7)->click(); }));
        QVERIFY(asteaptaTab(t, [t] { t->perioade()->chip(1)->click(); }));
        QCOMPARE(cereri(), (QJsonArray {QJsonObject {{"zile", 7}}, QJsonObject {{"zile", 7}}, QJsonObject {{"zile", 1}}}));
        QVERIFY(t->perioade()->chip(1)->isChecked());
        QVERIFY(!t->perioade()->chip(7)->isChecked());
    }

    // Follows the period and the group through four steps: 7 days in group 1, 15 days in group 1,
    // 15 days in group 2, then a reload that must add nothing.
    void cereriDouaGrupuri()
    {
        QVERIFY(m_b.raspunde("pontaj_raport", 200, raport("[]")));
        RaportTab* t = tab(kDouaGrupuri);
        QVERIFY(t);
        // 15 is picked before the group changes because it differs from the starting 7; otherwise
        // a period reset by the change would go unnoticed.
        QVERIFY(asteaptaTab(t, [t] { t->perioade()->chip(15)->click(); }));
        auto* s = qobject_cast<PontajScreen*>(sus());
        // Another group: the same tab, its period kept, the new group asked.
        QVERIFY(asteaptaTab(t, [s] { s->findChildren<QPushButton*>(u"grup"_s).at(1)->click(); }));
        // The very same tab object is expected: the chosen period lives in it, so a tab built anew
        // would start again at 7.
        QCOMPARE(s->raport(), t);
        QCOMPARE(t->zile(), 15);
        QCOMPARE(cereri(), (QJsonArray {QJsonObject {{"zile", 7}, {"grup_id", 1}}, QJsonObject {{"zile", 15}, {"grup_id", 1}},
                                        QJsonObject {{"zile", 15}, {"grup_id", 2}}}));
        // A reload of the attendance data keeping the group asks no report.
        QSignalSpy citit(s, &PontajScreen::citit);
        // Reloads the attendance data and not the report. The log has to stay at three report
        // requests, with the tab still the same object and still visible.
        neasteptat(s->_citeste());
        QVERIFY(citit.wait(10000));
        aplica();
        QCOMPARE(s->raport(), t);
        QVERIFY(t->isVisibleTo(s));
        QCOMPARE(cereri().size(), 3);
    }

    // One reply serves the three requests of this test. Its employees cover the figures' two
    // sources: without an entry in "zile" the card shows the totals, with one it shows that day.
    // The totals also decide which warning parts appear.
    void tabAzi()
    {
        QVERIFY(m_b.raspunde(
            "pontaj_raport", 200,
            raport("[{'angajat':1,'nume':'Ana Pop','zile':[],'total':{'zile_prezent':1,'absente':0,'in_incinta_min':480,"
                   "'medie_incinta_min':480,'prima_intrare_medie':'08:00','ultima_iesire_medie':'16:00'}},"
                   "{'angajat':2,'nume':'Dan Ene','sters':true,'zile':[{'zi':'2025-03-10','prima_intrare':'07:55','ultima_iesire':null,"
                   "'inca_in_incinta':true,'in_incinta_min':125,'afara_min':0}],'total':{'alarme':2,'refuzate':1}},"
                   "{'angajat':3,'nume':'Ion','zile':[],'total':{'refuzate':3}}]",
                   4)));
        RaportTab* t = tab(kUnGrup);
        QVERIFY(t);
        // Chip 1 is "Azi". The tab opened with 7, so the log now holds two requests and the page
        // opened further down makes the third.
        QVERIFY(asteaptaTab(t, [t] { t->perioade()->chip(1)->click(); }));
        QVERIFY(t->butonCsv()->isEnabled());
        QCOMPARE(t->butonCsv()->toolTip(), u"Salvează ca CSV"_s);
        QCOMPARE(texte(t, "liniePerioada"), QStringList {u"Ma 4 mar – Lu 10 mar · 4 încercări ale unor persoane necunoscute"_s});
        const QList<QPushButton*> carduri = t->findChildren<QPushButton*>(u"angajat"_s);
        QCOMPARE(carduri.size(), 3);
        QCOMPARE(textePe(carduri.at(0), "nume"), QStringList {u"Ana Pop"_s});
        QCOMPARE(textePe(carduri.at(0), "eticheta"), (QStringList {"zile prezent", "în incintă", "medie pe zi", "intră / iese"}));
        // 480 minutes read 8 h 00 min, and the two average times are joined into one value.
        QCOMPARE(textePe(carduri.at(0), "valoare"), (QStringList {"1", "8 h 00 min", "8 h 00 min", "08:00 / 16:00"}));
        QVERIFY(!carduri.at(0)->findChild<QLabel*>(u"alarme"_s));
        QCOMPARE(textePe(carduri.at(1), "nume"), QStringList {u"Dan Ene (șters)"_s});
        // 125 minutes read 2 h 05 min. The exit is null while "inca_in_incinta" is true, so a text
        // stands where the leaving time would be, and zero minutes outside are still written out.
        QCOMPARE(textePe(carduri.at(1), "valoare"), (QStringList {"07:55", "încă în incintă", "2 h 05 min", "0 min"}));
        QCOMPARE(textePe(carduri.at(1), "alarme"), QStringList {u"2 în afara programului"_s});
        QCOMPARE(textePe(carduri.at(1), "refuzate"), QStringList {u"1 încercări refuzate"_s});
        // A total without "alarme" makes no label at all, instead of one that reads zero.
        QVERIFY(!carduri.at(2)->findChild<QLabel*>(u"alarme"_s));
        QCOMPARE(textePe(carduri.at(2), "refuzate"), QStringList {u"3 încercări refuzate"_s});

        // A card opens that employee's report for the tab's period.
        carduri.at(1)->click();
        QVERIFY(asezat(3));
        auto* p = qobject_cast<PontajAngajatRaportScreen*>(sus());
        QVERIFY(p);
        QCOMPARE(p->id(), qint64(2));
        QCOMPARE(p->zile(), 1);
        // The title is the plain name: the mark for a removed employee belongs to the card's text
        // and is not carried over to the page.
        QCOMPARE(p->titlu()->text(), u"Dan Ene"_s);
        QVERIFY(asteaptaCereri(3));
        // The third request, after the tab's 7 and 1 days. It names the employee and the tab's
        // period and has no grup_id.
        QCOMPARE(cereri().at(2).toObject(), (QJsonObject {{"zile", 1}, {"angajat", 2}}));
    }

    // A successful report with nobody in it. The period line stays, and with zero unknown persons
    // it ends after the dates.
    void tabGol()
    {
        QVERIFY(m_b.raspunde("pontaj_raport", 200, raport("[]")));
        RaportTab* t = tab(kUnGrup);
        QVERIFY(t);
        auto* g = t->findChild<ui::GolState*>(u"gol"_s);
        QVERIFY(g && g->isVisibleTo(t));
        QCOMPARE(g->titlu()->text(), u"Nicio trecere în perioada aleasă"_s);
        QCOMPARE(g->text()->text(), u"Alege altă perioadă din filtrul de sus."_s);
        QCOMPARE(texte(t, "liniePerioada"), QStringList {u"Ma 4 mar – Lu 10 mar"_s});
    }

    // The refusal is limited to one request, so the retry can meet a different reply. Both loads
    // end with the same signal, which is why tab() and asteaptaTab() work here unchanged.
    void tabEroare()
    {
        QVERIFY(m_b.raspunde("pontaj_raport", 503, refuz("Serverul e în mentenanță."), {{"ori", 1}}));
        RaportTab* t = tab(kUnGrup);
        QVERIFY(t);
        QVERIFY(!t->butonCsv()->isEnabled());
        auto* e = t->findChild<ui::MesajEroare*>(u"mesajEroare"_s);
        QVERIFY(e);
        QCOMPARE(e->brut(), u"Serverul e în mentenanță."_s);
        // The retry button is waited for, not expected together with the card.
        QTRY_VERIFY(e->reincearca());
        // The retry loads again; a success replaces the card.
        QVERIFY(m_b.raspunde("pontaj_raport", 200, raport("[{'angajat':1,'nume':'Ana'}]")));
        QVERIFY(asteaptaTab(t, [e] { e->reincearca()->click(); }));
        // Searched without an object name, so no error card of any kind may remain under the tab.
        QTRY_VERIFY(!t->findChild<ui::MesajEroare*>());
        QCOMPARE(t->findChildren<QPushButton*>(u"angajat"_s).size(), 1);
        QVERIFY(t->butonCsv()->isEnabled());
        QCOMPARE(cereri().size(), 2);
    }

    // An employee with no data in the period. The page must show neither figures nor days, and no
    // spinner or error either, leaving the period chips as the way on.
    void angajatGol()
    {
        QVERIFY(m_b.raspunde("pontaj_raport", 200, raport("[]")));
        PontajAngajatRaportScreen* s = pagina(5, 30);
        QVERIFY(s);
        QCOMPARE(cereri(), (QJsonArray {QJsonObject {{"zile", 30}, {"angajat", 5}}}));
        // Two different things are checked: the data is there, so the load succeeded, and it is
        // empty. A load that never ended or failed would not give an empty report.
        QVERIFY(s->date() && s->date()->isEmpty());
        QVERIFY(s->perioade()->isVisibleTo(s));
        QVERIFY(s->perioade()->chip(30)->isChecked());
        QVERIFY(!s->findChild<QWidget*>(u"cifre"_s));
        QVERIFY(!s->findChild<QWidget*>(u"zi"_s));
        QVERIFY(!s->findChild<ui::Incarcare*>(u"incarcare"_s));
        QVERIFY(!s->findChild<ui::MesajEroare*>());
        // The chosen chip again reloads.
        QSignalSpy citit(s, &PontajAngajatRaportScreen::citit);
        s->perioade()->chip(30)->click();
        QVERIFY(citit.wait(10000));
        QCOMPARE(cereri().size(), 2);
    }

    // Five days are sent oldest first and four must appear, newest first. They cover the states of
    // a day: refused passes on a program day (4 March) and on a free day (5 March), a free day
    // without passes (6 March, hidden), a worked day (7 March) and a program day without passes (8
    // March).
    void angajatZile()
    {
        // The addresses come from the backend itself: thumbnails accept https alone, as
        // pozaFaraHttps shows, and one path gives a picture while the other answers 404.
        const QString bun = m_b.adresa(u"/treceri/bun.jpg"_s);
        const QString lipsa = m_b.adresa(u"/treceri/lipsa.jpg"_s);
        QVERIFY(m_b.regula({{"cale", "/treceri/bun.jpg"}, {"b64", QString::fromLatin1(jpeg(Qt::darkCyan).toBase64())}, {"tip", "image/jpeg"}}));
        QVERIFY(m_b.regula({{"cale", "/treceri/lipsa.jpg"}, {"status", 404}, {"text", "nu"}}));
        QJsonArray zile;
        zile.append(j("{'zi':'2025-03-04','zi_lucratoare':true,'treceri':[{'ora':'07:58','directie':'intrare','loc':'Poarta',"
                      "'reusit':false,'mod':'card','poza':null}]}"));
        // Place, mode and photo are left out of this pass on purpose: missing keys must be
        // accepted like empty ones.
        zile.append(j("{'zi':'2025-03-05','zi_lucratoare':false,'treceri':[{'ora':'09:00','directie':'intrare','reusit':false}]}"));
        zile.append(j("{'zi':'2025-03-06','zi_lucratoare':false,'treceri':[]}"));
        QJsonObject zi = j("{'zi':'2025-03-07','zi_lucratoare':true,'prima_intrare':'08:02','ultima_iesire':'22:10',"
                           "'in_incinta_min':600,'afara_min':35,'fara_iesire':false}")
                             .toObject();
        QJsonArray treceri;
        treceri.append(QJsonObject {{"ora", "08:02"}, {"directie", "intrare"}, {"loc", "Poarta"}, {"reusit", true}, {"mod", "față"}, {"poza", bun}});
        // Empty place and mode, with the alarm set: the title must end after the direction, "22:10
        // Ieșire", and the subtitle consist of the alarm's parts alone.
        treceri.append(QJsonObject {{"ora", "22:10"}, {"directie", "iesire"}, {"loc", ""}, {"reusit", true}, {"mod", ""}, {"alarma", true},
                                    {"poza", lipsa}});
        zi.insert("treceri", treceri);
        zile.append(zi);
        zile.append(j("{'zi':'2025-03-08','zi_lucratoare':true,'treceri':[],'prima_intrare':null}"));
        QJsonObject a {{"angajat", 5}, {"nume", "Ana Pop"}, {"zile", zile},
                       {"total", j("{'zile_prezent':1,'absente':2,'in_incinta_min':600,'afara_min':35,'medie_incinta_min':600,"
                                   "'prima_intrare_medie':'08:02','ultima_iesire_medie':'22:10','refuzate':2,'alarme':1}")}};
        QVERIFY(m_b.raspunde("pontaj_raport", 200, ok({{"angajati", QJsonArray {a}}})));
        PontajAngajatRaportScreen* s = pagina(5, 7);
        QVERIFY(s);
        auto* cifre = s->findChild<QWidget*>(u"cifre"_s);
        QVERIFY(cifre);
        QCOMPARE(textePe(cifre, "eticheta"), (QStringList {"zile prezent", "absențe", "în incintă", "afară", "medie pe zi", "intră în medie",
                                                           "iese în medie", "refuzate", "în afara programului"}));
        QStringList ordine;
        const QList<QWidget*> carduri = s->findChildren<QWidget*>(u"zi"_s);
        for (QWidget* c : carduri)
            ordine << c->property("zi").toString();
        // 6 March is missing, and the rest is the reverse of the order sent. The checks below
        // address the cards by these positions.
        QCOMPARE(ordine, (QStringList {"2025-03-08", "2025-03-07", "2025-03-05", "2025-03-04"}));
        // A program day without passes: absent.
        QCOMPARE(textePe(carduri.at(0), "stareZi"), QStringList {u"absent (zi din program)"_s});
        QCOMPARE(textePe(carduri.at(0), "data"), QStringList {u"Sâ 8 mar"_s});
        QVERIFY(carduri.at(0)->findChildren<QWidget*>(u"trecere"_s).isEmpty());
        // A worked day.
        QCOMPARE(textePe(carduri.at(1), "interval"), QStringList {u"08:02 → 22:10"_s});
        // 600 minutes read 10 h 00 min, while 35 minutes are written without an hours part.
        QCOMPARE(textePe(carduri.at(1), "stareZi"), QStringList {u"în incintă 10 h 00 min · afară 35 min"_s});
        QCOMPARE(textePe(carduri.at(1), "titlu"), (QStringList {"08:02  Intrare Poarta", "22:10  Ieșire"}));
        QCOMPARE(textePe(carduri.at(1), "subtitlu"), (QStringList {"față", "în afara programului · alarmă"}));
        QCOMPARE(carduri.at(1)->findChildren<QLabel*>(u"subtitlu"_s).at(1)->property("eroare").toBool(), true);
        // Only refused passes: "nicio intrare" on a free day, absent on a program day; listed.
        QCOMPARE(textePe(carduri.at(2), "stareZi"), QStringList {u"nicio intrare"_s});
        QVERIFY(!carduri.at(2)->findChild<QLabel*>(u"interval"_s));
        QCOMPARE(textePe(carduri.at(3), "stareZi"), QStringList {u"absent (zi din program)"_s});
        QVERIFY(carduri.at(3)->findChild<QLabel*>(u"stareZi"_s)->property("eroare").toBool());
        QCOMPARE(textePe(carduri.at(3), "titlu"), QStringList {u"07:58  Intrare Poarta"_s});
        QCOMPARE(textePe(carduri.at(3), "subtitlu"), QStringList {u"refuzat · card"_s});
        QCOMPARE(carduri.at(3)->findChild<ui::Icon*>(u"semn"_s)->property("fel").toString(), u"refuzata"_s);
        QCOMPARE(carduri.at(3)->findChild<ui::Icon*>(u"semn"_s)->culoare(), ui::kEroare());
        // This pass has a null photo, so no thumbnail is made, as opposed to a thumbnail in the
        // broken state.
        QVERIFY(!carduri.at(3)->findChild<raport_ui::MiniaturaPoza*>());

        // The photos: one arrives, one cannot be had.
        const QList<raport_ui::MiniaturaPoza*> mini = carduri.at(1)->findChildren<raport_ui::MiniaturaPoza*>();
        QCOMPARE(mini.size(), 2);
        QCOMPARE(mini.at(0)->size(), QSize(54, 40));
        // Both pictures travel over the network, hence the long waits. That the first is not
        // broken is checked after both have ended.
        QTRY_VERIFY_WITH_TIMEOUT(mini.at(0)->gata(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(mini.at(1)->sparta(), 10000);
        QVERIFY(!mini.at(0)->sparta());
        const QList<ui::Icon*> semne = carduri.at(1)->findChildren<ui::Icon*>(u"semn"_s);
        // The icon's colour follows the alarm, not just the direction: an accepted pass within the
        // program is green.
        QCOMPARE(semne.at(0)->culoare(), QColor::fromRgba(0xFF22C55E));
        QCOMPARE(semne.at(1)->culoare(), ui::kBrand()); // an exit outside the program

        // A broken thumbnail still opens the dialog, which then explains why there is no picture.
        // The caption is made of the page's employee name and the time of the pass.
        mini.at(1)->click();
        QTRY_VERIFY(m_t->nav->findChild<QWidget*>(u"dialogPoza"_s));
        QWidget* d = m_t->nav->findChild<QWidget*>(u"dialogPoza"_s);
        QTRY_COMPARE(d->property("stare").toString(), u"indisponibila"_s);
        QCOMPARE(textePe(d, "pozaIndisponibila"), QStringList {u"Poza nu mai e disponibilă (se păstrează 30 de zile)."_s});
        QVERIFY(d->findChild<QLabel*>(u"pozaIndisponibila"_s)->isVisibleTo(d));
        QCOMPARE(textePe(d, "legenda"), QStringList {u"Ana Pop · 22:10"_s});
        QTest::keyClick(d, Qt::Key_Escape);
        QVERIFY(asezat(2));
        aplica();

        mini.at(0)->click();
        QTRY_VERIFY(m_t->nav->findChild<QWidget*>(u"dialogPoza"_s));
        // Looked up again, since the earlier pointer belonged to the dialog that Escape closed.
        d = m_t->nav->findChild<QWidget*>(u"dialogPoza"_s);
        QTRY_COMPARE_WITH_TIMEOUT(d->property("stare").toString(), u"poza"_s, 10000);
        QCOMPARE(textePe(d, "legenda"), QStringList {u"Ana Pop · 08:02"_s});
        QVERIFY(d->findChild<QWidget*>(u"zoomPoza"_s)->isVisibleTo(d));
        // A press outside closes it.
        QVERIFY(asezat(3));
        // Sent to the native window and not to a widget, so that Qt itself finds what lies under
        // the point. The point is close to the window's corner, clear of the dialog, and the wait
        // before it makes sure the dialog already stands.
        QTest::mouseClick(m_t->fereastra->windowHandle(), Qt::LeftButton, {}, QPoint(8, 8));
        QVERIFY(asezat(2));
    }

    // A photo address other than https never reaches the loader: the broken picture at once.
    void pozaFaraHttps()
    {
        QVERIFY(m_b.raspunde("pontaj_raport", 200,
                             ok({{"angajati", j("[{'angajat':5,'zile':[{'zi':'2025-03-04','treceri':[{'ora':'08:00','directie':'intrare',"
                                                "'reusit':true,'poza':'http://127.0.0.1:1/x.jpg'}]}]}]")}})));
        PontajAngajatRaportScreen* s = pagina(5, 7);
        QVERIFY(s);
        // Checked without any waiting: the broken state has to be there as soon as the page is
        // loaded, which a failed connection attempt would not guarantee.
        auto* m = s->findChild<raport_ui::MiniaturaPoza*>();
        QVERIFY(m && m->sparta());
    }

    // Two booleans: whether the account has two groups, which decides about grup_id, and whether
    // the backend refuses the export.
    void csv_data()
    {
        QTest::addColumn<bool>("douaGrupuri");
        QTest::addColumn<bool>("refuz");
        QTest::newRow("un grup") << false << false;
        QTest::newRow("două grupuri") << true << false;
        QTest::newRow("refuz") << false << true;
    }
    // Saves a real file, so the folder it goes to is moved into a temporary directory for the
    // length of the test.
    void csv()
    {
        QFETCH(bool, douaGrupuri);
        QFETCH(bool, refuz);
        QTemporaryDir acasa;
        // The configuration folder is moved together with HOME because on Linux its user-dirs.dirs
        // can name another Downloads folder, which would take the file out of the temporary
        // directory.
        const QByteArray home = qgetenv("HOME"), config = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", QFile::encodeName(acasa.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(acasa.filePath(u".config"_s)));
        // A failed check returns from the function at once, so the environment is put back by a
        // guard. It is declared after the directory and therefore runs before the directory is
        // deleted. A variable that was unset or empty is removed again instead of being set to
        // nothing.
        const auto reda = qScopeGuard([home, config] {
            qputenv("HOME", home);
            if (config.isEmpty())
                qunsetenv("XDG_CONFIG_HOME");
            else
                qputenv("XDG_CONFIG_HOME", config);
        });
        QVERIFY(m_b.raspunde("pontaj_raport", 200, raport("[]")));
        // The local boolean hides the helper of the same name, hence the leading :: in the call
        // that builds the refusal.
        if (refuz)
            QVERIFY(m_b.raspunde("pontaj_csv", 403, ::refuz("Exportul nu e inclus în abonament.")));
        else
            QVERIFY(m_b.raspunde("pontaj_csv", 200, ok({{"fisier", "pontaj_Sediu_7z.csv"}, {"csv_b64", "QW5hLDgK"}})));
        RaportTab* t = tab(douaGrupuri ? kDouaGrupuri : kUnGrup);
        QVERIFY(t);
        QTRY_VERIFY_WITH_TIMEOUT(!m_t->mesaje->ocupat(), 15000); // the message of a case before has gone
        // Created after the wait above, so that the count of exactly one message covers this
        // export alone.
        QSignalSpy mesaje(m_t->mesaje, &ui::GazdaMesaje::afisat);
        QSignalSpy gata(t, &RaportTab::csvTerminat);
        t->butonCsv()->click();
        QVERIFY(gata.wait(10000));
        QTRY_COMPARE(mesaje.size(), 1);
        const QString cale = QDir(acasa.filePath(u"Downloads"_s)).filePath(u"pontaj_Sediu_7z.csv"_s);
        // The message names the full path on success and repeats the backend's text on a refusal;
        // its second argument marks an error. The file must exist in the first case and must not
        // in the second.
        QCOMPARE(mesaje.at(0).at(0).toString(), refuz ? u"Exportul nu e inclus în abonament."_s : u"Raportul a fost salvat: "_s + cale);
        QCOMPARE(mesaje.at(0).at(1).toBool(), refuz);
        QCOMPARE(QFile::exists(cale), !refuz);
        const QJsonObject corp = douaGrupuri ? QJsonObject {{"zile", 7}, {"grup_id", 1}} : QJsonObject {{"zile", 7}};
        QCOMPARE(m_b.corpuri(u"pontaj_csv"_s).at(0).toObject(), corp);
    }

    // The sheet hands over a person as the terminal knows them, with the number 12 as text. The
    // attendance data turns that into the employee with nr 12, so the page has id 104 and the full
    // name stored there, not the shorter name passed in.
    void foaiePersoanei()
    {
        QVERIFY(m_b.raspunde("pontaj", 200, pontaj(kUnGrup)));
        QVERIFY(m_b.raspunde("pontaj_raport", 200, raport("[]")));
        auto* f = new FeteScreen(u"a"_s, u"Poartă"_s);
        auto p = m_t->nav->push(ui::rutaPagina(f), false);
        Q_UNUSED(p);
        QVERIFY(asezat(2));
        // Kept under observation because the task is expected to stay open as long as the report
        // page does; it ends once the page is popped below.
        auto r = urmareste(f->_pontaj(QJsonObject {{"id", "12"}, {"nume", "Elena"}}, true));
        QVERIFY(asezat(3));
        auto* s = qobject_cast<PontajAngajatRaportScreen*>(sus());
        QVERIFY(s);
        QCOMPARE(s->id(), qint64(104));
        QCOMPARE(s->zile(), 7);
        QCOMPARE(s->titlu()->text(), u"Elena Dumitru"_s);
        QVERIFY(asteaptaCereri(1));
        QCOMPARE(cereri().at(0).toObject(), (QJsonObject {{"zile", 7}, {"angajat", 104}}));
        // The task waits for the page.
        QVERIFY(!r->gata);
        m_t->nav->pop();
        QTRY_VERIFY(r->gata);
    }
};

// Creates the application object and runs the slots. The moc output is included after it because
// the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestRaportPontaj)
#include "test_raport_pontaj.moc"
