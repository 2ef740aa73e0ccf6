// The desktop sign-in screen and the password-recovery dialog, driven through their widgets
// against the scripted HTTPS backend. The store has no key service here (it is unavailable,
// as on a machine without a Secret Service): the session still signs in, it only forgets the
// token.
#include "nucleu/api.h"
#include "backend_test.h"
#include "montaj_login.h"
#include "tastare.h"
#include "ui/cod.h"
#include "desktop/login_pc.h"
#include "nucleu/program.h"
#include "nucleu/raport.h"
#include "nucleu/setari.h"
#include "nucleu/state.h"
#include "nucleu/store.h"
#include "desktop/tema_pc.h"
#include "ui/blocuri.h"
#include "ui/camp.h"
#include "ui/navigator.h"

#include <QAction>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace std::chrono_literals;

namespace {

// Adds "ok": true to the reply's fields, so ok() alone gives {"ok": true}. The object comes by
// value, so the caller's own copy keeps its fields; an "ok" already in it would be overwritten.
QJsonObject ok(QJsonObject o = {})
{
    o.insert(QStringLiteral("ok"), true);
    return o;
}

// The reply of a successful sign-in: the token and the profile.
QJsonObject sesiuneNoua(const QString& token)
{
    return ok({{"token", token}, {"profil", QJsonObject{{"id", 7}, {"nume", "Ana Pop"}}}});
}

// The reply to the "camere" request: the same profile as in sesiuneNoua and exactly one camera.
// intrareReusita counts on both, checking the name "Ana Pop" and a list of size 1.
QJsonObject camere()
{
    return ok({{"profil", QJsonObject{{"id", 7}, {"nume", "Ana Pop"}}},
               {"camere", QJsonArray{QJsonObject{{"id", "c1"}, {"nume", "Intrare"}}}}});
}

void clic(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }

// Clicks the middle of choice `i`, counted from 0. On the sign-in screen 0 is the account form and
// 1 the access code; in the recovery dialog 1 is WhatsApp, with SMS chosen until then.
void clicSegment(SegmentPCBaza* s, int i) { QTest::mouseClick(s, Qt::LeftButton, {}, s->zona(i).center()); }

// Replaces the field's text through key events, not setText, because the screens react to edits as
// a user makes them: capitals in the code field, errors that go away, the channel choice that
// appears. An empty `text` leaves the field empty.
void scrie(QLineEdit* camp, const QString& text)
{
    camp->setFocus();
    camp->selectAll();
    QTest::keyClick(camp, Qt::Key_Backspace);
    tasteaza(camp, text);
}

} // namespace

// Each test, and each row of a _data table, gets its own AppState, window and screen from init();
// the backend is shared and emptied in between. The usual order is to script the replies, drive
// the widgets, wait for the outcome, then compare the backend's journal of requests with what
// should have been sent.
class TestLoginPC : public QObject {
    Q_OBJECT

    BackendTest backend_;
    // A loopback port that was listened on for a moment in initTestCase and then closed, so that
    // nothing answers there.
    quint16 portInchis_ = 0;
    // Declared before the window, so it also outlives it when the members are destroyed: the
    // screen inside the window is built on this object.
    std::unique_ptr<AppState> app_;
    // Owns the window with the screen in it; resetting it in cleanup() takes the screen away too.
    std::unique_ptr<QWidget> fereastra_;
    // Set by fereastraCuEcran in init(). Its count of routes tells whether the recovery dialog is
    // open: 1 is the sign-in screen alone, 2 the dialog above it.
    ui::Navigator* nav_ = nullptr;
    // Not an owner. Being a QPointer, it turns null when the screen is destroyed with its window.
    QPointer<LoginPC> login_;

    // The requests of the run, their bodies, and the actions in order.
    QList<QJsonObject> corpuri()
    {
        // A journal entry without a body object gives an empty object here and is not skipped, so
        // positions match the journal's.
        QList<QJsonObject> r;
        for (const QJsonValue& j : backend_.jurnal())
            r << j.toObject().value("corp").toObject();
        return r;
    }
    // Comparing this whole list with the expected one checks three things at once: which requests
    // were made, their order, and that there was none besides them.
    QStringList actiuni()
    {
        QStringList r;
        for (const QJsonObject& c : corpuri())
            r << c.value("act").toString();
        return r;
    }
    // The one request of action `act`; its keys other than "act" and "dispozitiv".
    QJsonObject cheiTrimise(const QString& act)
    {
        // Without a match this stays empty; with several it ends as the last one. The warning
        // below then puts the count in the log, next to the comparison made by the caller.
        QJsonObject gasit;
        int n = 0;
        // Taken by value, since the two common keys are removed from it. What is left can be
        // compared for equality, so a key sent in excess fails the test just as a missing one
        // does.
        for (QJsonObject c : corpuri()) {
            if (c.value("act").toString() != act)
                continue;
            ++n;
            c.remove("act");
            c.remove("dispozitiv");
            gasit = c;
        }
        if (n != 1)
            qWarning("%d requests of %s", n, qPrintable(act));
        return gasit;
    }
    // Scripts the backend's answer to `act`; it has to be called before the widget action that
    // sends the request. `extra` passes further settings such as "intarziere" or "mod". A failed
    // QVERIFY in here marks the test as failed but leaves just this helper.
    void raspunde(const QString& act, const QJsonValue& corp, int status = 200, QJsonObject extra = {})
    {
        QVERIFY(backend_.raspunde(act, status, corp, extra));
    }
    // Scripts the two requests that follow a sign-in, in the order in which the app makes them. A
    // test that expects Stare::gata needs both in place before it submits the form.
    void sesiuneaSeIncarca()
    {
        // With nothing listed as "necesar", the session goes straight on to ask for the cameras.
        raspunde("legal_stare", ok({{"necesar", QJsonArray{}}}));
        raspunde("camere", camere());
    }

