// The account routines against the scripted backend (its request log) and the real app lock
// (a store in a temporary folder under a fixed key, a scripted system verification, a test
// clock), offscreen on a navigator with reduced motion. Each case plays its dialogs in turn
// from a table of steps and checks the dialogs' titles, the messages, the requests and the
// session:
// - PIN: trimmed digits set; too short, empty, Arabic-Indic and full-width digits, a ninth
//   digit that cannot be typed, two different codes, a wrong current PIN, a lock-out with its
//   seconds, every prompt cancelled; never a request;
// - password: sent exactly as typed (blanks kept), the backend's refusal, empty or cancelled
//   prompts sending nothing;
// - contact: the channel by the number's country (an address: "sms"), a wrong code shown in the
//   dialog that stays open, a right one replacing the profile, a refused request;
// - deletion: the access-code branch (only "iesire"), the password and code routes, quiet ends,
//   refusals.
// The profile and security screen, pushed on the window's navigator:
// - no profile: nothing shown; the holder kind's icon and the confirmation texts by table;
// - the biometric switch where the machine offers it (a refused verification leaves it off),
//   the plain row where it does not; a PIN set from the screen changes its card at once;
// - the appearance: "Luminos" stores "light", counts one change and changes no pixel;
// - the rows: the version, the update check, the pages pushed (the news for "linux"), the terms
//   address handed to the opener, sign-out, the deletion flow.
// After every case no PIN, password or code is in the report queue or the debug log.
#include "backend_folosit.h"
#include "ceas_test.h"
#include "fereastra_telefon.h"
#include "jucator_dialoguri.h"
#include "urmarire.h"

#include "deschidere_captata.h"

#include "ecrane/cont/cont_tab.h"
#include "ecrane/cont/securitate_screen.h"
#include "ecrane/cont/sterge_contul.h"
#include "nucleu/autentificare.h"
#include "nucleu/program.h"
#include "nucleu/setari.h"
#include "nucleu/lacat_aplicatie.h"
#include "nucleu/raport.h"
#include "nucleu/state.h"
#include "nucleu/store.h"
#include "ui/cod.h"
#include "ui/comutator.h"
#include "ui/legaturi.h"
#include "ui/tema_schimbata.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Debug lines of the running case, emptied by init() and searched by cleanup(). It is global
// because a Qt message handler is a plain function and gets no object to store into.
QStringList g_jurnal;
// Keeps only the text of a message and passes nothing on to the handler that was there before, so
// while it is installed a case's log lines are collected instead of printed.
void capteaza(QtMsgType, const QMessageLogContext&, const QString& m) { g_jurnal << m; }

// Hands every store the same key, so what one store wrote can be read back later in the case with
// no system keyring involved.
class CheieFixa : public platforma::StocareCriptata {
public:
    bool disponibil() const override { return true; }
    QFuture<platforma::CheieStocare> cheie(const QString&) override
    {
        // The future is already finished when it is returned, so opening the store never depends
        // on an outside key service answering in time.
        return QtFuture::makeReadyFuture(platforma::CheieStocare {QByteArray(32, 'k'), {}});
    }
};

// The system verification, answering as the test says.
class VerificareTest final : public platforma::Verificare {
public:
    // The answer verifica() gives. init() assigns a fresh object before each case, so a refusal
    // set by biometrie() does not carry over to the next one.
    bool raspuns = true;
    bool inrolat = true;
    bool disponibil() const override { return true; }
    void seteazaIntrebare(Intrebare) override {}
    void seteazaServiciu(const QString&) override {}
    // Calls `gata` before returning, as verifica() does too. A caller therefore sees its callback
    // run inside its own call, and code that waits for the outcome must allow for it having
    // already happened.
    void biometrieInrolata(std::function<void(bool)> gata) override { gata(inrolat); }
    void verifica(const QString&, bool, std::function<void(Raspuns)> gata) override
    {
        Raspuns r;
        r.ok = raspuns;
        gata(r);
    }
};

// Builds the body of an accepted request. The object is taken by value, so the caller's copy keeps
// its fields, and "ok" is overwritten if it was already there: ok({{"build", 1}}) gives {"build":
// 1, "ok": true}.
QJsonObject ok(QJsonObject o = {})
{
    o.insert(u"ok"_s, true);
    return o;
}

// Builds the body of a refused request. The cases expect `text` back word for word, as an error
// message or under the code boxes.
QJsonObject refuz(const QString& text) { return {{"ok", false}, {"eroare", text}}; }

// A profile as the backend sends it. `cod` true makes it an access-code session, which stergere()
// uses to reach the branch that only signs out. The e-mail is confirmed and the phone is not, so
// both states are present by default.
QJsonObject profil(bool cod, const QString& telefon = u"0722 000 111"_s, const QString& email = u"ana@exemplu.ro"_s)
{
    return {{"id", 7},           {"cod", cod},     {"tip", "pf"},      {"tip_nume", "Persoană fizică"},
            {"nume", "Ana Pop"}, {"email", email}, {"email_ok", true}, {"telefon", telefon},
            {"telefon_ok", false}};
}

} // namespace

// Members are destroyed in reverse order of declaration, so the backend, the key, the verification
// and the clock outlive the state that was given pointers to them. Keep them declared above m_s.
class TestContSecuritate : public QObject {
    Q_OBJECT

    QTemporaryDir m_dosar {QDir::homePath() + u"/securitate-XXXXXX"_s};
    BackendTest m_b;
    CheieFixa m_cheie;
    VerificareTest m_verificare;
    DeschidereCaptata m_deschidere;
    // Counts the stores made so far. Each intra() takes the next folder, "s1", "s2" and so on, so
    // a PIN or an appearance saved by one case is not read by the next.
    int m_numar = 0;
    // The state is given this clock as a raw pointer, so the clock may be replaced only while m_s
    // is empty, which is why intra() resets m_s first.
    std::unique_ptr<CeasTest> m_ceas;
    std::unique_ptr<AppState> m_s;
    std::unique_ptr<FereastraTelefon> m_t;
    // The context of the routines, with a message host of its own made for each case (so
    // that a message of the case before, still on screen, holds nothing back).
    QPointer<QWidget> m_ctx;
    // Records what the host on m_ctx shows. Messages shown on the window's own host do not arrive
    // here; randuri() reads those from m_t->mesaje.
    std::unique_ptr<QSignalSpy> m_mesaje;
    // The handler that was active before the case, put back by cleanup().
    QtMessageHandler m_vechi = nullptr;
    // What must never reach a report or the log in this case.
    QStringList m_secrete;
    // Answers the dialogs; the titles of those answered, in order.
    JucatorDialoguri m_j;

