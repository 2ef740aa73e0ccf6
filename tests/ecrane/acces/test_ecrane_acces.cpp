// The access terminal's screens against the scripted backend (its request log), offscreen on
// a navigator, with reduced motion:
// - the door card: the alert rows ("Mod" for `usa_cod` 2, "Cititor" offline when absent,
//   "Sabotaj" only when true), a `mesaj` that is not a map, a first failure (its text alone),
//   a later failure (the last state kept, the error line above it);
// - the people list: the slow terminal's card above the three persons that came, the heading,
//   the empty hint, the card alone after a failed first load, the subtitles, "Fără nume" in
//   italics, a wrong reply as the unexpected-answer text; the person sheet's thirteen rows;
// - the fingerprint: "Renunță" sends nothing; a reply later than the backend's usual deadline
//   still arrives (deadlines ten times shorter, in proportion) while the waiting dialog stays
//   through Escape and a press outside; past the terminal's deadline, its own text and no
//   reload; the removal of an unnamed person names "persoana 7" and says "Șters.";
// - the cards sheet: a numeric card listed and deleted by its text alone, a `mesaj` that is
//   not a list, a failed load with the add buttons still there; adds read on the terminal or
//   typed (the waiting row until the reply, the message of a map or of plain text, a failed
//   add without a reload, a blank number sending nothing); `reincarca` once after Escape, a
//   press outside and a delete;
// - the weekly access schedule: what a stored schedule shows and writes back (the exact
//   `program` of the log), the end of the day as "24:00", a start without minutes, a time
//   picked, "Oricând" writing null, the refusals (no day, a start not before its end) sending
//   nothing; a failed read keeps "Salvează" disabled until "Reîncearcă" reads it; a day with
//   two intervals is named and saving it asks first; a failed save keeps the edits; a reply
//   after the page went shows nothing;
// - the PIN dialog: what is refused, trimmed, sent empty; the field's limit; the PIN absent
//   from the error reports' queue and from every log line of the run;
// - the attendance of a person (the sheet's "Program de lucru și pontaj"): a terminal in no
//   group, and two groups holding it with the employee only in the second, give the neutral
//   message; a failed "pontaj" its text; a found employee opens the editor with the group's
//   and the employee's maps, a failed save there leaves its PIN out of the error reports and
//   the log, and a save reloads the people list;
// - faces and names: the action under an access event (offered or not, hidden only after a
//   success, the bodies sent: no name sends no naming, an empty name enrols), the waiting
//   dialog of a face closing on success, failure and a caller gone; the list's face crops
//   (served over TLS, unreachable, without TLS, none) and the sheet's; the sheet's "Nume"; a new
//   person from a picked photo (a 4000-pixel picture sent at most 800 wide).
#include "backend_folosit.h"
#include "fereastra_telefon.h"
#include "json_apostrof.h"
#include "texte_ecran.h"
#include "urmarire.h"

#include "alegere_poza_test.h"

#include "ecrane/acces/acces_actiuni.h"
#include "ecrane/acces/carduri_pin.h"
#include "ecrane/acces/fete_screen.h"
#include "ecrane/acces/pontaj_angajat_screen.h"
#include "ecrane/acces/fete_terminal.h"
#include "ecrane/acces/program_screen.h"
#include "ecrane/acces/usa_stare.h"
#include "media/evenimente/fata_decupata.h"
#include "nucleu/acces/comenzi_acces.h"
#include "nucleu/api.h"
#include "nucleu/eroare_api.h"
#include "nucleu/neprinse.h"
#include "nucleu/raport.h"
#include "ui/alege_poza.h"
#include "ui/incarcare.h"
#include "ui/mesaj_eroare.h"
#include "ui/mesaje.h"
#include "ui/navigator.h"
#include "ui/text.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QCheckBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QLoggingCategory>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {
// Turns a map written with apostrophes into compact JSON text. The terminal's state and schedule
// reach the app as JSON inside the `mesaj` string, so the scripted reply has to hold text and not
// a nested map. The `toObject()` gives an empty map for a list, so a list has to be written as a
// literal string, as the "mesaj listă" row does with "[1,2]".
QString text(const char* s) { return QString::fromUtf8(QJsonDocument(j(s).toObject()).toJson(QJsonDocument::Compact)); }
// The matching part of a scripted reply. The terminal commands share the function name "comanda",
// so a rule is told apart by the `actiune` in the request's body; without this key the door's
// answer and the people list's answer could not be scripted separately.
QJsonObject cu(const char* actiune) { return {{"chei", QJsonObject {{"actiune", QString::fromLatin1(actiune)}}}}; }
// The same match together with reply options, such as `ori` for a limited number of uses,
// `intarziere` for a delay or `mod`. The map is taken by value, so the caller's copy stays as it
// was, and a `chei` already in it would be overwritten.
QJsonObject cu(const char* actiune, QJsonObject extra)
{
    extra.insert("chei", QJsonObject {{"actiune", QString::fromLatin1(actiune)}});
    return extra;
}
// A normal door with nothing to alert on: code 1 and the reader present. It has no `sabotaj` key,
// so the door card built from it has four rows, a number `usaEsecUlterior` checks.
const char* kUsa = "{'usa':'Normal','usa_cod':1,'yala':'închisă','contact':'închis','cititor':true}";

// Every log line of the run, for the PIN's case.
QStringList& jurnal()
{
    // A function-local static is built at its first use, so the message handler can append to it
    // whatever the order in which the file's globals are set up. It grows over the run; the PIN
    // cases clear it just before the step they examine.
    static QStringList j;
    return j;
}
// The handler that was installed before `capteaza`, set once in `initTestCase`. Messages are
// passed on to it so that they are still printed as before.
QtMessageHandler g_anterior = nullptr;
void capteaza(QtMsgType tip, const QMessageLogContext& c, const QString& m)
{
    // Keeps the bare message text, without its type or category. The searches for a PIN or a photo
    // therefore look at exactly what the logging call wrote, before any output pattern is applied.
    jurnal() << m;
    if (g_anterior)
        g_anterior(tip, c, m);
}
} // namespace

// One backend and one window serve all the cases. A case scripts its replies with `m_b.raspunde`,
// opens a screen, sheet or dialog on `m_t->nav`, drives it through its buttons and fields, and
// then checks three things: the bodies in the backend's log, the messages shown, and what is left
// on the navigator. `init` brings this shared state back to the start, so a case must script the
// replies it needs itself.
class TestEcraneAcces : public QObject {
    Q_OBJECT
    BackendTest m_b;
    // Held by pointer because the window is built in `initTestCase`, after the backend has
    // started, and is destroyed in `cleanupTestCase`.
    std::unique_ptr<FereastraTelefon> m_t;

    // The cases count routes with the window's own page as 1. A screen pushed over it makes 2, and
    // a sheet or dialog over that screen makes 3; a dialog opened straight from the first page
    // makes 2.
    bool asezat(int rute) { return m_t->asezat(rute); }
    // The people screen on top, once its first load and its door card's reading ended.
    FeteScreen* deschide()
    {
        // The page belongs to the route once pushed, so the pointer returned is good while that
        // route stands, at most until the next `init`. A failure is returned as null, because
        // QVERIFY contains a plain `return;` and cannot be used in a function that returns a
        // value; callers check the pointer with QVERIFY at once.
        auto* s = new FeteScreen(u"term-1"_s, u"Poartă"_s);
        QSignalSpy citit(s, &FeteScreen::citit);
        auto p = m_t->nav->push(ui::rutaPagina(s), false);
        Q_UNUSED(p);
        if (!asezat(2) || !citit.wait(10000) || !asteaptaUsa(s))
            return nullptr;
        return s;
    }
    static bool asteaptaUsa(FeteScreen* s)
    {
        // The door card is part of what a load builds, so it can be missing. Null is reported as a
        // failure here and not dereferenced.
        UsaStare* u = s->usa();
        if (!u)
            return false;
        // The reading may have ended before this spy exists, and `QSignalSpy::wait` counts
        // emissions from the moment it is called. A state or an error already present therefore
        // means the reading is over, and waiting then would run into the 10 s limit.
        QSignalSpy usa(u, &UsaStare::citit);
        return u->stare() || u->eroare() ? true : usa.wait(10000);
    }
    QWidget* sus() const { return m_t->nav->paginaSus(); }
    // The widget named `nume` on top: the top route's widget itself or one inside it.
    QWidget* inSus(const QString& nume) const
    {
        // `findChild` searches the descendants and leaves out the widget it is called on. A route
        // whose own widget bears the name, such as the cards sheet, would be missed without the
        // comparison with `objectName()`.
        QWidget* d = sus();
        if (!d)
            return nullptr;
        return d->objectName() == nume ? d : d->findChild<QWidget*>(nume);
    }
    QPushButton* buton(const char* nume) const
    {
        // Gives null when there is no top page or no such button. The cases rely on that to poll:
        // `buton("da") != nullptr` becomes true once the question is on top.
        QWidget* d = sus();
        return d ? d->findChild<QPushButton*>(QString::fromLatin1(nume)) : nullptr;
    }
    // The rows of the door card: "label=value" with "!" for an alert.
    static QStringList randuriUsa(UsaStare* u)
    {
        // `aplica()` runs before the labels are read, as in the other helpers that read a screen.
        aplica();
        QStringList r;
        // Each row must hold both labels, since they are used without a null check. A row without
        // the `alerta` property reads as an invalid QVariant, which converts to false, so it gets
        // no "!". A blocked door gives "Mod=Blocată!" and a normal one "Mod=Normal".
        for (QWidget* w : u->findChildren<QWidget*>(u"randUsa"_s))
            r << w->findChild<QLabel*>(u"eticheta"_s)->text() + u'=' + w->findChild<QLabel*>(u"valoare"_s)->text()
                    + (w->property("alerta").toBool() ? u"!"_s : QString());
        return r;
    }
    int numar(const char* actiune)
    {
        // Counts the requests of one action in the log. Because the actions share "comanda", the
        // length of the log alone would mix readings of the door with readings of the list. The
        // log is emptied in `init`, so the number covers the current case, including the loads
        // made while the screen opened.
        int n = 0;
        for (const QJsonValue& c : m_b.corpuri(u"comanda"_s))
            n += c.toObject().value("actiune").toString() == QString::fromLatin1(actiune);
        return n;
    }
    QJsonArray corpuri(const char* actiune)
    {
        // The same filter as `numar`, but it returns the bodies in log order, so a case can
        // compare the exact fields sent and not just how many requests there were.
        QJsonArray r;
        for (const QJsonValue& c : m_b.corpuri(u"comanda"_s))
            if (c.toObject().value("actiune").toString() == QString::fromLatin1(actiune))
                r << c;
        return r;
    }
    // A press on the barrier, outside the dialog or the sheet.
    void apasaAfara()
    {
        // The point is in the middle of the navigator's width, 4 pixels below its top edge: with a
        // width of 420 it is (210, 4). This relies on no sheet or dialog reaching so high.
        // `mouseClick` wants coordinates of the widget that is clicked, so the point is mapped
        // into the child found there. A failed QVERIFY leaves this helper alone, though the case
        // is still marked as failed.
        QWidget* w = m_t->nav->childAt(QPoint(m_t->nav->width() / 2, 4));
        QVERIFY(w);
        QTest::mouseClick(w, Qt::LeftButton, {}, w->mapFrom(m_t->nav, QPoint(m_t->nav->width() / 2, 4)));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Installed before the backend starts and before the window is made, so the log also holds
        // the lines of those steps.
        g_anterior = qInstallMessageHandler(capteaza);
        QVERIFY(pornesteBackendulEcranelor(m_b));
        // A window as narrow as a phone. The press outside a dialog is computed from the
        // navigator's real width, so this size can change without touching `apasaAfara`.
        m_t = std::make_unique<FereastraTelefon>(QSize(420, 760));
        QVERIFY(m_t->arata());
    }
    // The window and the pages in it go while the backend they talk to still exists.
    void cleanupTestCase() { m_t.reset(); }
    void init()
    {
        // The pages left by the previous case are closed before the backend's rules and log are
        // emptied. In the other order a page still open could send a request into the fresh log
        // and disturb the counts of the next case.
        m_t->nav->inchideTotPestePrima(false);
        QVERIFY(asezat(1));
        QVERIFY(m_b.goleste());
        // Both deadlines are put back here and not at the end of `amprenta`, the case that
        // shortens them. A failed check leaves a case early, so a restore at its end could be
        // skipped and the next cases would run with a 2.5 s limit.
        Api::seteazaTermen(20s);
        acces::seteazaTermenTerminal(0ms);
    }