    // The recovery dialog once it is the second route and its transition has ended, so that clicks
    // meet widgets which no longer move. Null after 5 s, or when the page on top is of another
    // type; callers check the result before they use it.
    Recuperare_* dialog()
    {
        if (!QTest::qWaitFor([&] { return nav_->numarRute() == 2 && !nav_->inTranzitie(); }, 5000))
            return nullptr;
        return qobject_cast<Recuperare_*>(nav_->rutaSus()->pagina());
    }
    // Opens the recovery dialog from the sign-in form, with `ident` typed in its field.
    Recuperare_* deschideRecuperare(const QString& identLogin)
    {
        // The dialog copies this text when it opens, so it must be typed before the click on the
        // link.
        scrie(login_->campIdent(), identLogin);
        clic(login_->butonUitat());
        return dialog();
    }
    // The recovery dialog in its second step.
    Recuperare_* laPasulDoi()
    {
        // Scripted before the dialog is opened, as the click on its main button sends "rec_cere"
        // at once.
        raspunde("rec_cere", ok());
        Recuperare_* d = deschideRecuperare(QStringLiteral("ana@exemplu.ro"));
        if (!d)
            return nullptr;
        clic(d->butonPrincipal());
        // `trimis` marks the second step and `ocupat` the request still running; waiting for both
        // lets the caller submit again straight away.
        if (!QTest::qWaitFor([&] { return d->trimis() && !d->ocupat(); }, 10000))
            return nullptr;
        // Forgets the "rec_cere" request, so a caller's journal starts with what the second step
        // sends. Callers script their "rec_confirma" reply after this point, not before.
        backend_.goleste();
        return d;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The backend speaks HTTPS, so without its certificates no later test could run; a failure
        // here stops the whole class.
        QVERIFY(!BackendTest::dosarCertificate().isEmpty());
        QVERIFY(backend_.porneste());
        // Listening without naming a port lets the system choose a free one. The number is read
        // while the server still listens, because closing it resets the port to 0.
        QTcpServer inchis;
        QVERIFY(inchis.listen(QHostAddress::LocalHost));
        portInchis_ = inchis.serverPort();
        inchis.close();
        seteazaBackendul(backend_, QStringLiteral("127.0.0.1:%1").arg(portInchis_));
    }

    // Builds the state for one test or one data row. When a check in here fails, QTest does not
    // run that test's body.
    void init()
    {
        Raport::reseteaza();
        // Far longer than any test lasts, so a report queued by a failing request is still in the
        // queue when raportFaraParola reads it.
        Raport::seteazaIntarziere(10h);
        // Drops what the previous test left in the backend; many tests compare the full journal,
        // or ask that it be empty.
        QVERIFY(backend_.goleste());
        // The token is static and outlives AppState. Without this, the token of an earlier
        // successful sign-in would still be there, and recuperareInchisaPeDrum, which ends by
        // asking for an empty one, would fail.
        Api::token.clear();
        app_ = std::make_unique<AppState>();
        login_ = new LoginPC(*app_);
        // Puts the screen into a 1200 by 800 window and fills nav_; from here on the screen lives
        // and dies with the window.
        fereastra_ = fereastraCuEcran(login_, QSize(1200, 800), &nav_);
        // The window must be active as well as visible: QApplication::focusWidget(), which many
        // tests compare, is null while no window of the application has the focus.
        QVERIFY(arataActiva(fereastra_.get()));
    }

    void cleanup()
    {
        // The window goes first, as its screen was built on *app_ and is told of its changes.
        fereastra_.reset();
        app_.reset();
    }

    // ---- the access code as it is sent ----

    void normalizare_data()
    {
        // What is typed and what would be sent: capitals, one leading "OSTREL-COD:" dropped, then
        // everything except A–Z and 0–9 dropped.
        QTest::addColumn<QString>("tastat");
        QTest::addColumn<QString>("trimis");
        QTest::newRow("prefix, liniuțe, spații") << "  ostrel-cod: ab12-cd34-ef56  " << "AB12CD34EF56";
        QTest::newRow("scurt") << "ab-12-cd" << "AB12CD";
        // The prefix counts at the start alone. In the middle it loses just its hyphen and colon,
        // and its nine letters stay in the code.
        QTest::newRow("prefix în mijloc") << "ab12OSTREL-COD:cd34" << "AB12OSTRELCODCD34";
        // One prefix is taken off, not two: the second remains as the letters OSTRELCOD.
        QTest::newRow("prefix de două ori") << "OSTREL-COD:OSTREL-COD:AB12CD34" << "OSTRELCODAB12CD34";
        // Letters with diacritics are dropped, not turned into plain ones: "ă" and "ț" vanish, and
        // BC12345 remains.
        QTest::newRow("diacritice și semne") << "ăb.c-ț 12_34*5" << "BC12345";
        QTest::newRow("fără limită de lungime") << "abcd-efgh-ijkl-mnop-qrst" << "ABCDEFGHIJKLMNOPQRST";
        QTest::newRow("gol") << "" << "";
    }
    void normalizare()
    {
        QFETCH(QString, tastat);
        QFETCH(QString, trimis);
        QCOMPARE(LoginPC::normalizeazaCod(tastat), trimis);
    }

    // ---- the form checks, through the fields ----