    // A session in the main frame with `p` as its profile and the lock read from a new store.
    bool intra(const QJsonObject& p)
    {
        // The old state goes before the store is pointed at another file and before its clock is
        // replaced, since it may still use both.
        m_s.reset();
        Store::configureaza(&m_cheie, m_dosar.filePath(u"s%1/stocare.bin"_s.arg(++m_numar)));
        m_ceas = std::make_unique<CeasTest>(QDateTime(QDate(2026, 3, 10), QTime(12, 0), Qt::UTC));
        m_s = std::make_unique<AppState>(m_ceas.get());
        m_s->instaleazaLacat(std::make_unique<LacatOstrel>(&m_verificare));
        // Signing in asks the backend for the legal status and the rooms, so their answers must be
        // in place before the session is set. The empty "necesar" list leaves no document to
        // accept, and the state can go on to Stare::gata.
        if (!m_b.goleste() || !m_b.raspunde(u"legal_stare"_s, 200, ok({{"necesar", QJsonArray {}}}))
            || !m_b.raspunde(u"camere"_s, 200, ok({{"profil", p}, {"camere", QJsonArray {}}}))
            || !m_b.raspunde(u"iesire"_s, 200, ok()))
            return false;
        // The session is set through a reply shaped like a real sign-in answer. The task is
        // tracked rather than awaited, because a test slot is not a coroutine; the wait below runs
        // the event loop until it ends.
        auto r = urmareste(m_s->seteazaSesiune(SesiuneNoua::dinRaspuns(ok({{"token", "T-1"}, {"profil", p}}))));
        if (!QTest::qWaitFor([&r] { return r->gata; }, 20000) || m_s->stare() != Stare::gata)
            return false;
        // Emptying the backend again drops the requests made by signing in, so actiuni() later
        // lists only what the case itself caused. The scripted answers go with them, hence
        // "iesire" is scripted a second time.
        return m_b.goleste() && m_b.raspunde(u"iesire"_s, 200, ok());
    }

    // Runs `rutina` with the steps; true when it ended.
    bool ruleaza(QCoro::Task<void>&& rutina, const QStringList& pasi)
    {
        // The routine has to be running before the steps are played, because it is the routine
        // that opens the dialogs the player answers.
        auto r = urmareste(std::move(rutina));
        // A step that cannot be played ends the run at once; otherwise the case would spend 20
        // seconds waiting for a routine stuck on an open dialog.
        const bool jucat = m_j.joaca(pasi);
        return jucat && QTest::qWaitFor([&r] { return r->gata; }, 20000);
    }

    // The messages shown, an error one with "!" before it.
    QStringList mesaje() const
    {
        // Each recorded signal holds the text first and the error flag second. ("PIN greșit.",
        // true) becomes "!PIN greșit.", so one list comparison checks the wording, the kind and
        // the order together.
        QStringList r;
        for (const QList<QVariant>& m : *m_mesaje)
            r << (m.at(1).toBool() ? u"!"_s : QString()) + m.at(0).toString();
        return r;
    }

    // False for a wrong PIN and also when no answer comes within 10 seconds. Each wrong try counts
    // in the real lock, which pin() uses on purpose to cause a lock-out.
    bool pinBun(const QString& pin)
    {
        auto r = urmareste(m_s->verificaPin(pin));
        return QTest::qWaitFor([&r] { return r->gata; }, 10000) && r->valoare;
    }

