// Notification polling end to end: the scripted backend answers "notificari", python3-dbusmock's
// notification daemon shows them on the test's own session bus, the schedule comes from a real
// encrypted store on the private keyring (both from keyring_privat.sh). The polling's time moves
// only through CeasTest, set in UTC (the test runs with TZ=UTC, so that is also local time).
#include "backend_folosit.h"
#include "ceas_test.h"
#include "notificari_dbus.h"
#include "notificari_mock.h"
#include "puls_ui.h"
#include "sub_sanitizer.h"
#include "nucleu/api.h"
#include "nucleu/notificari/program_notificari.h"
#include "nucleu/notificari/push.h"
#include "nucleu/program.h"
#include "nucleu/raport.h"
#include "nucleu/setari.h"
#include "nucleu/state.h"
#include "nucleu/store.h"
#include "stocare_secret.h"

#include <QCoroTask>
#include <QDir>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace std::chrono_literals;

namespace {

template <class T> T asteapta(QCoro::Task<T>&& t) { return QCoro::waitFor(std::move(t)); }
void asteapta(QCoro::Task<>&& t) { QCoro::waitFor(std::move(t)); }

QJsonObject ok(QJsonObject o = {})
{
    o.insert(QStringLiteral("ok"), true);
    return o;
}

// One item of a "notificari" reply.
QJsonObject element(qint64 id, const QString& tip, QJsonObject extra = {})
{
    extra.insert(QStringLiteral("id"), id);
    extra.insert(QStringLiteral("tip"), tip);
    if (!extra.contains(QStringLiteral("titlu")))
        extra.insert(QStringLiteral("titlu"), QStringLiteral("Titlu %1").arg(id));
    if (!extra.contains(QStringLiteral("text")))
        extra.insert(QStringLiteral("text"), QStringLiteral("Text %1").arg(id));
    return extra;
}

QJsonArray elemente(qint64 de, qint64 pana, const QString& tip = QStringLiteral("detectie"))
{
    QJsonArray r;
    for (qint64 id = de; id <= pana; ++id)
        r.append(element(id, tip));
    return r;
}

// What the debug log received while it lived.
struct JurnalCapturat {
    static inline QStringList linii;
    static void handler(QtMsgType, const QMessageLogContext&, const QString& m) { linii << m; }
    QtMessageHandler vechi;
    JurnalCapturat() : vechi(qInstallMessageHandler(handler)) { linii.clear(); }
    ~JurnalCapturat() { qInstallMessageHandler(vechi); }
};

// Saturday 7 March 2026, 10:00 (UTC, and local time under TZ=UTC).
const QDateTime kSambata(QDate(2026, 3, 7), QTime(10, 0), Qt::UTC);

} // namespace

class TestPush : public QObject {
    Q_OBJECT

    QTemporaryDir dosar_ {QDir::homePath() + QStringLiteral("/push-XXXXXX")};
    BackendTest backend_;
    DaemonNotificari daemon_;
    std::unique_ptr<platforma::StocareSecretLinux> secret_;
    std::unique_ptr<platforma::NotificariDBus> local_;
    std::unique_ptr<CeasTest> ceas_;
    std::unique_ptr<AppState> app_;
    int numar_ = 0;

    void raspunde(const QJsonArray& notificari, int necitite = 0)
    {
        QVERIFY(backend_.raspunde(QStringLiteral("notificari"), 200,
                                  ok({{"notificari", notificari}, {"necitite", necitite}}), {{"ori", 1}}));
    }
    // A poll with the reply `notificari`, waited for.
    void interogare(const QJsonArray& notificari, int necitite = 0)
    {
        raspunde(notificari, necitite);
        asteapta(Push::verifica());
    }
    QStringList titluri() const
    {
        QStringList r;
        for (const ApelNotify& a : daemon_.notify())
            r << a.titlu;
        return r;
    }
    int cereri(const QString& act = QStringLiteral("notificari"))
    {
        const QJsonArray jurnal = backend_.jurnal();
        return int(std::count_if(jurnal.begin(), jurnal.end(), [&](const QJsonValue& j) {
            return j.toObject().value(QStringLiteral("corp")).toObject().value(QStringLiteral("act")).toString() == act;
        }));
    }
    void program(const char* json) { asteapta(Store::_set(ProgramNotificari::cheieStore, QString::fromUtf8(json))); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(QDBusConnection::sessionBus().isConnected(), "needs the private session bus of keyring_privat.sh");
        QVERIFY(dosar_.isValid());
        QVERIFY(backend_.porneste());
        QVERIFY(daemon_.porneste());
        folosesteBackendul(backend_);
        Program::seteaza(QStringLiteral("2.50.2+159"), QStringLiteral("Ostrel"), QStringLiteral("Ostrel Zadeda"),
                         QStringLiteral("ostrel_camere"));
        Api::seteazaTermen(20s);
    }

