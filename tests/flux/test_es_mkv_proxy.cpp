// The loopback Matroska server end to end: the fake camera media service upstream, curl,
// ffprobe and mpv as players. Every peer runs on 127.0.0.1; external clients run as child
// processes and are waited for with the event loop turning, since the server runs here.
#include "cititori_opriti.h"
#include "curl_test.h"
#include "flux/es_mkv_proxy.h"
#include "flux/flux_sus.h"
#include "flux/server_local.h"
#include "flux/transfer_sus.h"
#include "backend_test.h"
#include "incredere_test.h"
#include "media_test.h"
#include "nucleu/pin_ostrel.h"
#include "nucleu/setari.h"

#include <QtTest>

#include <QFile>
#include <QJsonArray>
#include <QLoggingCategory>
#include <QJsonObject>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>

#include <chrono>
#include <memory>

using namespace Qt::Literals::StringLiterals;

// The deadline of the tests that wait for it to pass.
constexpr std::chrono::milliseconds termenScurt{1500};

class TestEsMkvProxy : public QObject {
    Q_OBJECT

    MediaTest media_;
    MediaTest alt_; // another service on this machine, started when a test needs it
    QTemporaryDir dosar_;
    int nr_ = 0;

    ClientCurl curl(const QString& adresa, const QStringList& extra = {})
    {
        return ClientCurl::porneste(adresa, dosar_.path(), ++nr_, extra);
    }

