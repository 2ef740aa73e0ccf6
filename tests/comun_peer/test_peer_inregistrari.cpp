// The test peers themselves: the recording calls of the fake camera media service (scripted
// days read back, tokens, the session table, rules, the recorded HLS in ffprobe and mpv) and
// the demo's recorded days, which the media service and the demo backend must answer alike.
// Every peer runs on 127.0.0.1 as a child process; curl, ffprobe and mpv are their clients.
#include "backend_test.h"
#include "curl_test.h"
#include "media_test.h"

#include <QtTest>

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

struct Raspuns {
    int iesire = -1; // curl's exit code: 28 time-out, 52 closed without a reply
    int status = 0;
    QByteArray corp;
    QJsonObject json() const { return QJsonDocument::fromJson(corp).object(); }
};

// A JSON object written with single quotes, which read as double ones.
QJsonObject jsonDin(QByteArray text) { return QJsonDocument::fromJson(text.replace('\'', '"')).object(); }

// A token with characters that mean something in a query or a path.
const QString kTokenRezervat = u"a+b/c&d=é#"_s;

// The demo backend (demo_backend.py) on the media service given; it has no command channel
// and ends on SIGTERM.
class DemoBackend {
public:
    DemoBackend() = default;
    DemoBackend(const DemoBackend&) = delete;
    DemoBackend& operator=(const DemoBackend&) = delete;
    ~DemoBackend()
    {
        if (p_.state() == QProcess::NotRunning)
            return;
        p_.terminate();
        if (!p_.waitForFinished(5000)) {
            p_.kill();
            p_.waitForFinished(5000);
        }
    }

    bool porneste(const QString& media)
    {
        p_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p_.start(u"/usr/bin/python3"_s,
                 {QStringLiteral(OSTREL_TESTE_DIR "/comun/demo_backend.py"), u"--media"_s, media, u"--cert"_s,
                  BackendTest::certificat(u"server_a.pem"_s), u"--cheie"_s, BackendTest::certificat(u"server_a.key"_s)});
        while (p_.waitForStarted(10000) && !p_.canReadLine())
            if (!p_.waitForReadyRead(10000))
                return false;
        port_ = quint16(QJsonDocument::fromJson(p_.readLine()).object().value(u"port"_s).toInt());
        return port_ != 0;
    }
    QString adresa() const { return u"https://127.0.0.1:%1/app/v1.php"_s.arg(port_); }

private:
    QProcess p_;
    quint16 port_ = 0;
};

// Seconds of the day of a date-time text "YYYY-MM-DD HH:MM:SS", and whether its date is `zi`.
int secundaZi(const QString& text, QDate zi, bool* peZi)
{
    const QDateTime t = QDateTime::fromString(text, u"yyyy-MM-dd HH:mm:ss"_s);
    *peZi = t.isValid() && t.date() == zi;
    return t.time().msecsSinceStartOfDay() / 1000;
}

bool cuprins(const QJsonArray& segmente, int de, int pana)
{
    for (const QJsonValue& s : segmente)
        if (s[0].toInt() <= de && pana <= s[1].toInt())
            return true;
    return false;
}

} // namespace

class TestPeerInregistrari : public QObject {
    Q_OBJECT

    MediaTest media_;
    QTemporaryDir dosar_;
    int nr_ = 0;

    Raspuns cere(const QString& adresa, const QStringList& extra = {})
    {
        ClientCurl c = ClientCurl::porneste(adresa, dosar_.path(), ++nr_, extra);
        c.p->waitForFinished(60000); // the peers are other processes: nothing here has to turn
        return {c.p->exitCode(), c.status(), c.citesteCorp()};
    }