    void init()
    {
        Raport::reseteaza();
        Raport::seteazaIntarziere(std::chrono::hours(10));
        QVERIFY(backend_.goleste());
        QVERIFY(daemon_.golesteApelurile());
        secret_ = std::make_unique<platforma::StocareSecretLinux>();
        Store::configureaza(secret_.get(), dosar_.filePath(QStringLiteral("s%1/stocare.bin").arg(++numar_)));
        ProgramNotificari::reseteaza();
        ceas_ = std::make_unique<CeasTest>(kSambata);
        app_ = std::make_unique<AppState>(ceas_.get());
        local_ = std::make_unique<platforma::NotificariDBus>();
        Push::reseteaza();
        Push::init(local_.get(), ceas_.get());
        QTRY_VERIFY(local_->disponibil());
        Api::token = QStringLiteral("T-1");
    }

    void cleanup()
    {
        Push::reseteaza();
        app_.reset();
        local_.reset();
        Api::token.clear();
    }

    // The first poll only takes the baseline and the unread count; later ones show the new.
    void primaInterogare()
    {
        interogare(elemente(1, 3), 4);
        QVERIFY(daemon_.notify().isEmpty());
        QCOMPARE(Push::necitite().valoare(), 4);
        QCOMPARE(Push::ultimaVazuta(), 3);
        const QJsonObject cerere = backend_.jurnal().last().toObject();
        QCOMPARE(cerere.value("corp").toObject().value("cu_stare"), QJsonValue(true));
        QCOMPARE(cerere.value("antete").toObject().value("authorization").toString(), QStringLiteral("Bearer T-1"));

        interogare(elemente(1, 4), 5);
        QCOMPARE(titluri(), QStringList {QStringLiteral("Titlu 4")});
        QCOMPARE(Push::necitite().valoare(), 5);
        // Nothing new: nothing shown, whatever the reply repeats.
        interogare(elemente(1, 4), 5);
        QCOMPARE(daemon_.notify().size(), 1);
    }

    // The list looked at: the badge drops to 0 and then counts only the unread items that
    // arrived since (read and status items not), never more than the backend's own count; opened
    // before the first poll, that poll's items are seen; a new session starts from the backend's.
    void vazute()
    {
        interogare(elemente(1, 3), 7);
        QCOMPARE(Push::necitite().valoare(), 7);
        Push::marcheazaVazute();
        QCOMPARE(Push::necitite().valoare(), 0);
        interogare(elemente(1, 3), 7);
        QCOMPARE(Push::necitite().valoare(), 0);
        QJsonArray r = elemente(1, 5);
        r.append(element(6, QStringLiteral("alarma"), {{"citit", true}}));
        r.append(element(7, QStringLiteral("stare"), {{"date", QJsonObject {{"camera", "c1"}}}}));
        interogare(r, 9);
        QCOMPARE(Push::necitite().valoare(), 2);
        interogare(elemente(1, 5), 1);
        QCOMPARE(Push::necitite().valoare(), 1);

        Push::reseteaza();
        Push::init(local_.get(), ceas_.get());
        Push::marcheazaVazute();
        interogare(elemente(1, 4), 4);
        QCOMPARE(Push::necitite().valoare(), 0);
        interogare(elemente(1, 5), 5);
        QCOMPARE(Push::necitite().valoare(), 1);
    }

    // Eight new in one reply, listed in no particular order: the five newest, oldest first;
    // the other three are never shown. A missing title reads "Ostrel".
    void rafala()
    {
        interogare(elemente(1, 10));
        QJsonArray noi;
        for (qint64 id : {16, 11, 18, 13, 15, 12, 17})
            noi.append(element(id, QStringLiteral("detectie")));
        noi.append(QJsonObject {{"id", 14}, {"tip", "factura"}, {"text", "Factura F-14"}, {"date", QJsonObject {{"suma", 120}}}});
        interogare(noi, 8);
        QCOMPARE(titluri(), (QStringList {"Ostrel", "Titlu 15", "Titlu 16", "Titlu 17", "Titlu 18"}));
        QCOMPARE(daemon_.notify().first().text, QStringLiteral("Factura F-14"));
        QCOMPARE(Push::ultimaVazuta(), 18);
        interogare(noi, 8);
        QCOMPARE(daemon_.notify().size(), 5);
    }