    void formular_data()
    {
        // A row with `eroareLocala` expects that message and no request, so its `act` and `chei`
        // stay empty. A row without it expects one request of `act` with exactly `chei`.
        QTest::addColumn<bool>("cod");
        QTest::addColumn<QString>("ident");    // account form: identifier; code form: the code
        QTest::addColumn<QString>("parola");
        QTest::addColumn<bool>("enter");        // submit with Enter in the last field, else the button
        QTest::addColumn<QString>("eroareLocala");
        QTest::addColumn<QString>("act");
        QTest::addColumn<QJsonObject>("chei");

        const QString completeaza = QStringLiteral("Completează e-mailul sau telefonul și parola.");
        const QString codIncomplet = QStringLiteral("Scrie codul de acces complet.");
        QTest::newRow("totul gol") << false << "" << "" << false << completeaza << "" << QJsonObject{};
        // Four spaces are trimmed to nothing, so the identifier counts as missing although the
        // password is there.
        QTest::newRow("identificator din spații") << false << "    " << "parola123" << true << completeaza << ""
                                                  << QJsonObject{};
        QTest::newRow("fără parolă") << false << "ana@exemplu.ro" << "" << true << completeaza << "" << QJsonObject{};
        // The password is never trimmed: three spaces count as a password and are sent as three
        // spaces.
        QTest::newRow("parolă din spații, trimisă așa") << false << "ana@exemplu.ro" << "   " << false << "" << "login"
                                                        << QJsonObject{{"ident", "ana@exemplu.ro"}, {"parola", "   "}};
        // Trimming touches the ends of the identifier alone: "  0722 123 456 " goes out as "0722
        // 123 456", its inner spaces kept.
        QTest::newRow("identificator tăiat, parola neatinsă")
            << false << "  0722 123 456 " << " pa rola " << true << "" << "login"
            << QJsonObject{{"ident", "0722 123 456"}, {"parola", " pa rola "}};
        // No format is asked of the identifier and no length of the password: the backend judges.
        QTest::newRow("identificator fără formă") << false << "ana" << "x" << false << "" << "login"
                                                  << QJsonObject{{"ident", "ana"}, {"parola", "x"}};
        QTest::newRow("cod gol") << true << "" << "" << true << codIncomplet << "" << QJsonObject{};
        // The length is judged after normalising: "ab-12-cd" has eight characters on screen but
        // six in the code, AB12CD, and is refused. The row with AB12CD34 shows that eight are
        // enough.
        QTest::newRow("cod de 6") << true << "ab-12-cd" << "" << false << codIncomplet << "" << QJsonObject{};
        QTest::newRow("cod cu prefix") << true << "  ostrel-cod: ab12-cd34-ef56 " << "" << true << "" << "login_cod"
                                       << QJsonObject{{"cod", "AB12CD34EF56"}};
        QTest::newRow("cod de 8") << true << "ab12 cd34" << "" << false << "" << "login_cod"
                                  << QJsonObject{{"cod", "AB12CD34"}};
        QTest::newRow("cod cu punctuație") << true << "a1.b2;c3 d4!e5" << "" << true << "" << "login_cod"
                                           << QJsonObject{{"cod", "A1B2C3D4E5"}};
        QTest::newRow("cod cu diacritice") << true << "ăa1b2-c3d4-e5" << "" << false << "" << "login_cod"
                                           << QJsonObject{{"cod", "A1B2C3D4E5"}};
    }
    // Fills one of the two forms, submits it by Enter or by the button, and follows either the
    // local error or the backend's refusal.
    void formular()
    {
        QFETCH(bool, cod);
        QFETCH(QString, ident);
        QFETCH(QString, parola);
        QFETCH(bool, enter);
        QFETCH(QString, eroareLocala);
        QFETCH(QString, act);
        QFETCH(QJsonObject, chei);

        const QString refuz = QStringLiteral("Datele de autentificare nu sunt corecte.");
        // Both sign-in requests are refused, so a row that reaches the backend always ends on the
        // form with an error and never loads a session.
        raspunde("login", QJsonObject{{"ok", false}, {"eroare", refuz}}, 401);
        raspunde("login_cod", QJsonObject{{"ok", false}, {"eroare", refuz}}, 403);

        QLineEdit* ultim = nullptr;
        if (cod) {
            clicSegment(login_->segment(), 1);
            QVERIFY(login_->modCod());
            // The prefix, hyphens and spaces stay visible in the field; normalising concerns the
            // request alone. Hence the comparison is with the typed text in capitals, not with the
            // code in `chei`.
            scrie(login_->campCod(), ident);
            // Typed characters are shown in capitals.
            QCOMPARE(login_->campCod()->text(), ident.toUpper());
            ultim = login_->campCod();
        } else {
            scrie(login_->campIdent(), ident);
            scrie(login_->campParola(), parola);
            ultim = login_->campParola();
        }
        if (enter)
            QTest::keyClick(ultim, Qt::Key_Return);
        else
            clic(login_->butonIntra());

        // Local checks answer within the click or key press itself, so the error is compared
        // without waiting.
        if (!eroareLocala.isEmpty()) {
            QCOMPARE(login_->textEroare(), std::optional<QString>(eroareLocala));
            QVERIFY(login_->linieEroare()->isVisible());
            QCOMPARE(login_->linieEroare()->text(), eroareLocala);
            QVERIFY(!login_->ocupat());
            // Lets the event loop turn, so that a request sent by mistake would have time to reach
            // the journal before it is checked.
            QTest::qWait(50);
            QVERIFY(backend_.jurnal().isEmpty());
            return;
        }
        // A refusal shows the backend's text on the form and leaves the typed texts alone.
        QTRY_COMPARE_WITH_TIMEOUT(login_->linieEroare()->text(), refuz, 10000);
        QVERIFY(!login_->ocupat());
        QVERIFY(login_->butonIntra()->isEnabled());
        // A single request: the refusal is neither tried again nor followed by the loading of a
        // session.
        QCOMPARE(actiuni(), QStringList{act});
        QCOMPARE(cheiTrimise(act), chei);
        // The app's state is still the one it started in, as a refused sign-in changes nothing
        // beyond the form.
        QCOMPARE(app_->stare(), Stare::pornire);
        if (cod) {
            QCOMPARE(login_->campCod()->text(), ident.toUpper());
        } else {
            // The untrimmed text, spaces included: trimming was done for the request and not
            // written back into the field.
            QCOMPARE(login_->campIdent()->text(), ident);
            QCOMPARE(login_->campParola()->text(), parola);
        }
    }

    // ---- a successful sign-in ----

    void intrareReusita()
    {
        // A diacritic, inner spaces and a space at the end, to show that the password arrives
        // exactly as typed.
        const QString parola = QStringLiteral("Parolă Secretă 1 ");
        // The delay keeps the request under way while the busy state is checked below; with an
        // instant reply those checks would race against it.
        raspunde("login", sesiuneNoua("T-nou"), 200, {{"intarziere", 0.4}});
        sesiuneaSeIncarca();
        scrie(login_->campIdent(), QStringLiteral("ana@exemplu.ro"));
        scrie(login_->campParola(), parola);
        clic(login_->butonIntra());

        // Busy: the button is disabled and spins; neither it nor Enter starts a second request.
        QVERIFY(login_->ocupat());
        QVERIFY(!login_->butonIntra()->isEnabled());
        QVERIFY(login_->butonIntra()->text().isEmpty());
        QTest::keyClick(login_->campParola(), Qt::Key_Return);
        // Called directly as well, since a disabled button or a field that ignores Enter would
        // hide whether intra() itself turns down a second call.
        login_->intra();

        QTRY_COMPARE_WITH_TIMEOUT(app_->stare(), Stare::gata, 10000);
        // One "login" despite the two further attempts, then the two requests that load the
        // session.
        QCOMPARE(actiuni(), QStringList({"login", "legal_stare", "camere"}));
        QCOMPARE(cheiTrimise("login"), QJsonObject({{"ident", "ana@exemplu.ro"}, {"parola", parola}}));
        // The session runs on the token of the reply.
        const QJsonArray j = backend_.jurnal();
        // Entry 1 is "legal_stare", the first request made after the reply, so its header must
        // already carry the new token.
        QCOMPARE(j.at(1).toObject().value("antete").toObject().value("authorization").toString(), "Bearer T-nou");
        QCOMPARE(app_->profil()->nume, "Ana Pop");
        QCOMPARE(app_->camere().size(), 1);
        // Waited for, because the app can be ready slightly before the screen has ended its own
        // request.
        QTRY_VERIFY(!login_->ocupat());
    }

