// The rules and texts of the actions on a kept interval, and its two calls against the scripted
// backend: the request bodies as sent, the local check that sends nothing, the reply's message
// or "Gata." (also of a release), the limit refusal with its list. The test runs with the machine's zone set to UTC,
// Bucharest and Auckland: start texts in a skipped hour and intervals across a clock change
// must read the same everywhere.
#include "backend_folosit.h"
#include "sarcina_test.h"
#include "urmarire.h"

#include "nucleu/inregistrari/fragment_actiune.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace inregistrari;
using namespace Qt::Literals::StringLiterals;

namespace {
// Table rows feed the rule functions directly, and the last two tests send real calls to a backend
// that replies as told. Those calls run as coroutines while the test waits, after which the bodies
// the backend received are compared whole. The backend is started once and shared by the tests, so
// its record must be emptied before a test, and again inside a test that compares the bodies in
// stages. Dates are built in UTC and stand for the camera's wall clock, not for real instants.
CameraPtr camera(const QString& id, const QStringList& caps)
{
    return Camera::fromJson(QJsonObject {{"id", id}, {"nume", "Casa de marcat"}, {"caps", QJsonArray::fromStringList(caps)}});
}
// UTC has no clock changes, so any wall-clock reading exists in it. Built in local time, 03:30 on
// 31 March 2024 would not exist with the zone set to Bucharest and Qt would move it.
QDateTime t(int a, int l, int z, int h, int m, int s) { return QDateTime(QDate(a, l, z), QTime(h, m, s), Qt::UTC); }
} // namespace

class TestFragmentActiune : public QObject {
    Q_OBJECT

    BackendTest m_backend;

    // Comparing the full array checks the number of requests and their order, and an extra or
    // missing key in a body also fails.
    QJsonArray cereri() { return m_backend.corpuri(u"fragment_actiune"_s); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(pornesteBackendulEcranelor(m_backend)); }
    // Qt Test runs this before each data row too. Without it, the second row of eliberareMesaj
    // would find the first row's body still in the array and fail.
    void init() { QVERIFY(m_backend.goleste()); }