    // A new item already read is not shown but counts as seen; a status item is published and
    // never shown.
    void cititSiStare()
    {
        interogare(elemente(1, 2));
        QJsonArray r = elemente(1, 2);
        r.append(element(3, QStringLiteral("alarma"), {{"citit", true}}));
        r.append(element(4, QStringLiteral("stare"), {{"date", QJsonObject {{"camera", "c1"}, {"on", false}}}}));
        r.append(element(5, QStringLiteral("stare"), {{"date", QJsonObject {{"camera", "c2"}, {"on", true}}}}));
        QList<QVariantMap> stari;
        connect(&Push::stare(), &NotificatorValoare::schimbat, this, [&] { stari << *Push::stare().valoare(); });
        interogare(r);
        QVERIFY(daemon_.notify().isEmpty());
        QCOMPARE(Push::ultimaVazuta(), 5);
        QCOMPARE(stari.size(), 2);
        QCOMPARE(stari.last(), (QVariantMap {{"camera", "c2"}, {"on", true}, {"tip", "stare"}, {"nid", 5}}));
        disconnect(&Push::stare(), nullptr, this, nullptr);
    }

    // Update notices of another platform are ignored; changes to an earlier notification
    // withdraw or replace it, whatever the schedule says.
    void actualizareSiModificari()
    {
        asteapta(arataLocal({{"tip", "actualizare"}, {"platforma", "windows"}, {"titlu", "Windows"}}));
        asteapta(arataLocal({{"tip", "actualizare"}, {"platforma", "linux"}, {"titlu", "Linux"}}));
        asteapta(arataLocal({{"tip", "actualizare"}, {"titlu", "Oricare"}}));
        QCOMPARE(titluri(), (QStringList {"Linux", "Oricare"}));

        QVERIFY(!asteapta(arataLocal({{"tip", "detectie"}, {"nid", 30}, {"titlu", "A"}})));
        QVERIFY(!asteapta(arataLocal({{"tip", "detectie"}, {"nid", "31"}, {"titlu", "B"}})));
        const uint s30 = *local_->idServer(30), s31 = *local_->idServer(31);

        asteapta(arataLocal({{"tip", "notif_upd"}, {"pentru", "30"}, {"retrage", "1"}}));
        QCOMPARE(daemon_.inchideri(), QList<uint> {s30});

        // Switched off: only the change of an earlier one still goes through.
        program("{\"oprit\": true}");
        ProgramNotificari::reseteaza();
        asteapta(arataLocal({{"tip", "general"}, {"titlu", "Oprit"}}));
        asteapta(arataLocal({{"tip", "notif_upd"}, {"pentru", 31}, {"titlu", "Poarta s-a închis"}, {"tip_orig", "acces"}}));
        asteapta(arataLocal({{"tip", "notif_upd"}, {"pentru", "nu"}, {"titlu", "Nimic"}}));
        const QList<ApelNotify> a = daemon_.notify();
        QCOMPARE(a.size(), 5);
        QCOMPARE(a.last().titlu, QStringLiteral("Poarta s-a închis"));
        QCOMPARE(a.last().inlocuieste, s31);
        QCOMPARE(a.last().text, QString());
        QCOMPARE(daemon_.inchideri().size(), 1);
    }

    // The schedule in the store holds back what it does not allow now (a Saturday morning).
    void programul_data()
    {
        QTest::addColumn<QByteArray>("stocat");
        QTest::addColumn<QStringList>("aratate");
        QTest::newRow("nimic") << QByteArray() << QStringList {"Titlu 2", "Titlu 3"};
        QTest::newRow("oprit") << QByteArray("{\"oprit\": true}") << QStringList {};
        QTest::newRow("detecție în afara programului")
            << QByteArray("{\"program\": {\"de\": \"08:00\", \"pana\": \"20:00\", \"zile\": [1, 2, 3, 4, 5]}}") << QStringList {"Titlu 3"};
        QTest::newRow("liniște începută vineri seara") << QByteArray("{\"liniste\": {\"de\": \"22:00\", \"pana\": \"11:00\", \"zile\": [5]}}")
                                                         << QStringList {};
        QTest::newRow("liniște începută joi seara") << QByteArray("{\"liniste\": {\"de\": \"22:00\", \"pana\": \"11:00\", \"zile\": [4]}}")
                                                      << QStringList {"Titlu 2", "Titlu 3"};
    }
    void programul()
    {
        QFETCH(QByteArray, stocat);
        QFETCH(QStringList, aratate);
        program(stocat.constData());
        interogare(elemente(1, 1));
        QJsonArray r = elemente(1, 2);
        r.append(element(3, QStringLiteral("factura")));
        interogare(r);
        QCOMPARE(titluri(), aratate);
        QCOMPARE(Push::ultimaVazuta(), 3);
    }

