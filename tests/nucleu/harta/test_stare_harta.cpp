// The map's core without widgets. The map check that the event screens run: one "harta" per
// run once answered, the two flags as the reply says, unknown after a failure (and asked
// again), and the demo's map. The vehicle route's model: the geodesic against GeodSolve, the
// arrows and their thinning, the speeds, the texts, the line and the caught cameras, and
// replies of every shape.
#include "backend_folosit.h"
#include "nucleu/api.h"
#include "nucleu/harta/cerere_traseu.h"
#include "nucleu/harta/geodezie.h"
#include "nucleu/harta/stare_harta.h"
#include "nucleu/harta/texte_traseu.h"
#include "nucleu/harta/traseu.h"
#include "nucleu/raport.h"
#include "nucleu/setari.h"

#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <numbers>

using namespace std::chrono_literals;

namespace {

// Cameras numbered 1 to n, one degree of latitude apart from 44.4 north. With n of 0 the result is
// an empty list, which the map check reads differently from a missing one only in shape, not in
// outcome.
QJsonArray camere(int n)
{
    QJsonArray a;
    for (int i = 0; i < n; ++i)
        a << QJsonObject {{"id", i + 1}, {"lat", 44.4 + i}, {"lng", 26.1}};
    return a;
}

using traseu::Traseu;

// A route point at a position, `dt` seconds from the reading, with `nivel`.
QJsonObject punct(const QJsonValue& camera, double lat, double lng, double dt, const QString& nivel,
                  const QJsonObject& alte = {})
{
    // `camera` is a QJsonValue because the replies carry it as a number, a text or null, and
    // prinse() uses all three.
    QJsonObject o {{"camera", camera}, {"lat", lat}, {"lng", lng}, {"dt", dt}, {"nivel", nivel}};
    // insert() replaces a key that is already there, so `alte` can add fields such as "start" or
    // "viteza" and can also override one of the five given above.
    for (auto it = alte.begin(); it != alte.end(); ++it)
        o.insert(it.key(), it.value());
    return o;
}

QJsonObject traseuCu(const QJsonArray& puncte, const QJsonObject& alte = {})
{
    QJsonObject o {{"ok", true}, {"puncte", puncte}};
    for (auto it = alte.begin(); it != alte.end(); ++it)
        o.insert(it.key(), it.value());
    return o;
}

// The degrees of latitude that `metri` north make on the 6,371 km sphere.
double grade(double metri) { return metri / geodezie::razaSfera * 180.0 / std::numbers::pi; }

// Turns a list of positions into one text that a data row can state as its expected result. The
// default number format drops trailing zeros, so 45.0 and 25.0 give "45,25".
QString pozitiiText(const QList<PunctHarta>& l)
{
    QStringList r;
    for (const PunctHarta& p : l)
        r.append(QStringLiteral("%1,%2").arg(p.lat).arg(p.lng));
    return r.join(u';');
}

// GeodSolve's inverse distances, one per "lat1 lng1 lat2 lng2" line.
QList<double> geodSolve(const QStringList& linii)
{
    // One process answers all the lines. An empty list stands for a program that did not start,
    // ran over 20 seconds or ended with an error, so the caller has to check the size before it
    // reads a distance.
    QProcess p;
    p.start(QStringLiteral("GeodSolve"), {QStringLiteral("-i"), QStringLiteral("-p"), QStringLiteral("6")});
    if (!p.waitForStarted(20000))
        return {};
    p.write(QString(linii.join(u'\n') + u'\n').toLatin1());
    // The end of input is what lets GeodSolve finish; with the channel left open, the wait below
    // would run to its limit.
    p.closeWriteChannel();
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        return {};
    QList<double> r;
    // With -i an output line holds two azimuths and then the distance in metres, hence the third
    // field. The empty piece after the last newline does not split into three fields and is
    // skipped.
    for (const QByteArray& l : p.readAllStandardOutput().split('\n'))
        if (const QList<QByteArray> c = l.simplified().split(' '); c.size() == 3)
            r.append(c[2].toDouble());
    return r;
}

} // namespace

// Registers the type for QVariant, which carries the values from distanta_data() to QFETCH. The
// macro belongs at global scope, so it stands after the unnamed namespace.
Q_DECLARE_METATYPE(PunctHarta)

class TestStareHarta : public QObject {
    Q_OBJECT

    BackendTest m_backend;

    // Counts the logged requests whose body has "harta" as its "act"; the comparison adds 0 or 1.
    // The exact counts expected by verifica() and esecuri() hold only if the log starts each row
    // without earlier requests.
    int cereriHarta()
    {
        int n = 0;
        for (const QJsonValue& c : m_backend.jurnal())
            n += c[QLatin1String("corp")][QLatin1String("act")] == QLatin1String("harta");
        return n;
    }

private Q_SLOTS:
    // Runs once, before the first test. A failed QVERIFY here stops the whole run, so no test
    // meets a backend that did not start.
    void initTestCase()
    {
        QVERIFY(!BackendTest::dosarCertificate().isEmpty());
        QVERIFY(m_backend.porneste());
        folosesteBackendul(m_backend);
        // The deadline is shared by all the tests: esecuri() shortens it for one row and has to
        // put it back.
        Api::seteazaTermen(20s);
        // Ten hours is far longer than the run. cerereTraseu() takes the last entry of the log as
        // its own request, so a delayed one arriving from elsewhere would upset it.
        Raport::seteazaIntarziere(10h);
    }
    // QtTest calls this before each test and again before each of its data rows. Without it, an
    // answer remembered from the previous row would let verifica() finish with no request, and the
    // counts would be wrong.
    void init()
    {
        QVERIFY(m_backend.goleste());
        StareHarta::i().uita();
    }