    // The two answers differ on purpose: "permis" follows the caps, while "posibil" is also true
    // for an id that starts with "isup_".
    void drepturi_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QStringList>("caps");
        QTest::addColumn<bool>("permis");
        QTest::addColumn<bool>("posibil");
        QTest::newRow("nimic") << "cam-1" << QStringList {"live"} << false << false;
        QTest::newRow("blocare") << "cam-1" << QStringList {"frag_blocare"} << true << true;
        QTest::newRow("stergere") << "cam-1" << QStringList {"frag_stergere"} << true << true;
        // The prefix alone makes the action possible but not permitted.
        QTest::newRow("cloud fara drepturi") << "isup_mg01_c1" << QStringList {} << false << true;
        // The prefix counts at the start of the id; in the middle it changes nothing.
        QTest::newRow("prefix in mijloc") << "cam_isup_1" << QStringList {} << false << false;
    }
    void drepturi()
    {
        QFETCH(QString, id);
        QFETCH(QStringList, caps);
        const CameraPtr c = camera(id, caps);
        QTEST(fragmentPermis(*c), "permis");
        QTEST(fragmentPosibil(*c), "posibil");
    }

    // Start texts: read naively (a skipped hour exists), written back; a text that does not
    // match gives the five minutes before the camera-local now.
    void startInitial_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QDateTime>("de");
        const QDateTime acum = t(2024, 3, 5, 16, 0, 0);
        QTest::newRow("fara Z") << "20240305T143000" << t(2024, 3, 5, 14, 30, 0);
        // The trailing Z is accepted but shifts nothing: 14:30 stays 14:30 with or without it.
        QTest::newRow("cu Z") << "20240305T143000Z" << t(2024, 3, 5, 14, 30, 0);
        // Bucharest jumps from 03:00 to 04:00 on this day, so 03:30 is missing from its local
        // clock and must still come back unchanged.
        QTest::newRow("ora sarita la Bucuresti") << "20240331T033000" << t(2024, 3, 31, 3, 30, 0);
        // Auckland skips 02:00 to 03:00 on this day, the same case for the other zone.
        QTest::newRow("ora sarita la Auckland") << "20240929T023000" << t(2024, 9, 29, 2, 30, 0);
        QTest::newRow("nu se potriveste") << "2024-03-05 14:30" << acum.addSecs(-300);
        QTest::newRow("gol") << "" << acum.addSecs(-300);
        // The shape is right but the date is not, so this falls back like a text that does not
        // match: 16:00:00 less 300 s gives 15:55:00.
        QTest::newRow("luna 13") << "20241305T143000" << acum.addSecs(-300);
        QTest::newRow("ora 25") << "20240305T253000" << acum.addSecs(-300);
    }
    void startInitial()
    {
        QFETCH(QString, start);
        QFETCH(QDateTime, de);
        // The 730 ms are extra to the table's now. The fallback must drop them, since the expected
        // 15:55:00 has no milliseconds.
        const QDateTime acum = t(2024, 3, 5, 16, 0, 0).addMSecs(730);
        const QDateTime r = inregistrari::startInitial(start, acum);
        QCOMPARE(r, de);
        // Comparing two QDateTime values compares instants, so a result in local time could pass
        // the line above; the time spec needs its own check.
        QCOMPARE(r.timeSpec(), Qt::UTC);
        // Texts that fell back have nothing to round-trip. The first 15 characters are the date,
        // the T and the time, which leaves out the Z that is not written back.
        if (start.size() >= 15 && _dinStart(start))
            QCOMPARE(_laStart(r), start.left(15));
        // A year below 1000 is written without a leading zero, giving "9870102T030405".
        QCOMPARE(_laStart(t(987, 1, 2, 3, 4, 5)), u"987"_s + u"0102T030405"_s);
    }

    void durata_data()
    {
        QTest::addColumn<QDateTime>("de");
        QTest::addColumn<QDateTime>("pana");
        QTest::addColumn<qint64>("durata");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("rosie");
        QTest::addColumn<bool>("acceptata");
        // The tail starts with the unit of the seconds, so the row texts stop at the bare number.
        const QString coada = u" s · cel mult 6 ore; blocate + salvate: cel mult 6 ore pe cameră"_s;
        const QString sfarsit = u"Sfârșitul trebuie să fie după început."_s;
        const QDateTime d = t(2024, 3, 5, 14, 30, 0);
        QTest::newRow("5 min") << d << d.addSecs(300) << qint64(300) << u"Durata: 5 min 0"_s + coada << false << true;
        // 3725 = 1 × 3600 + 2 × 60 + 5. Hours appear when there are some, while minutes are
        // written even at zero, as in the 5 s row.
        QTest::newRow("3725 s") << d << d.addSecs(3725) << qint64(3725) << u"Durata: 1 h 2 min 5"_s + coada << false
                                << true;
        // Too short is refused but not shown in red, so the colour alone does not tell whether an
        // interval will be accepted.
        QTest::newRow("5 s") << d << d.addSecs(5) << qint64(5) << u"Durata: 0 min 5"_s + coada << false << false;
        QTest::newRow("10 s") << d << d.addSecs(10) << qint64(10) << u"Durata: 0 min 10"_s + coada << false << true;
        QTest::newRow("6 ore") << d << d.addSecs(21600) << qint64(21600) << u"Durata: 6 h 0 min 0"_s + coada << false
                               << true;
        // One second past the inclusive limit of 21600 turns the text red and is refused, yet the
        // length is still written out.
        QTest::newRow("6 ore si o secunda") << d << d.addSecs(21601) << qint64(21601) << u"Durata: 6 h 0 min 1"_s + coada
                                            << true << false;
        // Zero and negative lengths share the sentence about the order, in place of a duration.
        QTest::newRow("egale") << d << d << qint64(0) << sfarsit << true << false;
        QTest::newRow("sfarsit inainte") << d << d.addSecs(-60) << qint64(-60) << sfarsit << true << false;
        // Across the spring change in Bucharest and the autumn one in Auckland: wall-clock
        // difference, never an hour more or less.
        QTest::newRow("peste schimbarea de primavara") << t(2024, 3, 31, 2, 30, 0) << t(2024, 3, 31, 4, 30, 0)
                                                       << qint64(7200) << u"Durata: 2 h 0 min 0"_s + coada << false
                                                       << true;
        // Auckland repeats 02:00 to 03:00 on this day, so two hours can really pass between these
        // readings; the wall-clock answer stays 3600.
        QTest::newRow("peste schimbarea de toamna") << t(2024, 4, 7, 2, 30, 0) << t(2024, 4, 7, 3, 30, 0)
                                                    << qint64(3600) << u"Durata: 1 h 0 min 0"_s + coada << false << true;
    }
    void durata()
    {
        QFETCH(QDateTime, de);
        QFETCH(QDateTime, pana);
        QFETCH(qint64, durata);
        QCOMPARE(_durata(de, pana), durata);
        QTEST(textDurata(durata), "text");
        QTEST(durataRosie(durata), "rosie");
        QFETCH(bool, acceptata);
        // The checks in the catch block do not run when nothing is thrown. The flag makes a
        // missing refusal fail as surely as an unwanted one.
        bool refuzata = false;
        try {
            verificaDurata(durata);
        } catch (const ApiError& e) {
            refuzata = true;
            QCOMPARE(e.code, 400);
            QCOMPARE(e.mesaj, u"Intervalul trebuie să aibă între 10 secunde și 6 ore (verifică ora de început și de "
                              u"sfârșit)."_s);
            // A local refusal carries no data, unlike the limit refusal, whose list of kept
            // intervals travels there.
            QVERIFY(e.date.isEmpty());
        }
        QCOMPARE(refuzata, !acceptata);
    }

    void salvari_data()
    {
        QTest::addColumn<QJsonObject>("salvare");
        QTest::addColumn<bool>("salvat");
        QTest::addColumn<QString>("titlu");
        QTest::addColumn<QString>("subtitlu");
        // Minutes are rounded up, so 61 s reads as 2 min. The "_c3" ending of the id becomes
        // "camera 3".
        QTest::newRow("salvat, 61 s") << QJsonObject {{"tip", "salvat"}, {"start", "2026-12-15 14:05:10"}, {"secunde", 61},
                                                      {"camera", "isup_NVR7781_c3"}, {"id", 7001}}
                                      << true << u"15.12 14:05 · 2 min"_s << u"NVR7781 · camera 3"_s;
        // 5400 / 3600 = 1.5, written with a decimal comma. Without a "_c" ending, the id just
        // loses its prefix.
        QTest::newRow("blocat, 5400 s, cu T") << QJsonObject {{"tip", "blocat"}, {"start", "2026-01-02T09:00:00"},
                                                              {"secunde", 5400}, {"camera", "isup_mg01_1"}}
                                              << false << u"02.01 09:00 · 1,5 h"_s << u"mg01_1"_s;
        QTest::newRow("alt tip, 60 s, fara secunde") << QJsonObject {{"tip", "lucru"}, {"start", "2026-01-02 09:00"},
                                                                     {"secunde", 60}, {"camera", "cam-1"}}
                                                     << false << u"02.01 09:00 · 1 min"_s << u"cam-1"_s;
        // At 3600 s the length is already in hours, with its decimal kept. The Z does not shift
        // the time, and a missing camera leaves the subtitle empty.
        QTest::newRow("3600 s") << QJsonObject {{"tip", "salvat"}, {"start", "2026-01-02 09:00:00Z"}, {"secunde", 3600}}
                                << true << u"02.01 09:00 · 1,0 h"_s << u""_s;
        // A start that cannot be read is shown as it came, and 30.5 s still rounds up to a whole
        // minute.
        QTest::newRow("start necitibil") << QJsonObject {{"tip", "salvat"}, {"start", "ieri la 9"}, {"secunde", 30.5}}
                                         << true << u"ieri la 9 · 1 min"_s << u""_s;
        // 30 February has the right shape but is no date, so the raw text is shown; missing
        // seconds count as 0.
        QTest::newRow("data imposibila") << QJsonObject {{"start", "2026-02-30 09:00:00"}}
                                         << false << u"2026-02-30 09:00:00 · 0 min"_s << u""_s;
        QTest::newRow("nimic") << QJsonObject {} << false << u" · 0 min"_s << u""_s;
    }
    void salvari()
    {
        QFETCH(QJsonObject, salvare);
        const SalvareAfisata a = afiseazaSalvare(salvare);
        QTEST(a.salvat, "salvat");
        QTEST(a.titlu, "titlu");
        QTEST(a.subtitlu, "subtitlu");
    }

    // The calls: the bodies as sent, the message, the local refusal without a request, the
    // limit refusal read from the error.
    void actiune()
    {
        const QDateTime de = t(2024, 3, 5, 14, 30, 0);
        QVERIFY(m_backend.raspunde("fragment_actiune", 200, QJsonObject {{"ok", true}, {"mesaj", "Clipul se pregătește."}},
                                   {{"ori", 1}}));
        auto r = urmareste(actioneazaFragment(u"isup_mg01_1"_s, de, de.addSecs(300), u"salveaza"_s));
        QTRY_VERIFY_WITH_TIMEOUT(r->gata, 20000);
        QCOMPARE(r->valoare, u"Clipul se pregătește."_s);
        QVERIFY(m_backend.raspunde("fragment_actiune", 200, QJsonObject {{"ok", true}}));
        r = urmareste(actioneazaFragment(u"cam-1"_s, t(2024, 3, 31, 2, 30, 0), t(2024, 3, 31, 4, 30, 0), u"sterge"_s));
        QTRY_VERIFY_WITH_TIMEOUT(r->gata, 20000);
        QCOMPARE(r->valoare, u"Gata."_s);
        // The start goes out without a Z and the length in seconds. The second interval crosses
        // the Bucharest change and must still be sent as 7200, not 3600.
        QCOMPARE(cereri(), (QJsonArray {QJsonObject {{"camera", "isup_mg01_1"}, {"start", "20240305T143000"},
                                                     {"durata", 300}, {"actiune", "salveaza"}},
                                        QJsonObject {{"camera", "cam-1"}, {"start", "20240331T023000"},
                                                     {"durata", 7200}, {"actiune", "sterge"}}}));

        // Too short: refused here, nothing sent.
        QVERIFY(m_backend.goleste());
        bool refuz = false;
        // A coroutine lambda reaches its captures through the closure object, so the lambda needs
        // a name that outlives the task; a temporary would leave the references dangling after the
        // first suspension.
        auto faScurt = [&]() -> QCoro::Task<> {
            try {
                co_await actioneazaFragment(u"cam-1"_s, de, de.addSecs(5), u"blocheaza"_s);
            } catch (const ApiError& e) {
                refuz = e.code == 400;
            }
        };
        auto rs = urmareste(faScurt());
        QTRY_VERIFY(rs->gata);
        QVERIFY(refuz);
        QCOMPARE(cereri(), QJsonArray {});

        // The limit: 409 with `limita` and the list; its camera and id go back as received.
        const QJsonArray salvate {QJsonObject {{"tip", "salvat"}, {"camera", "isup_mg01_1"}, {"id", "a-7"}},
                                  QJsonObject {{"tip", "blocat"}, {"camera", 42}, {"id", 7002}}, "nu e obiect"};
        QVERIFY(m_backend.raspunde("fragment_actiune", 409,
                                   QJsonObject {{"ok", false}, {"eroare", "Ai atins limita."}, {"limita", true},
                                                {"salvate", salvate}},
                                   {{"ori", 1}}));
        // The error is copied out of the catch block because the checks on it run after the task
        // has ended.
        std::optional<ApiError> eroare;
        auto faLimita = [&]() -> QCoro::Task<> {
            try {
                co_await actioneazaFragment(u"isup_mg01_1"_s, de, de.addSecs(60), u"blocheaza"_s);
            } catch (const ApiError& e) {
                eroare = e;
            }
        };
        auto rl = urmareste(faLimita());
        QTRY_VERIFY_WITH_TIMEOUT(rl->gata, 20000);
        QVERIFY(eroare);
        QVERIFY(esteLimita(*eroare));
        QCOMPARE(eroare->mesaj, u"Ai atins limita."_s);
        const QList<QJsonObject> lista = salvateDin(*eroare);
        // Three entries were sent and the plain string is dropped, leaving the two objects.
        QCOMPARE(lista.size(), 2);
        // The flag must be a JSON boolean and the code 409; the text "true", or a true flag under
        // 400, is not a limit refusal.
        QVERIFY(!esteLimita(ApiError(409, u"x"_s, {{"limita", "true"}})));
        QVERIFY(!esteLimita(ApiError(400, u"x"_s, {{"limita", true}})));
        QVERIFY(salvateDin(ApiError(409, u"x"_s, {{"salvate", "nu"}})).isEmpty());

        // Clears the refused request, so that the array below holds just the releases.
        QVERIFY(m_backend.goleste());
        QVERIFY(m_backend.raspunde("fragment_actiune", 200, QJsonObject {{"ok", true}}));
        // Each release is awaited before the next starts, which fixes the order of the bodies
        // compared below.
        auto faEliberari = [&]() -> QCoro::Task<> {
            for (const QJsonObject& s : lista)
                co_await elibereazaFragment(s);
        };
        auto re = urmareste(faEliberari());
        QTRY_VERIFY_WITH_TIMEOUT(re->gata, 20000);
        // Ids and cameras keep their JSON type: "a-7" stays a string and 42 a number, and a
        // conversion to text would fail here.
        QCOMPARE(cereri(), (QJsonArray {QJsonObject {{"camera", "isup_mg01_1"}, {"actiune", "deblocheaza"}, {"id", "a-7"}},
                                        QJsonObject {{"camera", 42}, {"actiune", "deblocheaza"}, {"id", 7002}}}));
    }

    // A release answers the text to show: the reply's `mesaj` in its text form, "Gata." without
    // one; a refusal arrives as ApiError.
    void eliberareMesaj_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("raspuns");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<QString>("eroare");
        QTest::newRow("cu mesaj") << 200 << QJsonObject {{"ok", true}, {"mesaj", "Clipul a fost eliberat."}}
                                  << "Clipul a fost eliberat." << "";
        QTest::newRow("fara mesaj") << 200 << QJsonObject {{"ok", true}} << "Gata." << "";
        // An empty message counts as a missing one.
        QTest::newRow("mesaj gol") << 200 << QJsonObject {{"ok", true}, {"mesaj", ""}} << "Gata." << "";
        QTest::newRow("mesaj numar") << 200 << QJsonObject {{"ok", true}, {"mesaj", 3}} << "3" << "";
        QTest::newRow("refuz") << 403 << QJsonObject {{"ok", false}, {"eroare", "Nu ai acest drept."}} << ""
                               << "Nu ai acest drept.";
    }
    void eliberareMesaj()
    {
        QFETCH(int, status);
        QFETCH(QJsonObject, raspuns);
        QFETCH(QString, mesaj);
        QFETCH(QString, eroare);
        QVERIFY(m_backend.raspunde("fragment_actiune", status, raspuns));
        // The outcome holds either a value or an error text, so the other one is expected to be
        // empty.
        const Iesire<QString> r = asteaptaSarcina(elibereazaFragment({{"camera", "cam-1"}, {"id", 17}}));
        QCOMPARE(r.eroare, eroare);
        QCOMPARE(r.valoare, mesaj);
        // A single body is expected for the refusal as well, so a release that is refused must not
        // be sent again.
        QCOMPARE(cereri(), (QJsonArray {QJsonObject {{"camera", "cam-1"}, {"actiune", "deblocheaza"}, {"id", 17}}}));
    }
};

QTEST_GUILESS_MAIN(TestFragmentActiune)
#include "test_fragment_actiune.moc"