    // The screen on top of the window's navigator, over the session.
    SecuritateScreen* ecran()
    {
        // The push is not awaited; the wait watches the navigator until this page is on top and
        // the transition is over, so clicks and grabs do not hit a moving page. On a timeout the
        // result is null, and callers must check it before use.
        auto* e = new SecuritateScreen(ContTab(m_s.get()));
        auto p = m_t->nav->push(ui::rutaPagina(e), false);
        Q_UNUSED(p);
        ui::Navigator* n = m_t->nav;
        if (!QTest::qWaitFor([n, e] { return n->paginaSus() == e && !n->inTranzitie(); }, 5000))
            return nullptr;
        return e;
    }
    // Reads a label by its object name inside a row found by its own name. A missing row or label
    // gives "-", so the comparison fails with a readable difference instead of dereferencing null.
    static QString text(QWidget* e, const QString& rand, const char* eticheta)
    {
        QWidget* r = e->findChild<QWidget*>(rand);
        auto* l = r ? r->findChild<QLabel*>(QString::fromLatin1(eticheta)) : nullptr;
        return l ? l->text() : u"-"_s;
    }
    // Sets the signed-in profile from `p` (the screen rebuilds).
    void profilNou(const QJsonObject& p) { m_s->actualizeazaProfil(QJsonObject {{"profil", p}}); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dosar.isValid());
        // The version is read back in randuri(), where "2.50.2+159" must appear as "2.50.2 (159)".
        // Change both together.
        Program::seteaza(u"2.50.2+159"_s, u"Ostrel"_s, u"Ostrel Zadeda"_s, u"ostrel_camere"_s);
        // The path is there to be replaced: termeni() expects the scheme, host and port of this
        // address with "/termeni-gdpr.php" in place of "/acasa".
        Setari::seteaza(u"vanzator/site"_s, u"https://www.ostrel.example:8443/acasa"_s);
        // From here on addresses are recorded in m_deschidere instead of starting a browser. The
        // opener is shared by the whole program, so setting it once is enough for all cases.
        ui::seteazaDeschidereAdrese(&m_deschidere);
        QVERIFY(pornesteBackendulEcranelor(m_b));
        // One window serves all cases. Its size matters to derulare(), which checks that the last
        // card can be scrolled into view at this height.
        m_t = std::make_unique<FereastraTelefon>(QSize(420, 760));
        QVERIFY(m_t->arata());
    }
    void cleanupTestCase()
    {
        // The state is released before the window on purpose; left to the members' own order, m_t,
        // declared later, would go first.
        m_s.reset();
        m_t.reset();
    }
    void init()
    {
        // Pages or dialogs left open by the case before are closed first, so counts such as
        // numarRute() start from the one base page.
        m_t->nav->inchideTotPestePrima(false);
        // A new player starts with no titles, so m_j.titluri holds only the dialogs of the current
        // case.
        m_j = JucatorDialoguri {m_t->nav, {}};
        m_secrete.clear();
        m_verificare = VerificareTest {};
        // The context lies inside the window's page, so the routines can reach its navigator, and
        // covers the page fully, so their messages have room to show.
        m_ctx = new QWidget(m_t->pagina);
        m_ctx->setGeometry(m_t->pagina->rect());
        m_ctx->show();
        // Installing the host on the new context returns it, and the spy listens to that very
        // host. A spy on an earlier host would record nothing of this case.
        m_mesaje = std::make_unique<QSignalSpy>(ui::GazdaMesaje::instaleaza(m_ctx), &ui::GazdaMesaje::afisat);
        Raport::reseteaza();
        g_jurnal.clear();
        // Installed last, after the report queue and the log are emptied, so the search in
        // cleanup() covers this case and not its preparation.
        m_vechi = qInstallMessageHandler(capteaza);
    }
    void cleanup()
    {
        // The spy goes before the context that owns the host it listens to, and the context goes
        // while the log is still captured, so lines written during its destruction are searched
        // too.
        m_mesaje.reset();
        delete m_ctx.data();
        // The old handler must be back before the checks below, because a failing QVERIFY2 returns
        // from the function at once and would leave the capture installed.
        qInstallMessageHandler(m_vechi);
        // The search is for a substring, so a secret is listed by its telling part: "Nou-Parola"
        // finds both "Nou-Parola 9" and "Nou-Parola9", with or without the blanks around them.
        for (const QString& secret : std::as_const(m_secrete)) {
            // Each report is searched as JSON text, which covers keys, nested values and messages
            // alike. The listed secrets have no quotes, backslashes or control characters, so JSON
            // escaping cannot hide them.
            for (const QVariantMap& raport : Raport::coada())
                QVERIFY2(!QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(raport)).toJson()).contains(secret),
                         qPrintable(secret));
            for (const QString& linie : std::as_const(g_jurnal))
                QVERIFY2(!linie.contains(secret), qPrintable(secret));
        }
    }

    void pin_data()
    {
        QTest::addColumn<QString>("rutina");  // "pune", "schimba", "scoate"
        QTest::addColumn<QString>("inainte"); // the PIN set before ("" none)
        QTest::addColumn<int>("gresiteInainte"); // wrong PINs typed before the routine
        QTest::addColumn<QStringList>("pasi");
        QTest::addColumn<QStringList>("titluri");
        QTest::addColumn<QStringList>("mesaje");
        QTest::addColumn<QString>("dupa"); // the PIN that verifies afterwards ("" none set)
        // Both prompts of setting a PIN, in order. Rows refused at the first prompt list only the
        // first title, which proves that the repetition is not asked for after a bad PIN.
        const QStringList pune {"Pune un PIN", "Confirmă PIN-ul"};
        const QString forma = u"!PIN-ul trebuie să aibă 4–8 cifre."_s;
        // The blanks are removed before the two entries are compared: "  1234  " and "1234" count
        // as equal, and it is "1234" that verifies afterwards.
        QTest::newRow("spații în jur") << "pune" << "" << 0 << QStringList {"text:  1234  ", "text:1234"} << pune
                                       << QStringList {"PIN-ul a fost pus."} << "1234";
        // Nine keys are pressed but the field holds eight, so "123456789" becomes "12345678" and
        // matches the repetition. Were the ninth digit kept, the row would end in a mismatch or a
        // length error.
        QTest::newRow("a noua cifră nu intră") << "pune" << "" << 0 << QStringList {"taste:123456789", "taste:12345678"}
                                               << pune << QStringList {"PIN-ul a fost pus."} << "12345678";
        QTest::newRow("trei cifre") << "pune" << "" << 0 << QStringList {"text:123"} << QStringList {"Pune un PIN"}
                                    << QStringList {forma} << "";
        QTest::newRow("gol") << "pune" << "" << 0 << QStringList {"text:"} << QStringList {"Pune un PIN"}
                             << QStringList {forma} << "";
        // Four characters of the right length that Unicode, and so QChar::isDigit(), counts as
        // digits. The row keeps the rule at 0 to 9 only; the full-width row below does the same
        // for another digit block.
        QTest::newRow("cifre arabe") << "pune" << "" << 0 << QStringList {u"text:١٢٣٤"_s} << QStringList {"Pune un PIN"}
                                     << QStringList {forma} << "";
        QTest::newRow("cifre late") << "pune" << "" << 0 << QStringList {u"text:１２３４"_s} << QStringList {"Pune un PIN"}
                                    << QStringList {forma} << "";
        // After a mismatch nothing is stored: the empty last column makes pin() check that the
        // lock has no PIN.
        QTest::newRow("nu se potrivesc") << "pune" << "" << 0 << QStringList {"text:1234", "text:1235"} << pune
                                         << QStringList {"!Codurile nu se potrivesc."} << "";
        QTest::newRow("renunță la primul") << "pune" << "" << 0 << QStringList {"renunta"} << QStringList {"Pune un PIN"}
                                           << QStringList {} << "";
        QTest::newRow("renunță la repetare") << "pune" << "" << 0 << QStringList {"text:1234", "renunta"} << pune
                                             << QStringList {} << "";
        // The order is current PIN, new PIN, repetition. The first prompt has the same title as
        // the one for removing the PIN, and the last the same as when setting one.
        QTest::newRow("schimbat") << "schimba" << "2580" << 0 << QStringList {"text:2580", "text:7777", "text:7777"}
                                  << QStringList {"Confirmă cu PIN-ul", "Schimbă PIN-ul", "Confirmă PIN-ul"}
                                  << QStringList {"PIN-ul a fost schimbat."} << "7777";
        QTest::newRow("actualul greșit") << "schimba" << "2580" << 0 << QStringList {"text:0000"}
                                         << QStringList {"Confirmă cu PIN-ul"} << QStringList {"!PIN greșit."} << "2580";
        // The five wrong tries are made before the routine starts, so even the right PIN is
        // refused here. The seconds are compared exactly, which works because intra() starts the
        // clock at a fixed time. The empty last column is not read for this row.
        QTest::newRow("blocat") << "schimba" << "2580" << 5 << QStringList {"text:2580"} << QStringList {"Confirmă cu PIN-ul"}
                                << QStringList {"!Prea multe încercări. Mai încearcă peste 31 secunde."} << "";
        QTest::newRow("renunță la actual") << "schimba" << "2580" << 0 << QStringList {"renunta"}
                                           << QStringList {"Confirmă cu PIN-ul"} << QStringList {} << "2580";
        QTest::newRow("scos") << "scoate" << "2580" << 0 << QStringList {"text:2580"} << QStringList {"Confirmă cu PIN-ul"}
                              << QStringList {"PIN-ul a fost scos."} << "";
        QTest::newRow("scoate, renunță") << "scoate" << "2580" << 0 << QStringList {"renunta"}
                                         << QStringList {"Confirmă cu PIN-ul"} << QStringList {} << "2580";
    }
    void pin()
    {
        QFETCH(QString, rutina);
        QFETCH(QString, inainte);
        QFETCH(int, gresiteInainte);
        QFETCH(QStringList, pasi);
        QFETCH(QStringList, titluri);
        QFETCH(QStringList, mesaje);
        QFETCH(QString, dupa);
        // The codes a row may set or type. "1234" also covers "12345678", being part of it.
        m_secrete = {u"1234"_s, u"2580"_s, u"7777"_s, u"12345678"_s};
        QVERIFY(intra(profil(false)));
        // Set directly on the state, without dialogs, so m_j.titluri contains only the prompts of
        // the routine under test.
        if (!inainte.isEmpty()) {
            auto r = urmareste(m_s->seteazaPin(inainte));
            QVERIFY(QTest::qWaitFor([&r] { return r->gata; }, 10000));
        }
        // Uses up the allowed tries through the same check the routine uses; five of them lead to
        // the lock-out expected by its row.
        for (int i = 0; i < gresiteInainte; ++i)
            QVERIFY(!pinBun(u"0000"_s));
        // Leaves only the routine's own messages to compare.
        m_mesaje->clear();
        const ContTab tab(m_s.get());
        QWidget* ctx = m_ctx;
        // Any name other than "pune" and "schimba" runs the removal. A QCoro task starts running
        // when it is created, so `tab` and `ctx` are locals that stay alive until the routine has
        // ended.
        QCoro::Task<void> t = rutina == u"pune" ? tab._punePin(ctx) : rutina == u"schimba" ? tab._schimbaPin(ctx) : tab._scoatePin(ctx);
        QVERIFY(ruleaza(std::move(t), pasi));
        QCOMPARE(m_j.titluri, titluri);
        QCOMPARE(this->mesaje(), mesaje);
        // The PIN stays on the device: the backend gets no request, whether the routine succeeds,
        // fails or is cancelled.
        QCOMPARE(m_b.actiuni(), QStringList {});
        // During a lock-out the right PIN is refused as well, so verifying it afterwards would say
        // nothing about what is stored.
        if (gresiteInainte)
            return;
        // Checks the lock's own flag first and then the PIN itself, so a routine that stored a
        // different code than the one typed would fail too.
        QCOMPARE(m_s->lacat().arePin, !dupa.isEmpty());
        if (!dupa.isEmpty())
            QVERIFY(pinBun(dupa));
    }

    // The PIN prompts hide what is typed and take at most 8 characters.
    void promptPin()
    {
        QVERIFY(intra(profil(false)));
        // The routine is left waiting at its first prompt while the field is inspected, so it is
        // started here without ruleaza(), which would play steps.
        auto r = urmareste(ContTab(m_s.get())._punePin(m_ctx));
        QWidget* d = m_j.dialogNou();
        QVERIFY(d);
        auto* l = d->findChild<QLineEdit*>(u"campText"_s);
        QCOMPARE(l->echoMode(), QLineEdit::Password);
        QCOMPARE(l->maxLength(), 8);
        QCOMPARE(d->findChild<QPushButton*>(u"confirma"_s)->text(), u"Mai departe"_s);
        // Cancelling lets the routine finish; left open, the dialog would keep a task alive past
        // the end of the case.
        d->findChild<QPushButton*>(u"renunta"_s)->click();
        QVERIFY(QTest::qWaitFor([&r] { return r->gata; }, 10000));
    }

    void parola_data()
    {
        QTest::addColumn<QStringList>("pasi");
        QTest::addColumn<int>("status"); // of "parola_schimba"; 0: not sent
        QTest::addColumn<QJsonArray>("trimise");
        QTest::addColumn<QStringList>("mesaje");
        const QStringList doua {"Schimbă parola", "Parola nouă"};
        // Blanks at both ends and inside must arrive unchanged, since in a password they count.
        // This differs from the PIN, the contact and the code, which are trimmed.
        QTest::newRow("cu spații") << QStringList {"text: pa ss 12 ", "text:  Nou-Parola 9 "} << 200
                                   << QJsonArray {QJsonObject {{"parola_veche", " pa ss 12 "}, {"parola_noua", "  Nou-Parola 9 "}}}
                                   << QStringList {"Parola a fost schimbată"};
        QTest::newRow("refuzată") << QStringList {"text:gresita1", "text:Nou-Parola9"} << 400
                                  << QJsonArray {QJsonObject {{"parola_veche", "gresita1"}, {"parola_noua", "Nou-Parola9"}}}
                                  << QStringList {"!Parola actuală nu este corectă."};
        // An empty or cancelled prompt ends the routine quietly: no request, no message. In the
        // first two of these four rows the second prompt never opens.
        QTest::newRow("actuala goală") << QStringList {"text:"} << 0 << QJsonArray {} << QStringList {};
        QTest::newRow("actuala renunțată") << QStringList {"renunta"} << 0 << QJsonArray {} << QStringList {};
        QTest::newRow("noua goală") << QStringList {"text:pa ss 12", "text:"} << 0 << QJsonArray {} << QStringList {};
        QTest::newRow("noua renunțată") << QStringList {"text:pa ss 12", "renunta"} << 0 << QJsonArray {} << QStringList {};
    }
    void parola()
    {
        QFETCH(QStringList, pasi);
        QFETCH(int, status);
        QFETCH(QJsonArray, trimise);
        QFETCH(QStringList, mesaje);
        m_secrete = {u"pa ss 12"_s, u"Nou-Parola"_s, u"gresita1"_s};
        QVERIFY(intra(profil(false)));
        // With status 0 no answer is scripted, and the comparison of the sent bodies with an empty
        // list shows that nothing was asked.
        if (status == 200)
            QVERIFY(m_b.raspunde(u"parola_schimba"_s, 200, ok()));
        else if (status)
            QVERIFY(m_b.raspunde(u"parola_schimba"_s, status, refuz(u"Parola actuală nu este corectă."_s)));
        QVERIFY(ruleaza(ContTab(m_s.get())._schimbaParola(m_ctx), pasi));
        // Compares as many titles as were answered: a row that stops at the first prompt is
        // checked against "Schimbă parola" alone, a full one against both.
        QCOMPARE(m_j.titluri, QStringList({"Schimbă parola", "Parola nouă"}).mid(0, m_j.titluri.size()));
        QCOMPARE(m_b.corpuri(u"parola_schimba"_s), trimise);
        QCOMPARE(this->mesaje(), mesaje);
        // Neither a changed nor a refused password ends the session.
        QCOMPARE(m_s->stare(), Stare::gata);
    }

    void contact_data()
    {
        QTest::addColumn<QString>("camp");
        QTest::addColumn<QString>("valoare");
        QTest::addColumn<QString>("canal");
        QTest::addColumn<bool>("gresit"); // a wrong code first
        // A number with no country prefix counts as national, so its code goes by "sms".
        QTest::newRow("național") << "telefon" << "0722 000 111" << "sms" << true;
        QTest::newRow("+40") << "telefon" << "+40 722 000 111" << "sms" << false;
        // "00" is read like "+": 0040 gives "sms" as +40 does, and 0044 below gives "whatsapp" as
        // +44 does.
        QTest::newRow("0040") << "telefon" << "0040722000111" << "sms" << false;
        QTest::newRow("+44") << "telefon" << "+44 20 7946 0000" << "whatsapp" << false;
        // Brackets and dashes do not disturb finding the country, and they stay in the value that
        // is sent.
        QTest::newRow("0044") << "telefon" << "0044 (20) 7946-0000" << "whatsapp" << false;
        QTest::newRow("e-mail") << "email" << "nou@exemplu.ro" << "sms" << true;
    }
    void contact()
    {
        QFETCH(QString, camp);
        QFETCH(QString, valoare);
        QFETCH(QString, canal);
        QFETCH(bool, gresit);
        m_secrete = {u"654321"_s, u"123456"_s};
        QVERIFY(intra(profil(false)));
        const bool telefon = camp == u"telefon";
        QVERIFY(m_b.raspunde(u"contact_cere"_s, 200, ok()));
        // The order of the two answers matters: the refusal is scripted for one use, so the first
        // code is refused and the next one gets the acceptance scripted below.
        if (gresit)
            QVERIFY(m_b.raspunde(u"contact_confirma"_s, 400, refuz(u"Codul nu este corect."_s), {{"ori", 1}}));
        // The confirmation brings a whole profile with the new value in it. The comparison of
        // m_s->profil() further down passes only if the state took that profile over.
        QVERIFY(m_b.raspunde(u"contact_confirma"_s, 200,
                             ok({{"profil", telefon ? profil(false, valoare) : profil(false, u"0722 000 111"_s, valoare)}})));
        QSignalSpy notificari(m_s.get(), &AppState::schimbat);
        // Typed with blanks around it, while the requests are expected to carry `valoare` itself:
        // the ends are trimmed, the blanks inside the number are kept.
        QStringList pasi {"text:  " + valoare + " "};
        if (gresit)
            pasi << u"cod:654321"_s;
        pasi << u"cod:123456"_s;
        auto r = urmareste(ContTab(m_s.get())._schimbaContact(m_ctx, camp));
        // Plays all steps but the last. With a wrong code that is the address and "654321", since
        // the right code must then go into the same dialog; without one it is only the address.
        QVERIFY(m_j.joaca(pasi.mid(0, pasi.size() - 1)));
        if (gresit) {
            // The refusal under the digits, the dialog still open for another try.
            QWidget* d = m_t->nav->rutaSus()->pagina();
            auto* eroare = d->findChild<QWidget*>(u"eroareCod"_s);
            QVERIFY(eroare);
            // The refusal is read from the accessible name, so the text is also checked as a
            // screen reader would get it. It arrives after a request, hence the wait.
            QTRY_COMPARE_WITH_TIMEOUT(eroare->accessibleName(), u"Codul nu este corect."_s, 10000);
            QTRY_VERIFY_WITH_TIMEOUT(eroare->isVisible(), 10000);
            // The base page and the code dialog: a refused code neither closes the dialog nor
            // opens a second one.
            QCOMPARE(m_t->nav->numarRute(), 2);
            QVERIFY(!r->gata);
            // Typed again once the boxes have shaken and emptied.
            auto* camp = d->findChild<ui::CampCod*>();
            QTRY_VERIFY_WITH_TIMEOUT(camp->intrareActiva() && !camp->inMiscare() && camp->controler()->text().isEmpty(), 10000);
            // Typed straight into the open dialog, without the player, so "Introdu codul" is
            // listed once in m_j.titluri whether or not a wrong code came first.
            QTest::keyClicks(camp, u"123456"_s);
        } else
            QVERIFY(m_j.joaca({pasi.last()}));
        QVERIFY(QTest::qWaitFor([&r] { return r->gata; }, 20000));
        QCOMPARE(m_j.titluri, QStringList({telefon ? "Telefon nou" : "E-mail nou", "Introdu codul"}));
        const QJsonArray cerut {QJsonObject {{"camp", camp}, {"valoare", valoare}, {"canal", canal}}};
        QCOMPARE(m_b.corpuri(u"contact_cere"_s), cerut);
        // Each try sends the field and the value again along with its code, and the refused one
        // stays in the log before the accepted one.
        QJsonArray coduri;
        if (gresit)
            coduri << QJsonObject {{"camp", camp}, {"valoare", valoare}, {"cod", "654321"}};
        coduri << QJsonObject {{"camp", camp}, {"valoare", valoare}, {"cod", "123456"}};
        QCOMPARE(m_b.corpuri(u"contact_confirma"_s), coduri);
        QCOMPARE(telefon ? m_s->profil()->telefon : m_s->profil()->email, valoare);
        QVERIFY(!notificari.isEmpty());
        QCOMPARE(this->mesaje(), QStringList {telefon ? u"Telefonul a fost schimbat"_s : u"E-mailul a fost schimbat"_s});
    }

    void contactOprit_data()
    {
        QTest::addColumn<QStringList>("pasi");
        QTest::addColumn<bool>("refuzat"); // "contact_cere" refused
        QTest::addColumn<QStringList>("actiuni");
        QTest::addColumn<QStringList>("mesaje");
        QTest::newRow("cerere refuzată") << QStringList {"text:0733 111 222"} << true << QStringList {"contact_cere"}
                                         << QStringList {"!Numărul este deja folosit."};
        // Blanks alone are empty after trimming, so this ends like a cancelled prompt, without a
        // request or a message.
        QTest::newRow("gol") << QStringList {"text:  "} << false << QStringList {} << QStringList {};
        QTest::newRow("renunțat") << QStringList {"renunta"} << false << QStringList {} << QStringList {};
        // By the time the code is asked for, "contact_cere" has already been sent. Giving up then
        // sends nothing more and leaves the old number in place.
        QTest::newRow("codul renunțat") << QStringList {"text:0733 111 222", "renunta"} << false
                                        << QStringList {"contact_cere"} << QStringList {};
    }
    void contactOprit()
    {
        QFETCH(QStringList, pasi);
        QFETCH(bool, refuzat);
        QFETCH(QStringList, actiuni);
        QFETCH(QStringList, mesaje);
        QVERIFY(intra(profil(false)));
        // Scripted even for rows that should not send it, so an unwanted request would be answered
        // normally and show up in actiuni().
        QVERIFY(m_b.raspunde(u"contact_cere"_s, refuzat ? 409 : 200, refuzat ? refuz(u"Numărul este deja folosit."_s) : ok()));
        QVERIFY(ruleaza(ContTab(m_s.get())._schimbaContact(m_ctx, u"telefon"_s), pasi));
        QCOMPARE(m_b.actiuni(), actiuni);
        QCOMPARE(this->mesaje(), mesaje);
        QCOMPARE(m_s->profil()->telefon, u"0722 000 111"_s);
    }

    void stergere_data()
    {
        QTest::addColumn<bool>("cod"); // an access-code session
        QTest::addColumn<QStringList>("pasi");
        QTest::addColumn<QString>("refuzat"); // the action refused ("" none)
        QTest::addColumn<QStringList>("titluri");
        QTest::addColumn<QStringList>("trimise");
        QTest::addColumn<QJsonArray>("corpuri"); // of "cont_sterge"
        QTest::addColumn<QString>("mesaj");      // kept for the sign-in screen, or the error message
        const QStringList parola {"Ștergi contul?", "Cum confirmi?", "Confirmă cu parola"};
        const QStringList cod {"Ștergi contul?", "Cum confirmi?", "Codul primit"};
        // An access-code session is only signed out: "iesire" is sent and "cont_sterge" is not, so
        // the account itself stays.
        QTest::newRow("cod de acces") << true << QStringList {"da"} << "" << QStringList {"Acces cu cod"}
                                      << QStringList {"iesire"} << QJsonArray {}
                                      << "Accesul a fost scos de pe acest dispozitiv.";
        QTest::newRow("cod de acces, refuzat") << true << QStringList {"nu"} << "" << QStringList {"Acces cu cod"}
                                               << QStringList {} << QJsonArray {} << "";
        // The password goes out with its blanks, as typed.
        QTest::newRow("parola") << false << QStringList {"da", "alege:parola", "text: Parola Secreta 1 "} << "" << parola
                                << QStringList {"cont_sterge"} << QJsonArray {QJsonObject {{"parola", " Parola Secreta 1 "}}}
                                << "Contul a fost șters.";
        QTest::newRow("parola goală") << false << QStringList {"da", "alege:parola", "text:"} << "" << parola
                                      << QStringList {} << QJsonArray {} << "";
        QTest::newRow("parola greșită") << false << QStringList {"da", "alege:parola", "text:Parola Secreta 2"}
                                        << "cont_sterge" << parola << QStringList {"cont_sterge"}
                                        << QJsonArray {QJsonObject {{"parola", "Parola Secreta 2"}}} << "!Refuzat.";
        // The code, unlike the password, is trimmed: "  654321  " is sent as "654321".
        // "sterge_cere" comes first, because it is what makes the backend send the code.
        QTest::newRow("codul") << false << QStringList {"da", "alege:cod", "text:  654321  "} << "" << cod
                               << QStringList {"sterge_cere", "cont_sterge"} << QJsonArray {QJsonObject {{"cod", "654321"}}}
                               << "Contul a fost șters.";
        // The code was already requested when the blank answer is given, so "sterge_cere" is in
        // the list, but without a code the deletion is not sent.
        QTest::newRow("codul gol") << false << QStringList {"da", "alege:cod", "text:   "} << "" << cod
                                   << QStringList {"sterge_cere"} << QJsonArray {} << "";
        QTest::newRow("codul renunțat") << false << QStringList {"da", "alege:cod", "renunta"} << "" << cod
                                        << QStringList {"sterge_cere"} << QJsonArray {} << "";
        // When the code cannot be sent, the prompt for it does not open; the refusal is shown and
        // the user stays signed in.
        QTest::newRow("codul nu pleacă") << false << QStringList {"da", "alege:cod"} << "sterge_cere"
                                         << QStringList {"Ștergi contul?", "Cum confirmi?"} << QStringList {"sterge_cere"}
                                         << QJsonArray {} << "!Refuzat.";
        QTest::newRow("avertisment refuzat") << false << QStringList {"nu"} << "" << QStringList {"Ștergi contul?"}
                                             << QStringList {} << QJsonArray {} << "";
        QTest::newRow("alegere închisă") << false << QStringList {"da", "esc"} << ""
                                         << QStringList {"Ștergi contul?", "Cum confirmi?"} << QStringList {}
                                         << QJsonArray {} << "";
    }
    void stergere()
    {
        QFETCH(bool, cod);
        QFETCH(QStringList, pasi);
        QFETCH(QString, refuzat);
        QFETCH(QStringList, titluri);
        QFETCH(QStringList, trimise);
        QFETCH(QJsonArray, corpuri);
        QFETCH(QString, mesaj);
        m_secrete = {u"Parola Secreta"_s, u"654321"_s};
        QVERIFY(intra(profil(cod)));
        // Both actions are scripted for every row, and only the one named in `refuzat` answers
        // 400. With an empty name both succeed.
        for (const QString& act : {u"sterge_cere"_s, u"cont_sterge"_s})
            QVERIFY(m_b.raspunde(act, act == refuzat ? 400 : 200, act == refuzat ? refuz(u"Refuzat."_s) : ok()));
        QVERIFY(ruleaza(ContTab(m_s.get())._sterge(m_ctx), pasi));
        QCOMPARE(m_j.titluri, titluri);
        QCOMPARE(m_b.actiuni(), trimise);
        QCOMPARE(m_b.corpuri(u"cont_sterge"_s), corpuri);
        // One column covers three endings. "Contul a fost șters." means signed out, with the text
        // kept by the state for the sign-in screen; "!Refuzat." means still signed in, with an
        // error shown; an empty text means still signed in and nothing shown.
        const bool iesit = !mesaj.isEmpty() && !mesaj.startsWith(u'!');
        QCOMPARE(m_s->stare(), iesit ? Stare::autentificare : Stare::gata);
        if (iesit)
            QCOMPARE(m_s->mesaj().value_or(QString()), mesaj);
        QCOMPARE(this->mesaje(), mesaj.startsWith(u'!') ? QStringList {mesaj} : QStringList {});
    }

    // Without a profile: no bar, no list; a profile later fills it.
    void ecranGol()
    {
        QVERIFY(intra(profil(false)));
        // A second state that never had a session, so it has no profile. It lives on the stack and
        // the page reads it, which is why the page is closed at the end, before the state goes out
        // of scope.
        AppState fara(m_ceas.get());
        auto* e = new SecuritateScreen(ContTab(&fara));
        auto p = m_t->nav->push(ui::rutaPagina(e), false);
        Q_UNUSED(p);
        QTRY_VERIFY(e->isVisible());
        QVERIFY(!e->titlu()->isVisible());
        QVERIFY(!e->derulare()->isVisible());
        QVERIFY(!e->findChild<QWidget*>(u"profil"_s));
        // The same page must fill itself from the change in the state, without being pushed again.
        fara.actualizeazaProfil(QJsonObject {{"profil", profil(false)}});
        QTRY_VERIFY(e->derulare()->isVisible());
        QVERIFY(e->titlu()->isVisible());
        QCOMPARE(e->titlu()->text(), u"Profil și securitate"_s);
        QCOMPARE(text(e, u"profil"_s, "titlu"), u"Ana Pop"_s);
        m_t->nav->inchideTotPestePrima(false);
    }

    void tipSiConfirmare_data()
    {
        QTest::addColumn<QJsonValue>("tip");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QJsonValue>("telefonOk"); // undefined: absent
        QTest::addColumn<QString>("telefon");
        // Only the boolean true confirms a phone. The rows below show that an absent field, the
        // text "true" and the number 1 all read as "Neconfirmat".
        QTest::newRow("pf") << QJsonValue("pf") << "persoana" << QJsonValue(true) << "Confirmat";
        QTest::newRow("pfa") << QJsonValue("pfa") << "insigna" << QJsonValue(false) << "Neconfirmat";
        QTest::newRow("firma") << QJsonValue("firma") << "cladire" << QJsonValue(QJsonValue::Undefined) << "Neconfirmat";
        QTest::newRow("institutie") << QJsonValue("institutie") << "institutie" << QJsonValue("true") << "Neconfirmat";
        // An empty or unknown kind falls back to the question mark icon, and the confirmation is
        // still judged on its own.
        QTest::newRow("gol") << QJsonValue("") << "intrebare" << QJsonValue(1) << "Neconfirmat";
        QTest::newRow("srl") << QJsonValue("srl") << "intrebare" << QJsonValue(true) << "Confirmat";
    }
    void tipSiConfirmare()
    {
        QFETCH(QJsonValue, tip);
        QFETCH(QString, icon);
        QFETCH(QJsonValue, telefonOk);
        QFETCH(QString, telefon);
        QVERIFY(intra(profil(false)));
        SecuritateScreen* e = ecran();
        QVERIFY(e);
        QJsonObject p = profil(false);
        p.insert("tip", tip);
        p.insert("tip_nume", "Tipul ales");
        // Removed first, so the row with an undefined value really sends a profile without the
        // field.
        p.remove("telefon_ok");
        if (!telefonOk.isUndefined())
            p.insert("telefon_ok", telefonOk);
        QSignalSpy refacut(e, &SecuritateScreen::refacut);
        profilNou(p);
        // No wait here: the rebuild happens inside the call that changes the profile.
        QVERIFY(!refacut.isEmpty());
        // The rebuild leaves the old rows for later deletion. Until they are gone, findChild()
        // could return an old row with the same name and the checks would read stale text.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(e->findChild<QWidget*>(u"profil"_s)->findChild<QWidget*>(u"icon"_s)->property("tip").toString(), icon);
        QCOMPARE(text(e, u"profil"_s, "subtitlu"), u"Tipul ales"_s);
        QCOMPARE(text(e, u"telefon"_s, "titlu"), u"0722 000 111"_s);
        QCOMPARE(text(e, u"telefon"_s, "subtitlu"), telefon);
        QCOMPARE(text(e, u"email"_s, "subtitlu"), u"Confirmat"_s);
        // The colour must agree with the text: green for a confirmed phone, amber otherwise.
        QCOMPARE(e->findChild<QWidget*>(u"telefon"_s)->findChild<QLabel*>(u"subtitlu"_s)->palette().color(QPalette::WindowText),
                 telefon == u"Confirmat" ? QColor::fromRgba(0xFF22C55E) : ui::kAmbra());
    }

    void biometrie_data()
    {
        QTest::addColumn<bool>("disponibil");
        QTest::addColumn<bool>("verificat"); // the system's answer
        QTest::addColumn<bool>("pornit");    // the switch after turning it on
        QTest::newRow("refuzată") << true << false << false;
        QTest::newRow("acceptată") << true << true << true;
        QTest::newRow("fără amprentă") << false << true << false;
    }
    void biometrie()
    {
        QFETCH(bool, disponibil);
        QFETCH(bool, verificat);
        QFETCH(bool, pornit);
        QVERIFY(intra(profil(false)));
        // Set before the screen is pushed, since these flags decide whether it is built with the
        // switch or with the plain row.
        m_s->lacat().bioSuportat = true;
        m_s->lacat().bioDisponibil = disponibil;
        m_verificare.raspuns = verificat;
        SecuritateScreen* e = ecran();
        QVERIFY(e);
        auto* rand = e->findChild<ui::RandComutator*>(u"bio"_s);
        if (!disponibil) {
            // Both variants use the name "bio", so it is the type that tells them apart: no switch
            // row is found, while text() still finds the plain one.
            QVERIFY(!rand);
            QCOMPARE(text(e, u"bio"_s, "subtitlu"),
                     u"Telefonul nu are amprentă sau față setată. Seteaz-o în setările telefonului, apoi revino aici."_s);
            return;
        }
        QVERIFY(rand);
        QVERIFY(!rand->pornit());
        QSignalSpy refacut(e, &SecuritateScreen::refacut);
        rand->comutator()->click();
        // The scripted verification answers inside the click, so the rebuild may already have
        // happened by now. Waiting without looking first would miss it and time out.
        QVERIFY(!refacut.isEmpty() || refacut.wait(10000));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The row is looked up again because the rebuild replaced the one in `rand`, which must
        // not be used after the deletions above.
        QCOMPARE(e->findChild<ui::RandComutator*>(u"bio"_s)->pornit(), pornit);
        QCOMPARE(m_s->lacat().bio, pornit);
    }

    // "Pune un PIN" from the screen: its card turns into "Schimbă PIN-ul" and "Scoate PIN-ul".
    void pinDinEcran()
    {
        m_secrete = {u"4826"_s};
        QVERIFY(intra(profil(false)));
        SecuritateScreen* e = ecran();
        QVERIFY(e);
        QVERIFY(!e->findChild<QWidget*>(u"schimbaPin"_s));
        qobject_cast<QPushButton*>(e->findChild<QWidget*>(u"punePin"_s))->click();
        QVERIFY(m_j.joaca({u"text:4826"_s, u"text:4826"_s}));
        // Storing the PIN takes time, so the new rows are waited for; the old row is looked for
        // only after the pending deletions have run.
        QTRY_VERIFY_WITH_TIMEOUT(e->findChild<QWidget*>(u"schimbaPin"_s) && e->findChild<QWidget*>(u"scoatePin"_s), 10000);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!e->findChild<QWidget*>(u"punePin"_s));
        QCOMPARE(text(e, u"schimbaPin"_s, "subtitlu"), u"Aplicația cere PIN-ul la deschidere."_s);
        QCOMPARE(m_j.titluri, QStringList({"Pune un PIN", "Confirmă PIN-ul"}));
    }

    // "Luminos": "light" stored, one change counted, no pixel of the screen but the segments moved.
    void aspect()
    {
        QVERIFY(intra(profil(false)));
        SecuritateScreen* e = ecran();
        QVERIFY(e);
        QCOMPARE(SecuritateScreen::aspect(), u"auto"_s);
        auto* automat = e->findChild<QPushButton*>(u"auto"_s);
        QVERIFY(automat->isChecked());
        const QImage inainte = e->grab().toImage();
        // The counter is shared by the program and keeps its value between cases, so only the
        // difference of one is checked.
        const int numar = ui::Tema::schimbata().valoare();
        QSignalSpy schimbari(&ui::Tema::schimbata(), &NotificatorValoare::schimbat);
        e->findChild<QPushButton*>(u"light"_s)->click();
        QVERIFY(schimbari.wait(10000));
        QCOMPARE(ui::Tema::schimbata().valoare(), numar + 1);
        QCOMPARE(SecuritateScreen::aspect(), u"light"_s);
        // Read back from the store itself, so the choice is proven saved and not just held in
        // memory.
        auto citit = urmareste(Store::_get(u"tema"_s));
        QVERIFY(QTest::qWaitFor([&citit] { return citit->gata; }, 10000));
        QCOMPARE(citit->valoare, u"light"_s);
        QVERIFY(e->findChild<QPushButton*>(u"light"_s)->isChecked());
        QVERIFY(!automat->isChecked());
        // The title bar and the profile card look as they did.
        const QImage dupa = e->grab().toImage();
        const QWidget* card = e->findChild<QWidget*>(u"cardProfil"_s);
        const QPoint mijloc = card->mapTo(e, card->rect().center());
        // Two samples stand for the whole: the centre of the profile card and a point in the top
        // left corner. The segments are left out, because their selection does move.
        QCOMPARE(dupa.pixel(mijloc), inainte.pixel(mijloc));
        QCOMPARE(dupa.pixel(QPoint(5, 5)), inainte.pixel(QPoint(5, 5)));
        // The same choice again changes nothing.
        e->findChild<QPushButton*>(u"light"_s)->click();
        QCOMPARE(ui::Tema::schimbata().valoare(), numar + 1);
        // Puts back "auto", the value this case expects at its start, and shows that the choice
        // works in the other direction too.
        e->findChild<QPushButton*>(u"auto"_s)->click();
        QVERIFY(schimbari.wait(10000));
        QCOMPARE(SecuritateScreen::aspect(), u"auto"_s);
    }

    void randuri_data()
    {
        QTest::addColumn<QString>("rand");
        QTest::addColumn<QString>("pagina"); // pushed on the navigator ("" none)
        QTest::addColumn<QString>("act");    // sent ("" none)
        // No answer is scripted for "config"; the row only needs the request to have been made
        // when the page opens.
        QTest::newRow("profil") << "profil" << "ProfilScreen" << "config";
        QTest::newRow("telefoane") << "telefoane" << "TelefoaneScreen" << "sesiuni";
        QTest::newRow("noutăți") << "noutati" << "paginaNoutati" << "noutati";
        QTest::newRow("gdpr") << "gdpr" << "paginaGdpr" << "legal";
        QTest::newRow("actualizare") << "actualizare" << "" << "versiune";
    }
    void randuri()
    {
        QFETCH(QString, rand);
        QFETCH(QString, pagina);
        QFETCH(QString, act);
        QVERIFY(intra(profil(false)));
        QVERIFY(m_b.raspunde(u"noutati"_s, 200, ok({{"versiuni", QJsonArray {}}})));
        QVERIFY(m_b.raspunde(u"legal"_s, 200, ok({{"documente", QJsonArray {}}})));
        QVERIFY(m_b.raspunde(u"sesiuni"_s, 200, ok({{"sesiuni", QJsonArray {}}})));
        // Build 1 is older than the installed 159, so the update check must end in the message
        // that the newest version is already there.
        QVERIFY(m_b.raspunde(u"versiune"_s, 200, ok({{"build", 1}})));
        SecuritateScreen* e = ecran();
        QVERIFY(e);
        QCOMPARE(text(e, u"actualizare"_s, "subtitlu"), u"Versiunea instalată: 2.50.2 (159)"_s);
        qobject_cast<QPushButton*>(e->findChild<QWidget*>(rand))->click();
        ui::Navigator* n = m_t->nav;
        if (!pagina.isEmpty()) {
            QVERIFY(QTest::qWaitFor([n, e] { return n->paginaSus() != e && !n->inTranzitie(); }, 5000));
            QWidget* sus = n->paginaSus();
            // A page with an object name is known by it, as "paginaNoutati" is; one without a name
            // by its class, as "ProfilScreen" is.
            QCOMPARE(sus->objectName().isEmpty() ? QString::fromLatin1(sus->metaObject()->className()) : sus->objectName(),
                     pagina);
        }
        BackendTest* b = &m_b;
        // Looks for the request among all those sent, since a newly opened page may ask for more
        // than one thing.
        QVERIFY(QTest::qWaitFor([b, act] { return b->actiuni().contains(act); }, 10000));
        if (act == u"noutati")
            QCOMPARE(m_b.corpuri(act).first().toObject().value("platforma").toString(), u"linux"_s);
        // The screen lies in the window, so its message appears on the window's host and not on
        // the one m_mesaje listens to.
        if (act == u"versiune")
            QTRY_COMPARE_WITH_TIMEOUT(m_t->mesaje->textAfisat(), u"Ai cea mai nouă versiune."_s, 10000);
        m_t->nav->inchideTotPestePrima(false);
    }

    // The terms page on the vendor's web host, in the browser.
    void termeni()
    {
        QVERIFY(intra(profil(false)));
        SecuritateScreen* e = ecran();
        QVERIFY(e);
        // The list belongs to the whole run, so it is emptied to compare exactly one address.
        m_deschidere.adrese.clear();
        qobject_cast<QPushButton*>(e->findChild<QWidget*>(u"termeni"_s))->click();
        QTRY_COMPARE(m_deschidere.adrese, QList<QUrl> {QUrl(u"https://www.ostrel.example:8443/termeni-gdpr.php"_s)});
    }

    // "Ieși din cont": the pages above the first closed, "iesire" sent, the sign-in screen.
    void iesire()
    {
        QVERIFY(intra(profil(false)));
        SecuritateScreen* e = ecran();
        QVERIFY(e);
        // A guarded pointer becomes null when the page is deleted, which lets the end of the case
        // check that the screen was destroyed and not merely hidden.
        QPointer<SecuritateScreen> pe(e);
        qobject_cast<QPushButton*>(e->findChild<QWidget*>(u"iesire"_s))->click();
        QTRY_COMPARE_WITH_TIMEOUT(m_s->stare(), Stare::autentificare, 10000);
        QCOMPARE(m_b.actiuni(), QStringList {u"iesire"_s});
        QTRY_COMPARE(m_t->nav->numarRute(), 1);
        QTRY_VERIFY(!pe);
    }

    // "Șterge contul" runs the deletion flow; "Nu" ends it.
    void stergeDinEcran()
    {
        QVERIFY(intra(profil(false)));
        SecuritateScreen* e = ecran();
        QVERIFY(e);
        qobject_cast<QPushButton*>(e->findChild<QWidget*>(u"sterge"_s))->click();
        QVERIFY(m_j.joaca({u"nu"_s}));
        QCOMPARE(m_j.titluri, QStringList {u"Ștergi contul?"_s});
        // The base page and the security screen remain; only the dialog has gone.
        QTRY_COMPARE(m_t->nav->numarRute(), 2);
        QCOMPARE(m_b.actiuni(), QStringList {});
    }

    // Scrolled to its end in a 420 × 760 window: the last card is reachable and nothing is
    // wider than the window.
    void derulare()
    {
        QVERIFY(intra(profil(false)));
        SecuritateScreen* e = ecran();
        QVERIFY(e);
        QScrollBar* bara = e->derulare()->verticalScrollBar();
        bara->setValue(bara->maximum());
        QWidget* ultimul = e->findChild<QWidget*>(u"cardIesire"_s);
        // The visible region is what is left after clipping by the scroll area, so equal heights
        // mean that the card shows in full and not just its upper edge.
        QTRY_VERIFY(ultimul->visibleRegion().boundingRect().height() == ultimul->height());
        QVERIFY(ultimul->width() <= e->width());
    }

    // Without a profile nothing is asked.
    void stergereFaraProfil()
    {
        CeasTest ceas;
        AppState fara(&ceas);
        // This case does not call intra(), so the requests of the case before must be cleared here
        // for the last check to mean anything.
        QVERIFY(m_b.goleste());
        auto r = urmareste(stergeContul(m_ctx, fara));
        QVERIFY(QTest::qWaitFor([&r] { return r->gata; }, 10000));
        // Still only the base page: the routine ended without opening its warning.
        QCOMPARE(m_t->nav->numarRute(), 1);
        QCOMPARE(m_b.actiuni(), QStringList {});
    }
};

// Creates the QApplication the widgets need and runs the slots in their order of declaration. The
// .moc file is included after it because a Q_OBJECT class defined in a .cpp file needs its
// generated code in the same unit.
QTEST_MAIN(TestContSecuritate)
#include "test_cont_securitate.moc"