    void verifica_data()
    {
        // The rows fix two rules. Cameras count only as a list with something in it. The route
        // needs both such a list and a real boolean true: the text "true" gives false, and so does
        // true next to an empty, null, missing or object "camere".
        QTest::addColumn<QJsonObject>("raspuns");
        QTest::addColumn<bool>("areCamere");
        QTest::addColumn<bool>("traseuActiv");
        QTest::newRow("camere si traseu") << QJsonObject {{"ok", true}, {"camere", camere(2)}, {"traseu", true}} << true << true;
        QTest::newRow("camere fara traseu") << QJsonObject {{"ok", true}, {"camere", camere(1)}, {"traseu", false}} << true << false;
        QTest::newRow("traseu fara camere") << QJsonObject {{"ok", true}, {"camere", QJsonArray()}, {"traseu", true}} << false << false;
        QTest::newRow("camere null") << QJsonObject {{"ok", true}, {"camere", QJsonValue::Null}, {"traseu", true}} << false << false;
        QTest::newRow("camere lipsa") << QJsonObject {{"ok", true}, {"traseu", true}} << false << false;
        QTest::newRow("camere obiect") << QJsonObject {{"ok", true}, {"camere", QJsonObject {{"a", 1}}}, {"traseu", true}} << false << false;
        QTest::newRow("traseu text") << QJsonObject {{"ok", true}, {"camere", camere(1)}, {"traseu", "true"}} << true << false;
        QTest::newRow("traseu lipsa") << QJsonObject {{"ok", true}, {"camere", camere(3)}} << true << false;
    }
    // Called twice: one "harta", the flags as the reply says, one change announced.
    void verifica()
    {
        QFETCH(QJsonObject, raspuns);
        QFETCH(bool, areCamere);
        QFETCH(bool, traseuActiv);
        QVERIFY(m_backend.raspunde(QStringLiteral("harta"), 200, raspuns));
        // The spy has to exist before the first check, or the one announced change would be
        // missed.
        QSignalSpy schimbari(&StareHarta::i(), &StareHarta::schimbat);
        // On an optional, ! asks whether it holds a value, so this passes only while the flag is
        // unknown; a known false would fail here.
        QVERIFY(!StareHarta::i().traseuActiv());
        QCoro::waitFor(StareHarta::i().verifica());
        // Has to finish from the remembered answer, with neither a second request nor a second
        // signal; the counts below prove both.
        QCoro::waitFor(StareHarta::i().verifica());
        QCOMPARE(cereriHarta(), 1);
        // Comparing with an optional rather than a plain bool keeps "unknown" apart from "false",
        // which half of these rows expect for at least one flag.
        QCOMPARE(StareHarta::i().areCamere(), std::optional<bool>(areCamere));
        QCOMPARE(StareHarta::i().traseuActiv(), std::optional<bool>(traseuActiv));
        QCOMPARE(schimbari.size(), 1);
    }

    // A failed check leaves both flags unknown and changes nothing; the next check asks again.
    void esecuri_data()
    {
        // Two kinds of failure: an error status that arrives with a body, and silence. In the
        // silent row the status 200 has no effect, since nothing is sent and the deadline ends the
        // request.
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("mod");
        QTest::newRow("refuz") << 403 << QStringLiteral("raspunde");
        QTest::newRow("server") << 500 << QStringLiteral("raspunde");
        QTest::newRow("fara raspuns") << 200 << QStringLiteral("taci");
    }
    void esecuri()
    {
        QFETCH(int, status);
        QFETCH(QString, mod);
        // The order of the two replies matters: the failure is set first and for one use ("ori"
        // 1), so the second check meets the good reply set after it.
        QVERIFY(m_backend.raspunde(QStringLiteral("harta"), status, QJsonObject {{"ok", false}, {"eroare", "Nu."}},
                                   {{"ori", 1}, {"mod", mod}}));
        QVERIFY(m_backend.raspunde(QStringLiteral("harta"), 200,
                                   QJsonObject {{"ok", true}, {"camere", camere(1)}, {"traseu", true}}));
        QSignalSpy schimbari(&StareHarta::i(), &StareHarta::schimbat);
        // Only the silent row waits for its deadline, so only that row gets a short one; the
        // others keep 20 seconds and cannot fail from a slow machine.
        Api::seteazaTermen(mod == u"taci" ? 1500ms : 20s);
        QCoro::waitFor(StareHarta::i().verifica());
        // Restored before the comparisons, because a failed QCOMPARE leaves the function at once
        // and would otherwise hand the 1.5 seconds on to the tests that follow.
        Api::seteazaTermen(20s);
        QCOMPARE(StareHarta::i().areCamere(), std::nullopt);
        QCOMPARE(StareHarta::i().traseuActiv(), std::nullopt);
        QCOMPARE(schimbari.size(), 0);
        QCoro::waitFor(StareHarta::i().verifica());
        // Two requests show that a failure is not remembered as an answer, unlike the success in
        // verifica().
        QCOMPARE(cereriHarta(), 2);
        QCOMPARE(StareHarta::i().traseuActiv(), std::optional<bool>(true));
        QCOMPARE(schimbari.size(), 1);
    }

