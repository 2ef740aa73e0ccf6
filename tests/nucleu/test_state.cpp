// The session state against the scripted HTTPS backend and a real encrypted store (on the
// private keyring that keyring_privat.sh starts). Time moves only through CeasTest.
#include "nucleu/api.h"
#include "backend_test.h"
#include "ceas_test.h"
#include "nucleu/miniaturi.h"
#include "nucleu/pin_ostrel.h"
#include "nucleu/program.h"
#include "nucleu/raport.h"
#include "nucleu/semnale_video.h"
#include "nucleu/setari.h"
#include "nucleu/state.h"
#include "stocare_secret.h"
#include "nucleu/store.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// Runs a local event loop until the task ends, so timers and network replies are served while a
// test waits.
template <class T> T asteapta(QCoro::Task<T>&& t) { return QCoro::waitFor(std::move(t)); }
void asteapta(QCoro::Task<>&& t) { QCoro::waitFor(std::move(t)); }
// The status of the ApiError a call ends with (waitFor cannot carry an exception out); 0 when
// it ends without one.
int statusEroare(QCoro::Task<QJsonObject>&& t)
{
    // The lambda takes the task as a parameter and captures nothing. The task thus lives in the
    // coroutine's own frame and not in a lambda object that is gone after this expression.
    return asteapta([](QCoro::Task<QJsonObject> t) -> QCoro::Task<int> {
        try {
            co_await t;
        } catch (const ApiError& e) {
            co_return e.code;
        }
        co_return 0;
    }(std::move(t)));
}

// This is the text the application shows. It differs from the "eroare" of eroare401(), so a test
// can tell which of the two reached the screen.
const QString textExpirat = QStringLiteral("Sesiunea a expirat. Conectează-te din nou.");

QJsonObject ok(QJsonObject o = {})
{
    o.insert(QStringLiteral("ok"), true);
    return o;
}

QJsonObject camera(const QString& id) { return {{"id", id}, {"nume", QString("Camera " + id)}}; }

// A "camere" reply of an account whose cameras are `iduri`.
QJsonObject sesiune(const QString& nume, const QStringList& iduri, QJsonObject extra = {})
{
    QJsonArray camere;
    for (const QString& id : iduri)
        camere.append(camera(id));
    // profil and camere are written after extra was filled, so they replace fields of the same
    // name in it. Other fields, such as tz or valabil_secunde, end up beside them at the top
    // level.
    extra.insert("profil", QJsonObject {{"id", 7}, {"nume", nume}});
    extra.insert("camere", camere);
    return ok(extra);
}

QJsonObject eroare401() { return {{"ok", false}, {"eroare", "Sesiune expirată."}, {"relogin", true}}; }

QStringList iduri(const AppState& s)
{
    QStringList r;
    for (const CameraPtr& c : s.camere())
        r << c->id();
    return r;
}

// A lock that is configured when told so and counts unlock attempts.
class LacatTest final : public LacatAplicatie {
public:
    // The counter belongs to the test, because the lock object itself is handed over to AppState.
    explicit LacatTest(bool pin, int* incercari) : pin_(pin), incercari_(incercari) {}
    QCoro::Task<void> pregateste(AppState& s) override
    {
        s.lacat().arePin = pin_;
        co_return;
    }
    QCoro::Task<void> deblocheaza(AppState& s) override
    {
        // Does not open the lock: it counts and notifies, and the state stays locked until the
        // test calls deblocat().
        ++*incercari_;
        s.notifica();
        co_return;
    }

private:
    bool pin_;
    int* incercari_;
};

} // namespace

class TestStare : public QObject {
    Q_OBJECT

    QTemporaryDir dosar_ {QDir::homePath() + QStringLiteral("/stare-XXXXXX")};
    BackendTest backend_;
    quint16 portInchis_ = 0;
    // Members are destroyed in reverse order, so the AppState goes before the clock it was given
    // and before the secret service under the store.
    std::unique_ptr<platforma::StocareSecretLinux> serviciu_;
    int numar_ = 0;
    std::unique_ptr<CeasTest> ceas_;
    std::unique_ptr<AppState> app_;