    void usa_data()
    {
        // What the door card shows for one reply. `randuri` and `linie` exclude each other: a row
        // of data fills one and leaves the other empty.
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("raspuns");
        QTest::addColumn<QStringList>("randuri");
        QTest::addColumn<QString>("linie"); // the muted line without a state
        const auto stare = [](const char* s) { return ok({{"mesaj", text(s)}}); };
        // Code 2 marks the mode as an alert, and `sabotaj` false gives no row at all, so the card
        // has four rows and one "!".
        QTest::newRow("mod de atenție") << 200 << stare("{'usa':'Blocată','usa_cod':2,'yala':'închisă','contact':'închis','cititor':true,'sabotaj':false}")
                                        << QStringList {"Mod=Blocată!", "Yala=închisă", "Contact ușă=închis", "Cititor=online"} << "";
        // An absent `cititor` counts as offline and as an alert. An open contact or lock is plain
        // information and gets no "!".
        QTest::newRow("cititor lipsă") << 200 << stare("{'usa':'Normal','usa_cod':1,'yala':'deschisă','contact':'deschis'}")
                                       << QStringList {"Mod=Normal", "Yala=deschisă", "Contact ușă=deschis", "Cititor=offline!"} << "";
        // With `usa_cod` missing the mode is no alert, which shows that the alert comes from the
        // code and not from the text. `sabotaj` true adds the fifth row.
        QTest::newRow("sabotaj") << 200 << stare("{'usa':'Normal','yala':'a','contact':'b','cititor':true,'sabotaj':true}")
                                 << QStringList {"Mod=Normal", "Yala=a", "Contact ușă=b", "Cititor=online", "Sabotaj=carcasă deschisă!"} << "";
        // Valid JSON of the wrong kind. This row and the next, whose text is no JSON at all, must
        // end in the same line, so the card has to check both the parsing and the type.
        QTest::newRow("mesaj listă") << 200 << ok({{"mesaj", "[1,2]"}}) << QStringList {} << "Starea ușii nu e disponibilă.";
        QTest::newRow("mesaj propoziție") << 200 << ok({{"mesaj", "ocupat"}}) << QStringList {} << "Starea ușii nu e disponibilă.";
        QTest::newRow("prima citire eșuează") << 409 << refuz("Terminalul e offline.") << QStringList {} << "Terminalul e offline.";
    }
    void usa()
    {
        QFETCH(int, status);
        QFETCH(QJsonObject, raspuns);
        QFETCH(QStringList, randuri);
        QFETCH(QString, linie);
        QVERIFY(m_b.raspunde("comanda", status, raspuns, cu("acs_stare")));
        // The list is answered too, although this case looks at the door: `deschide` waits for the
        // end of the list's load before it looks for the door card.
        QVERIFY(m_b.raspunde("comanda", 200, ok({{"persoane", QJsonArray {}}}), cu("acs_persoane")));
        FeteScreen* s = deschide();
        QVERIFY(s);
        QCOMPARE(randuriUsa(s->usa()), randuri);
        // Either the state or the line, not both: with a state there is the title "Ușa" and no
        // line; without one the line stands alone, without the title. The reload button is there
        // in both, so the user can try again.
        QCOMPARE(texte(s->usa(), "textUsa"), linie.isEmpty() ? QStringList {} : QStringList {linie});
        QCOMPARE(texte(s->usa(), "titluUsa"), linie.isEmpty() ? QStringList {u"Ușa"_s} : QStringList {});
        auto* r = s->usa()->findChild<QPushButton*>(u"reincarca"_s);
        QVERIFY(r);
        QCOMPARE(r->toolTip(), u"Reîncarcă"_s);
    }

    // A later reading that fails keeps the state and shows its error above it; the next good
    // one clears the line.
    void usaEsecUlterior()
    {
        // Three readings, three rules: the first two are good for one use each, so the opening
        // reads the state, the first press gets the 503 and the second press falls through to the
        // unlimited rule. Their order is the order of the readings.
        QVERIFY(m_b.raspunde("comanda", 200, ok({{"mesaj", text(kUsa)}}), cu("acs_stare", {{"ori", 1}})));
        QVERIFY(m_b.raspunde("comanda", 503, refuz("Terminalul nu răspunde."), cu("acs_stare", {{"ori", 1}})));
        QVERIFY(m_b.raspunde("comanda", 200, ok({{"mesaj", text(kUsa)}}), cu("acs_stare")));
        QVERIFY(m_b.raspunde("comanda", 200, ok({{"persoane", QJsonArray {}}}), cu("acs_persoane")));
        FeteScreen* s = deschide();
        QVERIFY(s);
        const QStringList inainte = randuriUsa(s->usa());
        QCOMPARE(inainte.size(), 4);
        // Made after the card's first reading has ended. The same spy serves both presses, because
        // each `wait` looks for a new emission and earlier ones do not satisfy it.
        QSignalSpy citit(s->usa(), &UsaStare::citit);
        s->usa()->findChild<QPushButton*>(u"reincarca"_s)->click();
        QVERIFY(citit.wait(10000));
        QCOMPARE(randuriUsa(s->usa()), inainte);
        QCOMPARE(texte(s->usa(), "eroareUsa"), QStringList {u"Terminalul nu răspunde."_s});
        s->usa()->findChild<QPushButton*>(u"reincarca"_s)->click();
        QVERIFY(citit.wait(10000));
        QCOMPARE(texte(s->usa(), "eroareUsa"), QStringList {});
        // The opening and two presses. A fourth reading would mean that a failure starts a retry
        // on its own.
        QCOMPARE(numar("acs_stare"), 3);
    }

