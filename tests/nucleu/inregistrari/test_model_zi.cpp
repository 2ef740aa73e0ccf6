// The day model of the camera screen against the fake media service and the scripted backend:
// a whole day loaded, the loaders that a camera without a device id, a cloud prefix or a media
// address does not run, the failures of every call (a table: the lists stay, the right report
// context or none), replies for a day that is no longer shown dropped, two loads of one day
// with the later reply winning, the event-only view, the filter reset, the first recorded
// day, the month cache asked once per model, the status listener, and no media token in any
// log line or report.
#include "backend_test.h"
#include "ceas_test.h"
#include "media_test.h"

#include "nucleu/api.h"
#include "nucleu/inregistrari/client_media.h"
#include "nucleu/inregistrari/model_zi.h"
#include "nucleu/notificari/push.h"
#include "nucleu/raport.h"
#include "nucleu/setari.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <QCoroTask>

using namespace inregistrari;
using namespace std::chrono_literals;
using namespace Qt::Literals::StringLiterals;

namespace {

// Nothing empties this list between tests, so the check in cleanup() also covers the messages of
// every earlier test.
QStringList jurnalMesaje;
void colecteaza(QtMsgType, const QMessageLogContext&, const QString& m) { jurnalMesaje.append(m); }

// The token is full of characters that have a meaning in a URL, plus a letter outside ASCII. Sent
// without percent-encoding, it would reach the media service cut or changed.
const QString kToken = u"t+o/k&e=n#ă?%"_s;
const QString kPurtator = u"purtator-secret-1234"_s;
// The day most tests load with recordings; the next one is the day to switch to.
const QDate kZiA(2026, 3, 2);
const QDate kZiB(2026, 3, 3);

QJsonObject fragmenteA()
{
    // The second interval has no "n", which the model must read as 1. The offline stretch
    // 3600-7200 overlaps the recording hole 3600-3700 set up in ziuaA(), so the views have
    // something to subtract.
    return {{"ok", true},
            {"fragmente",
             QJsonArray {QJsonObject {{"de", "2026-03-02 08:00:00"}, {"pana", "2026-03-02 08:00:40"}, {"clasa", "persoana"},
                                      {"n", 2}, {"id", 71}, {"foto", "f1.jpg"}},
                         QJsonObject {{"de", "2026-03-02 09:00:00"}, {"pana", "2026-03-02 09:01:00"}, {"clasa", "vehicul"},
                                      {"id", 72}, {"placute", QJsonArray {"B 12 ABC"}}}}},
            {"offline", QJsonArray {QJsonValue(QJsonArray {3600, 7200})}},
            {"numar", QJsonObject {{"persoana", 2}, {"vehicul", 1}}},
            {"cauta", QJsonObject {{"placuta", true}}},
            {"istoric", false}};
}

QJsonObject marcajeA()
{
    // The finished entry comes first and the one in progress second. laStare() relies on this
    // order when it keeps only the first to get a day with nothing in progress.
    return {{"ok", true},
            {"fragmente",
             QJsonArray {QJsonObject {{"de", "2026-03-02 10:00:00"}, {"pana", "2026-03-02 10:10:00"}, {"salvat", true}, {"id", 5}},
                         QJsonObject {{"de", "2026-03-02 11:00:00"}, {"pana", "2026-03-02 11:05:00"}, {"in_lucru", true},
                                      {"id", 6}, {"stare", "se copiază 40%"}}}}};
}

QStringList scris(const QList<Fragment>& f)
{
    QStringList r;
    for (const Fragment& x : f)
        r << u"%1-%2 %3 %4 %5"_s.arg(x.de).arg(x.pana).arg(x.clasa).arg(x.n).arg(x.id);
    return r;
}

// The report contexts of the recorded day that the queue holds.
QStringList contexte()
{
    // A queued report belongs to a context when its message starts with that context and a colon.
    // Each context is listed once, however many reports it has, and reports of other origins are
    // ignored.
    QStringList r;
    for (const QVariantMap& e : Raport::coada()) {
        const QString mesaj = e.value(u"mesaj"_s).toString();
        for (const QString& c : {contextZile, contextCloud, contextDetectii})
            if (mesaj.startsWith(c + u": "_s) && !r.contains(c))
                r << c;
    }
    return r;
}

} // namespace

class TestModelZi : public QObject {
    Q_OBJECT

    MediaTest media_;
    // Both services live as long as the test object and are shared by all tests, so init() must
    // empty them before each one.
    BackendTest backend_;
    // The clock stands still on 10 March 2026, after both test days. The models hold its address,
    // so it must outlive them.
    CeasTest ceas_ {QDateTime(QDate(2026, 3, 10), QTime(10, 0), Qt::UTC)};

    // A camera of the fake service with the token of the test; `echipament` empty: no device id.
    CameraPtr camera(const QString& id = u"isup_c2"_s, const QString& echipament = u"nvr-1"_s, bool cuPb = true) const
    {
        // The optional keys decide which loaders run: without "pb" there is no media address, and
        // without "isup" there is no device id. cameraFara() builds its rows from these two
        // switches and from the camera id.
        QJsonObject o {{"id", id}, {"tok", kToken}, {"caps", QJsonArray {"live", "playback"}}};
        if (cuPb)
            o.insert("pb", media_.baza());
        if (!echipament.isEmpty())
            o.insert("isup", QJsonObject {{"device_id", echipament}});
        return Camera::fromJson(o);
    }

    std::unique_ptr<ModelZi> model(CameraPtr c, QDate zi = kZiA)
    {
        // The caller owns the model and may destroy it while requests are on the way, as
        // modelPlecat() does. The day is set here, before any load, so its change is not counted
        // by revisions or signal spies taken later.
        auto m = std::make_unique<ModelZi>(std::move(c), 7200, &ceas_);
        m->schimbaZi(zi);
        return m;
    }