    // Quiet hours switched on in the run, as the schedule editor does (in place, then saved),
    // over the test clock's now: a detection and a call are held back at once, the change of
    // an earlier notification still replaces it; a fresh load reads the same hours.
    void linisteInRulare()
    {
        interogare(elemente(1, 1));
        interogare(elemente(1, 2));
        QCOMPARE(titluri(), QStringList {"Titlu 2"});
        const std::optional<uint> s2 = local_->idServer(2);
        QVERIFY(s2);
        ProgramNotificari::liniste = QVariantMap {{"de", "09:30"}, {"pana", "10:30"}, {"zile", QVariantList {6}}};
        asteapta(ProgramNotificari::salveaza());
        QJsonArray r = elemente(1, 3);
        r.append(element(4, QStringLiteral("apel")));
        interogare(r);
        QCOMPARE(titluri(), QStringList {"Titlu 2"});
        QCOMPARE(Push::ultimaVazuta(), 4);
        asteapta(arataLocal({{"tip", "notif_upd"}, {"pentru", 2}, {"titlu", "Persoana a plecat"}}));
        QCOMPARE(titluri(), (QStringList {"Titlu 2", "Persoana a plecat"}));
        QCOMPARE(daemon_.notify().last().inlocuieste, *s2);
        ProgramNotificari::reseteaza();
        asteapta(ProgramNotificari::incarca());
        QCOMPARE(ProgramNotificari::liniste->value("de").toString(), QStringLiteral("09:30"));
    }

    // A click from the daemon publishes the payload; the same signal from another connection,
    // or for an id this process did not show, publishes nothing.
    void clic()
    {
        interogare(elemente(1, 1));
        interogare(QJsonArray {element(2, QStringLiteral("factura"), {{"date", QJsonObject {{"factura", "F-2"}}}})});
        const uint s = *local_->idServer(2);
        QVERIFY(emiteDinAltaConexiune(QStringLiteral("ActionInvoked"), {s, QStringLiteral("default")}));
        QVERIFY(daemon_.emite(QStringLiteral("ActionInvoked"), QStringLiteral("us"), {s + 100, QStringLiteral("default")}));
        QTest::qWait(200);
        QVERIFY(!Push::deschide().valoare());
        QVERIFY(daemon_.emite(QStringLiteral("ActionInvoked"), QStringLiteral("us"), {s, QStringLiteral("default")}));
        QTRY_VERIFY(Push::deschide().valoare());
        QCOMPARE(*Push::deschide().valoare(),
                 (QVariantMap {{"factura", "F-2"}, {"tip", "factura"}, {"titlu", "Titlu 2"}, {"text", "Text 2"}, {"nid", 2}}));
    }

    // A notification the desktop refuses is logged in one short line (its number and kind, never
    // what it says) and not offered again.
    void esecNotify()
    {
        interogare(elemente(1, 1));
        QVERIFY(daemon_.notifyEsueazaOData());
        QJsonArray r = elemente(1, 1);
        r.append(element(2, QStringLiteral("detectie"), {{"date", QJsonObject {{"clip", "https://media.example/v.mp4?t=SECRET-TOKEN-77"}}}}));
        r.append(element(3, QStringLiteral("detectie")));
        {
            JurnalCapturat jurnal;
            interogare(r);
            const QString tot = JurnalCapturat::linii.join(u'\n');
            QVERIFY2(tot.contains(QStringLiteral("notificari linux: ")), qPrintable(tot));
            QVERIFY(tot.contains(QStringLiteral("refuzat de test")));
            QVERIFY(!tot.contains(QStringLiteral("SECRET-TOKEN-77")));
            QVERIFY2(tot.contains(QStringLiteral("refuzat de test (notificarea 2, detectie)")), qPrintable(tot));
            QVERIFY(!tot.contains(QStringLiteral("Text 2")) && !tot.contains(QStringLiteral("media.example")));
        }
        QCOMPARE(daemon_.notify().size(), 2);
        QCOMPARE(Push::ultimaVazuta(), 3);
        interogare(r);
        QCOMPARE(daemon_.notify().size(), 2);
        QCOMPARE(titluri().last(), QStringLiteral("Titlu 3"));
    }