    void lista_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("raspuns");
        QTest::addColumn<QString>("eroare");       // the error card's raw text, "" none
        QTest::addColumn<QStringList>("antet");
        QTest::addColumn<bool>("gol");
        QTest::addColumn<QStringList>("nume");
        QTest::addColumn<QStringList>("subtitluri");
        // The third person's `id` is text while the others are numbers; both must give the same
        // "nr. 6" form. The empty name of the second asks for the placeholder.
        const QJsonValue trei = j("[{'id':4,'nume':'Ana Pop','carduri':1},{'id':5,'nume':'','fete':1,'amprente':2},"
                                  "{'id':'6','nume':'Dan','carduri':3}]");
        // `gata` false comes with a usable list, so the error card and the persons are shown
        // together. In the subtitles cards are counted (1 gives "1 card", 3 gives "3 carduri"),
        // while two fingerprints still read "amprentă", and missing kinds are left out.
        QTest::newRow("trei, terminal lent") << 200 << ok({{"persoane", trei}, {"gata", false}})
                                             << "Terminalul răspunde greu. Trage în jos ca să reîncerci."
                                             << QStringList {"PERSOANE CU ACCES · 3"} << false
                                             << QStringList {"Ana Pop", "Fără nume", "Dan"}
                                             << QStringList {"nr. 4 · 1 card", "nr. 5 · față · amprentă", "nr. 6 · 3 carduri"};
        // The hint belongs to a successful, empty answer; there is no heading then, not even one
        // with a zero.
        QTest::newRow("gol") << 200 << ok({{"persoane", QJsonArray {}}, {"gata", true}}) << "" << QStringList {} << true
                             << QStringList {} << QStringList {};
        // The failed counterpart of the row above. Nothing is known about the terminal's persons,
        // so the hint that there are none must not appear beside the error.
        QTest::newRow("gol după eșec") << 409 << refuz("Terminalul e offline.") << "Terminalul e offline." << QStringList {}
                                       << false << QStringList {} << QStringList {};
        // A text where a list is expected is a wrong answer and not an empty list, so it must
        // raise the error and not the hint.
        QTest::newRow("răspuns greșit") << 200 << ok({{"persoane", "toate"}})
                                        << "Am primit un răspuns neașteptat de la server. Încearcă din nou." << QStringList {}
                                        << false << QStringList {} << QStringList {};
        // Elements that are not maps are dropped before counting: of the three sent, one remains,
        // and the heading says 1. A person without cards, face or fingerprint has the number alone
        // as subtitle.
        QTest::newRow("elemente străine") << 200 << ok({{"persoane", j("[1,'x',{'id':9,'nume':'Ion'}]")}}) << ""
                                          << QStringList {"PERSOANE CU ACCES · 1"} << false << QStringList {"Ion"}
                                          << QStringList {"nr. 9"};
    }
    void lista()
    {
        QFETCH(int, status);
        QFETCH(QJsonObject, raspuns);
        QFETCH(QString, eroare);
        QFETCH(QStringList, antet);
        QFETCH(bool, gol);
        QFETCH(QStringList, nume);
        QFETCH(QStringList, subtitluri);
        QVERIFY(m_b.raspunde("comanda", 200, ok({{"mesaj", text(kUsa)}}), cu("acs_stare")));
        QVERIFY(m_b.raspunde("comanda", status, raspuns, cu("acs_persoane")));
        FeteScreen* s = deschide();
        QVERIFY(s);
        // A widget passed to `deleteLater` stays a child until its DeferredDelete event is
        // handled. Handling those events here keeps `findChild` from returning a card or label
        // left from before the load.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto* card = s->findChild<ui::MesajEroare*>(u"eroare"_s);
        QCOMPARE(card ? card->brut() : QString(), eroare);
        // The door card comes first, the error card after it.
        if (card)
            QVERIFY(s->usa()->mapTo(s, QPoint(0, 0)).y() < card->mapTo(s, QPoint(0, 0)).y());
        // An empty list of texts means that there is no heading at all.
        QCOMPARE(texte(s, "antetPersoane"), antet);
        QCOMPARE(bool(s->findChild<QLabel*>(u"gol"_s)), gol);
        if (gol)
            QCOMPARE(s->findChild<QLabel*>(u"gol"_s)->text(),
                     u"Nicio persoană pe terminal. Apasă „Adaugă” ca să pui o față pentru deschidere."_s);
        QStringList n, sub;
        // The rows are numbered from 0 without gaps, so the loop ends at the first missing name.
        // The two lists are then compared whole, and a row too many or too few fails as well.
        for (int i = 0; auto* b = s->findChild<QPushButton*>(u"persoana%1"_s.arg(i)); ++i) {
            auto* et = b->findChild<QLabel*>(u"nume"_s);
            n << et->text();
            // Checked in both directions: the placeholder is in italics and a real name is not, so
            // the two cannot be confused.
            QCOMPARE(et->font().italic(), et->text() == u"Fără nume"_s);
            sub << b->findChild<QLabel*>(u"subtitlu"_s)->text();
        }
        QCOMPARE(n, nume);
        QCOMPARE(sub, subtitluri);
        QCOMPARE(s->titlu()->text(), u"Persoane · Poartă"_s);
        // These hold for the failed rows of the table too: adding a person does not depend on a
        // list having been read.
        QVERIFY(s->butonAdauga()->isVisible() && s->butonAdauga()->isEnabled());
        QCOMPARE(s->butonMeniu()->menu()->actions().size(), 2);
    }

    // A failed reload keeps the persons of the previous load under the error card.
    void reincarcareEsuata()
    {
        QVERIFY(m_b.raspunde("comanda", 200, ok({{"mesaj", text(kUsa)}}), cu("acs_stare")));
        // Usable once, so the first load gets the person and the reload falls through to the 409.
        QVERIFY(m_b.raspunde("comanda", 200, ok({{"persoane", j("[{'id':1,'nume':'Ana'}]")}}), cu("acs_persoane", {{"ori", 1}})));
        QVERIFY(m_b.raspunde("comanda", 409, refuz("Terminalul e offline."), cu("acs_persoane")));
        FeteScreen* s = deschide();
        QVERIFY(s);
        QSignalSpy citit(s, &FeteScreen::citit);
        // Starts the reload through the pull-to-refresh widget's own call, without a simulated
        // drag.
        s->tragere()->reimprospateaza();
        QVERIFY(citit.wait(10000));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(s->findChild<ui::MesajEroare*>(u"eroare"_s));
        QCOMPARE(texte(s, "antetPersoane"), QStringList {u"PERSOANE CU ACCES · 1"_s});
        QVERIFY(s->findChild<QPushButton*>(u"persoana0"_s));
        // Every load makes a new door card, which reads the door again.
        QTRY_COMPARE_WITH_TIMEOUT(numar("acs_stare"), 2, 10000);
    }

    void foaie()
    {
        QVERIFY(m_b.raspunde("comanda", 200, ok({{"mesaj", text(kUsa)}}), cu("acs_stare")));
        QVERIFY(m_b.raspunde("comanda", 200, ok({{"persoane", j("[{'id':4,'nume':'','fete':1,'amprente':2,'carduri':1}]")}}),
                             cu("acs_persoane")));
        FeteScreen* s = deschide();
        QVERIFY(s);
        // Opened from the keyboard, so the row has to react to Return as a button would.
        QTest::keyClick(s->findChild<QPushButton*>(u"persoana0"_s), Qt::Key_Return);
        QVERIFY(asezat(3));
        QWidget* f = inSus(u"foaiePersoana"_s);
        QVERIFY(f);
        QCOMPARE(texte(f, "numeFoaie"), QStringList {u"Fără nume"_s});
        QCOMPARE(texte(f, "nrFoaie"), QStringList {u"nr. 4 pe terminal"_s});
        QCOMPARE(texte(f, "sectiune"), (QStringList {"CUM DESCHIDE", "PONTAJ", "CÂND ARE VOIE"}));
        QStringList randuri;
        // The subtitle is looked up in the title's parent, so a title is paired with the text of
        // its own row. A row without one adds an empty text and ends in "|", as the withdrawal row
        // does.
        for (QLabel* t : f->findChildren<QLabel*>(u"titlu"_s)) {
            auto* sub = t->parentWidget()->findChild<QLabel*>(u"subtitlu"_s);
            randuri << t->text() + u'|' + (sub ? sub->text() : QString());
        }
        // The comparison covers order as well as text. The person's data shows through: `fete` 1
        // gives "înregistrată", `amprente` 2 gives "2 înregistrate" with the offer of one more,
        // and `carduri` 1 gives "1 card".
        QCOMPARE(randuri, (QStringList {"Nume|schimbă numele persoanei", "Față|înregistrată pe terminal",
                                        "Amprentă|2 înregistrate · adaugă încă una", "Carduri|1 card",
                                        "PIN|4–8 cifre; nu se păstrează pe server",
                                        "Program de lucru și pontaj|programul, valabilitatea, alarma în afara programului",
                                        "Raportul pontajului|intrări, ieșiri, timp în incintă", "Program|oricând sau pe zile și ore",
                                        "Retrage accesul acestei persoane|"}));
        // A row closes the sheet first, then acts: "Retrage…" asks its question.
        f->findChild<QPushButton*>(u"sterge"_s)->click();
        QVERIFY(QTest::qWaitFor([this] { return buton("da") != nullptr && !m_t->nav->inTranzitie(); }, 10000));
        // Three routes and not four: the first page, the people list and the question. The sheet
        // has left the navigator and does not wait beneath the question.
        QCOMPARE(m_t->nav->numarRute(), 3);
        QVERIFY(!inSus(u"foaiePersoana"_s));
        buton("nu")->click();
        QVERIFY(asezat(2));
        // Answering "nu" must leave the terminal untouched; no reply is scripted for this action
        // because none should be needed.
        QCOMPARE(numar("acs_sterge"), 0);
    }

    void amprenta_data()
    {
        // The times in the row names are the real ones and the run uses a tenth: a reply after 30
        // s arrives here after 3 s, past the usual 2.5 s and inside the terminal's 4 s. The "taci"
        // row gets no reply, so the 4 s run out.
        QTest::addColumn<bool>("incepe");
        QTest::addColumn<QString>("mod");       // the scripted reply: "raspunde" after 3 s, or "taci"
        QTest::addColumn<QJsonObject>("raspuns");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<bool>("eroare");
        QTest::newRow("renunță") << false << "raspunde" << ok({}) << "" << false;
        QTest::newRow("după 30 s, fără mesaj") << true << "raspunde" << ok({}) << "Amprentă salvată." << false;
        QTest::newRow("după 30 s, cu mesaj") << true << "raspunde" << ok({{"mesaj", "Amprenta 3 e salvată."}})
                                             << "Amprenta 3 e salvată." << false;
        QTest::newRow("peste termen") << true << "taci" << ok({}) << "Terminalul n-a răspuns la timp. Încearcă din nou." << true;
    }
    void amprenta()
    {
        QFETCH(bool, incepe);
        QFETCH(QString, mod);
        QFETCH(QJsonObject, raspuns);
        QFETCH(QString, mesaj);
        QFETCH(bool, eroare);
        QVERIFY(m_b.raspunde("comanda", 200, ok({{"mesaj", text(kUsa)}}), cu("acs_stare")));
        QVERIFY(m_b.raspunde("comanda", 200, ok({{"persoane", j("[{'id':7,'nume':''}]")}}), cu("acs_persoane")));
        // The reply is scripted for the cancelled row as well; there the count of requests shows
        // that it was not used.
        QVERIFY(m_b.raspunde("comanda", 200, raspuns, cu("acs_amprenta", {{"intarziere", 3}, {"mod", mod}})));
        FeteScreen* s = deschide();
        QVERIFY(s);
        // Ten times shorter: the backend's 25 s and the terminal's 40 s.
        Api::seteazaTermen(2500ms);
        // Shortened after `deschide`, so the door and the list are still read under the 20 s of
        // `init` and a slow start cannot fail the case.
        acces::seteazaTermenTerminal(4000ms);
        QSignalSpy afisate(m_t->mesaje, &ui::GazdaMesaje::afisat);
        QSignalSpy gata(s, &FeteScreen::actiuneTerminata);
        // Started without waiting for its end, because the action stops at the question and the
        // rest of this function has to answer it. Its end is seen through `actiuneTerminata`,
        // which is why both spies are made first.
        neasteptat(s->_amprenta(QJsonObject {{"id", 7}, {"nume", ""}}));
        QVERIFY(QTest::qWaitFor([this] { return buton("da") != nullptr && !m_t->nav->inTranzitie(); }, 10000));
        const QList<ui::TextSpatiat*> l = sus()->findChildren<ui::TextSpatiat*>();
        // The name is empty, so the sentence falls back to the number 7 from `id`. One of the
        // dialog's texts must match whole.
        QVERIFY(std::any_of(l.begin(), l.end(), [](ui::TextSpatiat* x) {
            return x->text() == u"După ce apeși „Începe”, persoana 7 are aproximativ 20 de secunde să pună degetul pe "
                                "senzorul terminalului și să-l țină până se aude semnalul."_s;
        }));
        QCOMPARE(buton("nu")->text(), u"Renunță"_s);
        QCOMPARE(buton("da")->text(), u"Începe"_s);
        (incepe ? buton("da") : buton("nu"))->click();
        if (incepe) {
            // The question and the waiting dialog are separate routes, one after the other. The
            // name on top tells which one is there; the number of routes, 3 in both cases, would
            // not.
            QVERIFY(QTest::qWaitFor([this] { return sus() && sus()->objectName() == u"asteptareAmprenta"_s; }, 10000));
            QVERIFY(asezat(3));
            // Neither Escape nor a press outside closes it.
            QTest::keyClick(sus(), Qt::Key_Escape);
            apasaAfara();
            QCOMPARE(m_t->nav->numarRute(), 3);
            QCOMPARE(sus()->objectName(), u"asteptareAmprenta"_s);
        }
        // The limit of 15 s leaves room for the slowest row, which ends after the 4 s deadline.
        // The signal also comes after "Renunță", so the four rows share this wait.
        QVERIFY(gata.wait(15000));
        QVERIFY(asezat(2));
        QCOMPARE(numar("acs_amprenta"), incepe ? 1 : 0);
        // The body is compared whole. The `id` goes out as the text "7" although the list gave the
        // number 7.
        if (incepe)
            QCOMPARE(corpuri("acs_amprenta").at(0).toObject(),
                     (QJsonObject {{"echipament", "term-1"}, {"actiune", "acs_amprenta"}, {"id", "7"}}));
        // A cancelled question shows no message either. In the other rows the scripted `mesaj` is
        // shown if there is one, with "Amprentă salvată." as the default.
        if (mesaj.isEmpty()) {
            QVERIFY(afisate.isEmpty());
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(!afisate.isEmpty(), 10000);
            QCOMPARE(afisate.last().at(0).toString(), mesaj);
            QCOMPARE(afisate.last().at(1).toBool(), eroare);
        }
        // A success reads the list again; a failure does not.
        QTRY_COMPARE_WITH_TIMEOUT(numar("acs_persoane"), incepe && !eroare ? 2 : 1, 10000);
    }

    void sterge_data()
    {
        // `da` is the answer to the question. The status matters where it is true, and `mesaj` is
        // the text shown afterwards: the reply's own, the default "Șters." or the refusal.
        QTest::addColumn<bool>("da");
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("raspuns");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("renunță") << false << 200 << ok({}) << "";
        QTest::newRow("fără mesaj") << true << 200 << ok({}) << "Șters.";
        QTest::newRow("cu mesaj") << true << 200 << ok({{"mesaj", "Persoana a plecat de pe terminal."}})
                                  << "Persoana a plecat de pe terminal.";
        QTest::newRow("refuz") << true << 409 << refuz("Terminalul e ocupat.") << "Terminalul e ocupat.";
    }
    void sterge()
    {
        QFETCH(bool, da);
        QFETCH(int, status);
        QFETCH(QJsonObject, raspuns);
        QFETCH(QString, mesaj);
        QVERIFY(m_b.raspunde("comanda", 200, ok({{"mesaj", text(kUsa)}}), cu("acs_stare")));
        QVERIFY(m_b.raspunde("comanda", 200, ok({{"persoane", j("[{'id':7,'nume':''}]")}}), cu("acs_persoane")));
        QVERIFY(m_b.raspunde("comanda", status, raspuns, cu("acs_sterge")));
        FeteScreen* s = deschide();
        QVERIFY(s);
        QSignalSpy afisate(m_t->mesaje, &ui::GazdaMesaje::afisat);
        QSignalSpy gata(s, &FeteScreen::actiuneTerminata);
        neasteptat(s->_sterge(QJsonObject {{"id", 7}, {"nume", ""}}));
        QVERIFY(QTest::qWaitFor([this] { return buton("da") != nullptr && !m_t->nav->inTranzitie(); }, 10000));
        // The title is an ordinary label while the explanation is a `TextSpatiat`, so they are
        // searched for by different types.
        const QList<QLabel*> l = sus()->findChildren<QLabel*>();
        QVERIFY(std::any_of(l.begin(), l.end(), [](QLabel* x) { return x->text() == u"Ștergi persoana?"_s; }));
        const QList<ui::TextSpatiat*> t = sus()->findChildren<ui::TextSpatiat*>();
        QVERIFY(std::any_of(t.begin(), t.end(), [](ui::TextSpatiat* x) {
            return x->text() == u"persoana 7 nu va mai putea deschide ușa (fața, amprenta și cardul ei se șterg de pe terminal)."_s;
        }));
        QCOMPARE(buton("nu")->text(), u"Renunță"_s);
        QCOMPARE(buton("da")->text(), u"Șterge"_s);
        (da ? buton("da") : buton("nu"))->click();
        QVERIFY(gata.wait(10000));
        const QJsonArray trimis {QJsonObject {{"echipament", "term-1"}, {"actiune", "acs_sterge"}, {"id", "7"}}};
        // One comparison serves both answers: one exact body after "Șterge", an empty list after
        // "Renunță". The `id` is sent as text here too.
        QCOMPARE(corpuri("acs_sterge"), da ? trimis : QJsonArray {});
        if (!mesaj.isEmpty()) {
            QTRY_VERIFY_WITH_TIMEOUT(!afisate.isEmpty(), 10000);
            QCOMPARE(afisate.last().at(0).toString(), mesaj);
            // The message is marked as an error exactly when the backend did not answer 200.
            QCOMPARE(afisate.last().at(1).toBool(), status != 200);
        }
        // Two readings of the list after a confirmed and successful removal, one otherwise: a
        // refusal leaves the terminal as it was, so there is nothing new to read.
        QTRY_COMPARE_WITH_TIMEOUT(numar("acs_persoane"), da && status == 200 ? 2 : 1, 10000);
    }

    // ---- faces and names ----

    // A name dialog on top once it has settled: its field.
    QLineEdit* campNume()
    {
        // The dialog has to be present and its transition over before keys are typed. Null means
        // that it did not come in time; the cases use that as their check that the dialog opened.
        if (!QTest::qWaitFor([this] { return inSus(u"campText"_s) && !m_t->nav->inTranzitie(); }, 10000))
            return nullptr;
        return qobject_cast<QLineEdit*>(inSus(u"campText"_s));
    }
    // Answers the name dialog: `nume` typed and confirmed, or nothing: "Renunță".
    bool raspundeNume(const std::optional<QString>& nume)
    {
        // A missing value and an empty text are different answers: the first presses "Renunță",
        // the second confirms an empty field. The actions treat them differently, since a face may
        // be added without a name.
        QLineEdit* c = campNume();
        if (!c)
            return false;
        if (!nume) {
            buton("renunta")->click();
            return true;
        }
        // The field can come filled with the current name, as it does from the person's sheet, and
        // the typed text would otherwise be joined to it.
        c->clear();
        QTest::keyClicks(c, *nume);
        buton("confirma")->click();
        return true;
    }
    // A JPEG of `latime` × `inaltime`, one colour.
    static QByteArray jpeg(int latime, int inaltime)
    {
        // A picture of the asked size made in memory, so no image file is needed. One colour keeps
        // it small even at 4000 by 3000.
        QImage img(latime, inaltime, QImage::Format_RGB32);
        img.fill(QColor(90, 140, 200));
        QByteArray b;
        QBuffer buf(&b);
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, "JPEG", 80);
        return b;
    }

    // What an access event offers, in the widget: the button's text, or a hidden empty widget.
    void accesActiuni_data()
    {
        // An action depends on the event together with the camera it came from. The rows change
        // one condition at a time, and an empty `buton` means that nothing is offered.
        QTest::addColumn<QJsonObject>("eveniment");
        QTest::addColumn<QString>("camera");
        QTest::addColumn<QString>("buton");
        // The terminal's own identifier is contained in this camera name: the commands sent in
        // `accesActiuniRezultat` carry "ABC123" as `echipament`.
        const QString cam = u"isup_ABC123_c1"_s;
        // Access granted to a known employee whose name is blank after trimming; three spaces
        // count as no name. The photo is empty, so naming does not depend on one.
        QTest::newRow("permis, nume de spații") << j("{'id':5,'foto':'','acces':{'rezultat':'ok','angajat':17,'nume':'   '}}").toObject()
                                                << cam << "Pune nume";
        QTest::newRow("permis, cu nume") << j("{'id':5,'acces':{'rezultat':'ok','angajat':17,'nume':'Ana'}}").toObject() << cam << "";
        QTest::newRow("față refuzată cu poză")
            << j("{'id':41,'foto':'https://x/p.jpg','acces':{'rezultat':'refuzat','mod':'față'}}").toObject() << cam
            << "Adaugă pentru deschidere";
        // Adding needs a photo to take the face from. With the same refusal and an empty address
        // there is nothing to send.
        QTest::newRow("față refuzată, poză goală")
            << j("{'id':41,'foto':'','acces':{'rezultat':'refuzat','mod':'față'}}").toObject() << cam << "";
        QTest::newRow("card refuzat") << j("{'id':41,'foto':'https://x/p.jpg','acces':{'rezultat':'refuzat','mod':'card'}}").toObject()
                                      << cam << "";
        // The command for adding refers to the event through `ev_id`, so an event without an `id`
        // cannot be acted on.
        QTest::newRow("fără id") << j("{'foto':'https://x/p.jpg','acces':{'rezultat':'refuzat','mod':'față'}}").toObject() << cam << "";
        QTest::newRow("camera nu e a unui terminal")
            << j("{'id':41,'foto':'https://x/p.jpg','acces':{'rezultat':'refuzat','mod':'față'}}").toObject() << u"cam-1"_s << "";
    }
    void accesActiuni()
    {
        QFETCH(QJsonObject, eveniment);
        QFETCH(QString, camera);
        QFETCH(QString, buton);
        // The widget is built on its own, straight on the window's page, without the event screen
        // around it.
        auto a = std::make_unique<AccesActiuni>(eveniment, camera, true, m_t->pagina);
        // The static question and the built widget must agree, so a caller may use `areActiuni` to
        // decide about the widget without making one.
        QCOMPARE(AccesActiuni::areActiuni(eveniment, camera), !buton.isEmpty());
        QCOMPARE(a->buton() ? a->buton()->text() : QString(), buton);
        // `isVisibleTo` tells whether the widget would show if its parent were shown. It reads the
        // widget's own hidden state without waiting for it to appear on screen.
        QCOMPARE(a->isVisibleTo(m_t->pagina), !buton.isEmpty());
    }

    // An action carried out: the body sent (none for a cancel or an empty name when naming),
    // and whether the action is still offered afterwards (only a success hides it).
    void accesActiuniRezultat_data()
    {
        QTest::addColumn<QJsonObject>("eveniment");
        QTest::addColumn<std::optional<QString>>("nume");
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonArray>("trimis");
        QTest::addColumn<bool>("ramane");
        // The two events stand for the two actions. `numire` has an employee without a name and
        // leads to `acs_nume`; `fata` is a refused face with a photo and leads to `acs_adauga`.
        const QJsonObject numire = j("{'id':5,'acces':{'rezultat':'ok','angajat':17,'nume':''}}").toObject();
        const QJsonObject fata = j("{'id':41,'foto':'https://x/p.jpg','acces':{'rezultat':'refuzat','mod':'față'}}").toObject();
        // The typed "  Ana Pop " must arrive trimmed. The employee is sent as the text '17', while
        // `ev_id` in the line below stays the number 41.
        const QJsonArray pusNume {j("{'echipament':'ABC123','actiune':'acs_nume','id':'17','nume':'Ana Pop'}")};
        const QJsonArray adaugat {j("{'echipament':'ABC123','actiune':'acs_adauga','ev_id':41,'nume':''}")};
        QTest::newRow("pune nume") << numire << std::optional<QString>(u"  Ana Pop "_s) << 200 << pusNume << false;
        QTest::newRow("pune nume eșuat") << numire << std::optional<QString>(u"Ana Pop"_s) << 409 << pusNume << true;
        QTest::newRow("pune nume renunțat") << numire << std::optional<QString>() << 200 << QJsonArray {} << true;
        // The same empty answer has two meanings: naming with nothing typed sends nothing and
        // leaves the offer, while adding, in the next row, goes ahead with an empty name.
        QTest::newRow("nume gol nu trimite") << numire << std::optional<QString>(u"   "_s) << 200 << QJsonArray {} << true;
        QTest::newRow("adaugă cu nume gol") << fata << std::optional<QString>(u""_s) << 200 << adaugat << false;
        QTest::newRow("adaugă eșuat") << fata << std::optional<QString>(u""_s) << 409 << adaugat << true;
        QTest::newRow("adaugă renunțat") << fata << std::optional<QString>() << 200 << QJsonArray {} << true;
    }
    void accesActiuniRezultat()
    {
        QFETCH(QJsonObject, eveniment);
        QFETCH(std::optional<QString>, nume);
        QFETCH(int, status);
        QFETCH(QJsonArray, trimis);
        QFETCH(bool, ramane);
        const QJsonObject r = status == 200 ? ok({}) : refuz("Terminalul e ocupat.");
        // Both actions get the same reply. The event decides which one is requested, and the
        // comparison of the whole log shows that the other was not.
        QVERIFY(m_b.raspunde("comanda", status, r, cu("acs_nume")));
        QVERIFY(m_b.raspunde("comanda", status, r, cu("acs_adauga")));
        auto a = std::make_unique<AccesActiuni>(eveniment, u"isup_ABC123_c1"_s, true, m_t->pagina);
        a->show();
        QSignalSpy terminat(a.get(), &AccesActiuni::terminat);
        QSignalSpy afisate(m_t->mesaje, &ui::GazdaMesaje::afisat);
        a->buton()->click();
        // The dialog's field is checked before it is answered: 32 characters at most, an example
        // as placeholder, and automatic capitals not switched off, which suits names.
        QVERIFY(campNume());
        QCOMPARE(campNume()->maxLength(), 32);
        QCOMPARE(campNume()->placeholderText(), u"ex. Ion Popescu"_s);
        QVERIFY(!(campNume()->inputMethodHints() & Qt::ImhNoAutoUppercase));
        QVERIFY(raspundeNume(nume));
        QVERIFY(terminat.wait(10000));
        QVERIFY(asezat(1));
        // The whole command log is compared and not just one action, so any extra command would
        // also fail the case.
        QCOMPARE(m_b.corpuri(u"comanda"_s), trimis);
        // Four signs of the same result: the signal's argument, `gata()`, the widget's visibility
        // and the button. After a cancel, an empty name or a refusal the action is still there to
        // be tried again.
        QCOMPARE(terminat.at(0).at(0).toBool(), !ramane);
        QCOMPARE(a->gata(), !ramane);
        QCOMPARE(a->isVisible(), ramane);
        QCOMPARE(a->buton() != nullptr, ramane);
        if (!trimis.isEmpty()) {
            QTRY_VERIFY_WITH_TIMEOUT(!afisate.isEmpty(), 10000);
            // Here `nume` is a flag that hides the fetched answer of the same name: true for a
            // naming, whose success says "Salvat.", false for an adding, whose success says
            // "Adăugată.".
            const bool nume = trimis.at(0).toObject().value("actiune") == u"acs_nume"_s;
            QCOMPARE(afisate.last().at(0).toString(),
                     status == 200 ? (nume ? u"Salvat."_s : u"Adăugată."_s) : u"Terminalul e ocupat."_s);
            QCOMPARE(afisate.last().at(1).toBool(), status != 200);
        }
    }

    // Sending a face: the waiting dialog (spinner and text) stays through Escape and a press
    // outside, and closes on success, on failure, and when its caller went meanwhile (then
    // nothing is shown and the answer still comes).
    void adaugaAsteptare_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("plecat");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("reușit") << 200 << false << "Fața e pe terminal.";
        QTest::newRow("eșuat") << 409 << false << "Terminalul e ocupat.";
        QTest::newRow("apelantul a plecat") << 200 << true << "";
    }
    void adaugaAsteptare()
    {
        QFETCH(int, status);
        QFETCH(bool, plecat);
        QFETCH(QString, mesaj);
        // The reply is held for a second, so the waiting dialog is there long enough for the two
        // attempts to close it. The row where the caller leaves deletes it within the same second.
        QVERIFY(m_b.raspunde("comanda", status, status == 200 ? ok({{"mesaj", "Fața e pe terminal."}}) : refuz("Terminalul e ocupat."),
                             cu("acs_adauga", {{"intarziere", 1}})));
        // A bare widget stands in for the screen that asked, so that it can be deleted alone while
        // the window and the navigator stay.
        auto* apelant = new QWidget(m_t->pagina);
        QSignalSpy afisate(m_t->mesaje, &ui::GazdaMesaje::afisat);
        // `urmareste` gives a shared result whose `gata` turns true when the task ends and whose
        // `valoare` holds the answer. This lets the case act on the dialog while the task is still
        // under way.
        auto r = urmareste(acces_ui::_adauga(apelant, u"T1"_s, acces::adaugaDinPoza(u"QUJD"_s, u"Ion"_s)));
        QVERIFY(QTest::qWaitFor([this] { return inSus(u"asteptareFata"_s) && !m_t->nav->inTranzitie(); }, 10000));
        QVERIFY(sus()->findChild<ui::Incarcare*>());
        QVERIFY(texte(sus(), nullptr).contains(u"Terminalul descarcă fața și o învață…"_s));
        QTest::keyClick(sus(), Qt::Key_Escape);
        apasaAfara();
        QVERIFY(inSus(u"asteptareFata"_s));
        // Deleted while the request is out. The task must still reach its end and close the dialog
        // without using the caller.
        if (plecat)
            delete apelant;
        QTRY_VERIFY_WITH_TIMEOUT(r->gata, 10000);
        QVERIFY(asezat(1));
        // The answer follows the backend even when the caller has gone: in that row the result is
        // true and just the message is left out.
        QCOMPARE(r->valoare, status == 200);
        if (mesaj.isEmpty()) {
            QVERIFY(afisate.isEmpty());
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(!afisate.isEmpty(), 10000);
            QCOMPARE(afisate.last().at(0).toString(), mesaj);
        }
        if (!plecat)
            delete apelant;
    }

    // The people list with faces: a photo served over TLS is cut out (oval, 48), an
    // unreachable one and an address without TLS keep the placeholder, a person without a
    // photo has the round avatar; the sheet's header shows the same crop.
    void listaFete()
    {
        // The backend itself serves the first picture, so the crop can be loaded and decoded
        // without a network outside the machine.
        QVERIFY(m_b.regula({{"cale", "/fete/1.jpg"}, {"b64", QString::fromLatin1(jpeg(300, 300).toBase64())}, {"tip", "image/jpeg"}}));
        QVERIFY(m_b.raspunde("comanda", 200, ok({{"mesaj", text(kUsa)}}), cu("acs_stare")));
        // One person for each way a photo can turn out: a good address with a face rectangle, an
        // address where nothing answers, one without TLS, and an empty one. The rectangle is also
        // null in the second and absent in the third, and both must be accepted.
        QJsonArray persoane {
            QJsonObject {{"id", 1}, {"nume", "Ana"}, {"poza", m_b.adresa(u"/fete/1.jpg"_s)}, {"fata", j("{'x':0.3,'y':0.2,'width':0.4,'height':0.5}")}},
            QJsonObject {{"id", 2}, {"nume", "Dan"}, {"poza", u"https://127.0.0.1:1/fete/2.jpg"_s}, {"fata", QJsonValue()}},
            QJsonObject {{"id", 3}, {"nume", "Ion"}, {"poza", u"http://127.0.0.1:1/fete/3.jpg"_s}},
            QJsonObject {{"id", 4}, {"nume", "Eva"}, {"poza", ""}}};
        QVERIFY(m_b.raspunde("comanda", 200, ok({{"persoane", persoane}}), cu("acs_persoane")));
        FeteScreen* s = deschide();
        QVERIFY(s);
        // Finds the crop inside one person's row; null when the row has the avatar instead.
        const auto fata = [s](int i) { return s->findChild<QWidget*>(u"persoana%1"_s.arg(i))->findChild<FataDecupata*>(); };
        // A photo that will not load still gets a crop widget, which draws the placeholder. Only
        // the empty address leads to the avatar, checked just below.
        QVERIFY(fata(0) && fata(1) && fata(2));
        QVERIFY(!fata(3));
        QVERIFY(s->findChild<QWidget*>(u"persoana3"_s)->findChild<QWidget*>(u"avatar"_s));
        QCOMPARE(fata(0)->size(), QSize(48, 48));
        QTRY_VERIFY_WITH_TIMEOUT(fata(0)->gata(), 10000);
        // Failing and still loading are different states, so the case waits for `esuata()` and
        // does not take a missing picture as a failure.
        QTRY_VERIFY_WITH_TIMEOUT(fata(1)->esuata(), 10000);
        QVERIFY(fata(2)->esuata() && !fata(2)->gata());
        // Nothing asked without TLS.
        for (const QJsonValue& c : m_b.jurnal())
            QVERIFY(!c.toObject().value("cale").toString().contains(u"/fete/3"_s));
        QTest::keyClick(s->findChild<QPushButton*>(u"persoana0"_s), Qt::Key_Return);
        QVERIFY(asezat(3));
        QVERIFY(inSus(u"foaiePersoana"_s)->findChild<FataDecupata*>());
        QTRY_VERIFY(inSus(u"foaiePersoana"_s)->findChild<FataDecupata*>()->gata());
    }

    // The sheet's "Nume": the dialog holds the current name; a saved name reloads the list, an
    // empty one sends nothing.
    void numeDinFoaie_data()
    {
        QTest::addColumn<QString>("tastat");
        QTest::addColumn<QJsonArray>("trimis");
        QTest::newRow("salvat") << "Ana Maria" << QJsonArray {j("{'echipament':'term-1','actiune':'acs_nume','id':'4','nume':'Ana Maria'}")};
        QTest::newRow("gol") << "" << QJsonArray {};
    }
    void numeDinFoaie()
    {
        // The sheet's row is pressed, the name dialog answered and the end awaited through
        // `actiuneTerminata`, which comes for the empty answer too. The sheet has closed before
        // the dialog appears.
        QFETCH(QString, tastat);
        QFETCH(QJsonArray, trimis);
        QVERIFY(m_b.raspunde("comanda", 200, ok({{"mesaj", text(kUsa)}}), cu("acs_stare")));
        QVERIFY(m_b.raspunde("comanda", 200, ok({{"persoane", j("[{'id':4,'nume':'Ana'}]")}}), cu("acs_persoane")));
        QVERIFY(m_b.raspunde("comanda", 200, ok({}), cu("acs_nume")));
        FeteScreen* s = deschide();
        QVERIFY(s);
        QSignalSpy gata(s, &FeteScreen::actiuneTerminata);
        QTest::keyClick(s->findChild<QPushButton*>(u"persoana0"_s), Qt::Key_Return);
        QVERIFY(asezat(3));
        inSus(u"foaiePersoana"_s)->findChild<QPushButton*>(u"nume"_s)->click();
        QVERIFY(campNume());
        QCOMPARE(campNume()->text(), u"Ana"_s);
        QVERIFY(raspundeNume(tastat));
        QVERIFY(gata.wait(10000));
        QCOMPARE(corpuri("acs_nume"), trimis);
        // One reading at the opening and a second after a saved name. An empty name changes
        // nothing, so the list is not read again.
        QTRY_COMPARE_WITH_TIMEOUT(numar("acs_persoane"), trimis.isEmpty() ? 1 : 2, 10000);
    }

    // A new person from a photo: the source sheet (the webcam only where there is one), the
    // picture asked at quality 88 and 800 pixels, a 4000-pixel answer sent as a JPEG at most
    // 800 wide, the name (empty sent as it is), a reload after success; a cancelled pick or
    // name sends nothing, and a picture that is not one is refused here.
    void adaugaNou_data()
    {
        QTest::addColumn<bool>("camera");
        QTest::addColumn<QString>("sursa");
        QTest::addColumn<int>("latimePoza"); // 0: the pick is cancelled; -1: not a picture
        QTest::addColumn<std::optional<QString>>("nume");
        QTest::addColumn<bool>("trimis");
        // The 4000-pixel answer ignores the 800 that were asked for, so the reduction has to be
        // done by the app. The row below, 600 wide, must not be enlarged.
        QTest::newRow("galerie, 4000 px") << false << "galerie" << 4000 << std::optional<QString>(u"Ion Pop"_s) << true;
        QTest::newRow("cameră, nume gol") << true << "camera" << 600 << std::optional<QString>(u""_s) << true;
        QTest::newRow("alegere anulată") << true << "galerie" << 0 << std::optional<QString>(u"x"_s) << false;
        QTest::newRow("nume anulat") << false << "galerie" << 600 << std::optional<QString>() << false;
        QTest::newRow("nu e poză") << false << "galerie" << -1 << std::optional<QString>(u"x"_s) << false;
    }
    void adaugaNou()
    {
        QFETCH(bool, camera);
        QFETCH(QString, sursa);
        QFETCH(int, latimePoza);
        QFETCH(std::optional<QString>, nume);
        QFETCH(bool, trimis);
        // A scripted picker takes the place of the platform's. It records what it was asked in
        // `cereri` and answers from `raspunsuri`.
        AlegerePozaTest picker;
        picker.camera = camera;
        // With a width of 0 no answer is queued, and the picker's empty list stands for a
        // cancelled choice. The negative width gives bytes that are not a picture under a state
        // that says one was chosen, so the app has to examine the content.
        if (latimePoza != 0) {
            platforma::AlegerePoza::Rezultat r;
            r.stare = platforma::AlegerePoza::Rezultat::Stare::Aleasa;
            r.jpeg = latimePoza > 0 ? jpeg(latimePoza, latimePoza * 3 / 4) : QByteArray("nu e o poză");
            picker.raspunsuri << r;
        }
        // The picker is a local object given by address, so it is taken out again as soon as the
        // task has ended and before the function returns.
        ui::seteazaAlegerePoza(&picker);
        QVERIFY(m_b.raspunde("comanda", 200, ok({{"mesaj", text(kUsa)}}), cu("acs_stare")));
        QVERIFY(m_b.raspunde("comanda", 200, ok({{"persoane", QJsonArray {}}}), cu("acs_persoane")));
        QVERIFY(m_b.raspunde("comanda", 200, ok({}), cu("acs_adauga")));
        FeteScreen* s = deschide();
        QVERIFY(s);
        QSignalSpy afisate(m_t->mesaje, &ui::GazdaMesaje::afisat);
        auto r = urmareste(s->_adaugaNou());
        QVERIFY(asezat(3));
        QWidget* foaie = inSus(u"foaieSursa"_s);
        QVERIFY(foaie);
        // The camera entry follows what the picker reports, so a device without one is not offered
        // it.
        QCOMPARE(foaie->findChild<QPushButton*>(u"camera"_s) != nullptr, camera);
        // The `sursa` column doubles as the name of the sheet's button, "galerie" or "camera".
        foaie->findChild<QPushButton*>(sursa)->click();
        // The name is asked after a usable picture. For a cancelled or unreadable one no dialog
        // appears, so waiting for it would fail the case.
        if (latimePoza > 0)
            QVERIFY(raspundeNume(nume));
        QTRY_VERIFY_WITH_TIMEOUT(r->gata, 10000);
        ui::seteazaAlegerePoza(nullptr);
        QCOMPARE(r->valoare, trimis);
        // One request in every row, the cancelled one included, with the same quality and width
        // whatever the source.
        QCOMPARE(picker.cereri.size(), 1);
        QCOMPARE(picker.cereri.at(0).sursa, sursa == u"camera"_s ? ui::SursaPoza::Camera : ui::SursaPoza::Galerie);
        QCOMPARE(picker.cereri.at(0).calitate, 88);
        QCOMPARE(picker.cereri.at(0).latimeMaxima, 800);
        const QJsonArray c = corpuri("acs_adauga");
        QCOMPARE(c.size(), trimis ? 1 : 0);
        if (latimePoza < 0) {
            QTRY_VERIFY_WITH_TIMEOUT(!afisate.isEmpty(), 10000);
            QVERIFY(afisate.last().at(1).toBool());
        }
        if (!trimis)
            return;
        const QJsonObject o = c.at(0).toObject();
        // The name was typed untrimmed and is sent trimmed; an empty one is sent as an empty text
        // and not left out.
        QCOMPARE(o.value("nume").toString(), nume->trimmed());
        const QByteArray poza = QByteArray::fromBase64(o.value("poza_b64").toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        // FF D8 are the bytes a JPEG starts with, so this checks the format of what was sent and
        // not just that something decodes.
        QVERIFY(poza.startsWith("\xff\xd8"));
        const QImage img = QImage::fromData(poza, "JPEG");
        // 4000 becomes 800, while 600 stays 600.
        QCOMPARE(img.width(), std::min(latimePoza, 800));
        // The face leaves only in the request: no log line of the run holds any of it.
        const QString b64 = o.value("poza_b64").toString();
        // Searches for 32 characters from the middle of the encoded picture. A shorter piece could
        // match by chance, and the start of the text is largely the JPEG header that such pictures
        // share.
        for (const QString& l : jurnal())
            QVERIFY(!l.contains(b64.mid(b64.size() / 2, 32)));
        QTRY_COMPARE_WITH_TIMEOUT(numar("acs_persoane"), 2, 10000);
    }

    // ---- the cards sheet ----
    // The sheet of person 7 on top, once its first read ended; `inchis` counts `reincarca`,
    // `gata` the end of the call.
    FoaieCarduri* carduri(std::shared_ptr<int> inchis, std::shared_ptr<Rezultat<void>>& gata)
    {
        // The counter is shared by pointer and captured by value, because the callback belongs to
        // the sheet and may run after the case that made the counter has returned.
        gata = urmareste(acsCarduri(m_t->pagina, u"term-1"_s, QJsonObject {{"id", 7}, {"nume", ""}}, [inchis] { ++*inchis; }));
        if (!asezat(2))
            return nullptr;
        auto* f = qobject_cast<FoaieCarduri*>(inSus(u"foaieCarduri"_s));
        // The sheet may have finished reading while it settled. In that case nothing is awaited,
        // since a spy made now would not see the signal already emitted; otherwise the wait goes
        // on until `citit`.
        if (!f || !(!f->incarcare() || QSignalSpy(f, &FoaieCarduri::citit).wait(10000)))
            return nullptr;
        aplica();
        return f;
    }

    void listaCarduri_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("raspuns");
        QTest::addColumn<QStringList>("numere");
        QTest::addColumn<QString>("text"); // "Niciun card." or the error, "" for a list
        // A number and a text are both shown as text, with the leading zeros of "0011" kept. The
        // bare 7 is not a map and is skipped.
        QTest::newRow("număr și text") << 200 << ok({{"mesaj", "[{\"card\":12345678},{\"card\":\"0011\"},7]"}})
                                       << QStringList {"12345678", "0011"} << "";
        QTest::newRow("nu e listă") << 200 << ok({{"mesaj", "Nu am carduri."}}) << QStringList {} << "Niciun card.";
        // A single map is no list either, even though it has a `card`, so it ends in the same
        // "Niciun card." as plain text.
        QTest::newRow("hartă") << 200 << ok({{"mesaj", "{\"card\":1}"}}) << QStringList {} << "Niciun card.";
        QTest::newRow("eșec") << 409 << refuz("Terminalul e offline.") << QStringList {} << "Terminalul e offline.";
    }
    void listaCarduri()
    {
        QFETCH(int, status);
        QFETCH(QJsonObject, raspuns);
        QFETCH(QStringList, numere);
        QFETCH(QString, text);
        QVERIFY(m_b.raspunde("comanda", status, raspuns, cu("acs_carduri")));
        auto inchis = std::make_shared<int>(0);
        std::shared_ptr<Rezultat<void>> gata;
        FoaieCarduri* f = carduri(inchis, gata);
        QVERIFY(f);
        QCOMPARE(texte(f, "titluCarduri"), QStringList {u"Carduri · persoana 7"_s});
        QCOMPARE(texte(f, "numar"), numere);
        // The two labels are read together, so the expected text must come from one of them and
        // the other must be absent.
        QCOMPARE(texte(f, "gol") + texte(f, "eroare"), text.isEmpty() ? QStringList {} : QStringList {text});
        // The add buttons are there whatever the list.
        QVERIFY(f->findChild<QPushButton*>(u"citestePeTerminal"_s));
        QCOMPARE(f->findChild<QPushButton*>(u"scrieNumarul"_s)->text(), u"Scrie numărul"_s);
        QCOMPARE(corpuri("acs_carduri"), (QJsonArray {QJsonObject {{"echipament", "term-1"}, {"actiune", "acs_carduri"}, {"id", "7"}}}));
        QTest::keyClick(f, Qt::Key_Escape);
        // The call ends when the sheet closes, not when the list is read; by then `reincarca` has
        // run once.
        QVERIFY(QTest::qWaitFor([gata] { return gata->gata; }, 10000));
        QCOMPARE(*inchis, 1);
    }

    // How the sheet closes: Escape, a press outside, or Escape after a delete; `reincarca`
    // runs once each time, before the call ends.
    void inchidere_data()
    {
        QTest::addColumn<QString>("cum");
        QTest::newRow("escape") << "escape";
        QTest::newRow("afară") << "afara";
        QTest::newRow("după ștergere") << "sterge";
    }
    void inchidere()
    {
        QFETCH(QString, cum);
        QVERIFY(m_b.raspunde("comanda", 200, ok({{"mesaj", "[{\"card\":12345678}]"}}), cu("acs_carduri")));
        QVERIFY(m_b.raspunde("comanda", 200, ok({}), cu("acs_card_sterge")));
        auto inchis = std::make_shared<int>(0);
        std::shared_ptr<Rezultat<void>> gata;
        FoaieCarduri* f = carduri(inchis, gata);
        QVERIFY(f);
        QSignalSpy afisate(m_t->mesaje, &ui::GazdaMesaje::afisat);
        // The delete goes first and the sheet stays open after it. Escape then closes it through
        // the same branch as the plain "escape" row.
        if (cum == u"sterge"_s) {
            QSignalSpy terminat(f, &FoaieCarduri::terminat);
            auto* b = f->findChild<QPushButton*>(u"sterge"_s);
            QCOMPARE(b->toolTip(), u"Șterge"_s);
            b->click();
            QVERIFY(terminat.wait(10000));
            // The card alone identifies what to delete: no person is sent. The number from the
            // list goes out as the text "12345678".
            QCOMPARE(corpuri("acs_card_sterge"),
                     (QJsonArray {QJsonObject {{"echipament", "term-1"}, {"actiune", "acs_card_sterge"}, {"card", "12345678"}}}));
            QTRY_VERIFY_WITH_TIMEOUT(!afisate.isEmpty(), 10000);
            QCOMPARE(afisate.last().at(0).toString(), u"Gata."_s);
            QTRY_COMPARE_WITH_TIMEOUT(numar("acs_carduri"), 2, 10000);
            // The list of cards is read again at once, but the people list behind the sheet is not
            // told until the sheet closes.
            QCOMPARE(*inchis, 0);
        }
        if (cum == u"afara"_s)
            apasaAfara();
        else
            QTest::keyClick(f, Qt::Key_Escape);
        QVERIFY(QTest::qWaitFor([gata] { return gata->gata; }, 10000));
        QCOMPARE(*inchis, 1);
        QVERIFY(asezat(1));
    }

    void adaugaCard_data()
    {
        QTest::addColumn<QString>("tastat");   // null: "Citește pe terminal"
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("raspuns");
        QTest::addColumn<QString>("card");     // sent; null: nothing sent
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<bool>("eroare");
        // Here null and empty differ. A null `tastat` means the card is read on the terminal,
        // which is sent as `card` "", while a null `card` means that nothing is sent. This reply
        // holds a map as text, from which the inner `mesaj` is shown.
        QTest::newRow("pe terminal, hartă") << QString() << 200 << ok({{"mesaj", "{\"mesaj\":\"Card adăugat: 0012\"}"}}) << ""
                                            << "Card adăugat: 0012" << false;
        QTest::newRow("tastat, text simplu") << u" 0099 "_s << 200 << ok({{"mesaj", "Cardul a fost adăugat."}}) << "0099"
                                             << "Cardul a fost adăugat." << false;
        QTest::newRow("fără mesaj") << QString() << 200 << ok({}) << "" << "Gata." << false;
        QTest::newRow("refuz") << QString() << 409 << refuz("Cardul există deja.") << "" << "Cardul există deja." << true;
        // Three spaces trim to nothing. They must not be sent as an empty number, because that
        // would ask the terminal to wait for a card.
        QTest::newRow("tastat gol") << u"   "_s << 200 << ok({}) << QString() << "" << false;
    }
    void adaugaCard()
    {
        QFETCH(QString, tastat);
        QFETCH(int, status);
        QFETCH(QJsonObject, raspuns);
        QFETCH(QString, card);
        QFETCH(QString, mesaj);
        QFETCH(bool, eroare);
        QVERIFY(m_b.raspunde("comanda", 200, ok({{"mesaj", "[]"}}), cu("acs_carduri")));
        // Held, so the waiting row can be seen while the terminal waits for the card.
        QVERIFY(m_b.raspunde("comanda", status, raspuns, cu("acs_card_adauga", {{"intarziere", 2}})));
        auto inchis = std::make_shared<int>(0);
        std::shared_ptr<Rezultat<void>> gata;
        FoaieCarduri* f = carduri(inchis, gata);
        QVERIFY(f);
        QSignalSpy afisate(m_t->mesaje, &ui::GazdaMesaje::afisat);
        QSignalSpy terminat(f, &FoaieCarduri::terminat);
        if (tastat.isNull()) {
            f->findChild<QPushButton*>(u"citestePeTerminal"_s)->click();
        } else {
            f->findChild<QPushButton*>(u"scrieNumarul"_s)->click();
            QVERIFY(QTest::qWaitFor([this] { return inSus(u"campText"_s) && !m_t->nav->inTranzitie(); }, 10000));
            auto* l = qobject_cast<QLineEdit*>(inSus(u"campText"_s));
            QCOMPARE(l->maxLength(), 20);
            // The field must have the focus when the dialog opens, so that the user can type
            // without touching it first.
            QTRY_VERIFY(l->window()->focusWidget() == l);
            QCOMPARE(buton("confirma")->text(), u"Adaugă"_s);
            // `insert` puts the whole text in at once, spaces included, so the trimming seen in
            // the body is the sheet's work.
            l->insert(tastat);
            buton("confirma")->click();
        }
        // Nothing was sent, so there is no `terminat` to wait for. The sheet must be free again,
        // with the question gone, and still close normally.
        if (card.isNull()) {
            QVERIFY(asezat(2));
            aplica();
            QVERIFY(!f->ocupat());
            QCOMPARE(numar("acs_card_adauga"), 0);
            QTest::keyClick(f, Qt::Key_Escape);
            QVERIFY(QTest::qWaitFor([gata] { return gata->gata; }, 10000));
            return;
        }
        // From here the two seconds of delay run. While busy the sheet shows the waiting text in
        // place of the add buttons, so a second card cannot be started.
        QVERIFY(QTest::qWaitFor([f] { return f->ocupat(); }, 10000));
        QCOMPARE(texte(f, "textAsteptare"), QStringList {u"Apropie cardul de cititorul terminalului…"_s});
        QVERIFY(!f->findChild<QPushButton*>(u"citestePeTerminal"_s));
        QVERIFY(terminat.wait(15000));
        QCOMPARE(corpuri("acs_card_adauga"),
                 (QJsonArray {QJsonObject {{"echipament", "term-1"}, {"actiune", "acs_card_adauga"}, {"id", "7"}, {"card", card}}}));
        QTRY_VERIFY_WITH_TIMEOUT(!afisate.isEmpty(), 10000);
        QCOMPARE(afisate.last().at(0).toString(), mesaj);
        QCOMPARE(afisate.last().at(1).toBool(), eroare);
        // A success reads the list again before the add buttons come back; a failure does not.
        QCOMPARE(numar("acs_carduri"), eroare ? 1 : 2);
        aplica();
        QVERIFY(f->findChild<QPushButton*>(u"citestePeTerminal"_s));
        QTest::keyClick(f, Qt::Key_Escape);
        QVERIFY(QTest::qWaitFor([gata] { return gata->gata; }, 10000));
    }


    // ---- the weekly access schedule ----
    // The page of person 7 on top, once its read ended.
    ProgramScreen* program()
    {
        // Opens the schedule directly, without the people list, so the page is the second route
        // and a successful save ends at one route. `incarcat` comes after a failed read too, which
        // lets `programCitireEsuata` use the same helper.
        auto* s = new ProgramScreen(u"term-1"_s, QJsonObject {{"id", 7}, {"nume", "Ana"}});
        QSignalSpy incarcat(s, &ProgramScreen::incarcat);
        auto p = m_t->nav->push(ui::rutaPagina(s), false);
        Q_UNUSED(p);
        if (!asezat(2) || !incarcat.wait(10000))
            return nullptr;
        aplica();
        return s;
    }
    // The days as shown: "Luni 08:00–24:00" or "Luni fără acces"; "*" while "Oricând" is on.
    static QString zile(ProgramScreen* s)
    {
        aplica();
        // With "Oricând" on, the days do not count, so they are not read and "*" stands for them.
        if (s->findChild<QWidget*>(u"oricand"_s)->findChild<QAbstractButton*>()->isChecked())
            return u"*"_s;
        QStringList r;
        // The days run from 0 for Monday to 6 for Sunday, the same numbers as the keys of
        // `program`. A ticked day shows its two hours, an unticked one its text.
        for (int zi = 0; zi < 7; ++zi) {
            QWidget* c = s->findChild<QWidget*>(u"zi%1"_s.arg(zi));
            const QString nume = c->findChild<QLabel*>(u"numeZi"_s)->text();
            const bool bifat = c->findChild<QCheckBox*>(u"bifa"_s)->isChecked();
            r << (bifat ? QString(nume + u' ' + c->findChild<QPushButton*>(u"inceput"_s)->text() + u'–'
                                  + c->findChild<QPushButton*>(u"sfarsit"_s)->text())
                        : QString(nume + u' ' + c->findChild<QLabel*>(u"faraAcces"_s)->text()));
        }
        return r.join(u'|');
    }
    QPushButton* salveaza(ProgramScreen* s)
    {
        // Looked up afresh at each call, so the cases do not hold on to a pointer while the page
        // changes its state.
        aplica();
        return s->findChild<QPushButton*>(u"salveaza"_s);
    }

    void programSalvat_data()
    {
        QTest::addColumn<QJsonValue>("stocat");
        QTest::addColumn<QString>("arata");
        QTest::addColumn<QString>("editare");  // "", "oricand", "marti-alege" (Tuesday ticked, 09:30–23:59 picked)
        QTest::addColumn<QString>("eroare");   // shown instead of a save; "" saves
        QTest::addColumn<QJsonValue>("trimis");
        // Six empty days, so that a row of data has to write out Monday alone.
        const char* goale = "'1':[],'2':[],'3':[],'4':[],'5':[],'6':[]";
        // Inside this function the name hides the file's own `cu`. This one builds a stored reply,
        // with the days under `program`; `scris` builds the value expected in the request, which
        // has no such wrapper.
        const auto cu = [goale](const char* luni) {
            return j(QByteArray("{'program':{'0':").append(luni).append(",").append(goale).append("}}").constData());
        };
        const auto scris = [goale](const char* luni) {
            return j(QByteArray("{'0':").append(luni).append(",").append(goale).append("}").constData());
        };
        const QString faraAcces = u"Marți fără acces|Miercuri fără acces|Joi fără acces|Vineri fără acces|Sâmbătă fără acces|Duminică fără acces"_s;
        QTest::newRow("luni până la capătul zilei") << cu("[['08:00','24:00']]") << u"Luni 08:00–24:00|"_s + faraAcces << "" << ""
                                                     << scris("[['08:00','24:00']]");
        // An end past midnight is brought back to the end of the day: 25:30 is shown as 24:00 and
        // written so, even though the user edited nothing.
        QTest::newRow("sfârșit 25:30") << cu("[['08:00','25:30']]") << u"Luni 08:00–24:00|"_s + faraAcces << "" << ""
                                       << scris("[['08:00','24:00']]");
        // A bare '7' is read as an hour and comes back in the full form, '07:00'.
        QTest::newRow("început fără minute") << cu("[['7','12:00']]") << u"Luni 07:00–12:00|"_s + faraAcces << "" << ""
                                             << scris("[['07:00','12:00']]");
        // The picker goes no further than 23:59, and that last minute is taken as the end of the
        // day: 23:59 picked is shown and sent as 24:00.
        QTest::newRow("marți aleasă, până la 23:59") << cu("[['08:00','12:00']]") << u"Luni 08:00–12:00|"_s + faraAcces << "marti-alege"
                                                     << "" << j("{'0':[['08:00','12:00']],'1':[['09:30','24:00']],'2':[],'3':[],'4':[],'5':[],'6':[]}");
        // The days stay as they were beneath "Oricând", but what is sent is null and not those
        // days.
        QTest::newRow("oricând peste zile") << cu("[['08:00','12:00']]") << u"Luni 08:00–12:00|"_s + faraAcces << "oricand" << ""
                                            << QJsonValue(QJsonValue::Null);
        QTest::newRow("stocat oricând") << j("{'program':null}") << "*" << "" << "" << QJsonValue(QJsonValue::Null);
        // An empty schedule is not the same as "Oricând", so it is refused instead of being sent
        // as null.
        QTest::newRow("fără nicio zi") << cu("[]") << u"Luni fără acces|"_s + faraAcces << "" << "Alege cel puțin o zi sau „Oricând”."
                                       << QJsonValue();
        // `arata` is a null text here, which leaves out the comparison of the days. 17:00 comes
        // after 08:00, and the message names the day at fault. The other days are missing from the
        // stored map, which is also accepted.
        QTest::newRow("marți invers") << j("{'program':{'1':[['17:00','08:00']]}}") << QString() << ""
                                      << "Marți: ora de început trebuie să fie înainte de cea de sfârșit." << QJsonValue();
        // Key '4' is Friday. Equal hours are refused as well: the start has to be strictly before
        // the end.
        QTest::newRow("ore egale") << j("{'program':{'4':[['09:00','09:00']]}}") << QString() << ""
                                   << "Vineri: ora de început trebuie să fie înainte de cea de sfârșit." << QJsonValue();
    }
    void programSalvat()
    {
        QFETCH(QJsonValue, stocat);
        QFETCH(QString, arata);
        QFETCH(QString, editare);
        QFETCH(QString, eroare);
        QFETCH(QJsonValue, trimis);
        // The schedule is stored on the terminal as text, so the map is packed into `mesaj` as
        // JSON, like the door's state.
        QVERIFY(m_b.raspunde("comanda", 200, ok({{"mesaj", QString::fromUtf8(QJsonDocument(stocat.toObject()).toJson(QJsonDocument::Compact))}}),
                             cu("acs_program_citeste")));
        QVERIFY(m_b.raspunde("comanda", 200, ok({{"mesaj", "Programul a fost salvat."}}), cu("acs_program")));
        ProgramScreen* s = program();
        QVERIFY(s);
        QCOMPARE(s->titlu()->text(), u"Când are voie · Ana"_s);
        if (!arata.isNull())
            QCOMPARE(zile(s), arata);
        if (editare == u"oricand"_s) {
            s->findChild<QWidget*>(u"oricand"_s)->findChild<QAbstractButton*>()->click();
            QCOMPARE(zile(s), u"*"_s);
        } else if (editare == u"marti-alege"_s) {
            // A newly ticked day starts with 08:00–17:00. That is why, after the start is picked
            // as 09:30, the first check expects "09:30–17:00" and just then is the end changed.
            s->findChild<QWidget*>(u"zi1"_s)->findChild<QCheckBox*>(u"bifa"_s)->click();
            aplica();
            s->findChild<QWidget*>(u"zi1"_s)->findChild<QPushButton*>(u"inceput"_s)->click();
            QVERIFY(QTest::qWaitFor([this] { return inSus(u"alegeOra"_s) && !m_t->nav->inTranzitie(); }, 10000));
            // The values are set in the spin boxes directly, so the case does not depend on how
            // the picker handles keys.
            inSus(u"alegeOra"_s)->findChild<QSpinBox*>(u"ore"_s)->setValue(9);
            inSus(u"alegeOra"_s)->findChild<QSpinBox*>(u"minute"_s)->setValue(30);
            buton("ok")->click();
            QVERIFY(asezat(2));
            QTRY_VERIFY_WITH_TIMEOUT(zile(s).startsWith(u"Luni 08:00–12:00|Marți 09:30–17:00|"_s), 5000);
            s->findChild<QWidget*>(u"zi1"_s)->findChild<QPushButton*>(u"sfarsit"_s)->click();
            QVERIFY(QTest::qWaitFor([this] { return inSus(u"alegeOra"_s) && !m_t->nav->inTranzitie(); }, 10000));
            inSus(u"alegeOra"_s)->findChild<QSpinBox*>(u"ore"_s)->setValue(23);
            inSus(u"alegeOra"_s)->findChild<QSpinBox*>(u"minute"_s)->setValue(59);
            buton("ok")->click();
            QVERIFY(asezat(2));
            QTRY_VERIFY2_WITH_TIMEOUT(zile(s).startsWith(u"Luni 08:00–12:00|Marți 09:30–24:00|"_s), qPrintable(zile(s)), 5000);
        }
        QSignalSpy afisate(m_t->mesaje, &ui::GazdaMesaje::afisat);
        QSignalSpy terminata(s, &ProgramScreen::salvareTerminata);
        // A successful save closes the page, which may delete it, so it is looked at afterwards
        // through a guarded pointer.
        QPointer<ProgramScreen> p(s);
        salveaza(s)->click();
        if (!eroare.isEmpty()) {
            // A refusal is decided on the page and can end inside `click()`, before any wait
            // begins. The signals already recorded are therefore looked at first.
            QVERIFY(terminata.size() > 0 || terminata.wait(10000));
            QTRY_VERIFY_WITH_TIMEOUT(!afisate.isEmpty(), 10000);
            QCOMPARE(afisate.last().at(0).toString(), eroare);
            QVERIFY(afisate.last().at(1).toBool());
            QCOMPARE(numar("acs_program"), 0);
            return;
        }
        // Back to one route: the page closes itself after a save that succeeded.
        QVERIFY(asezat(1));
        QVERIFY(!p || !p->isVisible());
        const QJsonArray c = corpuri("acs_program");
        QCOMPARE(c.size(), 1);
        QCOMPARE(c.at(0).toObject().value("id"), QJsonValue("7"));
        // "Oricând" must be sent as a key holding null. A missing key would read as undefined, and
        // this check tells the two apart before the values are compared.
        QVERIFY(c.at(0).toObject().contains("program"));
        QCOMPARE(c.at(0).toObject().value("program"), trimis);
        QTRY_VERIFY_WITH_TIMEOUT(!afisate.isEmpty(), 10000);
        QCOMPARE(afisate.last().at(0).toString(), u"Programul a fost salvat."_s);
    }

    // A failed read: its text and "Reîncearcă", "Salvează" disabled; the retry reads, after
    // which saving writes what was read.
    void programCitireEsuata()
    {
        // Good for one read, so "Reîncearcă" gets the rule below it.
        QVERIFY(m_b.raspunde("comanda", 409, refuz("Terminalul e offline."), cu("acs_program_citeste", {{"ori", 1}})));
        QVERIFY(m_b.raspunde("comanda", 200, ok({{"mesaj", "{\"program\":{\"2\":[[\"10:00\",\"11:00\"]]}}"}}), cu("acs_program_citeste")));
        QVERIFY(m_b.raspunde("comanda", 200, ok({}), cu("acs_program")));
        ProgramScreen* s = program();
        QVERIFY(s);
        QCOMPARE(texte(s, "eroare"), QStringList {u"Terminalul e offline."_s});
        // Saving now would write a schedule that was never read over the one on the terminal, so
        // the button has to wait for a good read.
        QVERIFY(!salveaza(s)->isEnabled());
        QSignalSpy incarcat(s, &ProgramScreen::incarcat);
        s->findChild<QPushButton*>(u"reincearca"_s)->click();
        QVERIFY(incarcat.wait(10000));
        QVERIFY(salveaza(s)->isEnabled());
        QVERIFY(texte(s, "eroare").isEmpty());
        QVERIFY(zile(s).contains(u"Miercuri 10:00–11:00"_s));
        salveaza(s)->click();
        QVERIFY(asezat(1));
        // The stored map had a single day. What is written has all seven, the others as empty
        // lists, and Wednesday unchanged.
        QCOMPARE(corpuri("acs_program").at(0).toObject().value("program"),
                 j("{'0':[],'1':[],'2':[['10:00','11:00']],'3':[],'4':[],'5':[],'6':[]}"));
    }

    void programMaiMulte_data()
    {
        QTest::addColumn<bool>("salveaza");
        QTest::newRow("nu") << false;
        QTest::newRow("salvează") << true;
    }
    void programMaiMulte()
    {
        // The column's flag hides the method of the same name, hence the `this->salveaza(s)`
        // below.
        QFETCH(bool, salveaza);
        QVERIFY(m_b.raspunde("comanda", 200, ok({{"mesaj", "{\"program\":{\"0\":[[\"08:00\",\"12:00\"],[\"13:00\",\"17:00\"]]}}"}}),
                             cu("acs_program_citeste")));
        QVERIFY(m_b.raspunde("comanda", 200, ok({}), cu("acs_program")));
        ProgramScreen* s = program();
        QVERIFY(s);
        // The page can show one interval for a day, so 13:00–17:00 would be lost without a word;
        // the note names Monday as soon as the page opens.
        QCOMPARE(texte(s, "maiMulte"), QStringList {u"Luni are mai multe intervale; la salvare rămâne doar primul."_s});
        QVERIFY(zile(s).startsWith(u"Luni 08:00–12:00|"_s));
        QSignalSpy terminata(s, &ProgramScreen::salvareTerminata);
        this->salveaza(s)->click();
        QVERIFY(QTest::qWaitFor([this] { return buton("da") && !m_t->nav->inTranzitie(); }, 10000));
        QCOMPARE(buton("da")->text(), u"Salvează"_s);
        if (!salveaza) {
            // Declining ends the save without a request and leaves the page open, where the note
            // and the days are still to be seen.
            buton("nu")->click();
            QVERIFY(terminata.wait(10000));
            QVERIFY(asezat(2));
            QCOMPARE(numar("acs_program"), 0);
            return;
        }
        buton("da")->click();
        QVERIFY(asezat(1));
        // After the confirmation the first interval remains and the second is gone, exactly as the
        // note announced.
        QCOMPARE(corpuri("acs_program").at(0).toObject().value("program"),
                 j("{'0':[['08:00','12:00']],'1':[],'2':[],'3':[],'4':[],'5':[],'6':[]}"));
    }

    // A refused save keeps the page and its edits; a reply after the page went shows nothing.
    void programSalvareEsuata()
    {
        QVERIFY(m_b.raspunde("comanda", 200, ok({{"mesaj", "{\"program\":null}"}}), cu("acs_program_citeste")));
        // The first save is refused at once and the second gets its reply after 2 s, long enough
        // to close the page in between.
        QVERIFY(m_b.raspunde("comanda", 409, refuz("Terminalul e ocupat."), cu("acs_program", {{"ori", 1}})));
        QVERIFY(m_b.raspunde("comanda", 200, ok({{"mesaj", "Salvat târziu."}}), cu("acs_program", {{"intarziere", 2}})));
        ProgramScreen* s = program();
        QVERIFY(s);
        // The stored null opens the page with "Oricând" on. This press turns it off, which brings
        // up the days at 08:00–17:00, and unticking day 6 makes the edit that has to survive the
        // failure.
        s->findChild<QWidget*>(u"oricand"_s)->findChild<QAbstractButton*>()->click();
        s->seteazaZi(6, false);
        QSignalSpy afisate(m_t->mesaje, &ui::GazdaMesaje::afisat);
        QSignalSpy terminata(s, &ProgramScreen::salvareTerminata);
        salveaza(s)->click();
        QVERIFY(terminata.wait(10000));
        QTRY_VERIFY_WITH_TIMEOUT(!afisate.isEmpty(), 10000);
        QCOMPARE(afisate.last().at(0).toString(), u"Terminalul e ocupat."_s);
        // Still two routes, the edits in place and the button enabled, so the user can press it
        // again.
        QCOMPARE(m_t->nav->numarRute(), 2);
        QVERIFY(zile(s).endsWith(u"Sâmbătă 08:00–17:00|Duminică fără acces"_s));
        QVERIFY(salveaza(s)->isEnabled());
        // Again, and the page closed while the terminal answers.
        salveaza(s)->click();
        aplica();
        QCOMPARE(salveaza(s)->text(), u"Se salvează…"_s);
        QVERIFY(!salveaza(s)->isEnabled());
        // The refusal's message is already counted; the late reply must not add to this number.
        const int inainte = afisate.size();
        m_t->nav->inchideTotPestePrima(false);
        QVERIFY(asezat(1));
        QTRY_COMPARE_WITH_TIMEOUT(numar("acs_program"), 2, 10000);
        // The late reply's server log entry shows when it was answered; nothing shows here.
        QVERIFY(QTest::qWaitFor([this] {
            // An entry with `raspuns` has been answered. The refused save is in the log with a
            // reply too, so the number `nr` must be above 2 for the entry to count.
            for (const QJsonValue& e : m_b.jurnal())
                if (e.toObject().value("corp").toObject().value("actiune") == u"acs_program"_s && e.toObject().contains("raspuns")
                    && e.toObject().value("nr").toInt() > 2)
                    return true;
            return false;
        }, 10000));
        // A reply that has just arrived is still handed to the app through the event loop. Without
        // this turn the comparison could come before a message had its chance to appear.
        QCoreApplication::processEvents();
        QCOMPARE(afisate.size(), inainte);
    }

    // ---- the PIN dialog ----
    void pin_data()
    {
        QTest::addColumn<QString>("tastat"); // null: "Renunță"
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("trimis"); // null: nothing sent
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<bool>("eroare");
        // One text for a wrong character and a wrong length alike.
        const QString refuzat = u"PIN-ul are 4–8 cifre."_s;
        QTest::newRow("literă") << u"12a4"_s << 200 << QString() << refuzat << true;
        QTest::newRow("trei cifre") << u"123"_s << 200 << QString() << refuzat << true;
        // These characters count as digits in Unicode, so a check based on `QChar::isDigit` would
        // let them through. Just 0 to 9 may pass.
        QTest::newRow("cifre arabe") << u"١٢٣٤"_s << 200 << QString() << refuzat << true;
        QTest::newRow("cifre late") << u"１２３４"_s << 200 << QString() << refuzat << true;
        // Two spaces, four digits and two spaces are eight characters, which still fit the field's
        // limit; the PIN is judged and sent after trimming, as "1234".
        QTest::newRow("cu spații") << u"  1234  "_s << 200 << u"1234"_s << u"Gata."_s << false;
        // An empty field is the way to remove the PIN, so it is outside the 4–8 rule and goes out
        // as an empty text.
        QTest::newRow("gol") << u""_s << 200 << u""_s << u"Gata."_s << false;
        QTest::newRow("opt cifre") << u"73519046"_s << 200 << u"73519046"_s << u"Gata."_s << false;
        QTest::newRow("renunță") << QString() << 200 << QString() << QString() << false;
        // A server fault is reported; the PIN stays out of the report and of every log line.
        QTest::newRow("eroare de server") << u"73519046"_s << 500 << u"73519046"_s << u"Eroare."_s << true;
    }
    void pin()
    {
        QFETCH(QString, tastat);
        QFETCH(int, status);
        QFETCH(QString, trimis);
        QFETCH(QString, mesaj);
        QFETCH(bool, eroare);
        // The 500 carries no message of its own, so the text shown is the general "Eroare.".
        QVERIFY(m_b.raspunde("comanda", status, status == 200 ? ok({}) : QJsonObject {{"ok", false}}, cu("acs_pin")));
        // The reports' queue is emptied and its delay set to ten hours, far beyond the run, so a
        // report made here stays in the queue where it can be read.
        Raport::reseteaza();
        Raport::seteazaIntarziere(std::chrono::hours(10));
        // Lines of earlier cases could hold the same digits, so the search below starts from an
        // empty log. Debug output is then switched on for all categories, because a PIN written
        // there would be a leak too.
        jurnal().clear();
        QLoggingCategory::setFilterRules(u"*.debug=true"_s);
        QSignalSpy afisate(m_t->mesaje, &ui::GazdaMesaje::afisat);
        auto gata = urmareste(acsPin(m_t->pagina, u"term-1"_s, QJsonObject {{"id", 7}, {"nume", ""}}));
        QVERIFY(QTest::qWaitFor([this] { return inSus(u"campPin"_s) && !m_t->nav->inTranzitie(); }, 10000));
        auto* l = qobject_cast<QLineEdit*>(inSus(u"campPin"_s));
        QCOMPARE(l->echoMode(), QLineEdit::Password);
        QCOMPARE(l->maxLength(), 8);
        QTRY_VERIFY(l->window()->focusWidget() == l);
        QWidget* d = inSus(u"dialogPin"_s);
        QCOMPARE(texte(d, "notaPin"), QStringList {u"Lasă gol și apasă „Salvează” ca să ștergi PIN-ul."_s});
        const QList<QLabel*> et = d->findChildren<QLabel*>();
        QVERIFY(std::any_of(et.begin(), et.end(), [](QLabel* x) { return x->text() == u"PIN · persoana 7"_s; }));
        QCOMPARE(buton("confirma")->text(), u"Salvează"_s);
        // The cancelled row is used to try the limit: nine keys leave eight characters, and
        // "Renunță" then discards them.
        if (tastat.isNull()) {
            // A ninth character cannot be typed.
            QTest::keyClicks(l, u"123456789"_s);
            QCOMPARE(l->text(), u"12345678"_s);
            buton("renunta")->click();
        } else {
            // Text is inserted and then read back, so it is known that the field itself let the
            // letters and foreign digits in and that the refusal comes from the dialog.
            l->insert(tastat);
            QCOMPARE(l->text(), tastat);
            buton("confirma")->click();
        }
        QVERIFY(QTest::qWaitFor([gata] { return gata->gata; }, 15000));
        QLoggingCategory::setFilterRules(QString());
        // A null `trimis` expects no request, while an empty one expects a request with an empty
        // `pin`.
        const QJsonArray asteptat = trimis.isNull()
            ? QJsonArray {}
            : QJsonArray {QJsonObject {{"echipament", "term-1"}, {"actiune", "acs_pin"}, {"id", "7"}, {"pin", trimis}}};
        QCOMPARE(corpuri("acs_pin"), asteptat);
        if (mesaj.isNull()) {
            QVERIFY(afisate.isEmpty());
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(!afisate.isEmpty(), 10000);
            QCOMPARE(afisate.last().at(0).toString(), mesaj);
            QCOMPARE(afisate.last().at(1).toBool(), eroare);
        }
        if (status >= 500)
            QVERIFY(!Raport::coada().isEmpty());
        // Skipped for a null or empty text, since every string contains the empty one and the
        // check would fail on the first line.
        if (!trimis.isEmpty()) {
            for (const QVariantMap& r : Raport::coada())
                for (const QVariant& v : r)
                    QVERIFY2(!v.toString().contains(trimis), qPrintable(v.toString()));
            for (const QString& linie : std::as_const(jurnal()))
                QVERIFY2(!linie.contains(trimis), qPrintable(linie));
        }
        // Leaves no report of this case in the queue for the cases that follow.
        Raport::reseteaza();
        Raport::seteazaIntarziere(std::chrono::hours(10));
    }

    // ---- the person's attendance ----

    void pontajPersoana_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("grupuri");
        QTest::addColumn<QString>("mesaj"); // shown; empty: the editor opens
        const QString neutru = u"Persoana nu e încă în pontaj: serverul o preia singur de pe terminal în câteva minute."_s;
        // Employee number 7 exists, but in a group whose terminal is another one. The same number
        // on a different terminal may be someone else, so it must not be taken.
        QTest::newRow("terminal în niciun grup") << 200 << "[{'id':1,'terminale':[{'device_id':'alt'}],'angajati':[{'id':11,'nr':7}]}]"
                                                 << neutru;
        // The search stops at the first group that holds the terminal. Number 7 is in the second
        // one, and the answer is still the neutral message.
        QTest::newRow("angajat doar în al doilea grup")
            << 200
            << "[{'id':1,'terminale':[{'device_id':'term-1'}],'angajati':[{'id':11,'nr':5}]},"
               "{'id':2,'terminale':[{'device_id':'term-1'}],'angajati':[{'id':21,'nr':7}]}]"
            << neutru;
        // Number '7' as text matches the person's numeric `id`. The group declares support for a
        // PIN and says nothing about a face, which decides the editor's fields below.
        QTest::newRow("găsit") << 200
                               << "[{'id':1,'terminale':[{'device_id':'alt'}],'angajati':[]},"
                                  "{'id':2,'nume':'Sediu','terminale':[{'device_id':'term-1','suporta':{'pin':true}}],"
                                  "'angajati':[{'id':21,'nr':'7','nume':'Ana Pop','pin':'setat'}]}]"
                               << "";
        QTest::newRow("refuz") << 503 << "[]" << "Serviciul nu răspunde.";
    }
    void pontajPersoana()
    {
        QFETCH(int, status);
        QFETCH(QString, grupuri);
        QFETCH(QString, mesaj);
        QVERIFY(m_b.raspunde("comanda", 200, ok({{"mesaj", text(kUsa)}}), cu("acs_stare")));
        QVERIFY(m_b.raspunde("comanda", 200, ok({{"persoane", j("[{'id':7,'nume':'Ana Pop'}]")}}), cu("acs_persoane")));
        QVERIFY(m_b.raspunde("pontaj", status,
                             status == 200 ? ok({{"grupuri", j(grupuri.toUtf8().constData())}}) : refuz(mesaj)));
        // The first save fails with a server fault, which is the kind that is reported; the second
        // uses the rule after it.
        QVERIFY(m_b.raspunde("pontaj_angajat", 500, refuz("Eroare internă."), {{"ori", 1}}));
        QVERIFY(m_b.raspunde("pontaj_angajat", 200, ok({})));
        FeteScreen* s = deschide();
        QVERIFY(s);
        QSignalSpy afisate(m_t->mesaje, &ui::GazdaMesaje::afisat);
        QSignalSpy gata(s, &FeteScreen::actiuneTerminata);
        // From the person sheet's row.
        neasteptat(s->_persoana(s->persoane().at(0)));
        QVERIFY(QTest::qWaitFor([this] { return buton("pontaj") && !m_t->nav->inTranzitie(); }, 10000));
        buton("pontaj")->click();
        if (!mesaj.isEmpty()) {
            QVERIFY(gata.wait(10000));
            QTRY_VERIFY(!afisate.isEmpty());
            QCOMPARE(afisate.last().at(0).toString(), mesaj);
            // The neutral message comes with a 200 and is not marked as an error; the failed
            // "pontaj" is.
            QCOMPARE(afisate.last().at(1).toBool(), status != 200);
            QVERIFY(asezat(2));
            QCOMPARE(numar("acs_persoane"), 1);
            return;
        }
        // Declared outside the macro because QTRY evaluates its expression again and again, and
        // the pointer found last is needed afterwards.
        PontajAngajatScreen* e = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((e = qobject_cast<PontajAngajatScreen*>(sus())) != nullptr, 10000);
        QVERIFY(asezat(3));
        QCOMPARE(e->campNume()->text(), u"Ana Pop"_s);
        // The PIN field is there because `suporta` has `pin` true; a capability missing from the
        // map counts as unsupported.
        QVERIFY(e->campPin() && !e->_suporta(u"fata"_s));
        // A failed save is reported, without the PIN typed.
        Raport::reseteaza();
        Raport::seteazaIntarziere(std::chrono::hours(10));
        jurnal().clear();
        QLoggingCategory::setFilterRules(u"*.debug=true"_s);
        // Typed once. The failed save must not clear it, since the second press sends it without
        // typing again.
        QTest::keyClicks(e->campPin(), u"97531"_s);
        QSignalSpy esuat(e, &PontajAngajatScreen::actiuneTerminata);
        e->butonSalveaza()->click();
        QVERIFY(esuat.wait(10000));
        QLoggingCategory::setFilterRules(QString());
        QTRY_VERIFY(!Raport::coada().isEmpty());
        for (const QVariantMap& r : Raport::coada())
            for (const QVariant& v : r)
                QVERIFY2(!v.toString().contains(u"97531"_s), qPrintable(v.toString()));
        for (const QString& linie : std::as_const(jurnal()))
            QVERIFY2(!linie.contains(u"97531"_s), qPrintable(linie));
        Raport::reseteaza();
        Raport::seteazaIntarziere(std::chrono::hours(10));
        // The first attempt left the editor open. This one succeeds, closes it, and with that ends
        // the action on the people screen.
        e->butonSalveaza()->click();
        QVERIFY(gata.wait(10000));
        QVERIFY(asezat(2));
        // Index 1 is the second attempt. Its `id` is 21, the employee's own in the attendance, and
        // not the terminal's number 7, and `grup_id` is the group that was found.
        const QJsonObject c = m_b.corpuri(u"pontaj_angajat"_s).at(1).toObject();
        QCOMPARE(c.value("pin").toString(), u"97531"_s);
        QCOMPARE(c.value("id"), QJsonValue(21));
        QCOMPARE(c.value("grup_id"), QJsonValue(2));
        // The save reloads the people list.
        QTRY_COMPARE_WITH_TIMEOUT(numar("acs_persoane"), 2, 10000);
    }
};

// Makes the application object and runs the slots. The class with Q_OBJECT is declared in a source
// file, so the moc output has to be included below it.
QTEST_MAIN(TestEcraneAcces)
#include "test_ecrane_acces.moc"