    // The day A of camera `cam` on both peers.
    void ziuaA(const QString& cam = u"isup_c2"_s)
    {
        QVERIFY(media_.seteazaToken(cam, kToken));
        // The two segments leave a hole from 3600 to 3700, which the alignment checks use.
        QVERIFY(media_.ziua(cam, u"20260302"_s, {{0, 3600}, {3700, 86400}}));
        QVERIFY(media_.cloud(cam, u"20260302"_s, {{100, 200, u"sd1"_s}}, {{150, 250, u"hd1"_s}}));
        // March has recordings from day 2 and February has none, which makes day A the first
        // recorded day.
        QVERIFY(media_.luna(cam, u"202603"_s, QJsonArray {2, 10}));
        QVERIFY(media_.luna(cam, u"202602"_s, QJsonArray {}));
        // The rule is tied to the day in the request body, so it answers for day A and not for day
        // B.
        QVERIFY(backend_.raspunde(u"fragmente"_s, 200, fragmenteA(), {{"chei", QJsonObject {{"zi", "2026-03-02"}}}}));
        QVERIFY(backend_.raspunde(u"fragmente_lista"_s, 200, marcajeA()));
    }

    int cereriBackend(const QString& act)
    {
        // Counts the requests since the journal was last emptied, by the "act" in their body; each
        // comparison adds 0 or 1.
        int n = 0;
        for (const QJsonValue& e : backend_.jurnal())
            n += e.toObject().value("corp").toObject().value("act").toString() == act;
        return n;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Installed before the services start, so that the messages of their start are collected
        // too. From here on the messages go into the list and are not printed.
        qInstallMessageHandler(colecteaza);
        QVERIFY(!BackendTest::dosarCertificate().isEmpty());
        QVERIFY(media_.porneste());
        QVERIFY(backend_.porneste());
        // These settings lead the API client to the scripted backend: its host, the domain name
        // and the root certificate that its TLS connection is checked against. They need a running
        // backend, since its host is read here.
        Setari::seteaza(u"backend/gazda"_s, backend_.gazda());
        Setari::seteaza(u"backend/domeniu"_s, u"ostrel.example"_s);
        Setari::seteaza(u"backend/radacini"_s, BackendTest::certificat(u"ca_a.pem"_s));
    }

    void init()
    {
        QVERIFY(media_.goleste());
        QVERIFY(backend_.goleste());
        Raport::reseteaza();
        // The long delay keeps the reports in the queue for the length of a test, where contexte()
        // and cleanup() read them.
        Raport::seteazaIntarziere(10h);
        Push::reseteaza();
        // Puts back the deadlines that esecuri() shortens; without this, later tests with delayed
        // answers would run into its 500 ms and 1 s limits.
        ClientMedia::seteazaTermene({});
        Api::seteazaTermen(20s);
        Api::token = kPurtator;
        // Emptying the media service comes first, so the tokens of both camera ids have to be
        // registered again for each test.
        QVERIFY(media_.seteazaToken(u"c1"_s, kToken));
        QVERIFY(media_.seteazaToken(u"isup_c2"_s, kToken));
    }

    // No log line and no report carries the media token, whole or encoded.
    void cleanup()
    {
        // In a URL the token appears only in encoded form, so searching for the plain text alone
        // would miss a logged address. For example its "+" becomes "%2B" and its "/" becomes
        // "%2F".
        const QString codat = QString::fromLatin1(QUrl::toPercentEncoding(kToken));
        // Both fields of each queued report are searched together with the log lines, for the
        // media token in its two forms and for the bearer token.
        QStringList toate = jurnalMesaje;
        for (const QVariantMap& e : Raport::coada())
            toate << e.value(u"mesaj"_s).toString() << e.value(u"detalii"_s).toString();
        for (const QString& m : std::as_const(toate))
            QVERIFY2(!m.contains(kToken) && !m.contains(codat) && !m.contains(kPurtator), qPrintable(m));
    }

    // The bearer token is static and would otherwise outlive the tests.
    void cleanupTestCase() { Api::token.clear(); }

    // ---- a whole day ----