    // The same road as intrareReusita with the access code and Enter: the request differs, what
    // follows it is identical.
    void intrareCuCod()
    {
        raspunde("login_cod", sesiuneNoua("T-cod"));
        sesiuneaSeIncarca();
        clicSegment(login_->segment(), 1);
        scrie(login_->campCod(), QStringLiteral("ab12-cd34-ef56"));
        QTest::keyClick(login_->campCod(), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(app_->stare(), Stare::gata, 10000);
        QCOMPARE(actiuni(), QStringList({"login_cod", "legal_stare", "camere"}));
    }

    // A server fault on sign-in is reported, but never with what was sent.
    void raportFaraParola()
    {
        // A text that could not turn up in a report by chance, so finding it means that the
        // password was copied there.
        const QString parola = QStringLiteral("NuInRaport-9173");
        raspunde("login", QJsonObject{{"ok", false}, {"eroare", "Eroare internă."}}, 500);
        scrie(login_->campIdent(), QStringLiteral("ana@exemplu.ro"));
        scrie(login_->campParola(), parola);
        clic(login_->butonIntra());
        QTRY_VERIFY_WITH_TIMEOUT(!login_->ocupat(), 10000);
        QVERIFY(login_->textEroare().has_value());
        const QList<QVariantMap> coada = Raport::coada();
        // An empty queue would let the loop below pass without having looked at anything.
        QVERIFY(!coada.isEmpty());
        for (const QVariantMap& m : coada) {
            // The whole report is written out as JSON and searched as text, so the password or the
            // identifier is found under whatever key or depth it sits.
            const QByteArray text = QJsonDocument(QJsonObject::fromVariantMap(m)).toJson();
            QVERIFY2(!text.contains(parola.toUtf8()), text.constData());
            QVERIFY2(!text.contains("ana@exemplu.ro"), text.constData());
        }
    }

    // ---- the two forms, the error line and the password toggle ----

    void comutareForme()
    {
        scrie(login_->campIdent(), QStringLiteral("ana@exemplu.ro"));
        QCOMPARE(QApplication::focusWidget(), login_->campIdent());
        clic(login_->butonIntra()); // no password: a local error
        QVERIFY(login_->textEroare());

        // Changing the form drops the local error, which belonged to the other form, and hides
        // what that form alone has, the link for a forgotten password included.
        clicSegment(login_->segment(), 1);
        QVERIFY(login_->modCod());
        QVERIFY(!login_->textEroare());
        QVERIFY(!login_->linieEroare()->isVisible());
        QVERIFY(login_->campCod()->isVisible());
        QVERIFY(!login_->campIdent()->isVisible());
        QVERIFY(!login_->butonUitat()->isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), login_->campCod());
        // Two characters make an incomplete code, so the click below gives the second form an
        // error of its own for the way back to clear.
        QTest::keyClicks(login_->campCod(), QStringLiteral("xy"));
        clic(login_->butonIntra());
        QVERIFY(login_->textEroare());

        clicSegment(login_->segment(), 0);
        QVERIFY(!login_->modCod());
        QVERIFY(!login_->textEroare());
        QCOMPARE(login_->campIdent()->text(), "ana@exemplu.ro");
        QTRY_COMPARE(QApplication::focusWidget(), login_->campIdent());
        // Each form keeps its text while the other one shows: the identifier was still there after
        // the first return, and the code is still here now.
        clicSegment(login_->segment(), 1);
        QCOMPARE(login_->campCod()->text(), "XY");
    }

    // The session's own message (an expired session, say) shows when the form has none.
    void mesajulSesiunii()
    {
        const QString expirat = QStringLiteral("Sesiunea a expirat. Conectează-te din nou.");
        // Setting the message is followed by notifica(), after which the screen shows it at once.
        app_->seteazaMesaj(expirat);
        app_->notifica();
        QCOMPARE(login_->linieEroare()->text(), expirat);
        QVERIFY(login_->linieEroare()->isVisible());
        // The form's own error comes before the session's message. It covers the message without
        // erasing it: changing the form clears the error, and the message shows again.
        clic(login_->butonIntra());
        QCOMPARE(login_->linieEroare()->text(), QStringLiteral("Completează e-mailul sau telefonul și parola."));
        clicSegment(login_->segment(), 1);
        QCOMPARE(login_->linieEroare()->text(), expirat);
    }

    void comutareParola()
    {
        QLineEdit* p = login_->campParola();
        QCOMPARE(p->echoMode(), QLineEdit::Password);
        QAction* ochi = p->findChild<QAction*>(QStringLiteral("comutaParola"));
        QVERIFY(ochi);
        QCOMPARE(ochi->toolTip(), QStringLiteral("Arată parola"));
        // The eye is an action inside the line edit, and the button drawn for it belongs to
        // QLineEdit. It is looked up by its default action so that the test can click what a user
        // clicks, rather than trigger the action.
        QToolButton* b = nullptr;
        for (QToolButton* t : p->findChildren<QToolButton*>())
            if (t->defaultAction() == ochi)
                b = t;
        QVERIFY(b);
        clic(b);
        QVERIFY(login_->arataParola());
        QCOMPARE(p->echoMode(), QLineEdit::Normal);
        // The tooltip names what the next click will do, so it changes together with the echo
        // mode.
        QCOMPARE(ochi->toolTip(), QStringLiteral("Ascunde parola"));
        clic(b);
        QCOMPARE(p->echoMode(), QLineEdit::Password);
        QCOMPARE(ochi->toolTip(), QStringLiteral("Arată parola"));
    }

    // ---- recovery ----