    // The media service's log entry of the request whose query contains `semn`.
    QJsonObject cerereSus(const QString& semn)
    {
        const QJsonArray j = media_.jurnal();
        for (qsizetype i = j.size() - 1; i >= 0; --i)
            if (j[i].toObject().value(u"interogare"_s).toString().contains(semn))
                return j[i].toObject();
        return {};
    }
    QString sfarsitSus(const QString& semn) { return cerereSus(semn).value(u"sfarsit"_s).toString(); }
    // The body bytes sent to every request whose query contains `semn`.
    qint64 trimisSus(const QString& semn)
    {
        qint64 t = 0;
        for (const QJsonValue& v : media_.jurnal())
            if (v.toObject().value(u"interogare"_s).toString().contains(semn))
                t += v.toObject().value(u"trimis"_s).toInteger();
        return t;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dosar_.isValid());
        QVERIFY(media_.porneste());
        QVERIFY(EsMkvProxy::porneste());
    }

    void init()
    {
        // An upstream that answers has time to, however loaded the machine; the tests that
        // wait for the deadline shorten it.
        EsMkvProxy::seteazaTermen(std::chrono::seconds(30));
    }

    void cleanup()
    {
        // Every connection ends once its player and its upstream are gone.
        QTRY_COMPARE_WITH_TIMEOUT(EsMkvProxy::conexiuni(), 0, 10000);
    }

    // curl and ffprobe read a live Matroska stream through the server while the camera is
    // still sending.
    void curlSiFfprobeCitescFluxulViu()
    {
        const QString sus = media_.adresa(u"curl-c1"_s, u"bucle=0&semn=viu"_s);
        ClientCurl c = curl(EsMkvProxy::adresa(sus));
        QTRY_VERIFY_WITH_TIMEOUT(c.primit() > 50000, 15000);
        QCOMPARE(sfarsitSus(u"semn=viu"_s), u"activ"_s);
        QCOMPARE(c.status(), 200);
        QCOMPARE(c.antet("Content-Type"), QByteArray("video/x-matroska"));
        QCOMPARE(c.antet("Cache-Control"), QByteArray("no-cache"));
        QCOMPARE(c.antet("Content-Length"), QByteArray());
        QVERIFY(c.citesteCorp().startsWith("\x1A\x45\xDF\xA3"));
        c.opreste();

        QProcess probe;
        probe.start(u"ffprobe"_s, {u"-v"_s, u"error"_s, u"-show_entries"_s, u"stream=codec_name"_s, u"-of"_s,
                                   u"csv=p=0"_s, EsMkvProxy::adresa(media_.adresa(u"probe-c1"_s, u"bucle=0&semn=probe"_s))});
        QTRY_VERIFY_WITH_TIMEOUT(probe.state() == QProcess::NotRunning, 30000);
        QCOMPARE(probe.exitCode(), 0);
        const QByteArray iesire = probe.readAllStandardOutput();
        QVERIFY2(iesire.contains("h264") && iesire.contains("aac"), iesire.constData());
        // ffprobe read the stream info from a stream that never ends, then left.
        QTRY_COMPARE_WITH_TIMEOUT(sfarsitSus(u"semn=probe"_s), u"client_plecat"_s, 10000);
    }

    void mpvDecodeazaCadre_data()
    {
        QTest::addColumn<QString>("clip");
        QTest::newRow("avc aac") << u"avc_aac"_s;
        QTest::newRow("hevc mu-law") << u"hevc_mulaw"_s;
    }
    void mpvDecodeazaCadre()
    {
        QFETCH(QString, clip);
        QProcess mpv;
        mpv.setProcessChannelMode(QProcess::MergedChannels);
        mpv.start(u"mpv"_s, {u"--no-config"_s, u"--vo=null"_s, u"--ao=null"_s, u"--frames=10"_s, u"--ytdl=no"_s,
                             u"--term-status-msg="_s,
                             EsMkvProxy::adresa(media_.adresa(u"mpv-c1"_s, u"bucle=0&clip="_s + clip))});
        QTRY_VERIFY_WITH_TIMEOUT(mpv.state() == QProcess::NotRunning, 60000);
        const QByteArray iesire = mpv.readAll();
        QVERIFY2(mpv.exitCode() == 0, iesire.constData());
        // The null output is configured from the first decoded picture.
        QVERIFY2(iesire.contains("VO: [null]"), iesire.constData());
    }

    void statusuri_data()
    {
        QTest::addColumn<QString>("adresa");
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("corpGol");

        QTcpServer inchis; // a port nobody listens on once it is closed
        QVERIFY(inchis.listen(QHostAddress::LocalHost, 0));
        const quint16 portInchis = inchis.serverPort();
        inchis.close();

        const QString intreg = u"ritm=repede"_s;
        const QString bun = EsMkvProxy::adresa(media_.adresa(u"s-c1"_s, intreg));
        const QString base = EsMkvProxy::adresa(u"x"_s).section(u"/es/"_s, 0, 0);
        const QString faraSegment = u"http://127.0.0.1:"_s + QString::number(*EsMkvProxy::port())
            + bun.mid(bun.indexOf(u"/es/"_s));

        QTest::newRow("flux intreg") << bun << QStringList{} << 200 << false;
        QTest::newRow("403 trece gol") << EsMkvProxy::adresa(media_.adresa(u"s-c1"_s, u"status=403"_s)) << QStringList{}
                                       << 403 << true;
        QTest::newRow("503 trece gol") << EsMkvProxy::adresa(media_.adresa(u"s-c1"_s, u"status=503"_s))
                                       << QStringList{} << 503 << true;
        QTest::newRow("conexiune refuzata") << EsMkvProxy::adresa(u"http://127.0.0.1:%1/v2/live/a.1.t/stream.es"_s.arg(portInchis))
                                            << QStringList{} << 502 << true;
        QTest::newRow("fara status in termen") << EsMkvProxy::adresa(media_.adresa(u"s-c1"_s, u"mod=taci"_s))
                                               << QStringList{} << 502 << true;
        QTest::newRow("alta magie: 200 gol") << EsMkvProxy::adresa(media_.adresa(u"s-c1"_s, u"mod=magie"_s))
                                             << QStringList{} << 200 << true;
        QTest::newRow("taiat in mijlocul unui cadru")
            << EsMkvProxy::adresa(media_.adresa(u"s-c1"_s, u"mod=taie&dupa=20011"_s)) << QStringList{} << 200 << false;
        QTest::newRow("redirectare urmata")
            << EsMkvProxy::adresa(media_.adresa(u"s-c1"_s, u"redirect="_s
                                                    + QString::fromLatin1(QUrl::toPercentEncoding(
                                                        u"/v2/live/s-c1.42.tok/stream.es?ritm=repede"_s))))
            << QStringList{} << 200 << false;
        QTest::newRow("redirectare spre ftp netrecuta")
            << EsMkvProxy::adresa(media_.adresa(u"s-c1"_s, u"redirect=ftp://127.0.0.1/x"_s)) << QStringList{} << 302
            << true;
        QTest::newRow("fara /es/") << base + u"/altceva/aGVsbG8.mkv"_s << QStringList{} << 404 << true;
        QTest::newRow("base64 invalid") << base + u"/es/aGVsbG8xA.mkv"_s << QStringList{} << 404 << true;
        QTest::newRow("adresa ftp") << EsMkvProxy::adresa(u"ftp://127.0.0.1/v2/live/a.1.t/stream.es"_s)
                                    << QStringList{} << 404 << true;
        QTest::newRow("schema httpx") << EsMkvProxy::adresa(u"httpx://127.0.0.1/v2/live/a.1.t/stream.es"_s)
                                      << QStringList{} << 404 << true;
        QTest::newRow("fara segmentul rularii") << faraSegment << QStringList{} << 404 << true;
        QTest::newRow("gazda straina") << bun << QStringList{u"-H"_s, u"Host: camere.example.test"_s} << 403 << true;
        QTest::newRow("cu Origin") << bun << QStringList{u"-H"_s, u"Origin: http://pagina.example.test"_s} << 403
                                   << true;
        QTest::newRow("POST") << bun << QStringList{u"-X"_s, u"POST"_s} << 405 << true;
    }
    void statusuri()
    {
        QFETCH(QString, adresa);
        QFETCH(QStringList, extra);
        QFETCH(int, status);
        QFETCH(bool, corpGol);
        if (EsMkvProxy::original(adresa).value_or(QString()).contains(u"mod=taci"_s))
            EsMkvProxy::seteazaTermen(termenScurt);
        ClientCurl c = curl(adresa, extra);
        QTRY_VERIFY_WITH_TIMEOUT(c.terminat(), 20000);
        QCOMPARE(c.status(), status);
        QCOMPARE(c.primit() == 0, corpGol);
        if (!corpGol)
            QVERIFY(c.citesteCorp().startsWith("\x1A\x45\xDF\xA3"));
    }

    // The server's log names the failing upstream without its viewing token.
    void jurnalulNuPoartaTokenul()
    {
        EsMkvProxy::seteazaTermen(termenScurt);
        static QStringList mesaje;
        mesaje.clear();
        QLoggingCategory::setFilterRules(u"ostrel.es.info=true"_s);
        const QtMessageHandler vechi = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) {
            mesaje.append(m);
        });
        for (const QString& q : {u"mod=magie"_s, u"mod=taci"_s}) {
            ClientCurl c = curl(EsMkvProxy::adresa(media_.adresa(u"j-c1"_s, q)));
            QTRY_VERIFY_WITH_TIMEOUT(c.terminat(), 20000);
        }
        qInstallMessageHandler(vechi);
        QLoggingCategory::setFilterRules(QString());
        QCOMPARE(mesaje.size(), 2);
        for (const QString& m : std::as_const(mesaje)) {
            QVERIFY2(m.contains(u"/v2/live/j-c1.42."_s), qPrintable(m));
            QVERIFY2(!m.contains(u"tokSecret"_s), qPrintable(m));
        }
    }

    // The upstream goes through the program's HTTP client and its trust policy: a media
    // service on a loopback name is trusted only through the pinned roots.
    void susTrecePrinPolitica_data()
    {
        QTest::addColumn<QString>("radacini");
        QTest::addColumn<int>("status");
        QTest::newRow("radacina fixata") << u"ca_a.pem"_s << 200;
        QTest::newRow("alta radacina") << u"ca_b.pem"_s << 502;
        QTest::newRow("fara radacini") << QString() << 502;
    }
    void susTrecePrinPolitica()
    {
        QFETCH(QString, radacini);
        QFETCH(int, status);
        QFile res1(MediaTest::dosarClipuri() + u"/avc_aac.res1"_s);
        QVERIFY(res1.open(QIODevice::ReadOnly));
        BackendTest b;
        QVERIFY(b.porneste());
        const QString cale = u"/v2/live/tls-c1.42.tok/stream.es"_s;
        QVERIFY(b.regula({{u"cale"_s, cale}, {u"b64"_s, QString::fromLatin1(res1.readAll().toBase64())}}));
        Setari::seteaza(u"backend/radacini"_s, radacini.isEmpty() ? QString() : BackendTest::certificat(radacini));
        PinOstrel::reseteaza();

        ClientCurl c = curl(EsMkvProxy::adresa(b.adresa(cale)));
        QTRY_VERIFY_WITH_TIMEOUT(c.terminat(), 20000);
        QCOMPARE(c.status(), status);
        if (status == 200)
            QVERIFY(c.citesteCorp().startsWith("\x1A\x45\xDF\xA3"));
        Setari::seteaza(u"backend/radacini"_s, QString());
        PinOstrel::reseteaza();
    }

    // As soon as the player leaves, the upstream request is cancelled, whatever it was doing.
    void plecareaAnuleazaFluxul_data()
    {
        QTest::addColumn<QString>("interogare");
        QTest::addColumn<bool>("asteaptaDate");
        QTest::newRow("in plin flux") << u"bucle=0"_s << true;
        QTest::newRow("camera tace dupa cateva cadre") << u"mod=opreste&dupa=30000"_s << true;
        QTest::newRow("inainte de status") << u"mod=taci"_s << false;
        QTest::newRow("cititor oprit, camera rapida") << u"ritm=repede&bucle=0"_s << true;
    }
    void plecareaAnuleazaFluxul()
    {
        QFETCH(QString, interogare);
        QFETCH(bool, asteaptaDate);
        const QString semn = u"&plecare="_s + QString::number(++nr_);
        ClientCurl c = curl(EsMkvProxy::adresa(media_.adresa(u"p-c1"_s, interogare + semn)));
        if (asteaptaDate)
            QTRY_VERIFY_WITH_TIMEOUT(c.primit() > 0, 15000);
        else
            QTRY_COMPARE_WITH_TIMEOUT(sfarsitSus(semn), u"activ"_s, 15000);
        QCOMPARE(sfarsitSus(semn), u"activ"_s);
        c.opreste();
        QTRY_COMPARE_WITH_TIMEOUT(sfarsitSus(semn), u"client_plecat"_s, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(EsMkvProxy::conexiuni(), 0, 10000);
    }

    // A player that reads slowly holds the camera back: while its socket has not taken what
    // waits, the camera's transfer is paused, so what the server itself holds for the player
    // stays within the write threshold and one converted piece, however long the player
    // dawdles. What the kernel's socket buffers on the way take in is the system's (one
    // connection's receive buffer may grow to tens of megabytes), and so is whether they fill
    // before the camera runs dry on a loaded machine: neither is what is bounded.
    void cititorLentTineCameraInFrau()
    {
        const QString semn = u"lent"_s;
        const qint64 pauze0 = EsMkvProxy::retinere().pauze;
        ClientCurl c = curl(EsMkvProxy::adresa(media_.adresa(u"l-c1"_s, u"ritm=repede&bucle=0&semn=lent"_s)),
                            {u"--limit-rate"_s, u"2M"_s});
        QTRY_VERIFY_WITH_TIMEOUT(c.primit() > 6000000, 30000);
        QCOMPARE(sfarsitSus(semn), u"activ"_s);
        c.opreste();
        QTRY_COMPARE_WITH_TIMEOUT(sfarsitSus(semn), u"client_plecat"_s, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(EsMkvProxy::conexiuni(), 0, 10000);
        const EsMkvProxy::Retinere r = EsMkvProxy::retinere();
        qInfo("jucatorul a citit %lld octeti, camera a trimis %lld; in server au asteptat cel mult %lld, %lld pauze",
              c.primit(), cerereSus(semn).value(u"trimis"_s).toInteger(), r.maximInAsteptare, r.pauze - pauze0);
        QVERIFY2(r.maximInAsteptare <= CerereLocala::prag + 2 * TransferSus::tampon, qPrintable(QString::number(r.maximInAsteptare)));
    }

    // Connections are independent and not limited in number: many cameras of one media
    // service stream at the same time.
    void multeCamereDeodata()
    {
        constexpr int n = 8;
        std::vector<ClientCurl> clienti;
        for (int i = 0; i < n; ++i)
            clienti.push_back(curl(EsMkvProxy::adresa(media_.adresa(u"m%1-c1"_s.arg(i), u"bucle=0&multe=%1"_s.arg(i)))));
        const auto activi = [this] {
            int k = 0;
            for (const QJsonValue& v : media_.jurnal()) {
                const QJsonObject o = v.toObject();
                k += o.value(u"interogare"_s).toString().contains(u"multe="_s) && o.value(u"sfarsit"_s) == u"activ"_s;
            }
            return k;
        };
        QTest::qWaitFor([&] { return activi() == n; }, 4000);
        QCOMPARE(activi(), n);
        for (ClientCurl& c : clienti)
            c.opreste();
    }

    // Where the Matroska server lets a redirect lead: anywhere on the camera's own host; from
    // another host, never to this machine or its network, unless the camera itself was
    // addressed on this machine.
    void redirectariRegula_data()
    {
        QTest::addColumn<QString>("prima");
        QTest::addColumn<QString>("la");
        QTest::addColumn<bool>("salt");
        QTest::addColumn<QString>("ip"); // the address `la` led to once connected
        QTest::addColumn<bool>("ipPermisa");
        const QString cam = u"http://camere.exemplu.test/v2/live/a.1.t/stream.es"_s;
        QTest::newRow("aceeasi gazda, alta cale") << cam << u"http://camere.exemplu.test/alt"_s << true << u"127.0.0.1"_s << true;
        QTest::newRow("aceeasi gazda, alt port") << cam << u"http://CAMERE.exemplu.test.:8080/x"_s << true << u"10.0.0.5"_s << true;
        QTest::newRow("alta gazda publica") << cam << u"https://cdn.exemplu.test/x"_s << true << u"93.184.216.34"_s << true;
        QTest::newRow("alta gazda, adresa privata") << cam << u"http://cdn.exemplu.test/x"_s << true << u"10.1.2.3"_s << true;
        QTest::newRow("alta gazda dusa pe loopback") << cam << u"http://intern.exemplu.test/x"_s << true << u"127.0.0.1"_s << false;
        QTest::newRow("alta gazda dusa pe 127.9.9.9") << cam << u"http://intern.exemplu.test/x"_s << true << u"127.9.9.9"_s << false;
        QTest::newRow("alta gazda dusa pe ::1") << cam << u"http://intern.exemplu.test/x"_s << true << u"::1"_s << false;
        QTest::newRow("alta gazda dusa pe ::ffff:127.0.0.1") << cam << u"http://intern.exemplu.test/x"_s << true << u"::ffff:127.0.0.1"_s << false;
        QTest::newRow("alta gazda dusa pe link-local") << cam << u"http://intern.exemplu.test/x"_s << true << u"169.254.169.254"_s << false;
        QTest::newRow("alta gazda dusa pe fe80::1") << cam << u"http://intern.exemplu.test/x"_s << true << u"fe80::1"_s << false;
        QTest::newRow("alta gazda dusa pe 0.0.0.0") << cam << u"http://intern.exemplu.test/x"_s << true << u"0.0.0.0"_s << false;
        QTest::newRow("alta gazda dusa pe ::") << cam << u"http://intern.exemplu.test/x"_s << true << u"::"_s << false;
        QTest::newRow("spre 127.0.0.1") << cam << u"http://127.0.0.1:9000/x"_s << false << QString() << false;
        QTest::newRow("spre 127.1.2.3") << cam << u"http://127.1.2.3/x"_s << false << QString() << false;
        QTest::newRow("spre localhost") << cam << u"http://LOCALHOST./x"_s << false << QString() << false;
        QTest::newRow("spre un subdomeniu localhost") << cam << u"http://a.localhost/x"_s << false << QString() << false;
        QTest::newRow("spre [::1]") << cam << u"http://[::1]:9000/x"_s << false << QString() << false;
        QTest::newRow("spre [::ffff:127.0.0.1]") << cam << u"http://[::ffff:127.0.0.1]/x"_s << false << QString() << false;
        QTest::newRow("spre 0.0.0.0") << cam << u"http://0.0.0.0:9000/x"_s << false << QString() << false;
        QTest::newRow("spre 0.1.2.3") << cam << u"http://0.1.2.3/x"_s << false << QString() << false;
        QTest::newRow("spre link-local") << cam << u"http://169.254.169.254/latest"_s << false << QString() << false;
        QTest::newRow("spre ftp") << cam << u"ftp://cdn.exemplu.test/x"_s << false << QString() << false;
        const QString local = u"http://127.0.0.1:8554/v2/live/a.1.t/stream.es"_s;
        QTest::newRow("de pe loopback spre alt port") << local << u"http://127.0.0.1:9000/x"_s << true << u"127.0.0.1"_s << true;
        QTest::newRow("de pe loopback spre 0.0.0.0") << local << u"http://0.0.0.0:9000/x"_s << true << u"0.0.0.0"_s << true;
        QTest::newRow("de pe localhost spre link-local") << u"http://localhost/x"_s << u"http://169.254.1.1/x"_s << true
                                                         << u"169.254.1.1"_s << true;
    }
    void redirectariRegula()
    {
        QFETCH(QString, prima);
        QFETCH(QString, la);
        QFETCH(bool, salt);
        QFETCH(QString, ip);
        QFETCH(bool, ipPermisa);
        const amonte::RedirectariMkv r {QUrl(prima)};
        QCOMPARE(r.saltPermis(QUrl(la)), salt);
        if (!ip.isEmpty())
            QCOMPARE(r.ipPermisa(QUrl(la), QHostAddress(ip)), ipPermisa);
    }

    // The same rule end to end: a camera addressed by name answers with redirects towards
    // another service on this machine; none of them reaches it, while a redirect on the
    // camera's own host is followed. Names are resolved here without the resolver.
    void redirectariSpreMasinaLocala_data()
    {
        QTest::addColumn<bool>("primaPeNume"); // the camera's address names a host
        QTest::addColumn<QString>("la");       // "%1": the other service's port
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("atins");       // the other service got the request
        QTest::newRow("pe aceeasi gazda") << true << u"/v2/live/r-c1.42.tok/stream.es?ritm=repede"_s << 200 << false;
        QTest::newRow("spre 127.0.0.1") << true << u"http://127.0.0.1:%1/v2/live/x-c1.42.tok/stream.es?ritm=repede"_s << 302
                                        << false;
        QTest::newRow("spre 0.0.0.0") << true << u"http://0.0.0.0:%1/v2/live/x-c1.42.tok/stream.es?ritm=repede"_s << 302
                                      << false;
        QTest::newRow("spre localhost") << true << u"http://localhost:%1/v2/live/x-c1.42.tok/stream.es?ritm=repede"_s << 302
                                        << false;
        QTest::newRow("spre un nume dus pe loopback")
            << true << u"http://intern.exemplu.test:%1/v2/live/x-c1.42.tok/stream.es?ritm=repede"_s << 502 << false;
        QTest::newRow("camera pe loopback, spre alt port")
            << false << u"http://127.0.0.1:%1/v2/live/x-c1.42.tok/stream.es?ritm=repede"_s << 200 << true;
    }
    void redirectariSpreMasinaLocala()
    {
        QFETCH(bool, primaPeNume);
        QFETCH(QString, la);
        QFETCH(int, status);
        QFETCH(bool, atins);
        if (!alt_.port())
            QVERIFY(alt_.porneste());
        TransferSus::seteazaRezolvari({"camere.exemplu.test:" + QByteArray::number(media_.port()) + ":127.0.0.1",
                                       "intern.exemplu.test:" + QByteArray::number(alt_.port()) + ":127.0.0.1"});
        const QString semn = u"semn=redir"_s + QString::number(++nr_);
        QString tinta = la.contains(u"%1"_s) ? la.arg(alt_.port()) : la;
        tinta += u'&' + semn;
        QString sus = media_.adresa(u"r-c1"_s, u"redirect="_s + QString::fromLatin1(QUrl::toPercentEncoding(tinta)));
        if (primaPeNume)
            sus.replace(u"http://127.0.0.1:"_s, u"http://camere.exemplu.test:"_s);

        ClientCurl c = curl(EsMkvProxy::adresa(sus));
        QTRY_VERIFY_WITH_TIMEOUT(c.terminat(), 20000);
        TransferSus::seteazaRezolvari({});
        QCOMPARE(c.status(), status);
        QCOMPARE(c.primit() > 0, status == 200);
        bool ajuns = false;
        for (const QJsonValue& v : alt_.jurnal())
            ajuns |= v.toObject().value(u"interogare"_s).toString().contains(semn);
        QCOMPARE(ajuns, atins);
    }

    // The trust of the transfers, host by host (see IncredereTest).
    void incredereaPeGazde_data() { IncredereTest::randuri(); }
    void incredereaPeGazde()
    {
        QFETCH(QString, gazda);
        QFETCH(QString, fixate);
        QFETCH(QString, sistem);
        QFETCH(int, status);
        QFile res1(MediaTest::dosarClipuri() + u"/avc_aac.res1"_s);
        QVERIFY(res1.open(QIODevice::ReadOnly));
        BackendTest b;
        const QString cale = u"/v2/live/gazde-c1.42.tok/stream.es"_s;
        QVERIFY(IncredereTest::serveste(b, gazda, cale, res1.readAll()));
        const IncredereTest radacini(fixate, sistem);
        ClientCurl c = curl(EsMkvProxy::adresa(b.adresa(cale)));
        QTRY_VERIFY_WITH_TIMEOUT(c.terminat(), 20000);
        QCOMPARE(c.status(), status);
        if (status == 200)
            QVERIFY(c.citesteCorp().startsWith("\x1A\x45\xDF\xA3"));
    }

    // A player that asks and never reads costs the server little, however fast the camera:
    // the upstream is held back once a small, fixed amount waits for the player. (The bound
    // is far above what it takes; bench/es_mkv_proxy measures it.)
    void cititorOpritCostaPutin()
    {
        constexpr int n = 6;
        const QString semn = u"oprit=1"_s;
        const QUrl u(EsMkvProxy::adresa(media_.adresa(u"oprit-c1"_s, u"ritm=repede&bucle=0&"_s + semn)));
        CititoriOpriti cititori;
        const CititoriOpriti::Cost cost = cititori.masoara(u, n, [&] { return trimisSus(semn); });
        qInfo("%d cititori opriti: %.2f MB trimisi de camere, heap %lld KiB pe conexiune", n, double(cost.trimis) / 1e6,
              cost.heap / 1024);
        QVERIFY2(cost.heap < 1024 * 1024, qPrintable(QString::number(cost.heap)));
        QCOMPARE(EsMkvProxy::conexiuni(), n);
    }
};

QTEST_GUILESS_MAIN(TestEsMkvProxy)
#include "test_es_mkv_proxy.moc"