    QString rec(const QString& cam, const QString& zi, const QString& tok)
    {
        return media_.pbapi(u"rec"_s, {{u"cam"_s, cam}, {u"t"_s, tok}, {u"day"_s, zi}});
    }
    QString create(const QString& cam, const QList<std::pair<QString, QString>>& extra = {})
    {
        return media_.pbapi(u"create"_s,
                            QList<std::pair<QString, QString>>{{u"cam"_s, cam},
                                                               {u"t"_s, MediaTest::token(cam)},
                                                               {u"start"_s, u"20260302T081500Z"_s}}
                                + extra);
    }
    QString drop(const QString& nume, const QString& tok)
    {
        return media_.baza() + u"/pbapi/drop?name="_s + nume + u"&t="_s + tok;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dosar_.isValid());
        QVERIFY(media_.porneste());
    }

    void init() { QVERIFY(media_.goleste()); }

    // A scripted day, month and cloud read back; a missing, wrong or other camera's token is
    // refused, in the query and in a file's path alike.
    void apeluriCitite_data()
    {
        QTest::addColumn<QString>("adresa");
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("json"); // the whole reply, when it is JSON
        const QString c1 = MediaTest::token(u"c1"_s);
        const QJsonObject refuz = jsonDin("{'ok': false, 'eroare': 'Token greșit.'}");
        const QString codat = QString::fromLatin1(QUrl::toPercentEncoding(kTokenRezervat));

        QTest::newRow("zi") << rec(u"c1"_s, u"20260302"_s, c1) << 200
                            << jsonDin("{'ok': true, 'cunoscut': true, 'segmente': [[0, 3600], [3700, 86400]]}");
        QTest::newRow("zi necunoscută") << rec(u"c1"_s, u"20260303"_s, c1) << 200
                                        << jsonDin("{'ok': true, 'cunoscut': false, 'segmente': []}");
        QTest::newRow("zi nescrisă") << rec(u"c1"_s, u"20260304"_s, c1) << 200
                                     << jsonDin("{'ok': true, 'cunoscut': true, 'segmente': []}");
        QTest::newRow("luna din zile") << media_.pbapi(u"days"_s, {{u"cam"_s, u"c1"_s}, {u"t"_s, c1}, {u"month"_s, u"202603"_s}})
                                       << 200 << jsonDin("{'ok': true, 'cunoscut': true, 'zile': [2]}");
        QTest::newRow("luna scrisă") << media_.pbapi(u"days"_s, {{u"cam"_s, u"c1"_s}, {u"t"_s, c1}, {u"month"_s, u"202602"_s}})
                                     << 200 << jsonDin("{'ok': true, 'cunoscut': false, 'zile': []}");
        QTest::newRow("cloud") << media_.pbapi(u"cloud"_s, {{u"cam"_s, u"c1"_s}, {u"t"_s, c1}, {u"day"_s, u"20260302"_s}})
                               << 200
                               << jsonDin("{'ok': true, 'segmente': [[10, 20, 'f1']], 'hd': [[30, 40, 'f2']]}");
        QTest::newRow("token greșit") << rec(u"c1"_s, u"20260302"_s, u"altul"_s) << 403 << refuz;
        QTest::newRow("fără token") << media_.pbapi(u"rec"_s, {{u"cam"_s, u"c1"_s}, {u"day"_s, u"20260302"_s}}) << 403
                                    << refuz;
        QTest::newRow("tokenul altei camere") << rec(u"c2"_s, u"20260302"_s, c1) << 403 << refuz;
        QTest::newRow("token cu rezervate") << rec(u"c3"_s, u"20260302"_s, kTokenRezervat) << 200
                                            << jsonDin("{'ok': true, 'cunoscut': true, 'segmente': []}");
        // A "+" left as it is reads as a blank, as on any web server.
        QTest::newRow("plus necodat") << rec(u"c3"_s, u"20260302"_s, kTokenRezervat).replace(u"%2B"_s, u"+"_s) << 403
                                      << refuz;
        QTest::newRow("dată greșită") << rec(u"c1"_s, u"2026-03-02"_s, c1) << 400
                                      << jsonDin("{'ok': false, 'eroare': 'Dată greșită.'}");
        QTest::newRow("fișier cloud") << media_.baza() + u"/pbapi/cloudf/c1/tok_c1/f1.mp4"_s << 200 << QJsonObject();
        QTest::newRow("fișier cloud, token greșit") << media_.baza() + u"/pbapi/cloudf/c1/tok_c2/f1.mp4"_s << 403 << refuz;
        QTest::newRow("fișier cloud, token codat") << media_.baza() + u"/pbapi/cloudf/c3/"_s + codat + u"/f1.mp4"_s << 200
                                                   << QJsonObject();
        QTest::newRow("interval păstrat") << media_.baza() + u"/pbapi/fragf/7001/c1/tok_c1/descarca.mp4"_s << 200
                                          << QJsonObject();
        QTest::newRow("interval păstrat, token greșit") << media_.baza() + u"/pbapi/fragf/7001/c1/x/descarca.mp4"_s << 403
                                                        << refuz;
        QTest::newRow("apel necunoscut") << media_.pbapi(u"nimic"_s) << 404
                                         << jsonDin("{'ok': false, 'eroare': 'Apel necunoscut.'}");
    }
    void apeluriCitite()
    {
        QFETCH(QString, adresa);
        QFETCH(int, status);
        QFETCH(QJsonObject, json);
        QVERIFY(media_.ziua(u"c1"_s, u"20260302"_s, {{0, 3600}, {3700, 86400}}));
        QVERIFY(media_.ziua(u"c1"_s, u"20260303"_s, {}, false));
        QVERIFY(media_.cloud(u"c1"_s, u"20260302"_s, {{10, 20, u"f1"_s}}, {{30, 40, u"f2"_s}}));
        QVERIFY(media_.luna(u"c1"_s, u"202602"_s, {}, false));
        QVERIFY(media_.seteazaToken(u"c3"_s, kTokenRezervat));

        const Raspuns r = cere(adresa);
        QCOMPARE(r.iesire, 0);
        QCOMPARE(r.status, status);
        if (json.isEmpty())
            QCOMPARE(r.corp.mid(4, 4), QByteArray("ftyp")); // the recorded MP4
        else
            QCOMPARE(r.json(), json);
    }

    // create, create with `old`, drop: one live session is left, and a session of another
    // camera is neither replaced nor dropped with a foreign token.
    void tabelaSesiunilor()
    {
        const Raspuns a = cere(create(u"c1"_s));
        QCOMPARE(a.status, 200);
        const QString numeA = a.json().value(u"nume"_s).toString();
        QCOMPARE(a.json().value(u"cale"_s).toString(), u"/pbapi/hls/%1/index.m3u8"_s.arg(numeA));

        const Raspuns b = cere(create(u"c1"_s, {{u"cal"_s, u"fhd"_s}, {u"old"_s, numeA}}));
        const QString numeB = b.json().value(u"nume"_s).toString();
        QVERIFY(!numeB.isEmpty() && numeB != numeA);

        const Raspuns c = cere(create(u"c2"_s, {{u"old"_s, numeB}}));
        const QString numeC = c.json().value(u"nume"_s).toString();
        QCOMPARE(cere(drop(numeC, MediaTest::token(u"c1"_s))).status, 403);
        QCOMPARE(cere(drop(numeC, MediaTest::token(u"c2"_s))).json(), jsonDin("{'ok': true}"));
        QCOMPARE(cere(drop(u"necunoscut"_s, MediaTest::token(u"c2"_s))).status, 404);

        const QJsonArray vii = media_.sesiuni();
        QCOMPARE(vii.size(), 1);
        const QJsonObject s = vii[0].toObject();
        QCOMPARE(s.value(u"nume"_s).toString(), numeB);
        QCOMPARE(s.value(u"cam"_s).toString(), u"c1"_s);
        QCOMPARE(s.value(u"start"_s).toString(), u"20260302T081500Z"_s);
        QCOMPARE(s.value(u"cal"_s).toString(), u"fhd"_s);

        QStringList stari;
        for (const QJsonValue& v : media_.sesiuni(true))
            stari << v[u"nume"_s].toString() + u'=' + v[u"stare"_s].toString();
        QCOMPARE(stari, QStringList({numeA + u"=inlocuita"_s, numeB + u"=activa"_s, numeC + u"=oprita"_s}));

        // Only a live session serves its media.
        QCOMPARE(cere(media_.baza() + u"/pbapi/hls/%1/index.m3u8"_s.arg(numeA)).status, 404);
        QCOMPARE(cere(media_.baza() + u"/pbapi/hls/%1/index.m3u8"_s.arg(numeB)).status, 200);
    }

    // The recorded HLS of a session plays in ffprobe and mpv; an absolute stream address is
    // given on request, and its session control notes the pause.
    void redareHls()
    {
        const QJsonObject r = cere(create(u"c1"_s)).json();
        const QString nume = r.value(u"nume"_s).toString();
        const QString adresa = media_.baza() + r.value(u"cale"_s).toString();

        QProcess ffprobe;
        ffprobe.start(u"ffprobe"_s, {u"-v"_s, u"error"_s, u"-select_streams"_s, u"v"_s, u"-show_entries"_s,
                                     u"stream=codec_name,width,height,r_frame_rate"_s, u"-of"_s, u"json"_s, adresa});
        QVERIFY(ffprobe.waitForFinished(60000));
        QCOMPARE(ffprobe.exitCode(), 0);
        const QJsonObject v = QJsonDocument::fromJson(ffprobe.readAllStandardOutput())[u"streams"_s][0].toObject();
        QCOMPARE(v.value(u"codec_name"_s).toString(), u"h264"_s);
        QCOMPARE(v.value(u"width"_s).toInt(), 320);
        QCOMPARE(v.value(u"height"_s).toInt(), 180);
        QCOMPARE(v.value(u"r_frame_rate"_s).toString(), u"10/1"_s);

        QProcess mpv;
        mpv.start(u"mpv"_s, {u"--no-config"_s, u"--vo=null"_s, u"--ao=null"_s, u"--frames=10"_s, adresa});
        QVERIFY(mpv.waitForFinished(60000));
        QCOMPARE(mpv.exitCode(), 0);
        QVERIFY(mpv.readAllStandardOutput().contains("VO: [null] 320x180"));
        QVERIFY(media_.cereri(u"/pbapi/hls/%1/seg"_s.arg(nume)).size() >= 2); // the log names the session

        // An absolute address to the session's stream, and its control.
        QVERIFY(media_.regula({{u"cale"_s, u"/pbapi/create"_s}, {u"flux"_s, u"mp4"_s}}));
        const QJsonObject abs = cere(create(u"c1"_s)).json();
        const QString nume2 = abs.value(u"nume"_s).toString();
        const QString flux = abs.value(u"cale"_s).toString();
        QCOMPARE(flux, media_.baza() + u"/v2/playback/%1.1.tok_c1/stream.mp4"_s.arg(nume2));
        QCOMPARE(cere(flux).corp.mid(4, 4), QByteArray("ftyp"));
        const QString ctl = flux.left(flux.indexOf(u"/stream.mp4"_s)) + u"/ctl?pid=a1b2"_s;
        QCOMPARE(cere(ctl + u"&op=pauza"_s).status, 200);
        QCOMPARE(cere(ctl + u"&op=sari"_s).status, 400);
        QCOMPARE(cere(QString(ctl).replace(u".tok_c1/"_s, u".tok_c2/"_s) + u"&op=reluare"_s).status, 403);
        bool gasit = false;
        for (const QJsonValue& s : media_.sesiuni())
            if (s[u"nume"_s].toString() == nume2)
                gasit = s[u"pauza"_s].toBool() && s[u"pid"_s].toString() == u"a1b2"_s;
        QVERIFY(gasit);
    }

    // Scripted outcomes: a connection held open, a body that is not JSON, `ok` false, a
    // closed connection, keys laid over the default answer, matches on the query.
    void reguli_data()
    {
        QTest::addColumn<QJsonObject>("regula");
        QTest::addColumn<QString>("adresa");
        QTest::addColumn<int>("iesire");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("corp"); // compared as JSON when it is an object
        const QString c1 = MediaTest::token(u"c1"_s);

        QTest::newRow("fără răspuns") << jsonDin("{'cale': '/pbapi/rec', 'mod': 'taci'}")
                                      << rec(u"c1"_s, u"20260302"_s, c1) << 28 << 0 << QByteArray();
        QTest::newRow("închisă") << jsonDin("{'cale': '/pbapi/rec', 'mod': 'inchide'}")
                                 << rec(u"c1"_s, u"20260302"_s, c1) << 52 << 0 << QByteArray();
        QTest::newRow("nu e JSON") << jsonDin("{'cale': '/pbapi/days', 'status': 502, 'text': '<html>Eroare</html>'}")
                                   << media_.pbapi(u"days"_s, {{u"cam"_s, u"c1"_s}, {u"t"_s, c1}, {u"month"_s, u"202603"_s}})
                                   << 0 << 502 << QByteArray("<html>Eroare</html>");
        QTest::newRow("ok fals") << jsonDin("{'cale': '/pbapi/create', 'cal': 'max', 'eroare': 'Indisponibil'}")
                                 << create(u"c1"_s, {{u"cal"_s, u"max"_s}}) << 0 << 200
                                 << QByteArray("{'ok': false, 'eroare': 'Indisponibil'}");
        QTest::newRow("altă calitate") << jsonDin("{'cale': '/pbapi/create', 'cal': 'max', 'eroare': 'Indisponibil'}")
                                       << create(u"c1"_s, {{u"cal"_s, u"fhd"_s}}) << 0 << 200
                                       << QByteArray("{'ok': true, 'nume': 'pb0001', 'cale': '/pbapi/hls/pb0001/index.m3u8', 'copiat': false}");
        QTest::newRow("fără calitate") << jsonDin("{'cale': '/pbapi/create', 'cal': '', 'eroare': 'Indisponibil'}")
                                       << create(u"c1"_s) << 0 << 200
                                       << QByteArray("{'ok': false, 'eroare': 'Indisponibil'}");
        QTest::newRow("peste implicit") << jsonDin("{'cale': '/pbapi/create', 'intarziere': 0.2, 'peste': {'copiat': true}}")
                                        << create(u"c1"_s) << 0 << 200
                                        << QByteArray("{'ok': true, 'nume': 'pb0001', 'cale': '/pbapi/hls/pb0001/index.m3u8', 'copiat': true}");
        QTest::newRow("camera potrivită") << jsonDin("{'cale': '/pbapi/rec', 'cam': 'c1', 'corp': {'ok': true, 'segmente': [[5, 6]]}}")
                                          << rec(u"c1"_s, u"20260302"_s, c1) << 0 << 200
                                          << QByteArray("{'ok': true, 'segmente': [[5, 6]]}");
        QTest::newRow("altă cameră") << jsonDin("{'cale': '/pbapi/rec', 'cam': 'c1', 'corp': {'ok': true, 'segmente': [[5, 6]]}}")
                                     << rec(u"c2"_s, u"20260302"_s, MediaTest::token(u"c2"_s)) << 0 << 200
                                     << QByteArray("{'ok': true, 'cunoscut': true, 'segmente': []}");
        QTest::newRow("altă zi") << jsonDin("{'cale': '/pbapi/rec', 'day': '20260301', 'status': 500, 'text': 'x'}")
                                 << rec(u"c1"_s, u"20260302"_s, c1) << 0 << 200
                                 << QByteArray("{'ok': true, 'cunoscut': true, 'segmente': []}");
        QTest::newRow("prefix") << jsonDin("{'cale': '/pbapi/cloudf/*', 'status': 404, 'text': 'lipsă'}")
                                << media_.baza() + u"/pbapi/cloudf/c1/tok_c1/f.mp4"_s << 0 << 404 << QByteArray("lipsă");
    }
    void reguli()
    {
        QFETCH(QJsonObject, regula);
        QFETCH(QString, adresa);
        QFETCH(int, iesire);
        QFETCH(int, status);
        QFETCH(QByteArray, corp);
        QVERIFY(media_.regula(regula));

        const Raspuns r = cere(adresa, {u"--max-time"_s, u"3"_s});
        QCOMPARE(r.iesire, iesire);
        QCOMPARE(r.status, status);
        if (corp.startsWith('{'))
            QCOMPARE(r.json(), jsonDin(corp));
        else
            QCOMPARE(r.corp, corp);
        if (iesire == 28) { // held open until the client gave up
            const QString cale = QUrl(adresa).path();
            QTRY_COMPARE(media_.cereri(cale).last()[u"sfarsit"_s].toString(), u"client_plecat"_s);
        }
    }

    // A rule answers as many requests as it is given; a refused create opens no session.
    void regulaPentruNCereri()
    {
        QVERIFY(media_.regula(jsonDin("{'cale': '/pbapi/create', 'eroare': 'Ocupat', 'ori': 2}")));
        QStringList raspunsuri;
        for (int i = 0; i < 3; ++i)
            raspunsuri << QString::fromUtf8(cere(create(u"c1"_s)).json().value(u"ok"_s).toBool() ? "ok" : "refuz");
        QCOMPARE(raspunsuri, QStringList({u"refuz"_s, u"refuz"_s, u"ok"_s}));
        QCOMPARE(media_.sesiuni(true).size(), 1);
    }

    // The demo's recorded days, from both peers, in a machine zone far from the cameras':
    // nine cameras, one with the cloud prefix; every camera recorded the last 30 days, but for
    // a few whole days some recorders were off (never today or yesterday), and the recorders
    // cannot tell the recorded days of the month four months back; the
    // recorder's segments hold every detection interval of the backend; today ends at the
    // current camera-local second; two cameras lose their internet; the cloud camera has HD
    // hours, files over the recorder's gaps and kept intervals in every state.
    void ziuaDemoLaAmbiiPeeri()
    {
        const QByteArray tzVechi = qgetenv("TZ");
        qputenv("TZ", "Pacific/Kiritimati"); // UTC+14 on this machine; the cameras are at +2
        MediaTest media;
        QVERIFY(media.porneste(u"avc_aac"_s, true));
        DemoBackend demo;
        QVERIFY(demo.porneste(media.baza()));
        tzVechi.isNull() ? qunsetenv("TZ") : qputenv("TZ", tzVechi);

        const QString ca = BackendTest::certificat(u"ca_a.pem"_s);
        QString sesiune;
        auto post = [&](const QJsonObject& corp) {
            QStringList extra{u"--cacert"_s, ca, u"-H"_s, u"Content-Type: application/json"_s, u"--data-binary"_s,
                              QString::fromUtf8(QJsonDocument(corp).toJson(QJsonDocument::Compact))};
            if (!sesiune.isEmpty())
                extra << u"-H"_s << u"Authorization: Bearer "_s + sesiune;
            return cere(demo.adresa(), extra).json();
        };
        sesiune = post({{u"act"_s, u"login"_s}, {u"ident"_s, u"demo@ostrel.test"_s}, {u"parola"_s, u"Demo-2026"_s}})
                      .value(u"token"_s)
                      .toString();
        QVERIFY(!sesiune.isEmpty());
        const QJsonObject camere = post({{u"act"_s, u"camere"_s}});
        const int tz = camere.value(u"tz"_s).toInt();
        QCOMPARE(tz, 7200);
        const QJsonArray lista = camere.value(u"camere"_s).toArray();
        QCOMPARE(lista.size(), 10);

        // The camera-local clock: a date-time whose fields are the camera's wall clock.
        auto acum = [tz] { return QDateTime::currentDateTimeUtc().addSecs(tz); };
        const QDate azi = acum().date();
        const int secStart = acum().time().msecsSinceStartOfDay() / 1000;
        if (secStart < 60 || secStart > 86400 - 600)
            QSKIP("too near the cameras' midnight for a test that reads today several times");

        QSet<QString> clase, tokenuri, faraNet, cuCloud;
        int zileOprite = 0;
        for (const QJsonValue& v : lista) {
            const QString id = v[u"id"_s].toString();
            const QString tok = v[u"tok"_s].toString();
            // The private camera has recorded nothing for the last 3 hours.
            const int privata = v[u"privat"_s].toBool() ? 3 * 3600 : 0;
            tokenuri << tok;
            QCOMPARE(v[u"pb"_s].toString(), media.baza());
            if (id.startsWith(u"isup_"_s))
                cuCloud << id;

            // The last 30 days hold recordings but for the days a recorder was off, the day
            // before them none.
            QSet<QDate> inregistrate;
            QSet<QString> luni;
            for (const QDate& z : {azi, azi.addDays(-30)})
                luni << z.toString(u"yyyyMM"_s);
            for (const QString& luna : std::as_const(luni)) {
                const QJsonObject r = cere(media.pbapi(u"days"_s, {{u"cam"_s, id}, {u"t"_s, tok}, {u"month"_s, luna}})).json();
                QVERIFY(r.value(u"cunoscut"_s).toBool());
                for (const QJsonValue& d : r.value(u"zile"_s).toArray())
                    inregistrate << QDate::fromString(luna, u"yyyyMM"_s).addDays(d.toInt() - 1);
            }
            QVERIFY(inregistrate.contains(azi.addDays(-1)));
            if (secStart > privata + 60)
                QVERIFY(inregistrate.contains(azi));
            QVERIFY(!inregistrate.contains(azi.addDays(-30)));
            const QDate necunoscuta = azi.addMonths(-4);
            const QJsonObject rn = cere(media.pbapi(u"days"_s, {{u"cam"_s, id}, {u"t"_s, tok},
                                                                {u"month"_s, necunoscuta.toString(u"yyyyMM"_s)}})).json();
            QVERIFY(rn.value(u"ok"_s).toBool() && !rn.value(u"cunoscut"_s).toBool());

            for (int k = 0; k < 30; ++k) {
                const QDate zi = azi.addDays(-k);
                // The detections first: today's recordings can only have grown since.
                const QJsonObject fr = post({{u"act"_s, u"fragmente"_s}, {u"camera"_s, id},
                                             {u"zi"_s, zi.toString(u"yyyy-MM-dd"_s)}});
                const int inainte = acum().time().msecsSinceStartOfDay() / 1000;
                const QJsonObject r = cere(media.pbapi(u"rec"_s, {{u"cam"_s, id}, {u"t"_s, tok},
                                                                   {u"day"_s, zi.toString(u"yyyyMMdd"_s)}})).json();
                QVERIFY(fr.value(u"ok"_s).toBool() && r.value(u"ok"_s).toBool());
                const QJsonArray segmente = r.value(u"segmente"_s).toArray();
                // `rec` and `days` agree; a day without recordings has no detections either.
                QCOMPARE(!segmente.isEmpty(), inregistrate.contains(zi));
                if (segmente.isEmpty()) {
                    QVERIFY(fr.value(u"fragmente"_s).toArray().isEmpty());
                    ++zileOprite;
                    continue;
                }
                for (const QJsonValue& f : fr.value(u"fragmente"_s).toArray()) {
                    bool peZi1 = false, peZi2 = false;
                    const int de = secundaZi(f[u"de"_s].toString(), zi, &peZi1);
                    const int pana = secundaZi(f[u"pana"_s].toString(), zi, &peZi2);
                    QVERIFY2(peZi1 && peZi2 && de <= pana && cuprins(segmente, de, pana),
                             qPrintable(id + u' ' + f[u"de"_s].toString() + u' ' + f[u"pana"_s].toString()));
                    clase << f[u"clasa"_s].toString();
                    if (f[u"clasa"_s].toString() == u"vehicul"_s)
                        QVERIFY(!f[u"placute"_s].toArray().isEmpty());
                }
                for (const QJsonValue& o : fr.value(u"offline"_s).toArray())
                    if (!o.toArray().isEmpty())
                        faraNet << id;
                if (k == 0) { // recorded up to the camera-local second of the request
                    const int dupa = acum().time().msecsSinceStartOfDay() / 1000 - privata;
                    const int sfarsit = segmente.last()[1].toInt();
                    QVERIFY2(inainte - privata - 1 <= sfarsit && sfarsit <= dupa + 1,
                             qPrintable(u"%1: today ends at %2, asked between %3 and %4"_s.arg(id).arg(sfarsit).arg(inainte).arg(dupa)));
                }
            }
        }
        QCOMPARE(tokenuri.size(), 10);
        QVERIFY(zileOprite > 0);
        QCOMPARE(cuCloud.size(), 1);
        QCOMPARE(faraNet.size(), 2);  // the warehouse now and then, the shop every day
        for (const QString& c : {u"persoana"_s, u"fata"_s, u"vehicul"_s, u"miscare"_s})
            QVERIFY2(clase.contains(c), qPrintable(c));

        // The cloud camera: HD hours, and SD files over some of the recorder's gaps.
        const QString cid = *cuCloud.begin();
        QString ctok;
        for (const QJsonValue& v : lista)
            if (v[u"id"_s].toString() == cid)
                ctok = v[u"tok"_s].toString();
        int hd = 0, goluriAcoperite = 0;
        QString unFisier;
        for (int k = 1; k < 8; ++k) {
            const QString zi = azi.addDays(-k).toString(u"yyyyMMdd"_s);
            const QJsonObject c = cere(media.pbapi(u"cloud"_s, {{u"cam"_s, cid}, {u"t"_s, ctok}, {u"day"_s, zi}})).json();
            const QJsonArray seg = cere(media.pbapi(u"rec"_s, {{u"cam"_s, cid}, {u"t"_s, ctok}, {u"day"_s, zi}}))
                                       .json()
                                       .value(u"segmente"_s)
                                       .toArray();
            hd += c.value(u"hd"_s).toArray().size();
            const QJsonArray sd = c.value(u"segmente"_s).toArray();
            if (!sd.isEmpty())
                unFisier = sd[0][2].toString();
            for (qsizetype i = 0; i + 1 < seg.size(); ++i) { // the gap after segment i
                const int gol = seg[i][1].toInt();
                bool acoperit = false;
                for (const QJsonValue& f : sd)
                    acoperit = acoperit || (f[0].toInt() <= gol && gol < f[1].toInt());
                goluriAcoperite += acoperit;
            }
        }
        QVERIFY(hd > 0);
        QVERIFY(goluriAcoperite > 0);
        QVERIFY(!unFisier.isEmpty());
        QCOMPARE(cere(media.baza() + u"/pbapi/cloudf/%1/%2/%3.mp4"_s.arg(cid, ctok, unFisier)).status, 200);

        QSet<QString> stari;
        for (const QJsonValue& m : post({{u"act"_s, u"fragmente_lista"_s}, {u"camera"_s, cid}}).value(u"fragmente"_s).toArray()) {
            for (const QString& s : {u"sters"_s, u"in_lucru"_s, u"salvat"_s, u"blocat"_s})
                if (m[s].toBool())
                    stari << s;
            if (m[u"in_lucru"_s].toBool())
                QVERIFY(m[u"stare"_s].toString().contains(u"gata în ~"_s));
        }
        QCOMPARE(stari, QSet<QString>({u"sters"_s, u"in_lucru"_s, u"salvat"_s, u"blocat"_s}));
        QVERIFY(post({{u"act"_s, u"fragmente_lista"_s}, {u"camera"_s, lista[0][u"id"_s].toString()}})
                    .value(u"fragmente"_s)
                    .toArray()
                    .isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestPeerInregistrari)
#include "test_peer_inregistrari.moc"