    // The polling: the first tick 30 s after the start and every 30 s after; nothing is asked
    // while signed out; a poll asked for while one runs adds no request.
    void ceasul()
    {
        QCOMPARE(ceas_->asteptari(), QList<qint64> {30000});
        Api::token.clear();
        ceas_->avanseaza(30s);
        Push::inregistreaza();
        QTest::qWait(200);
        QCOMPARE(cereri(), 0);

        Api::token = QStringLiteral("T-1");
        QVERIFY(backend_.raspunde(QStringLiteral("notificari"), 200, ok({{"notificari", elemente(1, 2)}, {"necitite", 2}}),
                                  {{"intarziere", 0.3}}));
        ceas_->avanseaza(30s);
        QCOMPARE(ceas_->asteptari(), QList<qint64> {30000});
        Push::inregistreaza();
        asteapta(Push::verifica());
        QTRY_COMPARE(Push::necitite().valoare(), 2);
        QCOMPARE(cereri(), 1);
    }

    // Each session has its own baseline: after signing out and into another account, whose
    // items have lower ids, its first poll shows nothing and its next new item shows. A reply
    // that arrives after the session changed is dropped.
    void sesiuni()
    {
        QVERIFY(backend_.raspunde(QStringLiteral("legal_stare"), 200, ok({{"necesar", QJsonArray {}}})));
        QVERIFY(backend_.raspunde(QStringLiteral("camere"), 200, ok({{"profil", QJsonObject {{"id", 7}, {"nume", "Ana"}}}, {"camere", QJsonArray {}}})));
        asteapta(app_->seteazaSesiune(SesiuneNoua::dinRaspuns(ok({{"token", "T-A"}, {"profil", QJsonObject {{"nume", "Ana"}}}}))));
        QCOMPARE(app_->stare(), Stare::gata);
        interogare(elemente(1, 50), 3);
        interogare(elemente(1, 51), 4);
        QCOMPARE(titluri(), QStringList {"Titlu 51"});

        // Signing out while a poll waits for its reply: the reply changes nothing.
        QVERIFY(backend_.raspunde(QStringLiteral("notificari"), 200, ok({{"notificari", elemente(1, 60)}, {"necitite", 9}}),
                                  {{"intarziere", 0.5}, {"ori", 1}}));
        bool gata = false;
        [](bool& gata) -> QCoro::Task<> { co_await Push::verifica(); gata = true; }(gata);
        QTRY_COMPARE(cereri(), 3);
        OptiuniIesire iesire;
        iesire.laServer = false;
        asteapta(app_->iesire(iesire));
        QTRY_VERIFY(gata);
        QCOMPARE(Push::necitite().valoare(), 4);
        QCOMPARE(daemon_.notify().size(), 1);
        // Signed out: no request at all.
        asteapta(Push::verifica());
        QCOMPARE(cereri(), 3);

        asteapta(app_->seteazaSesiune(SesiuneNoua::dinRaspuns(ok({{"token", "T-B"}, {"profil", QJsonObject {{"nume", "Bogdan"}}}}))));
        interogare(elemente(1, 30), 1);
        QCOMPARE(daemon_.notify().size(), 1);
        QCOMPARE(Push::necitite().valoare(), 1);
        QCOMPARE(backend_.jurnal().last().toObject().value("antete").toObject().value("authorization").toString(),
                 QStringLiteral("Bearer T-B"));
        interogare(elemente(1, 31), 2);
        QCOMPARE(titluri(), (QStringList {"Titlu 51", "Titlu 31"}));
    }

    void canale_data()
    {
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("canal");
        const QList<std::pair<const char*, const char*>> r {{"alarma", "alarme"}, {"detectie", "detectii"}, {"acces", "acces"},
                                                            {"factura", "facturi"}, {"document", "documente"}, {"tichet", "tichete"},
                                                            {"apel", "apel"}, {"stare", "general"}, {"", "general"}};
        for (const auto& [tip, canal] : r)
            QTest::newRow(tip) << QString::fromLatin1(tip) << QString::fromLatin1(canal);
    }
    void canale()
    {
        QFETCH(QString, tip);
        QFETCH(QString, canal);
        QCOMPARE(canalPentru(tip), canal);
    }