    void ziuaIntreaga()
    {
        ziuaA();
        auto m = model(camera());
        QSignalSpy schimbat(m.get(), &ModelZi::schimbat);
        QSignalSpy sosite(m.get(), &ModelZi::segmenteSosite);
        // Taken after the day was set, so the difference further down counts the load alone.
        const quint64 inainte = m->revizie();
        QCoro::waitFor(m->_incarcaSegmente());
        // The awaited task covers the segments; the other lists and the first-day check may land
        // later, so the test polls until all of them are there.
        QTRY_VERIFY(!m->fragmente().isEmpty() && !m->marcaje().isEmpty() && !m->cloud().isEmpty() && m->primaZi());

        // The value is optional: no value would mean that the day is undetermined, which differs
        // from a known day with an empty list.
        QCOMPARE(m->segmente(), (std::optional<QList<Interval>>({{0, 3600}, {3700, 86400}})));
        QCOMPARE(sosite.size(), 1);
        // 08:00:00 is 8 * 3600 = 28800 and 09:00:00 is 32400. The count 1 of the second interval
        // comes from its missing "n".
        QCOMPARE(scris(m->fragmente()), (QStringList {u"28800-28840 persoana 2 71"_s, u"32400-32460 vehicul 1 72"_s}));
        QCOMPARE(m->fragmente()[1].placute, QStringList {u"B 12 ABC"_s});
        QCOMPARE(m->offline(), (QList<Interval> {{3600, 7200}}));
        QCOMPARE(m->numar(), (QMap<QString, int> {{u"persoana"_s, 2}, {u"vehicul"_s, 1}}));
        // The "cauta" object names only the plate search, so the absent face search reads as
        // false.
        QVERIFY(m->cautaPlacuta());
        QVERIFY(!m->cautaFata());
        QVERIFY(!m->istoric());
        QCOMPARE(m->marcaje().size(), 2);
        // 10:00 to 10:10 gives 36000-36600. A finished interval has no text, while the one in
        // progress gets a text built from its status "se copiază 40%".
        QCOMPARE(m->marcaje()[0], (Marcaj {36000, 36600, stareSalvat, 5, {}}));
        QCOMPARE(m->marcaje()[1], (Marcaj {39600, 39900, stareLucru, 6, u"Se pregătește… 40%"_s}));
        QVERIFY(m->inLucru());
        // The two cloud lists are joined with the ordinary one first, and each segment keeps the
        // kind of the list it came from.
        QCOMPARE(m->cloud(), (QList<SegmentCloud> {{100, 200, felCloud, u"sd1"_s}, {150, 250, felCloudHd, u"hd1"_s}}));
        QCOMPARE(m->zileLuna().value(u"202603"_s), std::optional<QSet<int>>(QSet<int> {2, 10}));
        // An empty set means that the month is known to have no recordings. An unknown month would
        // be stored without a value.
        QCOMPARE(m->zileLuna().value(u"202602"_s), std::optional<QSet<int>>(QSet<int> {}));
        // One revision per replacement: segments, intervals, kept intervals, cloud, first day.
        QCOMPARE(m->revizie() - inainte, quint64(schimbat.size()));
        // A list that was replaced twice, or a notice sent without a replacement, would change
        // this number.
        QCOMPARE(schimbat.size(), 5);

        // What went where: the backend's day as YYYY-MM-DD, the bearer token only to the backend.
        for (const QJsonValue& e : backend_.jurnal()) {
            const QJsonObject corp = e.toObject().value("corp").toObject();
            QCOMPARE(corp.value("camera").toString(), u"isup_c2"_s);
            if (corp.value("act").toString() == u"fragmente")
                QCOMPARE(corp.value("zi").toString(), u"2026-03-02"_s);
            QCOMPARE(e.toObject().value("antete").toObject().value("authorization").toString(), u"Bearer "_s + kPurtator);
        }
        QCOMPARE(cereriBackend(u"fragmente"_s), 1);
        QCOMPARE(cereriBackend(u"fragmente_lista"_s), 1);
        // The media service gets its own token in the parameter "t" and no authorization header.
        // Its equality with kToken also proves that the special characters survive the trip
        // through the URL.
        for (const QJsonValue& e : media_.jurnal()) {
            QVERIFY(!e.toObject().value("antete").toObject().contains("authorization"));
            QCOMPARE(e.toObject().value("parametri").toObject().value("t").toString(), kToken);
        }
    }

    // The views of a loaded day keep their list objects across reads and across a reload
    // that brings the same day again; the first alignment is done once.
    void vederiLaReincarcare()
    {
        ziuaA();
        auto m = model(camera());
        QCoro::waitFor(m->_incarcaSegmente());
        QTRY_VERIFY(!m->fragmente().isEmpty() && !m->marcaje().isEmpty() && !m->cloud().isEmpty() && m->primaZi());
        const VederiZi& v = m->vederi();
        // The tuple holds what the views hand out, not copies of the lists' contents, so comparing
        // two tuples shows whether the same objects came back.
        const auto citeste = [&v] {
            return std::tuple(v._sterse(), v._faraNet(), v._frFiltrate(), v._goluri(), v._segAfisat(), v._toateMarcajele());
        };
        const auto prima = citeste();
        QCOMPARE(*v._segAfisat(), (QList<Interval> {{0, 3600}, {3700, 86400}}));
        // Seconds without a network are shown only where a recording exists: the offline stretch
        // 3600-7200 meets the segment that starts at 3700, which leaves 3700-7200.
        QCOMPARE(*v._faraNet(), (QList<Interval> {{3700, 7200}}));
        QCOMPARE(v._inceputBara(), 0);
        QCOMPARE(v._toateMarcajele()->size(), 4);
        // The counter of computations, compared again after the reload: if it stands still, no
        // view was rebuilt.
        const quint64 calcule = v.calcule();

        const quint64 revizie = m->revizie();
        QCoro::waitFor(m->_incarcaSegmente());
        // A full load raises the revision five times. Waiting for that many makes sure that the
        // views are read after the lists were replaced and not before.
        QTRY_VERIFY(m->revizie() >= revizie + 5);
        // The views object itself must also stay in place, since the reference taken above is
        // still used.
        QVERIFY(&m->vederi() == &v);
        QVERIFY(citeste() == prima);
        QCOMPARE(v.calcule(), calcule);

        // 01:01:20 lies 20 s before the end of a hole: the alignment moves it silently, once.
        QCOMPARE(m->_aliniaza(3650), 3700);
        // The result asks for a move to 3700 and carries no note for the user. The call also marks
        // the model as aligned, which is why the same call below gives nothing.
        const auto a = m->_aliniereInitiala(3680, false, false, false);
        QVERIFY(a && a->muta && a->secunda == 3700 && !a->nota);
        QVERIFY(m->aliniat());
        QVERIFY(!m->_aliniereInitiala(3680, false, false, false));
        // Changing the filter rebuilds the filtered intervals, here to the single vehicle, and
        // leaves the view of the segments untouched.
        m->seteazaFiltru(u"vehicul"_s);
        QCOMPARE(*m->vederi()._frFiltrate(), QList<Fragment> {m->fragmente()[1]});
        QVERIFY(m->vederi()._segAfisat() == std::get<4>(prima));
    }

