// The local notification schedule: its allow test (the stored settings, a kind and a moment of
// the machine's local time; 2 March 2026 is a Monday), and its load and save through the real
// encrypted store on the private keyring of keyring_privat.sh.
#include "nucleu/notificari/program_notificari.h"
#include "nucleu/store.h"
#include "stocare_secret.h"

#include <QCoroTask>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Checks the notification schedule on two paths. The allow rows parse a JSON text straight into
// the static settings of ProgramNotificari and ask about a kind at a fixed moment, so neither the
// clock nor the store is involved. The load and save tests go through Store instead, writing,
// resetting and loading again. Since those settings are shared statics, each run starts from a
// fresh store file and ends with a reset.
QDateTime la(int zi, const char* ora) { return QDateTime(QDate(2026, 3, zi), QTime::fromString(QString::fromLatin1(ora), u"HH:mm")); }
// Days of March 2026, not weekday numbers: Monday is 2 here but 1 in a "zile" list, where Sunday
// is 7.
constexpr int luni = 2, marti = 3, vineri = 6, sambata = 7, duminica = 8;

const char* kProgramLucru = R"({"oprit": false, "liniste": null, "program": {"de": "08:00", "pana": "20:00", "zile": [1, 2, 3, 4, 5]}})";
const char* kProgramNoapteVineri = R"({"program": {"de": "20:00", "pana": "08:00", "zile": [5]}})";
const char* kLinisteLuni = R"({"liniste": {"de": "22:00", "pana": "07:00", "zile": [1]}})";
const char* kLinisteZilnic = R"({"liniste": {"de": "22:00", "pana": "07:00"}})";
const char* kLinisteLucru = R"({"liniste": {"de": "22:00", "pana": "07:00", "zile": [1, 2, 3, 4, 5]}})";

// Blocks the test on an event loop until the task finishes, so the following line sees its
// effects.
void asteapta(QCoro::Task<>&& t) { QCoro::waitFor(std::move(t)); }

} // namespace

// Qt Test runs init and cleanup around every data row, not just around every test function, so no
// row sees what an earlier one stored or loaded.
class TestProgramNotificari : public QObject {
    Q_OBJECT
    QTemporaryDir dosar_ {QDir::homePath() + QStringLiteral("/program-XXXXXX")};
    // Owned here and handed to Store as a raw pointer, so it has to outlive the store operations
    // that use it.
    std::unique_ptr<platforma::StocareSecretLinux> secret_;
    int numar_ = 0;

private Q_SLOTS:
    void init()
    {
        secret_ = std::make_unique<platforma::StocareSecretLinux>();
        // The growing number gives every run its own directory (s1, s2 and so on), hence a store
        // with nothing saved in it.
        Store::configureaza(secret_.get(), dosar_.filePath(QStringLiteral("s%1/stocare.bin").arg(++numar_)));
    }
    void cleanup()
    {
        // Must come before the next init, which destroys the current secret_ while replacing it.
        asteapta(Store::asteaptaOperatiile());
        // Also makes the next incarca read the store again; without it the once-per-run rule would
        // leave the old settings standing.
        ProgramNotificari::reseteaza();
    }

