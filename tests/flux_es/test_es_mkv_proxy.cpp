// The loopback Matroska server end to end: the fake camera media service upstream, curl,
// ffprobe and mpv as players. Every peer runs on 127.0.0.1; external clients run as child
// processes and are waited for with the event loop turning, since the server runs here.
#include "curl_test.h"
#include "es_mkv_proxy.h"
#include "backend_test.h"
#include "media_test.h"
#include "pin_ostrel.h"
#include "setari.h"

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

    // A player that reads slowly holds the camera back: once the socket buffers on the way
    // are full, the camera sends only about what the player reads, while a camera that is not
    // held back sends tens of megabytes a second.
    void cititorLentTineCameraInFrau()
    {
        const QString semn = u"lent"_s;
        ClientCurl c = curl(EsMkvProxy::adresa(media_.adresa(u"l-c1"_s, u"ritm=repede&bucle=0&semn=lent"_s)),
                        {u"--limit-rate"_s, u"2M"_s});
        QTRY_VERIFY_WITH_TIMEOUT(c.primit() > 2000000, 20000);
        const qint64 primit1 = c.primit();
        const qint64 trimis1 = cerereSus(semn).value(u"trimis"_s).toInteger();
        QTRY_VERIFY_WITH_TIMEOUT(c.primit() > primit1 + 4000000, 20000);
        const qint64 citit = c.primit() - primit1;
        const qint64 trimis = cerereSus(semn).value(u"trimis"_s).toInteger() - trimis1;
        qInfo("jucatorul a citit %lld octeti, camera a trimis %lld (%lld la inceput)", citit, trimis, trimis1);
        QVERIFY2(trimis < citit + 8ll * 1024 * 1024, qPrintable(QString::number(trimis)));
        QCOMPARE(sfarsitSus(semn), u"activ"_s);
        c.opreste();
        QTRY_COMPARE_WITH_TIMEOUT(sfarsitSus(semn), u"client_plecat"_s, 10000);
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
};

QTEST_GUILESS_MAIN(TestEsMkvProxy)
#include "test_es_mkv_proxy.moc"