    void recuperareCanal_data()
    {
        QTest::addColumn<QString>("ident");
        QTest::addColumn<bool>("whatsapp");
        // `alegere` says whether the SMS or WhatsApp choice shows, which depends on the identifier
        // looking like a phone number; otherwise the channel is "email" without asking.
        QTest::addColumn<bool>("alegere");
        QTest::addColumn<QString>("canal");
        // Spaces do not count: "0722 123 456" has ten digits and is taken as a phone number, with
        // SMS as the channel unless another is chosen.
        QTest::newRow("telefon cu spații") << "0722 123 456" << false << true << "sms";
        QTest::newRow("telefon cu plus, WhatsApp") << "+40722123456" << true << true << "whatsapp";
        // Eight digits are too few for a phone number, so no choice shows and the channel falls
        // back to "email".
        QTest::newRow("opt cifre") << "07221234" << false << false << "email";
        QTest::newRow("e-mail") << "ana@exemplu.ro" << false << false << "email";
    }
    void recuperareCanal()
    {
        QFETCH(QString, ident);
        QFETCH(bool, whatsapp);
        QFETCH(bool, alegere);
        QFETCH(QString, canal);
        raspunde("rec_cere", ok());

        // The dialog starts from the sign-in form's identifier, trimmed; editing it there does
        // not change the form.
        Recuperare_* d = deschideRecuperare(QStringLiteral("  start@exemplu.ro "));
        QVERIFY(d);
        QCOMPARE(d->campIdent()->text(), "start@exemplu.ro");
        // The copied identifier is an e-mail, so the choice starts hidden; typing a phone number
        // over it must bring the choice up.
        QVERIFY(!d->segmentCanal()->isVisible());
        scrie(d->campIdent(), ident);
        QCOMPARE(login_->campIdent()->text(), "  start@exemplu.ro ");
        QCOMPARE(d->segmentCanal()->isVisible(), alegere);
        if (whatsapp)
            clicSegment(d->segmentCanal(), 1);
        QCOMPARE(d->butonPrincipal()->text(), "Trimite codul");
        clic(d->butonPrincipal());
        QTRY_VERIFY_WITH_TIMEOUT(d->trimis(), 10000);
        // The phone number is sent with the spaces it was typed with; they were ignored only in
        // deciding what kind of identifier it is.
        QCOMPARE(cheiTrimise("rec_cere"), QJsonObject({{"ident", ident}, {"canal", canal}}));

        // Second step: the identifier is fixed and the channel choice has gone.
        QVERIFY(d->campIdent()->isReadOnly());
        QVERIFY(!d->segmentCanal()->isVisible());
        // A widget put into a shown dialog shows at the event loop's next turn.
        QTRY_VERIFY(d->campCodWidget() && d->campCodWidget()->isVisible());
        QCOMPARE(d->butonPrincipal()->text(), "Salvează și intră");
    }

    void recuperareRefuzCerere()
    {
        raspunde("rec_cere", QJsonObject{{"ok", false}, {"eroare", "Contul nu există."}}, 404);
        Recuperare_* d = deschideRecuperare(QStringLiteral("nimeni@exemplu.ro"));
        QVERIFY(d);
        clic(d->butonPrincipal());
        QTRY_VERIFY_WITH_TIMEOUT(!d->ocupat() && d->textEroare(), 10000);
        QCOMPARE(d->linieEroare()->text(), "Contul nu există.");
        // A refusal leaves the dialog in its first step with the button enabled, so the identifier
        // can be corrected and sent again.
        QVERIFY(!d->trimis());
        QVERIFY(d->butonPrincipal()->isEnabled());
    }

    // Local checks of the second step, in their order.
    void recuperareVerificari_data()
    {
        QTest::addColumn<QString>("cod");
        QTest::addColumn<QString>("parola");
        QTest::addColumn<QString>("eroare");
        // Both fields are wrong here, five digits and a password of five letters, and the code's
        // error is the one that shows: the code is checked first.
        QTest::newRow("5 cifre, parola nu contează") << "12345" << "scurt" << "Scrie cele 6 cifre ale codului.";
        QTest::newRow("parolă de 7") << "123456" << "abcdefg" << "Parola nouă are cel puțin 8 caractere, cu litere și cifre.";
    }
    void recuperareVerificari()
    {
        QFETCH(QString, cod);
        QFETCH(QString, parola);
        QFETCH(QString, eroare);
        Recuperare_* d = laPasulDoi();
        QVERIFY(d);
        // Sets the digits without key presses, so the focus does not jump to the password by
        // itself; scrie gives it the focus next.
        d->campCod()->seteazaText(cod);
        scrie(d->campParolaNoua(), parola);
        QTest::keyClick(d->campParolaNoua(), Qt::Key_Return);
        QCOMPARE(d->linieEroare()->text(), eroare);
        // The phase never left writing, so a local error starts no checking picture on the boxes.
        QCOMPARE(d->ctlCod()->faza(), ui::CodFaza::scriere);
        QVERIFY(!d->ocupat());
        QTest::qWait(50);
        QVERIFY(backend_.jurnal().isEmpty());
    }

    // From the request to the new password and the automatic sign-in.
    void recuperareCompleta()
    {
        Recuperare_* d = laPasulDoi();
        QVERIFY(d);
        // Scripted here and not at the top, because laPasulDoi empties the backend before it
        // returns.
        raspunde("rec_confirma", sesiuneNoua("T-rec"));
        sesiuneaSeIncarca();

        // Typing the sixth digit moves to the new-password field.
        d->campCodWidget()->setFocus();
        QTest::keyClicks(d->campCodWidget(), QStringLiteral("482913"));
        QCOMPARE(d->campCod()->text(), "482913");
        QTRY_COMPARE(QApplication::focusWidget(), d->campParolaNoua());

        // Even a quick answer leaves the checking phase on screen: right after the reply has
        // arrived the code is still being "checked".
        QList<ui::CodFaza> dupaRaspuns;
        // The dialog closes by itself after a success and takes its controller with it, possibly
        // before the last delayed read below; a null pointer is then skipped.
        QPointer<ui::CodCtl> ctl(d->ctlCod());
        auto legatura = connect(&Api::ms(), &NotificatorMs::schimbat, this, [&] {
            // A zero timer runs on the next turn of the event loop, after the handlers of this
            // signal have finished, so it reads the phase they left behind.
            QTimer::singleShot(0, this, [&, ctl] {
                if (ctl)
                    dupaRaspuns << ctl->faza();
            });
        });
        // Notes the phase at each change. It is connected once the digits are typed, so the list
        // should hold just checking and then success.
        QList<ui::CodFaza> faze;
        connect(ctl, &ui::CodCtl::schimbat, this, [&, ctl] { faze << ctl->faza(); });

        // Eight letters without a digit: the length is enough for the dialog to send the password
        // on.
        scrie(d->campParolaNoua(), QStringLiteral("abcdefgh"));
        clic(d->butonPrincipal());
        QVERIFY(d->ocupat());
        QVERIFY(!d->butonPrincipal()->isEnabled());
        // The button for giving up is disabled too while the confirmation runs; Escape still
        // closes the dialog, as recuperareInchisaPeDrum shows.
        QVERIFY(!d->butonRenunta()->isEnabled());

        QTRY_COMPARE_WITH_TIMEOUT(app_->stare(), Stare::gata, 15000);
        // The lambda writes into a list local to this function, while the connection's context,
        // the test object, lives on; left connected, a later test's request would write into a
        // list that is gone.
        disconnect(legatura);
        QVERIFY(!dupaRaspuns.isEmpty());
        QCOMPARE(dupaRaspuns.first(), ui::CodFaza::verificare);
        QCOMPARE(faze, QList<ui::CodFaza>({ui::CodFaza::verificare, ui::CodFaza::succes}));
        QCOMPARE(nav_->numarRute(), 1);
        // No "login" in between: the reply to "rec_confirma" brings the token itself.
        QCOMPARE(actiuni(), QStringList({"rec_confirma", "legal_stare", "camere"}));
        // The identifier comes from the first step, where it was typed and has been fixed since.
        QCOMPARE(cheiTrimise("rec_confirma"),
                 QJsonObject({{"ident", "ana@exemplu.ro"}, {"cod", "482913"}, {"parola_noua", "abcdefgh"}}));
        QCOMPARE(app_->profil()->nume, "Ana Pop");
    }