    void permis_data()
    {
        QTest::addColumn<QString>("stocat");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QDateTime>("acum");
        QTest::addColumn<bool>("permis");
        // The values must be streamed in the order of the columns above; Qt Test checks their
        // types against them.
        auto rand = [](const char* nume, const char* stocat, const char* tip, QDateTime acum, bool permis) {
            QTest::newRow(nume) << QString::fromUtf8(stocat) << QString::fromLatin1(tip) << acum << permis;
        };
        rand("nimic salvat", "", "detectie", la(luni, "03:00"), true);
        // Unreadable settings fail open: a damaged text must not silence an alarm.
        rand("salvat stricat", "nu e json", "alarma", la(luni, "03:00"), true);
        rand("nu e obiect", "[1, 2]", "alarma", la(luni, "03:00"), true);
        rand("oprit: apel", R"({"oprit": true})", "apel", la(luni, "12:00"), false);
        rand("oprit: general", R"({"oprit": true})", "general", la(luni, "12:00"), false);
        rand("oprit ca text nu oprește", R"({"oprit": "true"})", "apel", la(luni, "12:00"), true);

        rand("detecție sâmbătă în afara programului", kProgramLucru, "detectie", la(sambata, "10:00"), false);
        // The programme restricts detections, access and alarms in these rows; invoices and calls
        // pass on a day it leaves out.
        rand("factură sâmbătă: programul nu o privește", kProgramLucru, "factura", la(sambata, "10:00"), true);
        rand("apel sâmbătă", kProgramLucru, "apel", la(sambata, "10:00"), true);
        // The interval is half-open: 20:00 is already outside, while 08:00 in the next row is
        // inside.
        rand("acces luni 20:00 (sfârșitul e afară)", kProgramLucru, "acces", la(luni, "20:00"), false);
        rand("alarmă luni 08:00", kProgramLucru, "alarma", la(luni, "08:00"), true);
        // The part after midnight belongs to the day the window began. Saturday 03:00 is minute
        // 180, before the end at 480, so the day looked up is Friday (5), which is listed.
        rand("program peste miezul nopții: sâmbătă 03:00 e vineri", kProgramNoapteVineri, "alarma", la(sambata, "03:00"), true);
        rand("program peste miezul nopții: sâmbătă 09:00", kProgramNoapteVineri, "alarma", la(sambata, "09:00"), false);
        rand("program peste miezul nopții: vineri 21:00", kProgramNoapteVineri, "detectie", la(vineri, "21:00"), true);
        rand("program peste miezul nopții: vineri 03:00 e joi", kProgramNoapteVineri, "detectie", la(vineri, "03:00"), false);
        // For the programme, equal ends mean the whole chosen day; for the quiet hours further
        // down, they mean no interval at all.
        rand("program toată ziua (început = sfârșit)", R"({"program": {"de": "09:00", "pana": "09:00", "zile": [1]}})", "detectie",
             la(luni, "03:00"), true);
        rand("program toată ziua, altă zi", R"({"program": {"de": "09:00", "pana": "09:00", "zile": [1]}})", "detectie",
             la(marti, "03:00"), false);

        rand("liniște luni 23:00", kLinisteLuni, "factura", la(luni, "23:00"), false);
        rand("liniște marți 06:00 (a început luni)", kLinisteLuni, "factura", la(marti, "06:00"), false);
        rand("liniște marți 23:00 (marți nu e aleasă)", kLinisteLuni, "factura", la(marti, "23:00"), true);
        rand("liniște luni 06:00 (a început duminică)", kLinisteLuni, "factura", la(luni, "06:00"), true);
        rand("liniște L-V: sâmbătă 06:00 e noaptea de vineri", kLinisteLucru, "factura", la(sambata, "06:00"), false);
        // Sunday 06:00 belongs to the night begun on Saturday (6), which is not listed, so even
        // the early hour is allowed.
        rand("liniște L-V: duminică 06:00", kLinisteLucru, "detectie", la(duminica, "06:00"), true);
        rand("liniște L-V: luni 06:00 (duminică nu e aleasă)", kLinisteLucru, "apel", la(luni, "06:00"), true);
        rand("liniște L-V: vineri 23:00", kLinisteLucru, "general", la(vineri, "23:00"), false);
        rand("liniște zilnică, luni 23:30", kLinisteZilnic, "apel", la(luni, "23:30"), false);
        rand("liniște zilnică, 06:59", kLinisteZilnic, "apel", la(duminica, "06:59"), false);
        rand("liniște zilnică, 07:00", kLinisteZilnic, "apel", la(duminica, "07:00"), true);
        rand("liniște zilnică, 21:59", kLinisteZilnic, "apel", la(duminica, "21:59"), true);
        // An empty day list acts like a missing one: the quiet hours hold every day.
        rand("liniște cu listă goală de zile", R"({"liniste": {"de": "22:00", "pana": "07:00", "zile": []}})", "general",
             la(marti, "02:00"), false);
        rand("liniște fără durată", R"({"liniste": {"de": "22:00", "pana": "22:00"}})", "general", la(luni, "22:30"), true);
        // Both tests must pass: 12:30 is inside the programme, but the quiet hours from 12:00 to
        // 13:00 still hold it back.
        rand("detecție în program, dar în liniște", R"({"program": {"de": "00:00", "pana": "23:59"}, "liniste": {"de": "12:00", "pana": "13:00"}})",
             "detectie", la(luni, "12:30"), false);
        rand("factură în afara programului, în afara liniștii", R"({"program": {"de": "08:00", "pana": "09:00"}, "liniste": {"de": "12:00", "pana": "13:00"}})",
             "factura", la(luni, "18:00"), true);
    }
    void permis()
    {
        QFETCH(QString, stocat);
        QFETCH(QString, tip);
        QFETCH(QDateTime, acum);
        QFETCH(bool, permis);
        // Fills the static settings that permis consults, bypassing the store and its once-per-run
        // load.
        ProgramNotificari::citeste(stocat);
        QCOMPARE(ProgramNotificari::permis(tip, acum), permis);
    }