    // Hostile replies: a title of 50 MB, 200 000 items, a gigabyte without a length. Each is
    // refused at the reply's cap or read and sifted off the UI thread: the UI thread never works
    // 50 ms without a break, and no more than five are shown.
    void raspunsuriOstile_data()
    {
        QTest::addColumn<QJsonObject>("generat");
        QTest::addColumn<bool>("faraLungime");
        QTest::addColumn<QStringList>("aratate");
        const QString x(64 * 1024, u'x');
        QTest::newRow("un titlu de 50 MB")
            << QJsonObject {{"inceput", "{\"ok\":true,\"notificari\":[{\"id\":9,\"tip\":\"detectie\",\"titlu\":\""},
                            {"element", x}, {"ori", 800}, {"sfarsit", "\"}]}"}}
            << false << QStringList {};
        QTest::newRow("200 000 de notificări")
            << QJsonObject {{"inceput", "{\"ok\":true,\"necitite\":3,\"notificari\":["},
                            {"element", "{\"id\":2,\"tip\":\"detectie\"},"}, {"ori", 199999},
                            {"sfarsit", "{\"id\":200001,\"tip\":\"detectie\",\"titlu\":\"Ultima\"}]}"}}
            << false << QStringList {"Ostrel", "Ostrel", "Ostrel", "Ostrel", "Ultima"};
        QTest::newRow("200 000 de notificări lungi")
            << QJsonObject {{"inceput", "{\"ok\":true,\"notificari\":["},
                            {"element", "{\"id\":2,\"tip\":\"detectie\",\"titlu\":\"Mișcare la poarta din spate\"},"},
                            {"ori", 199999}, {"sfarsit", "{\"id\":200001,\"tip\":\"detectie\"}]}"}}
            << false << QStringList {};
        QTest::newRow("un gigaoctet fără lungime")
            << QJsonObject {{"inceput", "{\"ok\":true,\"notificari\":[{\"id\":9,\"titlu\":\""}, {"element", x},
                            {"ori", 16384}, {"sfarsit", "\"}]}"}}
            << true << QStringList {};
    }
    void raspunsuriOstile()
    {
        QFETCH(QJsonObject, generat);
        QFETCH(bool, faraLungime);
        QFETCH(QStringList, aratate);
        // The UI thread's longest stretch over the reply, in CPU time. A machine under load
        // can stretch one turn past the bound now and then; reading the reply on the UI thread
        // does it every time: the bound must hold in one of three tries.
        std::chrono::milliseconds celMaiBun = std::chrono::hours(1);
        for (int incercare = 0; incercare < 3 && celMaiBun >= 50ms; ++incercare) {
            if (incercare > 0) {
                cleanup();
                init();
            }
            interogare(elemente(1, 1)); // the baseline
            QJsonObject regula {{"act", "notificari"}, {"generat", generat}, {"tip", "application/json"}, {"ori", 1}};
            if (faraLungime)
                regula.insert("fara_lungime", true);
            QVERIFY(backend_.regula(regula));
            PulsUi puls;
            asteapta(Push::verifica());
            celMaiBun = std::min(celMaiBun, puls.maxim());
            QCOMPARE(titluri(), aratate);
            if (subSanitizer::adresa())
                break;
        }
        if (!subSanitizer::adresa())
            QVERIFY2(celMaiBun < 50ms, qPrintable(QStringLiteral("%1 ms").arg(celMaiBun.count())));
    }

    // A notification without an id of its own gets a fresh one each time: two in the same
    // second are two notifications, not one replacing the other.
    void faraId()
    {
        asteapta(arataLocal({{"tip", "general"}, {"titlu", "Aplicația rulează în fundal"}}));
        asteapta(arataLocal({{"tip", "general"}, {"titlu", "Aplicația rulează în fundal"}}));
        const QList<ApelNotify> a = daemon_.notify();
        QCOMPARE(a.size(), 2);
        QCOMPARE(a[0].inlocuieste, 0u);
        QCOMPARE(a[1].inlocuieste, 0u);
    }
};

QTEST_GUILESS_MAIN(TestPush)
#include "test_push.moc"