    // The loaders that a camera's record rules out send nothing.
    void cameraFara_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("echipament");
        QTest::addColumn<bool>("cuPb");
        QTest::addColumn<QStringList>("apeluri");
        // The expected names must be in sorted order, because cameraFara() sorts what it has seen.
        // The media calls start with "/" and therefore come before the backend ones.
        QTest::newRow("toate") << u"isup_c2"_s << u"nvr-1"_s << true
                               << QStringList {u"/pbapi/cloud"_s, u"/pbapi/days"_s, u"/pbapi/rec"_s, u"fragmente"_s,
                                               u"fragmente_lista"_s};
        // Without a device id the detection intervals are not asked for; the kept intervals still
        // are.
        QTest::newRow("fără id de echipament") << u"isup_c2"_s << u""_s << true
                                               << QStringList {u"/pbapi/cloud"_s, u"/pbapi/days"_s, u"/pbapi/rec"_s,
                                                               u"fragmente_lista"_s};
        // The id "c1" lacks the prefix of the cloud cameras, which rules out both the cloud
        // segments and the kept intervals.
        QTest::newRow("fără prefix de cloud") << u"c1"_s << u"nvr-1"_s << true
                                              << QStringList {u"/pbapi/days"_s, u"/pbapi/rec"_s, u"fragmente"_s};
        // Without a media address only the two backend calls remain.
        QTest::newRow("fără adresă media") << u"isup_c2"_s << u"nvr-1"_s << false
                                           << QStringList {u"fragmente"_s, u"fragmente_lista"_s};
    }
    void cameraFara()
    {
        QFETCH(QString, id);
        QFETCH(QString, echipament);
        QFETCH(bool, cuPb);
        QFETCH(QStringList, apeluri);
        ziuaA(id);
        auto m = model(camera(id, echipament, cuPb));
        QCoro::waitFor(m->_incarcaSegmente());
        QCoro::waitFor(m->_verificaPrimaZi()); // the month cache: no new request, done when it returns
        QSet<QString> vazute;
        // Collects the distinct calls that both journals hold until there are as many as expected.
        // A set is used because "days" is asked for two months. The number alone would accept a
        // wrong call, so the names are compared afterwards.
        QTRY_VERIFY_WITH_TIMEOUT(([&] {
                                     vazute.clear();
                                     for (const QJsonValue& e : media_.jurnal())
                                         vazute << e.toObject().value("cale").toString();
                                     for (const QJsonValue& e : backend_.jurnal())
                                         vazute << e.toObject().value("corp").toObject().value("act").toString();
                                     return vazute.size() >= apeluri.size();
                                 }()),
                                 10000);
        QStringList lista(vazute.begin(), vazute.end());
        lista.sort();
        QCOMPARE(lista, apeluri);
        // A loader that is ruled out is a normal case and must not be reported as a failure.
        QVERIFY(contexte().isEmpty());
    }

    // ---- failures, call by call ----

    // Each call fails after a good load of the same day: the lists stay as they were; a report
    // goes under the call's context or none; a month is asked once and its failure cached.
    void esecuri_data()
    {
        QTest::addColumn<QString>("apel");
        QTest::addColumn<QJsonObject>("regula");
        QTest::addColumn<QString>("context");
        // The rule is taken by value, so the path can be added to a copy. The call name also goes
        // into the row, where esecuri() uses it to choose the loader.
        const auto media = [](const char* apel, const char* caz, QJsonObject r, const QString& context) {
            r.insert("cale", QString(u"/pbapi/"_s + QLatin1String(apel)));
            QTest::addRow("%s: %s", apel, caz) << QString::fromLatin1(apel) << r << context;
        };
        for (const char* a : {"rec", "cloud", "days"}) {
            // The context expected when a media call fails in a way that is reported; for "rec"
            // there is none in any row.
            const QString c = QLatin1String(a) == u"rec" ? QString() : QLatin1String(a) == u"cloud" ? contextCloud : contextZile;
            // A refusal by the service and a status 500 leave no report for the media calls, while
            // an unreadable body or no answer at all does, except for "rec".
            media(a, "ok false", {{"eroare", "Nu."}}, {});
            media(a, "nu este JSON", {{"text", "<html>"}}, c);
            media(a, "500", {{"status", 500}}, {});
            // In this mode the request gets no answer and ends at the deadline that esecuri()
            // sets.
            media(a, "fără răspuns", {{"mod", "taci"}}, c);
        }
        media("rec", "cunoscut fără segmente", {{"corp", QJsonObject {{"ok", true}, {"cunoscut", true}}}}, {});
        // A reply that says ok but lacks its list breaks the agreed format and is reported.
        media("cloud", "fără segmente", {{"corp", QJsonObject {{"ok", true}}}}, contextCloud);
        // A device that cannot tell its days gives a valid answer, so nothing is reported.
        // Claiming to know them without sending any, as in the next row, is reported.
        media("days", "necunoscut", {{"peste", QJsonObject {{"cunoscut", false}}}}, {});
        media("days", "cunoscut fără zile", {{"corp", QJsonObject {{"ok", true}, {"cunoscut", true}}}}, contextZile);
        const auto backend = [](const char* act, const char* caz, QJsonObject r, const QString& context) {
            r.insert("act", QLatin1String(act));
            QTest::addRow("%s: %s", act, caz) << QString::fromLatin1(act) << r << context;
        };
        // The "n" is a text here instead of a whole number. One such field makes the whole reply
        // unusable: the earlier lists stay and a report is queued.
        const QJsonObject nIntreg {{"ok", true},
                                   {"fragmente", QJsonArray {QJsonObject {{"de", "2026-03-02 01:00:00"},
                                                                          {"pana", "2026-03-02 01:00:01"}, {"n", "2"}}}}};
        for (const char* a : {"fragmente", "fragmente_lista"}) {
            // Unlike the media calls, every failure of "fragmente" is reported, the refusal and
            // the status 500 included. No failure of "fragmente_lista" is.
            const QString c = QLatin1String(a) == u"fragmente" ? contextDetectii : QString();
            backend(a, "ok false", {{"status", 200}, {"corp", QJsonObject {{"ok", false}, {"eroare", "Nu."}}}}, c);
            backend(a, "nu este JSON", {{"status", 200}, {"text", "<html>"}}, c);
            backend(a, "500", {{"status", 500}, {"corp", QJsonObject {{"ok", false}}}}, c);
            backend(a, "fără răspuns", {{"mod", "taci"}}, c);
        }
        backend("fragmente", "fără listă", {{"status", 200}, {"corp", QJsonObject {{"ok", true}}}}, contextDetectii);
        backend("fragmente", "n care nu este întreg", {{"status", 200}, {"corp", nIntreg}}, contextDetectii);
        backend("fragmente_lista", "listă care nu este listă",
                {{"status", 200}, {"corp", QJsonObject {{"ok", true}, {"fragmente", "x"}}}}, {});
    }
    void esecuri()
    {
        QFETCH(QString, apel);
        QFETCH(QJsonObject, regula);
        QFETCH(QString, context);
        // Short deadlines, so that the rows without an answer end quickly; init() puts the usual
        // ones back.
        ClientMedia::seteazaTermene({500ms, 500ms, 500ms});
        Api::seteazaTermen(1s);
        // The good answers come first, once each; then the failing rule. Each call is made
        // alone (the whole-day load only for `rec`, on a camera that has no other lists).
        QVERIFY(backend_.raspunde(u"fragmente"_s, 200, fragmenteA(), {{"ori", 1}}));
        QVERIFY(backend_.raspunde(u"fragmente_lista"_s, 200, marcajeA(), {{"ori", 1}}));
        // "rec" is tested through the whole-day load. The id "c1" and the empty device id keep
        // that load from also asking for the cloud and for either backend list.
        const QString cam = apel == u"rec" ? u"c1"_s : u"isup_c2"_s;
        QVERIFY(media_.ziua(cam, u"20260302"_s, {{0, 3600}, {3700, 86400}}));
        QVERIFY(media_.cloud(cam, u"20260302"_s, {{100, 200, u"sd1"_s}}));
        auto m = model(apel == u"rec" ? camera(cam, {}) : camera(cam));
        // Runs the one loader of the row and waits for it. It is called twice, first for the good
        // answer and then for the failing one.
        const auto incarca = [&] {
            if (apel == u"rec")
                QCoro::waitFor(m->_incarcaSegmente());
            else if (apel == u"cloud")
                QCoro::waitFor(m->_incarcaCloud());
            else if (apel == u"fragmente")
                QCoro::waitFor(m->_incarcaFragmente());
            else if (apel == u"fragmente_lista")
                QCoro::waitFor(m->_incarcaMarcaje());
        };
        // There is no good load first here, because a month that was answered once is not asked
        // again and the failure would never be met.
        if (apel == u"days") {
            QVERIFY(media_.regula(regula));
            // Both dates belong to January 2026 and share the key "202601". The second call must
            // take the failure from the cache, so the journal holds a single request for that
            // month.
            QCOMPARE(QCoro::waitFor(m->_zileCu(QDate(2026, 1, 20))), std::nullopt);
            QCOMPARE(QCoro::waitFor(m->_zileCu(QDate(2026, 1, 1))), std::nullopt);
            QVERIFY(m->zileLuna().contains(u"202601"_s));
            int cereri = 0;
            for (const QJsonValue& e : media_.cereri(u"/pbapi/days"_s))
                cereri += e.toObject().value("parametri").toObject().value("month").toString() == u"202601";
            QCOMPARE(cereri, 1);
        } else {
            incarca();
            // Makes sure that the first load brought something; otherwise the comparisons below
            // would hold between empty lists and prove nothing.
            QVERIFY(m->segmente() || !m->fragmente().isEmpty() || !m->marcaje().isEmpty() || !m->cloud().isEmpty());
            const auto segmente = m->segmente();
            const auto fragmente = m->fragmente();
            const auto offline = m->offline();
            const auto numar = m->numar();
            const auto marcaje = m->marcaje();
            const auto cloud = m->cloud();
            const quint64 revizie = m->revizie();
            // The backend rules are recognised by their "act" key; the media rules carry "cale"
            // instead.
            if (regula.contains("act"))
                QVERIFY(backend_.regula(regula));
            else
                QVERIFY(media_.regula(regula));
            incarca();
            QCOMPARE(m->segmente(), segmente);
            QCOMPARE(m->fragmente(), fragmente);
            QCOMPARE(m->offline(), offline);
            QCOMPARE(m->numar(), numar);
            QCOMPARE(m->marcaje(), marcaje);
            QCOMPARE(m->cloud(), cloud);
            if (apel != u"rec") // the whole-day load may also settle the first-day flag
                QCOMPARE(m->revizie(), revizie);
        }
        // Exactly the expected context is allowed, so a report filed under another call's context
        // fails the row as well.
        QCOMPARE(contexte(), context.isEmpty() ? QStringList {} : QStringList {context});
    }

    // A device that cannot tell its day makes the segments undetermined (not empty).
    void recNecunoscut()
    {
        ziuaA(u"c1"_s);
        // The last argument makes the service answer for day B that it does not know the day.
        QVERIFY(media_.ziua(u"c1"_s, u"20260303"_s, {}, false));
        auto m = model(camera(u"c1"_s, {}));
        QCoro::waitFor(m->_incarcaSegmente());
        QVERIFY(m->segmente());
        m->schimbaZi(kZiB);
        QSignalSpy sosite(m.get(), &ModelZi::segmenteSosite);
        QCoro::waitFor(m->_incarcaSegmente());
        // The undetermined answer still counts as an arrival, so whoever waits for the segments is
        // told once. The segments then have no value, which is not the same as an empty list.
        QCOMPARE(sosite.size(), 1);
        QVERIFY(!m->segmente());
    }

    // ---- replies for a day that is no longer shown ----

    void ziSchimbata()
    {
        ziuaA(u"c1"_s);
        // Only the answers for day A are slow, so they are still on the way when the model changes
        // to day B.
        QVERIFY(media_.regula({{"cale", "/pbapi/rec"}, {"day", "20260302"}, {"intarziere", 1}}));
        QVERIFY(backend_.regula({{"act", "fragmente"}, {"chei", QJsonObject {{"zi", "2026-03-02"}}}, {"intarziere", 1},
                                 {"corp", fragmenteA()}}));
        auto m = model(camera(u"c1"_s));
        // Both loads start before the day changes, so their requests carry day A.
        auto segmente = m->_incarcaSegmente();
        auto fragmente = m->_incarcaFragmente();
        m->schimbaZi(kZiB);
        // Read after the change of day, so that the change itself is not mistaken for a late
        // reply.
        const quint64 revizie = m->revizie();
        QSignalSpy schimbat(m.get(), &ModelZi::schimbat);
        QSignalSpy sosite(m.get(), &ModelZi::segmenteSosite);
        // The tasks of the old day must still finish, although their replies are dropped.
        QCoro::waitFor(std::move(segmente));
        QCoro::waitFor(std::move(fragmente));
        // Two requests are expected: one from the whole-day load and one from the direct call.
        QTRY_COMPARE(cereriBackend(u"fragmente"_s), 2);
        QTest::qWait(300); // room for a straggler to land, if one could
        QCOMPARE(m->revizie(), revizie);
        QCOMPARE(schimbat.size(), 0);
        QCOMPARE(sosite.size(), 0);
        // Day B was never loaded, so anything found here could come only from the dropped replies
        // of day A.
        QVERIFY(!m->segmente());
        QVERIFY(m->fragmente().isEmpty());
        QVERIFY(!m->primaZi());
        QCOMPARE(m->zi(), kZiB);
    }

    // The model goes while its replies are on the way: nothing lands, nothing breaks.
    void modelPlecat()
    {
        ziuaA();
        // Every media answer is delayed, so none can arrive before the model is destroyed below.
        QVERIFY(media_.regula({{"cale", "/pbapi/*"}, {"intarziere", 0.5}}));
        QVERIFY(backend_.regula({{"act", "fragmente"}, {"intarziere", 0.5}, {"corp", fragmenteA()}}));
        auto m = model(camera());
        auto t = m->_incarcaSegmente();
        m.reset();
        // The task outlives its model and must still come to an end; otherwise this wait would
        // never return.
        QCoro::waitFor(std::move(t));
        QTRY_COMPARE(cereriBackend(u"fragmente"_s), 1);
        // Longer than the half-second delay, so the late replies arrive while the test still runs
        // and would touch the destroyed model if something held on to it.
        QTest::qWait(700);
    }

    // Two loads of one day overlap: the reply that arrives later wins, whichever was asked first.
    void aceeasiZi()
    {
        ziuaA(u"c1"_s);
        // The rule serves one request only: the first gets the slow answer 5-6, and the next falls
        // back to the ordinary day set by ziuaA().
        QVERIFY(media_.regula({{"cale", "/pbapi/rec"}, {"intarziere", 1}, {"ori", 1},
                               {"corp", QJsonObject {{"ok", true}, {"cunoscut", true}, {"segmente", QJsonArray {QJsonValue(QJsonArray {5, 6})}}}}}));
        auto m = model(camera(u"c1"_s, {}));
        QSignalSpy sosite(m.get(), &ModelZi::segmenteSosite);
        // Earlier requests are counted first, so the wait below recognises the new one.
        const qsizetype inainte = media_.cereri(u"/pbapi/rec"_s).size();
        auto inceata = m->_incarcaSegmente();
        // The slow answer goes to the first request to arrive: let it arrive before the second leaves.
        QTRY_COMPARE(media_.cereri(u"/pbapi/rec"_s).size(), inainte + 1);
        auto rapida = m->_incarcaSegmente();
        QCoro::waitFor(std::move(rapida));
        // The second request has answered and the first has not, so the ordinary day is shown for
        // a moment.
        QCOMPARE(m->segmente(), (std::optional<QList<Interval>>({{0, 3600}, {3700, 86400}})));
        QCoro::waitFor(std::move(inceata));
        // The older request answers last and replaces the list. Both replies are for the day on
        // display, so neither is dropped and each sends its signal.
        QCOMPARE(m->segmente(), (std::optional<QList<Interval>>({{5, 6}})));
        QCOMPARE(sosite.size(), 2);
    }

    // ---- the detection intervals of the day ----

    void doarEveniment_data()
    {
        QTest::addColumn<QDateTime>("eveniment");
        QTest::addColumn<QStringList>("fragmente");
        const auto la = [](QDate d, int h, int m, int s) { return QDateTime(d, QTime(h, m, s), Qt::UTC); };
        const QStringList toate {u"28800-28840 persoana 2 71"_s, u"32400-32460 vehicul 1 72"_s};
        // The event comes 4 s after the end of the interval 08:00:00-08:00:40, which is close
        // enough to choose it. The other interval is left out.
        QTest::newRow("lângă un interval") << la(kZiA, 8, 0, 44) << QStringList {toate[0]};
        // No interval is near 10:00:00, so one is made up from the event itself: ten seconds from
        // 36000, class "miscare", count 1 and id 0.
        QTest::newRow("departe de toate") << la(kZiA, 10, 0, 0) << QStringList {u"36000-36010 miscare 1 0"_s};
        // The event belongs to day B while day A is shown, so it does not narrow the list.
        QTest::newRow("altă zi") << la(kZiB, 8, 0, 30) << toate;
        QTest::newRow("vederea oprită") << QDateTime() << toate;
    }
    void doarEveniment()
    {
        QFETCH(QDateTime, eveniment);
        ziuaA(u"c1"_s);
        auto m = model(camera(u"c1"_s));
        // The hook gives the model the moment of the event, or no value when the event-only view
        // is off. An invalid time in the table stands for the second case.
        m->seteazaCarlige({[eveniment]() -> std::optional<QDateTime> {
            if (!eveniment.isValid())
                return std::nullopt;
            return eveniment;
        }});
        QCoro::waitFor(m->_incarcaFragmente());
        QTEST(scris(m->fragmente()), "fragmente");
        QCOMPARE(m->numar().value(u"persoana"_s), 2); // the counts are the day's
    }

    // A class filter that the new counts lack is cleared; the derived ones and "fata" stay.
    void filtru_data()
    {
        QTest::addColumn<QString>("filtru");
        QTest::addColumn<bool>("ramane");
        QTest::newRow("clasă a zilei") << u"persoana"_s << true;
        QTest::newRow("clasă lipsă") << u"miscare"_s << false;
        // A class that is present with a count of 0 is treated like one that is missing.
        QTest::newRow("clasă cu 0") << u"animal"_s << false;
        // These names do not appear in the counts of the reply, yet they must survive the new
        // counts.
        for (const char* c : {"faranet", "salvat", "blocat", "fata"})
            QTest::newRow(c) << QString::fromLatin1(c) << true;
    }
    void filtru()
    {
        QFETCH(QString, filtru);
        QFETCH(bool, ramane);
        QJsonObject r = fragmenteA();
        // Replaces the counts of the day: "persoana" stays above zero, "animal" is zero and
        // "miscare" is missing.
        r.insert("numar", QJsonObject {{"persoana", 2}, {"animal", 0}});
        QVERIFY(backend_.raspunde(u"fragmente"_s, 200, r));
        auto m = model(camera(u"c1"_s));
        // The filter is set before the load, because the arrival of the counts is what may clear
        // it.
        m->seteazaFiltru(filtru);
        QCoro::waitFor(m->_incarcaFragmente());
        QCOMPARE(m->filtru(), ramane ? std::optional<QString>(filtru) : std::nullopt);
        // Another day clears any filter.
        m->schimbaZi(kZiB);
        QVERIFY(!m->filtru());
    }

    // ---- the month cache and the first recorded day ----

    void primaZi_data()
    {
        QTest::addColumn<QDate>("zi");
        QTest::addColumn<QJsonValue>("zileLuna");
        QTest::addColumn<QJsonValue>("zileInainte");
        QTest::addColumn<bool>("prima");
        QTest::addColumn<QStringList>("luni");
        const QJsonValue necunoscut; // null: the device cannot tell
        const QStringList ambele {u"202603"_s, u"202602"_s};
        // Day 2 is the earliest of March and February is empty, so both months have to be asked
        // before the answer can be yes.
        QTest::newRow("prima zi") << kZiA << QJsonValue(QJsonArray {2, 10}) << QJsonValue(QJsonArray {}) << true << ambele;
        // Day 10 has day 2 before it in the same month. That settles the question, and the
        // previous month is not asked.
        QTest::newRow("o zi mai devreme") << QDate(2026, 3, 10) << QJsonValue(QJsonArray {2, 10}) << QJsonValue(QJsonArray {})
                                          << false << QStringList {u"202603"_s};
        QTest::newRow("luna dinainte are zile") << kZiA << QJsonValue(QJsonArray {2}) << QJsonValue(QJsonArray {27}) << false
                                                << ambele;
        // An unknown previous month may hide earlier recordings, so the day is not declared the
        // first.
        QTest::newRow("luna dinainte necunoscută") << kZiA << QJsonValue(QJsonArray {2}) << necunoscut << false << ambele;
        // If the month itself is unknown the check stops there, without a request for the previous
        // one.
        QTest::newRow("luna necunoscută") << kZiA << necunoscut << QJsonValue(QJsonArray {}) << false
                                          << QStringList {u"202603"_s};
        // The month before January is December of the previous year: 202601 is followed by 202512.
        QTest::newRow("ianuarie") << QDate(2026, 1, 5) << QJsonValue(QJsonArray {5}) << QJsonValue(QJsonArray {}) << true
                                  << QStringList {u"202601"_s, u"202512"_s};
    }
    void primaZi()
    {
        QFETCH(QDate, zi);
        QFETCH(QJsonValue, zileLuna);
        QFETCH(QJsonValue, zileInainte);
        // A null in the table becomes an empty list marked as unknown, which the service tells
        // apart from a known month without recordings.
        const auto luna = [&](QDate d, const QJsonValue& z) {
            return media_.luna(u"c1"_s, d.toString(u"yyyyMM"_s), z.toArray(), !z.isNull());
        };
        QVERIFY(luna(zi, zileLuna));
        // The previous month is counted from day 1, which exists in every month.
        QVERIFY(luna(QDate(zi.year(), zi.month(), 1).addMonths(-1), zileInainte));
        auto m = model(camera(u"c1"_s), zi);
        QCoro::waitFor(m->_verificaPrimaZi());
        QTEST(m->primaZi(), "prima");
        QStringList luni;
        for (const QJsonValue& e : media_.cereri(u"/pbapi/days"_s))
            luni << e.toObject().value("parametri").toObject().value("month").toString();
        // The order matters too: the month of the day is asked first, then the one before it.
        QTEST(luni, "luni");
    }

    // Each month is asked once per model: also while the first ask is on the way, also when
    // the answer is "cannot tell"; another model asks again.
    void lunaOdata()
    {
        QVERIFY(media_.luna(u"c1"_s, u"202603"_s, QJsonArray {4}));
        QVERIFY(media_.luna(u"c1"_s, u"202602"_s, QJsonArray {}, false));
        // The delay keeps the first request open while the second call is made.
        QVERIFY(media_.regula({{"cale", "/pbapi/days"}, {"intarziere", 0.3}}));
        auto m = model(camera(u"c1"_s));
        // The first and the last day of March belong to one cache entry, so these two calls must
        // share one request.
        auto a = m->_zileCu(QDate(2026, 3, 1));
        auto b = m->_zileCu(QDate(2026, 3, 31));
        // The second call is awaited first: it sent no request of its own and must still get the
        // days when the shared answer arrives.
        QCOMPARE(QCoro::waitFor(std::move(b)), std::optional<QSet<int>>(QSet<int> {4}));
        QCOMPARE(QCoro::waitFor(std::move(a)), std::optional<QSet<int>>(QSet<int> {4}));
        // February is answered as unknown. The second call gets the same result from the cache and
        // does not try again.
        QCOMPARE(QCoro::waitFor(m->_zileCu(QDate(2026, 2, 1))), std::nullopt);
        QCOMPARE(QCoro::waitFor(m->_zileCu(QDate(2026, 2, 28))), std::nullopt);
        QCOMPARE(QCoro::waitFor(m->_zileCu(QDate(2026, 3, 15))), std::optional<QSet<int>>(QSet<int> {4}));
        // One request for March and one for February, after five calls.
        QCOMPARE(media_.cereri(u"/pbapi/days"_s).size(), 2);
        // The cache belongs to the model, so a new one for the same camera asks again and the
        // total becomes 3.
        auto alt = model(camera(u"c1"_s));
        QCOMPARE(QCoro::waitFor(alt->_zileCu(QDate(2026, 3, 1))), std::optional<QSet<int>>(QSet<int> {4}));
        QCOMPARE(media_.cereri(u"/pbapi/days"_s).size(), 3);
    }

    // ---- the status listener ----

    void laStare_data()
    {
        QTest::addColumn<bool>("inLucru");
        QTest::addColumn<QVariant>("camera"); // invalid: no key
        QTest::addColumn<bool>("reincarca");
        // A notice that names this camera reloads the kept intervals even when nothing is in
        // progress.
        QTest::newRow("camera aceasta") << false << QVariant(u"isup_c2"_s) << true;
        // A notice for another camera is ignored even though this one has an interval in progress.
        QTest::newRow("altă cameră") << true << QVariant(u"isup_c9"_s) << false;
        // A notice without a camera, or with an empty one, may concern any of them. It reloads
        // only if this model has something in progress, as the last row shows from the other side.
        QTest::newRow("fără cameră, în lucru") << true << QVariant() << true;
        QTest::newRow("cameră goală, în lucru") << true << QVariant(u""_s) << true;
        QTest::newRow("fără cameră, nimic în lucru") << false << QVariant() << false;
    }
    void laStare()
    {
        QFETCH(bool, inLucru);
        QFETCH(QVariant, camera);
        QFETCH(bool, reincarca);
        QJsonObject marcaje = marcajeA();
        // Keeps the finished entry and drops the one in progress, so inLucru() becomes false.
        if (!inLucru)
            marcaje.insert("fragmente", QJsonArray {marcaje.value("fragmente").toArray().first()});
        QVERIFY(backend_.raspunde(u"fragmente_lista"_s, 200, marcaje));
        // The fetched column "camera" hides the helper of the same name, hence the explicit this.
        auto m = model(this->camera());
        QCoro::waitFor(m->_incarcaMarcaje());
        QCOMPARE(m->inLucru(), inLucru);
        QVariantMap stare {{u"tip"_s, u"stare"_s}, {u"nid"_s, 7}};
        // An invalid value leaves the key out altogether, which is a different case from an empty
        // camera id.
        if (camera.isValid())
            stare.insert(u"camera"_s, camera);
        Push::stare().seteaza(stare);
        // A second model of another camera tells when the notifier's round is over.
        if (reincarca) {
            // The first request is the load above; the second can come only from the listener.
            QTRY_COMPARE(cereriBackend(u"fragmente_lista"_s), 2);
        } else {
            // An absent request cannot be waited for, so the test leaves time for one to appear
            // and then checks that the count is unchanged.
            QTest::qWait(200);
            QCOMPARE(cereriBackend(u"fragmente_lista"_s), 1);
        }
        // Back to none: nothing.
        Push::stare().seteaza(std::nullopt);
        QTest::qWait(100);
        // Clearing the status must not cause another reload, so the count stays at 2 or 1.
        QCOMPARE(cereriBackend(u"fragmente_lista"_s), reincarca ? 2 : 1);
    }
};

QTEST_GUILESS_MAIN(TestModelZi)
#include "test_model_zi.moc"