    // The actions the backend received, in order.
    QStringList actiuni()
    {
        // The action name is the field "act" of the recorded request body, the same name
        // raspunde() scripts a reply for.
        QStringList r;
        for (const QJsonValue& j : backend_.jurnal())
            r << j.toObject().value("corp").toObject().value("act").toString();
        return r;
    }
    void raspunde(const QString& act, const QJsonValue& corp, int status = 200, QJsonObject extra = {})
    {
        QVERIFY(backend_.raspunde(act, status, corp, extra));
    }
    // An empty list of required documents lets a load pass on to "camere". Without this reply
    // scripted, a test cannot reach the main frame.
    void faraDocumente() { raspunde("legal_stare", ok({{"necesar", QJsonArray {}}})); }
    QString stocat(const QString& cheie) { return asteapta(Store::_get(cheie)); }
    // A session signed in through the stored token, ready in the main frame.
    void pornesteCu(const QString& token, const QJsonObject& camere)
    {
        // The token has to be in the store before init() runs, since that is where init() finds
        // the session.
        asteapta(Store::setToken(token));
        faraDocumente();
        raspunde("camere", camere);
        asteapta(app_->init());
        QCOMPARE(app_->stare(), Stare::gata);
        // Drops the requests of the start-up, so that what actiuni() lists later was caused by the
        // test itself.
        QVERIFY(backend_.goleste());
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dosar_.isValid());
        QVERIFY(!BackendTest::dosarCertificate().isEmpty());
        QVERIFY(backend_.porneste());
        QTcpServer inchis;
        QVERIFY(inchis.listen(QHostAddress::LocalHost));
        // The port is read while the server still listens, as a closed server reports 0. Closing
        // it leaves an address on which a connection is refused at once.
        portInchis_ = inchis.serverPort();
        inchis.close();
        Program::seteaza(QStringLiteral("2.50.2+159"), QStringLiteral("Ostrel"), QStringLiteral("Ostrel Zadeda"),
                         QStringLiteral("ostrel_camere"));
        Setari::seteaza(QStringLiteral("backend/gazda"), backend_.gazda());
        Setari::seteaza(QStringLiteral("backend/domeniu"), QStringLiteral("ostrel.example"));
        Setari::seteaza(QStringLiteral("backend/radacini"), BackendTest::certificat(QStringLiteral("ca_a.pem")));
        // The connectivity probe may only knock on a closed loopback port.
        const QString inchisText = QStringLiteral("127.0.0.1:%1").arg(portInchis_);
        Setari::seteaza(QStringLiteral("backend/rezolvitor1"), inchisText);
        Setari::seteaza(QStringLiteral("backend/rezolvitor2"), inchisText);
        // The request deadline runs in real time, unlike the waits driven by CeasTest, and has to
        // outlast the 1.5 s delays scripted below.
        Api::seteazaTermen(20s);
        // Reports stay queued for hours, so tests can look into Raport::coada() before anything is
        // sent.
        Raport::seteazaIntarziere(std::chrono::hours(10));
    }

    void init()
    {
        Raport::reseteaza();
        Raport::seteazaIntarziere(std::chrono::hours(10));
        QVERIFY(backend_.goleste());
        // The token is static and outlives the AppState, so one left by an earlier test would
        // otherwise be seen here.
        Api::token.clear();
        serviciu_ = std::make_unique<platforma::StocareSecretLinux>();
        // The counter gives each test a store folder of its own (s1, s2 and so on), so nothing
        // saved by one test is found by the next.
        Store::configureaza(serviciu_.get(), dosar_.filePath(QStringLiteral("s%1/stocare.bin").arg(++numar_)));
        ceas_ = std::make_unique<CeasTest>();
        app_ = std::make_unique<AppState>(ceas_.get());
        QCOMPARE(AppState::curent(), app_.get());
    }

    void cleanup()
    {
        // The state has to go first: init() replaces the clock and the secret service before it
        // creates the new AppState.
        app_.reset();
        QVERIFY(!AppState::curent());
    }

    // ---- start ----

    void faraToken()
    {
        asteapta(app_->init());
        QCOMPARE(app_->stare(), Stare::autentificare);
        QVERIFY(actiuni().isEmpty());
        QVERIFY(ceas_->asteptari().isEmpty());
    }

    void cuToken()
    {
        asteapta(Store::setToken("T-1"));
        faraDocumente();
        // The offset 10800 differs from the 7200 seen when a reply has no tz, so this shows that
        // the value was really read.
        raspunde("camere", sesiune("Ana", {"c1", "c2"}, {{"tz", 10800}, {"optiuni", QJsonObject {{"harta", true}}}}));
        asteapta(app_->init());

        QCOMPARE(app_->stare(), Stare::gata);
        QCOMPARE(actiuni(), QStringList({"legal_stare", "camere"}));
        for (const QJsonValue& j : backend_.jurnal())
            QCOMPARE(j.toObject().value("antete").toObject().value("authorization").toString(), "Bearer T-1");
        QCOMPARE(iduri(*app_), QStringList({"c1", "c2"}));
        QCOMPARE(app_->profil()->nume, "Ana");
        QCOMPARE(app_->tz(), 10800);
        QVERIFY(app_->harta());
        QVERIFY(AppState::cameraUnica());
        QCOMPARE(app_->incercari(), 0);
        QVERIFY(!app_->urmatoareaIncercare());
    }

    void documenteDeAcceptat()
    {
        asteapta(Store::setToken("T-1"));
        const QJsonArray docs {QJsonObject {{"tip", "termeni"}, {"versiune", 3}, {"titlu", "Termeni"}}};
        raspunde("legal_stare", ok({{"necesar", docs}}));
        // The camera reply is ready although it must not be asked for. If the gate let the load
        // through, the test would end in the main frame and not merely fail on a missing reply.
        raspunde("camere", sesiune("Ana", {"c1"}));
        asteapta(app_->init());

        QCOMPARE(app_->stare(), Stare::legal);
        QCOMPARE(actiuni(), QStringList({"legal_stare"}));
        QCOMPARE(app_->legalDocumente().size(), 1);
        QCOMPARE(app_->legalDocumente().first().value("titlu").toString(), "Termeni");
    }

    void lacatLaPornire()
    {
        int incercari = 0;
        app_->instaleazaLacat(std::make_unique<LacatTest>(true, &incercari));
        asteapta(Store::setToken("T-1"));
        faraDocumente();
        raspunde("camere", sesiune("Ana", {"c1"}));
        asteapta(app_->init());
        QCOMPARE(app_->stare(), Stare::blocat);
        QCOMPARE(incercari, 1);
        // The locked start sends no request at all, not even the one about legal documents.
        QVERIFY(actiuni().isEmpty());

        // The session loads only once the lock lets the user in.
        asteapta(app_->deblocat());
        QCOMPARE(app_->stare(), Stare::gata);
        QCOMPARE(actiuni(), QStringList({"legal_stare", "camere"}));
    }

    // ---- expired session: the sign-in screen with the expiry text, never "iesire" ----

    void sesiuneExpirata_data()
    {
        QTest::addColumn<QString>("cale");
        QTest::newRow("la pornire") << "pornire";
        QTest::newRow("reimprospatare tacuta") << "tacut";
        QTest::newRow("reimprospatare ceruta") << "ceruta";
        QTest::newRow("dupa autentificare") << "autentificare";
    }
    void sesiuneExpirata()
    {
        QFETCH(QString, cale);
        // A PIN digest is stored beforehand so that its removal can be seen at the end. It has no
        // lock installed to go with it, so it does not stop the start.
        asteapta(Store::_set(CheiStore::pinHash, "h"));
        if (cale == "pornire") {
            asteapta(Store::setToken("T-1"));
            faraDocumente();
            raspunde("camere", eroare401(), 401);
            asteapta(app_->init());
        } else if (cale == "autentificare") {
            faraDocumente();
            raspunde("camere", eroare401(), 401);
            asteapta(app_->seteazaSesiune(SesiuneNoua::dinRaspuns(ok({{"token", "T-2"}, {"profil", QJsonObject {{"nume", "Ana"}}}}))));
        } else {
            pornesteCu("T-1", sesiune("Ana", {"c1"}));
            faraDocumente();
            raspunde("camere", eroare401(), 401);
            if (cale == "tacut") {
                // 11400 s is the refresh interval for a reply without valabil_secunde, so this
                // step makes the quiet refresh due.
                ceas_->avanseaza(11400s);
                QTRY_COMPARE(app_->stare(), Stare::autentificare);
            } else {
                // The caller of an explicit reload gets the server's own text, while mesaj() below
                // holds the application's expiry text.
                QCOMPARE(asteapta(app_->reincarca()), std::optional<QString>("Sesiune expirată."));
            }
        }
        QCOMPARE(app_->stare(), Stare::autentificare);
        QCOMPARE(app_->mesaj(), std::optional<QString>(textExpirat));
        QVERIFY(!actiuni().contains("iesire"));
        QVERIFY(Api::token.isEmpty());
        QVERIFY(app_->camere().isEmpty());
        QCOMPARE(stocat(CheiStore::tokenCont), QString());
        QCOMPARE(stocat(CheiStore::pinHash), QString());
        // The refresh timer must be gone as well, or it would fire with no session behind it.
        QVERIFY(ceas_->asteptari().isEmpty());
    }

    // ---- sign-out ----

    void iesireFaraRaspuns()
    {
        pornesteCu("T-1", sesiune("Ana", {"c1"}));
        app_->lacat().arePin = true;
        app_->lacat().bio = true;
        // The entries need some content: a removed entry reads back as an empty string, so an
        // empty one would prove nothing.
        for (const QString& k : {CheiStore::pinHash, CheiStore::pinSare, CheiStore::pinStare, CheiStore::vizualizari})
            asteapta(Store::_set(k, "x"));
        asteapta(Store::setBio(true));
        QVERIFY(QDir().mkpath(Miniaturi::director()));
        QFile poza(Miniaturi::director() + "/c1.jpg");
        QVERIFY(poza.open(QIODevice::WriteOnly));
        poza.write("jpg");
        poza.close();
        // In mode "taci" the backend records the request and sends no answer, which leaves only
        // the time limit to end the sign-out.
        raspunde("iesire", ok(), 200, {{"mod", "taci"}});
        // The counter may already have been raised by other sign-outs in this process, so only the
        // increase by one is checked.
        const int opriri = semnalOpreste().valoare();

        // The task is kept and not awaited, so the test can move the clock while the sign-out is
        // under way. The stop signal is raised before its first wait, hence the check right after
        // the call.
        auto iesire = app_->iesire();
        QCOMPARE(semnalOpreste().valoare(), opriri + 1);
        QTRY_COMPARE(actiuni(), QStringList({"iesire"}));
        QCOMPARE(backend_.jurnal().at(0).toObject().value("antete").toObject().value("authorization").toString(),
                 "Bearer T-1");
        // The backend never answers: the wait ends at the cap, not before.
        ceas_->avanseaza(5999ms);
        // Gives a continuation that came due too early the chance to run; without it the check
        // below could pass just because nothing had been processed yet.
        QCoreApplication::processEvents();
        QVERIFY(!iesire.isReady());
        QCOMPARE(app_->stare(), Stare::gata);
        // With the 5999 ms before it this makes exactly 6000 ms, the longest time a sign-out waits
        // for the server.
        ceas_->avanseaza(1ms);
        asteapta(std::move(iesire));

        QCOMPARE(app_->stare(), Stare::autentificare);
        QVERIFY(!app_->mesaj());
        QVERIFY(!app_->profil());
        QVERIFY(app_->camere().isEmpty());
        QVERIFY(Api::token.isEmpty());
        for (const QString& k : {CheiStore::tokenCont, CheiStore::pinHash, CheiStore::pinSare, CheiStore::pinStare,
                                 CheiStore::vizualizari})
            QVERIFY2(stocat(k).isEmpty(), qPrintable(k));
        // The choice for biometrics survives the sign-out, in the store and in memory, while the
        // PIN and its data are removed.
        QVERIFY(asteapta(Store::bio()));
        QVERIFY(app_->lacat().bio);
        QVERIFY(!app_->lacat().arePin);
        QVERIFY(!QFileInfo::exists(Miniaturi::director()));
        QVERIFY(ceas_->asteptari().isEmpty());

        // The unanswered request is still in flight, within its own deadline: it ends here,
        // and the call that sent it with it, rather than being dropped half-way at exit.
        const QList<QNetworkReply*> inZbor = PinOstrel::client()->findChildren<QNetworkReply*>();
        QCOMPARE(inZbor.size(), 1);
        // The pointer turns null once the reply is deleted, which is how the test sees that the
        // call behind it has come to its end.
        QPointer<QNetworkReply> r = inZbor.first();
        r->abort();
        QTRY_VERIFY(!r);
    }

    // ---- schedules ----

    void reinnoire_data()
    {
        QTest::addColumn<QJsonValue>("valabil");
        QTest::addColumn<qint64>("secunde");
        QTest::newRow("lipsa") << QJsonValue(QJsonValue::Undefined) << qint64(11400);
        QTest::newRow("null") << QJsonValue() << qint64(11400);
        // The delay is the validity less 600 s, held between 300 and 100000: 901 gives 301, 100600
        // gives 100000, and 200000 is cut to 100000. Without a value it is 11400.
        QTest::newRow("900") << QJsonValue(900) << qint64(300);
        QTest::newRow("901") << QJsonValue(901) << qint64(301);
        QTest::newRow("3600") << QJsonValue(3600) << qint64(3000);
        QTest::newRow("100600") << QJsonValue(100600) << qint64(100000);
        QTest::newRow("200000") << QJsonValue(200000) << qint64(100000);
        QTest::newRow("0") << QJsonValue(0) << qint64(300);
        QTest::newRow("negativ") << QJsonValue(-5000) << qint64(300);
        // Taking 600 from the smallest 64-bit number would overflow, so the value has to be
        // limited before the subtraction.
        QTest::newRow("cel mai mic intreg") << QJsonValue(std::numeric_limits<qint64>::min()) << qint64(300);
    }
    void reinnoire()
    {
        QFETCH(QJsonValue, valabil);
        QFETCH(qint64, secunde);
        QJsonObject extra;
        // Undefined means leaving the field out, while a null is sent as null, so the two cases
        // reach the parser separately.
        if (!valabil.isUndefined())
            extra.insert("valabil_secunde", valabil);
        pornesteCu("T-1", sesiune("Ana", {"c1"}, extra));
        // The whole list is compared, so a second timer left beside the refresh would fail the
        // test too.
        QCOMPARE(ceas_->asteptari(), QList<qint64>({secunde * 1000}));

        // When it comes, the refresh loads quietly and schedules the next one.
        faraDocumente();
        raspunde("camere", sesiune("Ana", {"c1", "c2"}, extra));
        ceas_->avanseaza(std::chrono::seconds(secunde));
        QTRY_COMPARE(iduri(*app_), QStringList({"c1", "c2"}));
        QCOMPARE(actiuni(), QStringList({"legal_stare", "camere"}));
        // The fired timer has left the list and one new timer stands in its place, with the same
        // delay because the second reply carries the same validity.
        QTRY_COMPARE(ceas_->asteptari(), QList<qint64>({secunde * 1000}));
        QCOMPARE(app_->stare(), Stare::gata);
    }

    // Start-up with the backend failing: 6 s four times, then 15 s ten times, then 30 s.
    void reincercariLaPornire()
    {
        asteapta(Store::setToken("T-1"));
        // This reply has no "ori" limit, so it answers every attempt until goleste() removes it.
        raspunde("legal_stare", QJsonObject {{"ok", false}, {"eroare", "Indisponibil."}}, 503);
        const QList<int> asteptari {6, 6, 6, 6, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 30, 30, 30};
        // Each attempt notifies twice: as it starts (no message) and once as it fails (the
        // message), before the next attempt is set; setting it notifies nothing more.
        int incepute = 0, esuate = 0, cuMomentNou = 0;
        connect(app_.get(), &AppState::schimbat, this, [&] {
            const auto& urm = app_->urmatoareaIncercare();
            QCOMPARE(app_->stare(), Stare::pornire);
            // Since the state stays at start-up throughout, the presence of a message is what
            // separates a failed attempt from one that begins.
            ++(app_->mesaj() ? esuate : incepute);
            // Adds one when a notification already carries a next attempt in the future. The total
            // has to stay 0, as the next attempt is set after the failure was announced.
            cuMomentNou += urm && *urm > ceas_->acum();
        });
        auto pornire = app_->init();
        for (int i = 0; i < asteptari.size(); ++i) {
            // The reply arrives over a real connection, so the count is polled. The timer for the
            // next attempt exists only after this one has failed.
            QTRY_COMPARE(app_->incercari(), i + 1);
            QCOMPARE(app_->stare(), Stare::pornire);
            QCOMPARE(app_->mesaj(), std::optional<QString>("Indisponibil."));
            QCOMPARE(ceas_->asteptari(), QList<qint64>({asteptari[i] * 1000LL}));
            QCOMPARE(app_->urmatoareaIncercare(), ceas_->acum().addSecs(asteptari[i]));
            ceas_->avanseaza(std::chrono::seconds(asteptari[i]));
        }
        asteapta(std::move(pornire));
        // 17 waits make 18 requests: the first one at once and one after each wait.
        QTRY_COMPARE(actiuni().count("legal_stare"), asteptari.size() + 1);
        QTRY_COMPARE(esuate, asteptari.size() + 1);
        QCOMPARE(incepute, asteptari.size() + 1);
        QCOMPARE(cuMomentNou, 0);
        // The handler refers to local counters and insists on the start-up state, which the
        // successful retry below leaves.
        disconnect(app_.get(), &AppState::schimbat, this, nullptr);

        // The retry button runs at once; a success ends the back-off.
        QTRY_COMPARE(app_->incercari(), asteptari.size() + 1);
        QVERIFY(backend_.goleste());
        faraDocumente();
        raspunde("camere", sesiune("Ana", {"c1"}));
        app_->reincearcaAcum();
        QTRY_COMPARE(app_->stare(), Stare::gata);
        QCOMPARE(app_->incercari(), 0);
        QVERIFY(!app_->urmatoareaIncercare());
        QCOMPARE(ceas_->asteptari(), QList<qint64>({11400 * 1000}));
    }

    // A quiet refresh that fails keeps the data and retries in a minute; an explicit one
    // only returns the text.
    void reimprospatareEsuata()
    {
        pornesteCu("T-1", sesiune("Ana", {"c1"}));
        raspunde("legal_stare", QJsonObject {{"ok", false}, {"eroare", "Indisponibil."}}, 503);
        QCOMPARE(asteapta(app_->reincarca()), std::optional<QString>("Indisponibil."));
        // The failed explicit reload leaves the planned refresh where it was; it neither moves it
        // nor adds a retry.
        QCOMPARE(ceas_->asteptari(), QList<qint64>({11400 * 1000}));
        ceas_->avanseaza(11400s);
        QTRY_COMPARE(ceas_->asteptari(), QList<qint64>({60 * 1000}));
        QCOMPARE(app_->stare(), Stare::gata);
        QCOMPARE(iduri(*app_), QStringList({"c1"}));
    }

    void reimprospatareCuDocumente()
    {
        pornesteCu("T-1", sesiune("Ana", {"c1"}));
        raspunde("legal_stare", ok({{"necesar", QJsonArray {QJsonObject {{"tip", "gdpr"}, {"versiune", 2}}}}}));
        // The documents turn up during a quiet refresh. The gate opens without "camere" being
        // asked for, and the cameras loaded before are kept.
        ceas_->avanseaza(11400s);
        QTRY_COMPARE(app_->stare(), Stare::legal);
        QCOMPARE(actiuni(), QStringList({"legal_stare"}));
        QCOMPARE(app_->legalDocumente().first().value("tip").toString(), "gdpr");
        QCOMPARE(iduri(*app_), QStringList({"c1"}));
    }

    // A sign-in whose load fails opens the main frame and keeps retrying, as a failed quiet
    // refresh does: once a minute.
    void autentificareCuIncarcareEsuata()
    {
        // With "ori" 2 this reply serves the load at sign-in and the first retry; the third
        // request gets the reply scripted further down.
        raspunde("legal_stare", QJsonObject {{"ok", false}, {"eroare", "Indisponibil."}}, 503, {{"ori", 2}});
        asteapta(app_->seteazaSesiune(SesiuneNoua::dinRaspuns(ok({{"token", "T-2"}, {"profil", QJsonObject {{"nume", "Ana"}}}}))));
        QCOMPARE(app_->stare(), Stare::gata);
        // No "camere" reply has come yet, so the name can only be from the sign-in reply.
        QCOMPARE(app_->profil()->nume, "Ana");
        QCOMPARE(stocat(CheiStore::tokenCont), "T-2");
        QCOMPARE(ceas_->asteptari(), QList<qint64>({60 * 1000}));
        ceas_->avanseaza(60s);
        QTRY_COMPARE(actiuni().count("legal_stare"), 2);
        QTRY_COMPARE(ceas_->asteptari(), QList<qint64>({60 * 1000}));
        // The minute-long retries are separate from the start-up back-off, whose counter and next
        // moment stay untouched.
        QCOMPARE(app_->incercari(), 0);
        QVERIFY(!app_->urmatoareaIncercare());
        faraDocumente();
        raspunde("camere", sesiune("Ana", {"c9"}));
        ceas_->avanseaza(60s);
        QTRY_COMPARE(iduri(*app_), QStringList({"c9"}));
        QCOMPARE(ceas_->asteptari(), QList<qint64>({11400 * 1000}));
    }

    // ---- replies of an earlier session ----

    void raspunsVechi_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("corp");
        // The offset 0 marks the old account's data: had the late reply been applied, tz() would
        // be 0 and not the 7200 expected at the end.
        QTest::newRow("datele contului vechi") << 200 << sesiune("Ana", {"a1", "a2"}, {{"tz", 0}});
        QTest::newRow("401 tarziu") << 401 << eroare401();
        QTest::newRow("eroare") << 503 << QJsonObject {{"ok", false}, {"eroare", "Indisponibil."}};
    }
    void raspunsVechi()
    {
        QFETCH(int, status);
        QFETCH(QJsonObject, corp);
        pornesteCu("T-A", sesiune("Ana", {"a1"}));
        // Account A's refresh is answered late; meanwhile A signs out and B signs in.
        faraDocumente();
        // The first "camere" request gets the delayed reply, and "ori" 1 uses it up, so the second
        // account's request is answered at once by the next one.
        raspunde("camere", corp, status, {{"intarziere", 1.5}, {"ori", 1}});
        raspunde("camere", sesiune("Bogdan", {"b1"}));
        auto vechi = app_->reincarca(true);
        // The old request has to be at the backend before the sign-out, otherwise it could be
        // given up unsent and nothing would arrive late.
        QTRY_COMPARE(actiuni().count("camere"), 1);
        // Without the server part no "iesire" request is sent, so the switch of accounts fits into
        // the 1.5 s the old reply is held back.
        asteapta(app_->iesire({.laServer = false}));
        asteapta(app_->seteazaSesiune(SesiuneNoua::dinRaspuns(ok({{"token", "T-B"}, {"profil", QJsonObject {{"nume", "Bogdan"}}}}))));
        QVERIFY2(!vechi.isReady(), "răspunsul vechi a sosit prea devreme; testul nu a prins cursa");
        QCOMPARE(iduri(*app_), QStringList({"b1"}));

        // A reply that belongs to a session already left is dropped without a text, even when it
        // is a 401 or a 503.
        QCOMPARE(asteapta(std::move(vechi)), std::nullopt);
        QCOMPARE(app_->stare(), Stare::gata);
        QCOMPARE(app_->profil()->nume, "Bogdan");
        QCOMPARE(iduri(*app_), QStringList({"b1"}));
        QCOMPARE(app_->tz(), 7200);
        QCOMPARE(Api::token, "T-B");
        QCOMPARE(stocat(CheiStore::tokenCont), "T-B");
        // One timer only: the old load may neither add its own nor replace the one set by the new
        // session.
        QCOMPARE(ceas_->asteptari(), QList<qint64>({11400 * 1000}));
    }

    // Two start-up attempts overlap (the retry button pressed while one waits); the quick one
    // opens the main frame, the user locks the application, and then the slow one ends. Its
    // outcome does not take the lock screen away; an expiry still signs out.
    void incarcareTarzieDupaBlocare_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("corp");
        QTest::addColumn<int>("stare");
        QTest::newRow("reusita") << 200 << ok({{"necesar", QJsonArray {}}}) << int(Stare::blocat);
        QTest::newRow("documente") << 200
                                   << ok({{"necesar", QJsonArray {QJsonObject {{"tip", "termeni"}, {"versiune", 3}}}}})
                                   << int(Stare::blocat);
        QTest::newRow("esuata") << 503 << QJsonObject {{"ok", false}, {"eroare", "Indisponibil."}} << int(Stare::blocat);
        QTest::newRow("expirata") << 401 << eroare401() << int(Stare::autentificare);
    }
    void incarcareTarzieDupaBlocare()
    {
        QFETCH(int, status);
        QFETCH(QJsonObject, corp);
        asteapta(Store::setToken("T-1"));
        // Used once, so the first attempt waits 1.5 s and the second one, started by the retry
        // button, gets the quick reply after it.
        raspunde("legal_stare", corp, status, {{"intarziere", 1.5}, {"ori", 1}});
        faraDocumente();
        raspunde("camere", sesiune("Ana", {"c1"}));
        auto lenta = app_->init();
        // The slow attempt must have taken the delayed reply before the second starts, or the two
        // would swap replies.
        QTRY_COMPARE(actiuni().count("legal_stare"), 1);
        app_->reincearcaAcum();
        QTRY_COMPARE(app_->stare(), Stare::gata);
        QVERIFY2(!lenta.isReady(), "încercarea lentă s-a încheiat prea devreme; testul nu a prins cursa");
        app_->blocheaza();
        QCOMPARE(app_->stare(), Stare::blocat);

        asteapta(std::move(lenta));
        QTEST(int(app_->stare()), "stare");
        if (app_->stare() == Stare::blocat) {
            // The late failure must not plan a new start-up attempt behind the lock screen.
            QVERIFY(!app_->urmatoareaIncercare());
            QCOMPARE(app_->profil()->nume, "Ana");
        }
    }

    // ---- bad replies ----

    void cameraGresita()
    {
        QJsonObject r = sesiune("Ana", {"c1"});
        QJsonArray camere = r.value("camere").toArray();
        // One entry has an id but does not make a camera, the other is not even an object. Both
        // are skipped, and the cameras around them keep their order.
        camere.append(QJsonObject {{"id", "rea"}, {"caps", "live"}});
        camere.append(42);
        camere.append(camera("c3"));
        r.insert("camere", camere);
        pornesteCu("T-1", r);
        QCOMPARE(iduri(*app_), QStringList({"c1", "c3"}));
        QCOMPARE(Raport::coada().size(), 1);
        const QString text = Raport::coada().first().value("mesaj").toString();
        // The bad entry with an id is named by it, the one without by its position counted from
        // zero: c1 is 0, "rea" is 1 and the number 42 is 2. One report covers both.
        QVERIFY2(text.contains("rea") && text.contains("#2"), qPrintable(text));
    }

    void raspunsNeasteptat_data()
    {
        QTest::addColumn<QJsonObject>("corp");
        // Each reply is valid JSON with "ok" set and status 200, and fails only on a field that is
        // missing or has the wrong type.
        QTest::newRow("fara camere") << ok({{"profil", QJsonObject {}}});
        QTest::newRow("profil text") << ok({{"profil", "Ana"}, {"camere", QJsonArray {}}});
        QTest::newRow("tz text") << sesiune("Ana", {}, {{"tz", "7200"}});
        QTest::newRow("valabil zecimal") << sesiune("Ana", {}, {{"valabil_secunde", 12.5}});
    }
    void raspunsNeasteptat()
    {
        QFETCH(QJsonObject, corp);
        asteapta(Store::setToken("T-1"));
        faraDocumente();
        raspunde("camere", corp);
        asteapta(app_->init());
        // The start screen shows a text and retries; nothing of the reply is kept.
        QCOMPARE(app_->stare(), Stare::pornire);
        QCOMPARE(app_->mesaj(), std::optional<QString>("Serverul a trimis un răspuns neașteptat."));
        // A reply that cannot be used counts as a failed start-up attempt, so the back-off begins
        // with its first step of 6 s.
        QCOMPARE(ceas_->asteptari(), QList<qint64>({6000}));
        QVERIFY(!app_->profil());
        QCOMPARE(Raport::coada().size(), 1);
    }

    // ---- legal gate ----

    void porteLegala()
    {
        pornesteCu("T-1", sesiune("Ana", {"c1"}));
        // A 451 while signed in opens the gate, through the hook Api calls.
        const QJsonArray docs {QJsonObject {{"tip", "termeni"}, {"versiune", 3}},
                               QJsonObject {{"tip", 5}, {"versiune", "2024-1"}}};
        // The action itself has nothing to do with legal documents; the status 451 with the list
        // is what opens the gate.
        raspunde("echipamente", QJsonObject {{"ok", false}, {"legal", true}, {"documente", docs}}, 451);
        QCOMPARE(statusEroare(Api::post("echipamente")), 451);
        QCOMPARE(app_->stare(), Stare::legal);
        // The second document has a number as its type and text as its version, and is still kept
        // in the list.
        QCOMPARE(app_->legalDocumente().size(), 2);

        // Refused with a new list: the list shown changes and the text comes back.
        const QJsonArray noi {QJsonObject {{"tip", "gdpr"}, {"versiune", 1}}};
        raspunde("legal_accepta", QJsonObject {{"ok", false}, {"eroare", "Versiune nouă."}, {"documente", noi}}, 409,
                 {{"ori", 1}});
        QCOMPARE(asteapta(app_->acceptaLegal()), std::optional<QString>("Versiune nouă."));
        QCOMPARE(app_->stare(), Stare::legal);
        QCOMPARE(app_->legalDocumente().size(), 1);
        QCOMPARE(app_->legalDocumente().first().value("tip").toString(), "gdpr");

        // Clears the log as well, so entry 0 below is the second acceptance and not the refused
        // one.
        QVERIFY(backend_.goleste());
        raspunde("legal_accepta", ok());
        faraDocumente();
        raspunde("camere", sesiune("Ana", {"c1", "c2"}));
        QCOMPARE(asteapta(app_->acceptaLegal()), std::nullopt);
        QCOMPARE(actiuni(), QStringList({"legal_accepta", "legal_stare", "camere"}));
        const QJsonObject trimis = backend_.jurnal().at(0).toObject().value("corp").toObject();
        // What is accepted is the list now shown, as a map from type to version. The earlier
        // "termeni" 3 was replaced by the refusal and must not be sent.
        QCOMPARE(trimis.value("versiuni").toObject(), (QJsonObject {{"gdpr", 1}}));
        QCOMPARE(app_->stare(), Stare::gata);
        QCOMPARE(iduri(*app_), QStringList({"c1", "c2"}));
    }

    void profilActualizat()
    {
        pornesteCu("T-1", sesiune("Ana", {"c1"}));
        // A profile of the wrong type is ignored, and the one already held stays.
        app_->actualizeazaProfil(ok({{"profil", "nu"}}));
        QCOMPARE(app_->profil()->nume, "Ana");
        app_->actualizeazaProfil(ok({{"profil", QJsonObject {{"nume", "Ana Maria"}}}}));
        QCOMPARE(app_->profil()->nume, "Ana Maria");
    }
};

QTEST_GUILESS_MAIN(TestStare)
#include "test_state.moc"