    // What the store holds, read once per run: anything that is not the stored object leaves
    // the defaults; a second call reads nothing.
    void incarca_data()
    {
        QTest::addColumn<QString>("stocat");
        QTest::newRow("nimic") << QString();
        QTest::newRow("listă") << QStringLiteral("[]");
        QTest::newRow("nu e json") << QStringLiteral("nu e json");
        // Valid JSON with a wrong type in each field; each must fall back to its own default.
        QTest::newRow("oprit ca text") << QStringLiteral(R"({"oprit": "true", "liniste": 3, "program": "08:00"})");
    }
    void incarca()
    {
        QFETCH(QString, stocat);
        asteapta(Store::_set(ProgramNotificari::cheieStore, stocat));
        asteapta(ProgramNotificari::incarca());
        QVERIFY(!ProgramNotificari::oprit);
        QVERIFY(!ProgramNotificari::liniste);
        QVERIFY(!ProgramNotificari::program);
        // Stored meanwhile: this run does not read it again.
        asteapta(Store::_set(ProgramNotificari::cheieStore, QStringLiteral(R"({"oprit": true})")));
        asteapta(ProgramNotificari::incarca());
        QVERIFY(!ProgramNotificari::oprit);
    }

    // Saved, then loaded afresh: the same settings; the stored text keeps its keys in order.
    void salveazaSiIncarca()
    {
        ProgramNotificari::oprit = true;
        ProgramNotificari::program = QVariantMap {{"de", "08:00"}, {"pana", "20:00"}, {"zile", QVariantList {1, 3, 6}}};
        asteapta(ProgramNotificari::salveaza());
        // Compares the exact text, because "oprit" comes before "liniste", an order that
        // QJsonObject, which sorts its keys, would not give.
        QCOMPARE(QCoro::waitFor(Store::_get(ProgramNotificari::cheieStore)),
                 QStringLiteral(R"({"oprit":true,"liniste":null,"program":{"de":"08:00","pana":"20:00","zile":[1,3,6]}})"));
        // Empties the statics, so the values checked below can only come from the store.
        ProgramNotificari::reseteaza();
        QVERIFY(!ProgramNotificari::oprit);
        asteapta(ProgramNotificari::incarca());
        QVERIFY(ProgramNotificari::oprit);
        QVERIFY(!ProgramNotificari::liniste);
        QCOMPARE(ProgramNotificari::program->value("zile").toList(), (QVariantList {1, 3, 6}));
        QCOMPARE(ProgramNotificari::program->value("pana").toString(), QStringLiteral("20:00"));
        ProgramNotificari::oprit = false;
        ProgramNotificari::liniste = QVariantMap {{"de", "22:00"}, {"pana", "07:00"}, {"zile", QVariantList {7}}};
        // The second round swaps the roles, so a cleared programme must overwrite the one saved
        // earlier.
        ProgramNotificari::program.reset();
        asteapta(ProgramNotificari::salveaza());
        ProgramNotificari::reseteaza();
        asteapta(ProgramNotificari::incarca());
        QVERIFY(!ProgramNotificari::oprit && !ProgramNotificari::program);
        QCOMPARE(*ProgramNotificari::liniste, (QVariantMap {{"de", "22:00"}, {"pana", "07:00"}, {"zile", QVariantList {7}}}));
    }

    // Nothing loaded: everything is allowed.
    void nimicIncarcat() { QVERIFY(ProgramNotificari::permis(QStringLiteral("detectie"), la(luni, "03:00"))); }

    void minute_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("minute");
        QTest::newRow("07:30") << QStringLiteral("07:30") << 450;
        QTest::newRow("23:59") << QStringLiteral("23:59") << 1439;
        QTest::newRow("gol") << QString() << 0;
        // A part that is not a number counts as 0, so only the 15 minutes remain.
        QTest::newRow("ore stricate") << QStringLiteral("xx:15") << 15;
        QTest::newRow("minute stricate") << QStringLiteral("10:yy") << 600;
        // A lone piece serves as both hours and minutes: 7 * 60 + 7 = 427.
        QTest::newRow("o singură bucată") << QStringLiteral("7") << 427;
    }
    void minute()
    {
        QFETCH(QString, text);
        QFETCH(int, minute);
        QCOMPARE(ProgramNotificari::minute(text), minute);
    }
};

// Provides a QCoreApplication without a GUI, which the event loop behind the waits needs.
QTEST_GUILESS_MAIN(TestProgramNotificari)
#include "test_program_notificari.moc"