    // A refused code empties the boxes; a server fault or a broken connection keeps it.
    void recuperareEsec_data()
    {
        // A status of 0 stands for no HTTP answer at all: that row has the backend close the
        // connection. `golit` tells whether the boxes are emptied, as after 400 and 410, or keep
        // the digits for another try.
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("mod");
        QTest::addColumn<bool>("golit");
        QTest::newRow("cod greșit (400)") << 400 << "raspunde" << true;
        QTest::newRow("cod expirat (410)") << 410 << "raspunde" << true;
        QTest::newRow("defect (500)") << 500 << "raspunde" << false;
        QTest::newRow("conexiune închisă") << 0 << "inchide" << false;
    }
    void recuperareEsec()
    {
        QFETCH(int, status);
        QFETCH(QString, mod);
        QFETCH(bool, golit);
        Recuperare_* d = laPasulDoi();
        QVERIFY(d);
        raspunde("rec_confirma", QJsonObject{{"ok", false}, {"eroare", "Codul nu este bun."}}, status == 0 ? 200 : status,
                 {{"mod", mod}});
        d->campCod()->seteazaText(QStringLiteral("111222"));
        scrie(d->campParolaNoua(), QStringLiteral("parola-noua-1"));
        clic(d->butonPrincipal());
        QTRY_VERIFY_WITH_TIMEOUT(!d->ocupat(), 15000);
        // A refused code ends in the failure phase; after a fault that says nothing about the
        // code, the boxes go back to writing.
        QCOMPARE(d->ctlCod()->faza(), golit ? ui::CodFaza::esec : ui::CodFaza::scriere);
        QVERIFY(d->textEroare().has_value());
        // When the connection is closed no text comes from the backend, so for that row it is
        // enough that there is some error.
        if (status != 0)
            QCOMPARE(d->linieEroare()->text(), "Codul nu este bun.");
        // The boxes are emptied some time after the failure phase begins, so the empty text is
        // waited for.
        if (golit)
            QTRY_COMPARE_WITH_TIMEOUT(d->campCod()->text(), QString(), 5000);
        else
            QCOMPARE(d->campCod()->text(), "111222");
        // The new password is kept in all four cases, so only the code may have to be typed again.
        QCOMPARE(d->campParolaNoua()->text(), "parola-noua-1");
        QVERIFY(d->butonPrincipal()->isEnabled());
        QCOMPARE(app_->stare(), Stare::pornire);
        QCOMPARE(nav_->numarRute(), 2);
    }