    // The demo account has its cameras on the map and the vehicle route; an access code sees
    // the map of its cameras without the route.
    void demo()
    {
        // Calls the demo's Python code directly and prints two bodies as one JSON list: first the
        // account's, then the access code's. The folder of the module goes in as an argument, so
        // the script needs no fixed path to it.
        QProcess p;
        p.start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral("-c"),
                 QStringLiteral("import json, sys; sys.path.insert(0, sys.argv[1]); import demo_backend as d; "
                                "x = d.Demo('http://127.0.0.1:9'); "
                                "print(json.dumps([x.act_harta({}, False)['corp'], x.act_harta({}, True)['corp']]))"),
                 QStringLiteral(OSTREL_TESTE_DIR "/comun")});
        QVERIFY(p.waitForFinished(20000) && p.exitCode() == 0);
        const QJsonArray r = QJsonDocument::fromJson(p.readAllStandardOutput()).array();
        QCOMPARE(r.size(), 2);
        // The coordinates have to be JSON numbers, since a text would not be read as a position.
        // An empty list passes this loop but not the check after it: the route is active only when
        // there are cameras.
        for (const QJsonValue& c : r[0][QLatin1String("camere")].toArray())
            QVERIFY(c[QLatin1String("lat")].isDouble() && c[QLatin1String("lng")].isDouble());
        // seteaza() takes a reply without any request. The second call replaces the first answer,
        // so the route flag has to go from true back to false while the cameras stay.
        StareHarta::i().seteaza(r[0].toObject());
        QCOMPARE(StareHarta::i().traseuActiv(), std::optional<bool>(true));
        StareHarta::i().seteaza(r[1].toObject());
        QCOMPARE(StareHarta::i().areCamere(), std::optional<bool>(true));
        QCOMPARE(StareHarta::i().traseuActiv(), std::optional<bool>(false));
    }

    // The route's request: by event its ev_id; by plate the plate, and the pass only once
    // known; sent as "traseu" with the reply given back whole.
    void cerereTraseu_data()
    {
        // The last row has both ids: the plate decides, so the body carries the plate's pass 12
        // and the event's 77 is left out. With no pass known, "ev_id" is absent rather than null.
        QTest::addColumn<std::optional<qint64>>("evId");
        QTest::addColumn<QString>("placuta");
        QTest::addColumn<std::optional<qint64>>("evIdPlacuta");
        QTest::addColumn<QJsonObject>("corp");
        QTest::newRow("eveniment") << std::optional<qint64>(77) << QString() << std::optional<qint64>() << QJsonObject {{"ev_id", 77}};
        QTest::newRow("număr") << std::optional<qint64>() << QStringLiteral("B123OST") << std::optional<qint64>()
                               << QJsonObject {{"placuta", "B123OST"}};
        QTest::newRow("număr cu trecere") << std::optional<qint64>(77) << QStringLiteral("B123OST") << std::optional<qint64>(12)
                                          << QJsonObject {{"placuta", "B123OST"}, {"ev_id", 12}};
    }
    void cerereTraseu()
    {
        QFETCH(std::optional<qint64>, evId);
        QFETCH(QString, placuta);
        QFETCH(std::optional<qint64>, evIdPlacuta);
        QFETCH(QJsonObject, corp);
        const CerereTraseu c {evId, placuta, evIdPlacuta};
        QCOMPARE(parametriTraseu(c), corp);
        QVERIFY(m_backend.raspunde(QStringLiteral("traseu"), 200, QJsonObject {{"ok", true}, {"vehicul", "Dacia"}}));
        const QJsonObject r = QCoro::waitFor(cereTraseu(c));
        QCOMPARE(r.value(QLatin1String("vehicul")).toString(), QStringLiteral("Dacia"));
        // The sent body is stripped of what is added around the parameters, "act" and
        // "dispozitiv", and the rest has to equal `corp` exactly, so one extra field would fail
        // the row.
        QJsonObject trimis = m_backend.jurnal().last()[QLatin1String("corp")].toObject();
        QCOMPARE(trimis.take(QLatin1String("act")).toString(), QStringLiteral("traseu"));
        trimis.remove(QLatin1String("dispozitiv"));
        QCOMPARE(trimis, corp);
    }

    // The count of a plate's passes.
    void textTreceri_data()
    {
        // Covers the singular and both sides of the limit: 299 is written as an exact number,
        // while 300 gains a plus sign.
        QTest::addColumn<int>("numar");
        QTest::addColumn<QString>("text");
        QTest::newRow("1") << 1 << QStringLiteral("A trecut o singură dată prin zonă");
        QTest::newRow("2") << 2 << QStringLiteral("A trecut de 2 ori prin zonă");
        QTest::newRow("299") << 299 << QStringLiteral("A trecut de 299 ori prin zonă");
        QTest::newRow("300") << 300 << QStringLiteral("A trecut de 300+ ori prin zonă");
    }
    void textTreceri()
    {
        QFETCH(int, numar);
        QFETCH(QString, text);
        QCOMPARE(traseu::treceri(numar), text);
    }

    // The demo's route: by plate seven points on the demo's cameras (each level, the reading,
    // one camera off the map), a line of about a hundred positions, twelve passes and the pass
    // asked for; by event the same points without passes.
    void demoTraseu()
    {
        // Four bodies in one run: the plate alone, the plate with a chosen pass, an event, and the
        // map. The map's cameras are needed to tell which route cameras are missing from it.
        QProcess p;
        p.start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral("-c"),
                 QStringLiteral("import json, sys; sys.path.insert(0, sys.argv[1]); import demo_backend as d; "
                                "x = d.Demo('http://127.0.0.1:9'); "
                                "print(json.dumps([x.act_traseu({'placuta': 'B101OST'}, False)['corp'], "
                                "x.act_traseu({'placuta': 'B101OST', 'ev_id': 880105}, False)['corp'], "
                                "x.act_traseu({'ev_id': 4}, False)['corp'], x.act_harta({}, False)['corp']]))"),
                 QStringLiteral(OSTREL_TESTE_DIR "/comun")});
        QVERIFY(p.waitForFinished(20000) && p.exitCode() == 0);
        const QJsonArray r = QJsonDocument::fromJson(p.readAllStandardOutput()).array();
        QCOMPARE(r.size(), 4);
        // The ids are read as text. A numeric id would give an empty string here, and then all the
        // points would count as off the map instead of one.
        QSet<QString> pePHarta;
        for (const QJsonValue& c : r[3][QLatin1String("camere")].toArray())
            pePHarta.insert(c[QLatin1String("id")].toString());
        // 7200 is the site's offset from UTC in seconds, two hours; it matters only for the texts
        // of the clock.
        const Traseu t(r[0].toObject(), 7200);
        QCOMPARE(t.puncte().size(), 7);
        QSet<QString> niveluri;
        int faraLoc = 0;
        for (const traseu::PunctTraseu& x : t.puncte()) {
            // The start point counts as "start" whatever its level, as its own level could hide
            // that the demo has a reading at all.
            niveluri.insert(x.start() ? QStringLiteral("start") : x.nivel());
            faraLoc += !pePHarta.contains(x.camera());
            // The camera off the map still needs a position, which the route's reply gives by
            // itself.
            QVERIFY(x.pozitie());
        }
        // A set ignores order and repetition: seven points have to cover exactly these five kinds.
        QCOMPARE(niveluri, (QSet<QString> {"start", "sigur", "probabil", "timp", "fara_detectie"}));
        QCOMPARE(faraLoc, 1);
        QVERIFY(t.linie().size() >= 90 && t.linie().size() <= 110);
        QCOMPARE(t.treceri().size(), 12);
        QVERIFY(t.evId());
        QVERIFY(!t.vehicul().isEmpty() && !t.nota().isEmpty() && t.vitezaMedie());
        // The pass asked for has to come back as the route's own, so that the chosen one can be
        // told among the twelve.
        QCOMPARE(Traseu(r[1].toObject(), 7200).evId(), std::optional<qint64>(880105));
        QVERIFY(Traseu(r[2].toObject(), 7200).treceri().isEmpty());
        QCOMPARE(Traseu(r[2].toObject(), 7200).puncte().size(), 7);
    }

    // The geodesic on the ellipsoid agrees with GeodSolve (run here) within a millimetre; a
    // segment gets its arrow at its midpoint once its distance rounds to 25 m.
    void distanta_data()
    {
        // The first two rows sit on either side of the arrow's limit: 24.4 m rounds to 24 and gets
        // none, 24.6 m rounds to 25 and gets one. The last row checks a distance of zero, where
        // the two points coincide.
        QTest::addColumn<PunctHarta>("a");
        QTest::addColumn<PunctHarta>("b");
        QTest::addColumn<int>("sageti");
        QTest::newRow("24,4 m") << PunctHarta {44.4268, 26.1025} << PunctHarta {44.426799999589, 26.102806421017} << 0;
        QTest::newRow("24,6 m") << PunctHarta {44.4268, 26.1025} << PunctHarta {44.426976802685, 26.102685920879} << 1;
        QTest::newRow("350 m") << PunctHarta {46.7712, 23.6236} << PunctHarta {46.768241428326, 23.622032830637} << 1;
        QTest::newRow("50 km") << PunctHarta {44.4268, 26.1025} << PunctHarta {44.869855901112, 25.992632090275} << 1;
        QTest::newRow("1000 km") << PunctHarta {45.7489, 21.2087} << PunctHarta {44.265955586798, 33.733617350512} << 1;
        QTest::newRow("nord-sud") << PunctHarta {48.2, 25.0} << PunctHarta {43.7, 25.0} << 1;
        QTest::newRow("ecuator") << PunctHarta {0, 20} << PunctHarta {0, 21} << 1;
        QTest::newRow("acelasi loc") << PunctHarta {44.4268, 26.1025} << PunctHarta {44.4268, 26.1025} << 0;
    }
    void distanta()
    {
        QFETCH(PunctHarta, a);
        QFETCH(PunctHarta, b);
        QFETCH(int, sageti);
        // The 15 digits matter: with the default six, 26.102806421017 would become 26.1028, about
        // half a metre away, while the test allows one millimetre.
        const QList<double> ref =
            geodSolve({QStringLiteral("%1 %2 %3 %4").arg(a.lat, 0, 'g', 15).arg(a.lng, 0, 'g', 15).arg(b.lat, 0, 'g', 15).arg(b.lng, 0, 'g', 15)});
        // Guards the index below; it also fails the row when GeodSolve is not installed.
        QCOMPARE(ref.size(), 1);
        const double d = geodezie::distantaElipsoid(a, b);
        QVERIFY2(std::abs(d - ref[0]) < 0.001, qPrintable(QStringLiteral("%1 m, GeodSolve %2 m").arg(d, 0, 'f', 6).arg(ref[0], 0, 'f', 6)));
        const QList<traseu::Sageata> s = traseu::sagetiLinie({a, b});
        QCOMPARE(s.size(), sageti);
        if (sageti) {
            // The arrow stands at the plain mean of the two coordinates, not at the middle of the
            // geodesic.
            QCOMPARE(s[0].pozitie.lat, (a.lat + b.lat) / 2);
            QCOMPARE(s[0].pozitie.lng, (a.lng + b.lng) / 2);
        }
    }

    // Nearly opposite positions, where the iteration does not settle, still give a distance.
    void distantaAntipozi()
    {
        // Half a turn around the Earth is about 20,000 km, so the result only has to be finite and
        // between 19,900 and 20,100 km. Precision is not asked for here.
        const double d = geodezie::distantaElipsoid({0, 0}, {0.5, 179.7});
        QVERIFY(std::isfinite(d));
        QVERIFY(d > 19.9e6 && d < 20.1e6);
    }

    // More than 40 arrows keep those at 0, s, 2s, … with s = ceil(count / 40).
    void rarire_data()
    {
        // For 100 arrows the step is ceil(2.5) = 3, which keeps 0, 3, … 99, so 34. For 41 it is 2,
        // which keeps 21, while 40 stay untouched. In the empty row the formula would give a step
        // of 0, so an empty list has to come back without looping on it.
        QTest::addColumn<int>("toate");
        QTest::addColumn<int>("pas");
        QTest::addColumn<int>("raman");
        QTest::newRow("100") << 100 << 3 << 34;
        QTest::newRow("81") << 81 << 3 << 27;
        QTest::newRow("41") << 41 << 2 << 21;
        QTest::newRow("40") << 40 << 1 << 40;
        QTest::newRow("0") << 0 << 1 << 0;
    }
    void rarire()
    {
        QFETCH(int, toate);
        QFETCH(int, pas);
        QFETCH(int, raman);
        QList<traseu::Sageata> s;
        // The angle holds the arrow's index, so the result shows which arrows were kept and not
        // just how many.
        for (int i = 0; i < toate; ++i)
            s.append({{44, 26}, double(i)});
        const QList<traseu::Sageata> r = traseu::rareste(s);
        QCOMPARE(r.size(), raman);
        for (int i = 0; i < r.size(); ++i)
            QCOMPARE(r[i].unghi, double(i * pas));
    }

    // At 47° N an arrow points along its segment as the map (Mercator) draws it.
    void unghiSageata_data()
    {
        // Directions are in degrees clockwise from north, with west negative.
        QTest::addColumn<double>("directie");
        QTest::newRow("nord") << 0.0;
        QTest::newRow("est") << 90.0;
        QTest::newRow("nord-est") << 45.0;
        QTest::newRow("sud-vest") << -135.0;
    }
    void unghiSageata()
    {
        QFETCH(double, directie);
        // 300 m on the map's ground from 47° N along `directie`, in Mercator units.
        const double rad = std::numbers::pi / 180, lat0 = 47 * rad;
        // Mercator stretches lengths by 1 / cos(latitude), about 1.47 at 47°, so the 300 m are
        // enlarged by as much to be that long on the ground. The units are radians of longitude.
        const double pas = 300.0 / 6378137.0 / std::cos(lat0);
        const double y0 = std::log(std::tan(std::numbers::pi / 4 + lat0 / 2));
        // The angle is measured from north, so the cosine goes on the north axis and the sine on
        // the east one.
        const double y1 = y0 + pas * std::cos(directie * rad), x1 = pas * std::sin(directie * rad);
        // Brings the end point back from Mercator to degrees. An angle taken from raw degrees
        // would fail here: north-east would come out near 56° instead of 45°, because a degree of
        // longitude is shorter than one of latitude.
        const PunctHarta a {47, 25}, b {(2 * std::atan(std::exp(y1)) - std::numbers::pi / 2) / rad, 25 + x1 / rad};
        const QList<traseu::Sageata> s = traseu::sagetiLinie({a, b});
        QCOMPARE(s.size(), 1);
        // The arrow's angle is in radians. remainder() brings the difference to between -180 and
        // 180, so 225° and -135° count as the same direction.
        const double abatere = std::remainder(s[0].unghi / rad - directie, 360.0);
        QVERIFY2(std::abs(abatere) < 0.01, qPrintable(QString::number(s[0].unghi / rad)));
    }

    // The speed of a point: the measured one, the backend's, or the estimate and its limits.
    void viteze_data()
    {
        const double lat = 44.4, lng = 26.1;
        QTest::addColumn<QJsonArray>("puncte");
        QTest::addColumn<QString>("viteza");
        // A measured speed is shown without the ≈ sign, and 47.5 rounds up to 48.
        QTest::newRow("masurata") << QJsonArray {punct(1, lat, lng, 0, "sigur", {{"viteza", 47.5}})} << QStringLiteral("48 km/h");
        // A measured speed of 0 counts as none, so the backend's road speed is used, marked as
        // approximate.
        QTest::newRow("drum dupa viteza 0")
            << QJsonArray {punct(1, lat, lng, 0, "sigur"), punct(2, lat + grade(500), lng, 30, "sigur", {{"viteza", 0}, {"viteza_drum", 37.5}})}
            << QStringLiteral("≈ 38 km/h");
        // An estimate from these points would be 60 km/h, yet none is shown: once "viteza_drum" is
        // in the reply, even as 0 or as null in the next row, the estimate is not made.
        QTest::newRow("drum 0")
            << QJsonArray {punct(1, lat, lng, 0, "sigur"), punct(2, lat + grade(500), lng, 30, "sigur", {{"viteza_drum", 0}})} << QString();
        QTest::newRow("drum null")
            << QJsonArray {punct(1, lat, lng, 0, "sigur"), punct(2, lat + grade(500), lng, 30, "sigur", {{"viteza_drum", QJsonValue()}})}
            << QString();
        // 500 m in 30 s is 16.7 m/s, or 60 km/h. A point known by timing alone still gets an
        // estimate.
        QTest::newRow("estimare 500 m in 30 s")
            << QJsonArray {punct(1, lat, lng, 0, "sigur"), punct(2, lat + grade(500), lng, 30, "timp")} << QStringLiteral("≈ 60 km/h");
        // A missing "dt" reads as 0, and the second point comes 30 s before it: the estimate uses
        // the size of the gap, not its sign.
        QTest::newRow("estimare dt absent")
            << QJsonArray {QJsonObject {{"camera", 1}, {"lat", lat}, {"lng", lng}}, punct(2, lat + grade(500), lng, -30, "probabil")}
            << QStringLiteral("≈ 60 km/h");
        QTest::newRow("10 m") << QJsonArray {punct(1, lat, lng, 0, "sigur"), punct(2, lat + grade(10), lng, 30, "sigur")} << QString();
        // 2 km in 30 s would be 240 km/h, which is left out rather than shown.
        QTest::newRow("2 km in 30 s") << QJsonArray {punct(1, lat, lng, 0, "sigur"), punct(2, lat + grade(2000), lng, 30, "sigur")}
                                      << QString();
        // 20 m in 1.5 s would be a believable 48 km/h, but the time is too short to build an
        // estimate on.
        QTest::newRow("sub 2 s") << QJsonArray {punct(1, lat, lng, 0, "sigur"), punct(2, lat + grade(20), lng, 1.5, "sigur")} << QString();
        // An undetected camera on either side of the pair rules the estimate out, in this row and
        // the next.
        QTest::newRow("dupa fara detectie")
            << QJsonArray {punct(1, lat, lng, 0, "fara_detectie"), punct(2, lat + grade(500), lng, 30, "sigur")} << QString();
        QTest::newRow("fara detectie")
            << QJsonArray {punct(1, lat, lng, 0, "sigur"), punct(2, lat + grade(500), lng, 30, "fara_detectie")} << QString();
        QTest::newRow("fara pozitie")
            << QJsonArray {punct(1, lat, lng, 0, "sigur"), QJsonObject {{"camera", 2}, {"dt", 30}, {"nivel", "sigur"}}} << QString();
    }
    // The last point's speed text; the first point never has an estimate.
    void viteze()
    {
        QFETCH(QJsonArray, puncte);
        QFETCH(QString, viteza);
        const Traseu t(traseuCu(puncte), 7200);
        QCOMPARE(t.texte().size(), puncte.size());
        QCOMPARE(t.texte().constLast().viteza, viteza);
        // The first point has no earlier one to estimate from. The condition leaves out the
        // one-point row, where the first point is also the last and has a measured speed.
        if (puncte.size() > 1 && !puncte[0][QLatin1String("viteza")].isDouble())
            QCOMPARE(t.texte().constFirst().viteza, QString());
    }

    // The offset of a point from the reading.
    void decalaj_data()
    {
        // The offset is rounded to whole seconds before it is split: 59.5 becomes 60 and reads "+1
        // min 0 s", not "60 s", and 0.4 becomes the reading itself. Minutes are not turned into
        // hours. The minus is the sign U+2212, not a hyphen.
        QTest::addColumn<QJsonValue>("dt");
        QTest::addColumn<QString>("text");
        QTest::newRow("0,4") << QJsonValue(0.4) << QStringLiteral("citirea");
        QTest::newRow("-0,4") << QJsonValue(-0.4) << QStringLiteral("citirea");
        QTest::newRow("-45") << QJsonValue(-45) << QStringLiteral("\u221245 s");
        QTest::newRow("75") << QJsonValue(75) << QStringLiteral("+1 min 15 s");
        QTest::newRow("59,5") << QJsonValue(59.5) << QStringLiteral("+1 min 0 s");
        QTest::newRow("-3600") << QJsonValue(-3600) << QStringLiteral("\u221260 min 0 s");
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << QStringLiteral("citirea");
        QTest::newRow("text") << QJsonValue("75") << QStringLiteral("citirea");
    }
    void decalaj()
    {
        QFETCH(QJsonValue, dt);
        QFETCH(QString, text);
        QJsonObject p {{"camera", 1}, {"nivel", "sigur"}};
        // Undefined stands for a point without the field; the text "75" of the last row does go in
        // and has to read as 0.
        if (!dt.isUndefined())
            p.insert(QLatin1String("dt"), dt);
        QCOMPARE(Traseu(traseuCu(QJsonArray {p}), 7200).texte().value(0).decalaj, text);
    }

    // The header's line: the caught cameras of the map's, the span, the average.
    void antet_data()
    {
        // In the first row camera 1 appears twice but counts once, and camera 4, known by timing
        // only, does not count: 3 cameras. The span runs from -20 to 105, so 125 s or 2 min 5 s. A
        // single point has no span, an average given as text is left out, and -0.2 rounds to 0
        // without a minus sign.
        QTest::addColumn<QJsonArray>("puncte");
        QTest::addColumn<QJsonValue>("medie");
        QTest::addColumn<int>("camere");
        QTest::addColumn<QString>("text");
        QTest::newRow("3 din 7") << QJsonArray {punct(1, 44, 26, -20, "sigur", {{"start", true}}), punct(2, 44.01, 26, 40, "probabil"),
                                                 punct(3, 44.02, 26, 105, "sigur"), punct(1, 44, 26, 50, "sigur"),
                                                 punct(4, 44.03, 26, 0, "timp")}
                                 << QJsonValue(47.6) << 7 << QStringLiteral("Prins de 3 din 7 camere · 2 min 5 s · medie ≈ 48 km/h");
        QTest::newRow("59 s") << QJsonArray {punct(1, 44, 26, -12, "sigur"), punct(2, 44.01, 26, 47, "sigur")}
                              << QJsonValue(QJsonValue::Undefined) << 5 << QStringLiteral("Prins de 2 din 5 camere · 59 s");
        QTest::newRow("un punct") << QJsonArray {punct(1, 44, 26, 0, "sigur", {{"start", true}})} << QJsonValue("50") << 4
                                  << QStringLiteral("Prins de 1 din 4 camere");
        QTest::newRow("fara puncte") << QJsonArray() << QJsonValue(-0.2) << 3 << QStringLiteral("Prins de 0 din 3 camere · medie ≈ 0 km/h");
    }
    void antet()
    {
        QFETCH(QJsonArray, puncte);
        QFETCH(QJsonValue, medie);
        QFETCH(int, camere);
        QFETCH(QString, text);
        QJsonObject r = traseuCu(puncte);
        if (!medie.isUndefined())
            r.insert(QLatin1String("viteza_medie"), medie);
        QCOMPARE(Traseu(r, 7200).antet(camere), text);
    }

    // The line: the reply's when it has 2 elements or more (its malformed ones skipped), else
    // the caught points in order; fewer than 2 positions make no line and no arrow.
    void linieTraseu_data()
    {
        QTest::addColumn<QJsonValue>("linie");
        QTest::addColumn<QString>("pozitii");
        // append() makes sure of the nesting: braces around a single QJsonArray can be taken as a
        // copy of it instead of a list holding it.
        QJsonArray unElement;
        unElement.append(QJsonArray {45.0, 25.0});
        // Six elements of which two are usable: the others lack a longitude, are a text, hold a
        // text, or have a latitude above 90. A third number in a pair is ignored.
        QJsonArray stricata;
        stricata.append(QJsonArray {45.0, 25.0});
        stricata.append(QJsonArray {45.0});
        stricata.append(QStringLiteral("45,25"));
        stricata.append(QJsonArray {45.1, QStringLiteral("25")});
        stricata.append(QJsonArray {91.0, 25.0});
        stricata.append(QJsonArray {45.2, 25.2, 7});
        QTest::newRow("a raspunsului") << QJsonValue(stricata) << QStringLiteral("45,25;45.2,25.2");
        QTest::newRow("un element") << QJsonValue(unElement) << QStringLiteral("44,26;44.01,26.01;44.03,26.03");
        QTest::newRow("lipsa") << QJsonValue(QJsonValue::Undefined) << QStringLiteral("44,26;44.01,26.01;44.03,26.03");
        QTest::newRow("obiect") << QJsonValue(QJsonObject {{"a", 1}}) << QStringLiteral("44,26;44.01,26.01;44.03,26.03");
    }
    void linieTraseu()
    {
        QFETCH(QJsonValue, linie);
        QFETCH(QString, pozitii);
        // Caught: 1 (start), 2 (sigur), 4 (probabil); 3 is by timing alone.
        QJsonObject r = traseuCu({punct(1, 44, 26, 0, "timp", {{"start", true}}), punct(2, 44.01, 26.01, 30, "sigur"),
                                  punct(3, 44.02, 26.02, 60, "timp"), punct(4, 44.03, 26.03, 90, "probabil")});
        if (!linie.isUndefined())
            r.insert(QLatin1String("linie"), linie);
        const Traseu t(r, 7200);
        QCOMPARE(pozitiiText(t.linie()), pozitii);
        QVERIFY(t.areLinie());
        // One arrow for each segment: these are all longer than 25 m and far fewer than 40, so
        // neither limit removes one.
        QCOMPARE(t.sageti().size(), t.linie().size() - 1);
    }
    void linieScurta_data()
    {
        // Each row leaves fewer than two usable positions: a point by timing is not caught, and a
        // latitude of 444 is no position even though its point is caught.
        QTest::addColumn<QJsonArray>("puncte");
        QTest::newRow("un punct prins") << QJsonArray {punct(1, 44, 26, 0, "sigur"), punct(2, 44.1, 26, 30, "timp")};
        QTest::newRow("prins fara pozitie") << QJsonArray {punct(1, 44, 26, 0, "sigur"), punct(2, 444, 26, 30, "sigur")};
        QTest::newRow("fara puncte") << QJsonArray();
    }
    void linieScurta()
    {
        QFETCH(QJsonArray, puncte);
        const Traseu t(traseuCu(puncte), 7200);
        QVERIFY(!t.areLinie());
        QVERIFY(t.sageti().isEmpty());
    }

    // The caught cameras with their point numbers, and the start camera.
    void prinse()
    {
        // The numbers count all the points from 1, caught or not, so camera 7 has 1 and 4, and
        // camera 12 has 3. The start counts as caught despite its "timp" level, while the last
        // point has a sure level but no camera and adds none.
        const Traseu t(traseuCu({punct(7, 44, 26, -30, "sigur"), punct("B2", 44.1, 26, -10, "timp"), punct(12, 44.2, 26, 0, "timp", {{"start", true}}),
                                 punct(7, 44.3, 26, 20, "probabil"), punct("C", 44.4, 26, 40, "fara_detectie"),
                                 punct(QJsonValue(), 44.5, 26, 50, "sigur")}),
                       7200);
        QCOMPARE(t.prinse().size(), 2);
        QCOMPARE(t.numere(QStringLiteral("7")), QStringLiteral("1,4"));
        QCOMPARE(t.numere(QStringLiteral("12")), QStringLiteral("3"));
        QCOMPARE(t.numere(QStringLiteral("B2")), QString());
        QCOMPARE(t.camStart(), std::optional<QString>(QStringLiteral("12")));
        // The start comes only from the flag: a sure point at the moment of the reading does not
        // become one by itself.
        QCOMPARE(Traseu(traseuCu({punct(7, 44, 26, 0, "sigur")}), 7200).camStart(), std::nullopt);
    }

    // The clock and the date of a moment: as written without a zone, at the site's offset
    // with one, unchanged when unreadable.
    void ceasSiData_data()
    {
        // In the third row 23:30 at +01:00 is 22:30 UTC, so 00:30 at the site's two hours: the
        // date has to move to the next day along with the clock.
        QTest::addColumn<QString>("ora");
        QTest::addColumn<QString>("ceas");
        QTest::addColumn<QString>("data");
        QTest::newRow("fara zona") << QStringLiteral("2025-03-07T14:05:09") << QStringLiteral("14:05:09") << QStringLiteral("07.03 14:05");
        QTest::newRow("Z") << QStringLiteral("2025-03-07T12:05:09Z") << QStringLiteral("14:05:09") << QStringLiteral("07.03 14:05");
        QTest::newRow("+01:00") << QStringLiteral("2025-03-07T23:30:00+01:00") << QStringLiteral("00:30:00") << QStringLiteral("08.03 00:30");
        QTest::newRow("nelizibil") << QStringLiteral("ieri la 3") << QStringLiteral("ieri la 3") << QStringLiteral("ieri la 3");
    }
    void ceasSiData()
    {
        QFETCH(QString, ora);
        QFETCH(QString, ceas);
        QFETCH(QString, data);
        // value(0) gives an empty entry if no text was made, so the row fails on the comparison
        // instead of reading past the end.
        QCOMPARE(Traseu(traseuCu({QJsonObject {{"ora", ora}}}), 7200).texte().value(0).ceas, ceas);
        QCOMPARE(traseu::dataScurta(ora, 7200), data);
    }

    // No reply shape makes a reader fail: wrong types read as absent.
    void raspunsuriStranii_data()
    {
        QTest::addColumn<QJsonObject>("raspuns");
        QTest::addColumn<int>("puncte");
        QTest::addColumn<int>("treceri");
        QTest::addColumn<QString>("evId");
        // Of the four elements only the object becomes a point or a pass, and its fields all have
        // the wrong type. Used as a line, the same list has more than two elements but no usable
        // pair.
        QJsonArray amestec {1, QStringLiteral("x"), QJsonValue(), QJsonObject {{"camera", QJsonArray {1}}, {"lat", "44"}, {"dt", "9"}, {"start", 1}}};
        QTest::newRow("tipuri gresite") << QJsonObject {{"puncte", amestec}, {"treceri", amestec}, {"linie", amestec}, {"ev_id", "41"},
                                                        {"placuta", 5}, {"viteza_medie", "50"}, {"nota", QJsonArray()}}
                                        << 1 << 1 << QString();
        // An "ev_id" with a fraction counts as absent and is not cut down to 41.
        QTest::newRow("obiecte in loc de liste") << QJsonObject {{"puncte", QJsonObject {{"a", 1}}}, {"treceri", 3}, {"ev_id", 41.5}} << 0 << 0
                                                 << QString();
        QTest::newRow("gol") << QJsonObject() << 0 << 0 << QString();
        // This id does not fit in 32 bits, so it shows that the whole path keeps 64.
        QTest::newRow("ev_id") << QJsonObject {{"ev_id", qint64(9007199254740)}} << 0 << 0 << QStringLiteral("9007199254740");
    }
    void raspunsuriStranii()
    {
        QFETCH(QJsonObject, raspuns);
        QFETCH(int, puncte);
        QFETCH(int, treceri);
        QFETCH(QString, evId);
        const Traseu t(raspuns, 7200);
        QCOMPARE(t.puncte().size(), puncte);
        QCOMPARE(t.treceri().size(), treceri);
        // A missing id becomes an empty text, which lets the data rows state both cases in one
        // column.
        QCOMPARE(t.evId() ? QString::number(*t.evId()) : QString(), evId);
        QCOMPARE(t.placuta(), QString());
        QCOMPARE(t.vitezaMedie(), std::nullopt);
        QVERIFY(!t.areLinie());
        QCOMPARE(t.antet(2), QStringLiteral("Prins de 0 din 2 camere"));
        // Only the first row has a point and a pass, so this loop and the next check how that one
        // object's fields read: no camera, no position, an offset of 0 and no start, since 1 is
        // not the boolean true.
        for (const traseu::PunctTraseu& p : t.puncte()) {
            QCOMPARE(p.camera(), QString());
            QCOMPARE(p.pozitie().has_value(), false);
            QCOMPARE(p.dt(), 0.0);
            QVERIFY(!p.start());
        }
        for (const traseu::TrecereTraseu& p : t.treceri()) {
            QCOMPARE(p.evId(), std::nullopt);
            QCOMPARE(p.camera(), QString());
            QCOMPARE(p.viteza(), std::nullopt);
        }
    }
};


QTEST_GUILESS_MAIN(TestStareHarta)
#include "test_stare_harta.moc"