    // Closing the dialog while the confirmation runs: not signed in, though the backend
    // accepted the new password.
    void recuperareInchisaPeDrum()
    {
        Recuperare_* d = laPasulDoi();
        QVERIFY(d);
        // The delay leaves time for Escape to close the dialog before the reply comes.
        raspunde("rec_confirma", sesiuneNoua("T-tarziu"), 200, {{"intarziere", 0.3}});
        sesiuneaSeIncarca();
        d->campCod()->seteazaText(QStringLiteral("654321"));
        scrie(d->campParolaNoua(), QStringLiteral("parolanoua"));
        clic(d->butonPrincipal());
        QVERIFY(d->ocupat());
        QTest::keyClick(d, Qt::Key_Escape);
        QTRY_COMPARE(nav_->numarRute(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(actiuni(), QStringList{"rec_confirma"}, 5000);
        // Long past the reply, the checking pause and the success picture.
        QTest::qWait(2500);
        // Had the late reply been used, "legal_stare" would have followed "rec_confirma" in the
        // journal, and the token would be "T-tarziu".
        QCOMPARE(actiuni(), QStringList{"rec_confirma"});
        QCOMPARE(app_->stare(), Stare::pornire);
        QVERIFY(Api::token.isEmpty());
    }

    // Giving up in the first step closes the dialog without having asked the backend for anything.
    void recuperareRenunta()
    {
        Recuperare_* d = deschideRecuperare(QStringLiteral("ana@exemplu.ro"));
        QVERIFY(d);
        clic(d->butonRenunta());
        QTRY_COMPARE(nav_->numarRute(), 1);
        QVERIFY(backend_.jurnal().isEmpty());
    }

    // ---- the recovery dialog's first step by keyboard, and an empty identifier ----

    void recuperareEnterSiGol_data()
    {
        QTest::addColumn<QString>("ident");
        QTest::addColumn<bool>("enter");
        QTest::addColumn<bool>("trimis");
        QTest::newRow("Enter trimite") << "ana@exemplu.ro" << true << true;
        QTest::newRow("Enter, telefon") << "0722 123 456" << true << true;
        QTest::newRow("gol, cu butonul") << "" << false << false;
        QTest::newRow("gol, cu Enter") << "" << true << false;
        // Three spaces are trimmed to nothing and get the same error as an empty field.
        QTest::newRow("doar spații") << "   " << true << false;
    }
    void recuperareEnterSiGol()
    {
        QFETCH(QString, ident);
        QFETCH(bool, enter);
        QFETCH(bool, trimis);
        raspunde("rec_cere", ok());
        Recuperare_* d = deschideRecuperare(QString());
        QVERIFY(d);
        scrie(d->campIdent(), ident);
        if (enter)
            QTest::keyClick(d->campIdent(), Qt::Key_Return);
        else
            clic(d->butonPrincipal());
        if (trimis) {
            QTRY_VERIFY_WITH_TIMEOUT(d->trimis(), 10000);
            QCOMPARE(cheiTrimise("rec_cere").value("ident").toString(), ident.trimmed());
            // Enter in the second step's fields does not ask for a code again.
            QTest::keyClick(d->campIdent(), Qt::Key_Return);
            // Time for a second "rec_cere" to arrive, had Enter sent one; the list below must
            // still hold just the first.
            QTest::qWait(50);
            QCOMPARE(actiuni(), QStringList{"rec_cere"});
            return;
        }
        // Nothing to send: the dialog says what is missing and keeps the keyboard in the field.
        QCOMPARE(d->linieEroare()->text(), QStringLiteral("Scrie e-mailul sau telefonul contului."));
        QVERIFY(d->linieEroare()->isVisible());
        QVERIFY(!d->ocupat());
        QVERIFY(!d->trimis());
        QCOMPARE(QApplication::focusWidget(), d->campIdent());
        QTest::qWait(50);
        QVERIFY(backend_.jurnal().isEmpty());
        // One letter takes the error away, both its text and its line, before anything is
        // submitted again.
        QTest::keyClick(d->campIdent(), 'a');
        QVERIFY(!d->linieEroare()->isVisible());
        QVERIFY(!d->textEroare());
    }

    // ---- an edit clears the error it answers ----

    void editareaStergeEroarea_data()
    {
        QTest::addColumn<bool>("cod");
        QTest::addColumn<QString>("ident"); // the code in the access-code form
        QTest::addColumn<QString>("parola");
        QTest::addColumn<bool>("inParola"); // the edit goes into the password field
        // The "gol" rows and "cod scurt" get their error from the form itself, the "refuz" rows
        // and "cod refuzat" from the backend; an edit has to clear both kinds. With an empty form
        // or a refusal, either field will do.
        QTest::newRow("gol, scrie identificatorul") << false << "" << "" << false;
        QTest::newRow("gol, scrie parola") << false << "" << "" << true;
        QTest::newRow("refuz, scrie parola") << false << "ana@exemplu.ro" << "greșit" << true;
        QTest::newRow("refuz, scrie identificatorul") << false << "ana@exemplu.ro" << "greșit" << false;
        QTest::newRow("cod scurt") << true << "ab" << "" << false;
        QTest::newRow("cod refuzat") << true << "ab12cd34" << "" << false;
    }
    void editareaStergeEroarea()
    {
        QFETCH(bool, cod);
        QFETCH(QString, ident);
        QFETCH(QString, parola);
        QFETCH(bool, inParola);
        raspunde("login", QJsonObject{{"ok", false}, {"eroare", "Datele nu sunt corecte."}}, 401);
        raspunde("login_cod", QJsonObject{{"ok", false}, {"eroare", "Codul nu este valid."}}, 403);
        QLineEdit* camp = nullptr;
        if (cod) {
            clicSegment(login_->segment(), 1);
            scrie(login_->campCod(), ident);
            camp = login_->campCod();
        } else {
            scrie(login_->campIdent(), ident);
            scrie(login_->campParola(), parola);
            camp = inParola ? login_->campParola() : login_->campIdent();
        }
        clic(login_->butonIntra());
        // One wait serves both kinds of error: a local one is already there, a refusal comes with
        // the reply.
        QTRY_VERIFY_WITH_TIMEOUT(!login_->ocupat() && login_->linieEroare()->isVisible(), 10000);
        QTest::keyClick(camp, 'x');
        QVERIFY(!login_->textEroare());
        QVERIFY(!login_->linieEroare()->isVisible());
    }

    // In the second step each error goes with an edit of what it is about; the code emptied by
    // a refusal is not an edit.
    void recuperareEditareaStergeEroarea()
    {
        Recuperare_* d = laPasulDoi();
        QVERIFY(d);
        // Gives an empty string when the line is hidden, so a single comparison checks both the
        // text and whether it shows.
        auto eroare = [d] { return d->linieEroare()->isVisible() ? d->linieEroare()->text() : QString(); };
        const QString saseCifre = QStringLiteral("Scrie cele 6 cifre ale codului.");
        const QString parolaScurta = QStringLiteral("Parola nouă are cel puțin 8 caractere, cu litere și cifre.");

        d->campCodWidget()->setFocus();
        // Five digits, one short, with a password long enough: the only thing wrong is the code.
        QTest::keyClicks(d->campCodWidget(), QStringLiteral("12345"));
        scrie(d->campParolaNoua(), QStringLiteral("abcdefgh"));
        QTest::keyClick(d->campParolaNoua(), Qt::Key_Return);
        QCOMPARE(eroare(), saseCifre);
        QTest::keyClick(d->campParolaNoua(), '1'); // not what the error is about
        QCOMPARE(eroare(), saseCifre);
        QTest::keyClick(d->campCodWidget(), '6'); // the sixth digit answers it
        QCOMPARE(eroare(), QString());

        // The code is complete by now, so the check moves on to the password, which has three
        // characters.
        scrie(d->campParolaNoua(), QStringLiteral("abc"));
        QTest::keyClick(d->campParolaNoua(), Qt::Key_Return);
        QCOMPARE(eroare(), parolaScurta);
        // The code drops to five digits and is wrong again, but an edit there neither clears the
        // password's error nor replaces it; checks run on submitting.
        QTest::keyClick(d->campCodWidget(), Qt::Key_Backspace);
        QCOMPARE(eroare(), parolaScurta);
        QTest::keyClick(d->campCodWidget(), '6');
        // The password becomes "abcd", still too short, and the error goes all the same: the edit
        // clears it, not a valid value.
        QTest::keyClick(d->campParolaNoua(), 'd');
        QCOMPARE(eroare(), QString());

        // A refused code: the boxes empty by themselves and the error stays; a digit typed
        // again clears it.
        raspunde("rec_confirma", QJsonObject{{"ok", false}, {"eroare", "Codul nu este bun."}}, 400);
        scrie(d->campParolaNoua(), QStringLiteral("abcdefgh1"));
        clic(d->butonPrincipal());
        QTRY_VERIFY_WITH_TIMEOUT(!d->ocupat(), 15000);
        QCOMPARE(eroare(), QStringLiteral("Codul nu este bun."));
        // The emptying comes after the error has shown, hence the error is compared both before
        // and after it.
        QTRY_COMPARE_WITH_TIMEOUT(d->campCod()->text(), QString(), 5000);
        QCOMPARE(eroare(), QStringLiteral("Codul nu este bun."));
        QTest::keyClick(d->campCodWidget(), '4');
        QCOMPARE(eroare(), QString());
    }

    // ---- the card stays where it is ----

    void cardulRamaneLaLocalLui()
    {
        QWidget* card = login_->card();
        // One pass of the event loop may post further layout work, so a few passes are made before
        // the card is measured.
        auto asezat = [] {
            for (int i = 0; i < 3; ++i)
                QCoreApplication::processEvents();
        };
        // Position in the window's coordinates together with the size, so comparing two results
        // notices a move as well as a resize.
        auto loc = [&] {
            asezat();
            return QRect(card->mapTo(fereastra_.get(), QPoint()), card->size());
        };
        const QRect inceput = loc();
        // Centred in the window at its height without an error line.
        QVERIFY(qAbs(inceput.center().y() - fereastra_->height() / 2) <= 1);
        // One pixel is allowed for rounding: a card 400 wide placed at 400 in the 1200 window ends
        // at 799, and QRect gives its centre as 599, not 600.
        QVERIFY(qAbs(inceput.center().x() - fereastra_->width() / 2) <= 1);

        clicSegment(login_->segment(), 1);
        QCOMPARE(loc(), inceput); // the other form, the same card
        // The code field is empty, so this click gives a local error and adds the line below the
        // form.
        clic(login_->butonIntra());
        QVERIFY(login_->linieEroare()->isVisible());
        const QRect cuEroare = loc();
        QCOMPARE(cuEroare.topLeft(), inceput.topLeft()); // an error line only adds below
        QVERIFY(cuEroare.height() > inceput.height());
        clicSegment(login_->segment(), 0);
        // Changing the form removed the error, so the card is back at its first height as well as
        // its place.
        QCOMPARE(loc(), inceput);

        // A long error of the backend, over two lines, still leaves the top where it was.
        raspunde("login", QJsonObject{{"ok", false}, {"eroare", "Contul este blocat temporar după prea multe "
                                                                  "încercări. Încearcă din nou peste zece minute."}},
                 401);
        scrie(login_->campIdent(), QStringLiteral("ana@exemplu.ro"));
        scrie(login_->campParola(), QStringLiteral("x"));
        clic(login_->butonIntra());
        QTRY_VERIFY_WITH_TIMEOUT(!login_->ocupat() && login_->linieEroare()->isVisible(), 10000);
        // Only the corner is compared, as the lines of the error make the card taller.
        QCOMPARE(loc().topLeft(), inceput.topLeft());
    }

    // ---- the keyboard ----

    // A screen made before its window shows gives its first field the keyboard when it shows.
    void focusInitial()
    {
        // A second screen on the same AppState, in a window of its own, because the one made by
        // init() has been shown already.
        QPointer<LoginPC> login = new LoginPC(*app_);
        ui::Navigator* nav = nullptr;
        const std::unique_ptr<QWidget> f = fereastraCuEcran(login, QSize(1000, 700), &nav);
        // Works off the events posted while the window is still hidden, so a focus request made
        // too early would be spent before the window shows.
        QCoreApplication::processEvents();
        QVERIFY(arataActiva(f.get()));
        QTRY_COMPARE(QApplication::focusWidget(), login->campIdent());
        // The keys go to whichever widget has the focus, not to the field by name, so they arrive
        // in it only if it truly has the keyboard.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ana"));
        QCOMPARE(login->campIdent()->text(), QStringLiteral("ana"));
    }

    // After a failed sign-in the keyboard is where the answer goes, never on the link below.
    void focusDupaEsec_data()
    {
        QTest::addColumn<bool>("cod");
        QTest::addColumn<QString>("ident");
        QTest::addColumn<QString>("parola");
        // The object name of the field expected to have the focus: the first one missing, or after
        // a refusal the password or the code.
        QTest::addColumn<QString>("camp");
        QTest::newRow("gol") << false << "" << "" << "campIdent";
        QTest::newRow("fără parolă") << false << "ana@exemplu.ro" << "" << "campParola";
        QTest::newRow("refuzat") << false << "ana@exemplu.ro" << "greșit" << "campParola";
        QTest::newRow("cod scurt") << true << "ab" << "" << "campCod";
        QTest::newRow("cod refuzat") << true << "ab12cd34" << "" << "campCod";
    }
    void focusDupaEsec()
    {
        QFETCH(bool, cod);
        QFETCH(QString, ident);
        QFETCH(QString, parola);
        QFETCH(QString, camp);
        // The delay lets the event loop turn while the form is busy. Qt moves the focus away from
        // a widget that gets disabled, and that is when it could land on the link.
        raspunde("login", QJsonObject{{"ok", false}, {"eroare", "Datele nu sunt corecte."}}, 401, {{"intarziere", 0.2}});
        raspunde("login_cod", QJsonObject{{"ok", false}, {"eroare", "Codul nu este valid."}}, 403, {{"intarziere", 0.2}});
        if (cod) {
            clicSegment(login_->segment(), 1);
            scrie(login_->campCod(), ident);
        } else {
            scrie(login_->campIdent(), ident);
            scrie(login_->campParola(), parola);
        }
        // Collects each widget that gains the focus, null when none does, so a short stop on the
        // link is noticed even if the focus ends in the right field.
        QList<QWidget*> focalizate;
        auto urma = connect(qApp, &QApplication::focusChanged, this, [&](QWidget*, QWidget* nou) { focalizate << nou; });
        clic(login_->butonIntra());
        QTRY_VERIFY_WITH_TIMEOUT(!login_->ocupat() && login_->linieEroare()->isVisible(), 10000);
        // Stops the recording before the checks; the lambda refers to a list that ends with this
        // function, while the application's signal goes on.
        disconnect(urma);
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), camp);
        QVERIFY(!focalizate.contains(login_->butonUitat()));
    }
};

// Makes a QApplication, which the widgets need, and runs the private slots in the order of their
// declaration, each between init() and cleanup().
QTEST_MAIN(TestLoginPC)
#include "test_login_pc.moc"
