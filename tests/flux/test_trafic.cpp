// The byte-counting relay end to end: a Python upstream on 127.0.0.1 (sursa_trafic.py), curl
// and a raw socket as players. The relay runs on this thread, so external clients run as child
// processes and every wait turns the event loop. Counters get a clock moved by hand.
#include "cititori_opriti.h"
#include "curl_test.h"
#include "incredere_test.h"
#include "sursa_trafic.h"
#include "flux/trafic.h"

#include <QtTest>

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <QCoroTask>

#include <cmath>
#include <memory>

using namespace Qt::Literals::StringLiterals;

using Esantioane = QList<QPair<qint64, qint64>>; // (ms, bytes)

namespace {

QString b64(const QString& s)
{
    return QString::fromLatin1(s.toUtf8().toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString prin(const QString& adresa, const std::shared_ptr<Contor>& c)
{
    return QCoro::waitFor(Trafic::prin(adresa, c));
}

QByteArray textGzip() { return QByteArray("Trafic de proba, acelasi rand repetat. ").repeated(2000); }

} // namespace

class TestTrafic : public QObject {
    Q_OBJECT

    SursaTrafic sursa_;
    SursaTrafic alta_; // another service on this machine, started when a test needs it
    QTemporaryDir dosar_;
    int nr_ = 0;
    qint64 ceas_ = 0;      // the counters' clock, in ms, moved by hand
    QString baza_;         // the relay's base address, secret included
    std::shared_ptr<Contor> contor_; // the counter of the rows that need one
    std::shared_ptr<Contor> contorAlt_; // a second one, for a relay behind the relay

    std::shared_ptr<Contor> contorNou() { return std::make_shared<Contor>([this] { return ceas_; }); }

    ClientCurl curl(const QString& adresa, const QStringList& extra = {})
    {
        return ClientCurl::porneste(adresa, dosar_.path(), ++nr_, extra);
    }

    QJsonObject antetSus(const QString& semn) { return sursa_.cerere(semn).value(u"antete"_s).toObject(); }
    QString sfarsitSus(const QString& semn) { return sursa_.cerere(semn).value(u"sfarsit"_s).toString(); }
    qint64 trimisSus(const QString& semn) { return sursa_.cerere(semn).value(u"trimis"_s).toInteger(); }
    // The body bytes sent to every request of the path `cale`.
    qint64 trimisTotal(const QString& cale)
    {
        qint64 t = 0;
        for (const QJsonValue& v : sursa_.jurnal())
            if (v.toObject().value(u"cale"_s).toString() == cale)
                t += v.toObject().value(u"trimis"_s).toInteger();
        return t;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dosar_.isValid());
        QVERIFY(sursa_.porneste(u"" OSTREL_TESTE_DIR "/flux/sursa_trafic.py"_s));
        contor_ = contorNou();
        // The first use starts the relay.
        QVERIFY(!Trafic::pornit());
        const QString a = prin(sursa_.adresa(u"/date/x"_s), contor_);
        QVERIFY(Trafic::pornit());
        baza_ = a.left(a.indexOf(u'/' + contor_->identificator() + u'/'));
        QVERIFY(baza_.startsWith(u"http://127.0.0.1:"_s));
        Trafic::seteazaTermen(std::chrono::milliseconds(1500));
    }

    void cleanup()
    {
        // Every connection ends once its player and its upstream are gone.
        QTRY_COMPARE_WITH_TIMEOUT(Trafic::conexiuni(), 0, 10000);
    }

    void vitezaText_data()
    {
        QTest::addColumn<double>("bps");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0.0 << u"0 kb/s"_s;
        QTest::newRow("999") << 999.0 << u"0 kb/s"_s;
        QTest::newRow("1000") << 1000.0 << u"1 kb/s"_s;
        QTest::newRow("1499") << 1499.0 << u"1 kb/s"_s;
        QTest::newRow("1500 jumatate in sus") << 1500.0 << u"2 kb/s"_s;
        QTest::newRow("640 000") << 640000.0 << u"640 kb/s"_s;
        QTest::newRow("999 499") << 999499.0 << u"999 kb/s"_s;
        QTest::newRow("999 500") << 999500.0 << u"1000 kb/s"_s;
        QTest::newRow("1 000 000") << 1e6 << u"1,0 Mb/s"_s;
        QTest::newRow("1 200 000") << 1.2e6 << u"1,2 Mb/s"_s;
        QTest::newRow("2 500 000") << 2.5e6 << u"2,5 Mb/s"_s;
        QTest::newRow("9 940 000") << 9.94e6 << u"9,9 Mb/s"_s;
        QTest::newRow("10 000 000") << 1e7 << u"10 Mb/s"_s;
        QTest::newRow("12 000 000") << 1.2e7 << u"12 Mb/s"_s;
        QTest::newRow("12 500 000 jumatate in sus") << 1.25e7 << u"13 Mb/s"_s;
        QTest::newRow("negativ") << -5.0 << u"0 kb/s"_s;
        QTest::newRow("NaN") << std::nan("") << u"0 kb/s"_s;
        QTest::newRow("infinit") << HUGE_VAL << u"0 kb/s"_s;
    }
    void vitezaText()
    {
        QFETCH(double, bps);
        QFETCH(QString, text);
        QCOMPARE(::vitezaText(bps), text);
        QCOMPARE(TraficTotal::textPentru(bps), u"Trafic total "_s + text);
    }

    // The figure counts the bytes of the last two seconds; samples older than three go.
    void contorBps_data()
    {
        QTest::addColumn<Esantioane>("esantioane");
        QTest::addColumn<qint64>("acum");
        QTest::addColumn<double>("bps");
        const Esantioane cinci{
            {0, 100000}, {500, 100000}, {1000, 100000}, {1500, 100000}, {2500, 100000}};
        QTest::newRow("exemplul: 1000, 1500 si 2500 ms") << cinci << qint64(3000) << 1200000.0;
        QTest::newRow("la 2500 ms: de la 500 ms incolo") << cinci << qint64(2500) << 1600000.0;
        QTest::newRow("exact 2000 ms conteaza") << Esantioane{{1000, 500}} << qint64(3000) << 2000.0;
        QTest::newRow("2001 ms nu mai conteaza") << Esantioane{{999, 500}} << qint64(3000) << 0.0;
        QTest::newRow("aceeasi milisecunda") << Esantioane{{10, 1}, {10, 2}, {10, 3}} << qint64(10)
                                             << 24.0;
        QTest::newRow("nimic") << Esantioane{} << qint64(0) << 0.0;
    }
    void contorBps()
    {
        QFETCH(Esantioane, esantioane);
        QFETCH(qint64, acum);
        QFETCH(double, bps);
        Contor c([this] { return ceas_; });
        for (const auto& [t, n] : esantioane) {
            ceas_ = t;
            c._adauga(n);
        }
        ceas_ = acum;
        QCOMPARE(c.bps(), bps);
    }

    // A sample leaves once it is older than 3000 ms, even when the clock later seems to
    // bring it back into the window.
    void contorUitaEsantioaneleVechi()
    {
        Contor c([this] { return ceas_; });
        ceas_ = 0;
        c._adauga(1000);
        ceas_ = 3001;
        c._adauga(1);
        ceas_ = 1000;
        QCOMPARE(c.bps(), 4.0);
    }

    void adresaReleului_data()
    {
        QTest::addColumn<QString>("adresa");
        QTest::addColumn<QString>("origine"); // empty: the address comes back unchanged
        QTest::addColumn<QString>("rest");
        QTest::newRow("cale si interogare") << u"http://127.0.0.1:8080/v2/live/a.1.t/stream.es?t=x&y=1"_s
                                            << u"http://127.0.0.1:8080"_s << u"/v2/live/a.1.t/stream.es?t=x&y=1"_s;
        QTest::newRow("https, fara port, procente pastrate")
            << u"https://camere.exemplu.test/a%20b/c%2Fd"_s << u"https://camere.exemplu.test"_s << u"/a%20b/c%2Fd"_s;
        QTest::newRow("IPv6") << u"http://[::1]:9000/x"_s << u"http://[::1]:9000"_s << u"/x"_s;
        QTest::newRow("fara informatii de utilizator") << u"http://u:p@127.0.0.1:1/x"_s << u"http://127.0.0.1:1"_s
                                                       << u"/x"_s;
        QTest::newRow("fara cale") << u"http://127.0.0.1:1"_s << u"http://127.0.0.1:1"_s << QString();
        QTest::newRow("rtsp ramane") << u"rtsp://127.0.0.1/x"_s << QString() << QString();
        QTest::newRow("file ramane") << u"file:///etc/passwd"_s << QString() << QString();
        QTest::newRow("data ramane") << u"data:text/plain,abc"_s << QString() << QString();
        QTest::newRow("fara gazda ramane") << u"http:///x"_s << QString() << QString();
        QTest::newRow("fara schema ramane") << u"nu este o adresa"_s << QString() << QString();
        QTest::newRow("gol ramane") << QString() << QString() << QString();
    }
    void adresaReleului()
    {
        QFETCH(QString, adresa);
        QFETCH(QString, origine);
        QFETCH(QString, rest);
        const auto c = contorNou();
        const QString a = prin(adresa, c);
        if (origine.isEmpty()) {
            QCOMPARE(a, adresa);
            return;
        }
        QCOMPARE(a, baza_ + u'/' + c->identificator() + u'/' + b64(origine) + rest);
    }

    // Identifiers are random tokens, one per counter, kept for the counter's life.
    void identificatori()
    {
        const auto a = contorNou();
        const auto b = contorNou();
        QVERIFY(a->identificator().isEmpty());
        prin(sursa_.adresa(u"/date/1"_s), a);
        prin(sursa_.adresa(u"/date/1"_s), b);
        static const QRegularExpression hex(u"^[0-9a-f]{32}$"_s);
        QVERIFY(hex.match(a->identificator()).hasMatch());
        QVERIFY(a->identificator() != b->identificator());
        const QString id = a->identificator();
        Trafic::elibereaza(a);
        prin(sursa_.adresa(u"/date/2"_s), a);
        QCOMPARE(a->identificator(), id);
    }

    // The player gets exactly the upstream's bytes, and the counter counts every one of them;
    // its figure follows the hand-moved clock.
    void octetiExactiSiNumarati()
    {
        const auto c = contorNou();
        ceas_ = 0;
        ClientCurl a = curl(prin(sursa_.adresa(u"/date/k1?n=500000"_s), c));
        QTRY_VERIFY_WITH_TIMEOUT(a.terminat(), 20000);
        QCOMPARE(a.status(), 200);
        QCOMPARE(a.citesteCorp(), SursaTrafic::tipar(0, 500000));
        QCOMPARE(c->bps(), 500000.0 * 4);

        ceas_ = 1000;
        ClientCurl b = curl(prin(sursa_.adresa(u"/date/k2?n=3000000"_s), c));
        QTRY_VERIFY_WITH_TIMEOUT(b.terminat(), 20000);
        QCOMPARE(b.citesteCorp(), SursaTrafic::tipar(0, 3000000));
        QCOMPARE(c->bps(), 3500000.0 * 4);
        QCOMPARE(Trafic::totalBps(), c->bps());

        ceas_ = 3000; // the first fetch is now older than two seconds
        QCOMPARE(c->bps(), 3000000.0 * 4);
        QCOMPARE(::vitezaText(Trafic::totalBps()), u"12 Mb/s"_s);
        TraficTotal total;
        QCOMPARE(total.text(), u"Trafic total 12 Mb/s"_s);

        // A counter let go keeps its figure but leaves the total; listed again, it is back.
        QSignalSpy schimbat(&total, &TraficTotal::textSchimbat);
        Trafic::elibereaza(c);
        QCOMPARE(Trafic::totalBps(), 0.0);
        QCOMPARE(c->bps(), 3000000.0 * 4);
        total.actualizeaza();
        QCOMPARE(total.text(), u"Trafic total 0 kb/s"_s);
        QCOMPARE(schimbat.size(), 1);
        prin(sursa_.adresa(u"/date/k3"_s), c);
        QCOMPARE(Trafic::totalBps(), 3000000.0 * 4);
        ceas_ = 4001;
        QCOMPARE(Trafic::totalBps(), 0.0);
    }

    // Only range, accept and user-agent go upstream, with the identity encoding; only the
    // content headers come back.
    // A player that reads its stream directly (a wall's compact tile) is counted in the total
    // with the rate it measured itself; its counter opens no way through the relay.
    void contorMasurat()
    {
        const auto c = contorNou();
        ceas_ = 0;
        c->_adauga(1000);
        Trafic::numara(c);
        QVERIFY(!c->identificator().isEmpty());
        QCOMPARE(Trafic::totalBps(), 4000.0);
        c->seteazaMasurat(640000);
        QCOMPARE(c->bps(), 640000.0);
        QCOMPARE(Trafic::totalBps(), 640000.0);
        ceas_ = 10000; // the reading stays until the next one, whatever the clock does
        QCOMPARE(Trafic::totalBps(), 640000.0);
        c->seteazaMasurat(-1); // the player cannot tell
        QCOMPARE(c->bps(), 0.0);
        ClientCurl a = curl(baza_ + u'/' + c->identificator() + u'/' + b64(sursa_.origine()) + u"/date/1?n=10"_s);
        QTRY_VERIFY_WITH_TIMEOUT(a.terminat(), 20000);
        QCOMPARE(a.status(), 403);
        c->seteazaMasurat(8000);
        Trafic::elibereaza(c);
        QCOMPARE(Trafic::totalBps(), 0.0);
    }

    void antete()
    {
        const auto c = contorNou();
        // Twice: the second request must not carry a cookie that the first response set.
        for (const QString& semn : {u"antete1"_s, u"antete2"_s}) {
            ClientCurl a = curl(prin(sursa_.adresa(u"/date/"_s + semn + u"?n=1000"_s), c),
                          {u"-H"_s, u"Accept: video/*"_s, u"-A"_s, u"jucator/1.0"_s, u"-H"_s, u"Cookie: a=b"_s,
                           u"-H"_s, u"Authorization: Bearer secret"_s, u"-H"_s, u"X-Altceva: 1"_s, u"-H"_s,
                           u"Accept-Encoding: gzip"_s});
            QTRY_VERIFY_WITH_TIMEOUT(a.terminat(), 20000);
            QCOMPARE(a.status(), 200);
            QCOMPARE(a.antet("Content-Type"), QByteArray("application/octet-stream"));
            QCOMPARE(a.antet("Content-Length"), QByteArray("1000"));
            QCOMPARE(a.antet("Accept-Ranges"), QByteArray("bytes"));
            QCOMPARE(a.antet("Cache-Control"), QByteArray("no-store"));
            for (const char* absent : {"X-Intern", "Set-Cookie", "ETag", "Content-Encoding"})
                QVERIFY2(a.antet(absent).isNull(), absent);

            const QJsonObject sus = antetSus(semn);
            QCOMPARE(sus.value(u"accept"_s).toString(), u"video/*"_s);
            QCOMPARE(sus.value(u"user-agent"_s).toString(), u"jucator/1.0"_s);
            QCOMPARE(sus.value(u"accept-encoding"_s).toString(), u"identity"_s);
            for (const QString& absent : {u"cookie"_s, u"authorization"_s, u"x-altceva"_s, u"range"_s, u"origin"_s})
                QVERIFY2(!sus.contains(absent), qPrintable(absent));
        }
    }

    void intervale_data()
    {
        QTest::addColumn<QString>("interval");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentRange");
        QTest::addColumn<qint64>("de");
        QTest::addColumn<qint64>("cat");
        QTest::newRow("100-199") << u"100-199"_s << 206 << QByteArray("bytes 100-199/100000") << qint64(100)
                                 << qint64(100);
        QTest::newRow("de la 99000") << u"99000-"_s << 206 << QByteArray("bytes 99000-99999/100000") << qint64(99000)
                                     << qint64(1000);
        QTest::newRow("dincolo de sfarsit") << u"100005-"_s << 416 << QByteArray("bytes */100000") << qint64(0)
                                            << qint64(0);
    }
    void intervale()
    {
        QFETCH(QString, interval);
        QFETCH(int, status);
        QFETCH(QByteArray, contentRange);
        QFETCH(qint64, de);
        QFETCH(qint64, cat);
        ClientCurl a = curl(prin(sursa_.adresa(u"/date/interval?n=100000"_s), contor_), {u"-r"_s, interval});
        QTRY_VERIFY_WITH_TIMEOUT(a.terminat(), 20000);
        QCOMPARE(a.status(), status);
        QCOMPARE(a.antet("Content-Range"), contentRange);
        QCOMPARE(a.citesteCorp(), SursaTrafic::tipar(de, cat));
        QCOMPARE(antetSus(u"/date/interval"_s).value(u"range"_s).toString(), u"bytes="_s + interval);
    }

    // Asked for identity, an upstream sends the plain body; one that compresses anyway has
    // its encoding passed on with the bytes as they came.
    void codare()
    {
        ClientCurl a = curl(prin(sursa_.adresa(u"/gzip"_s), contor_));
        QTRY_VERIFY_WITH_TIMEOUT(a.terminat(), 20000);
        QCOMPARE(a.status(), 200);
        QVERIFY(a.antet("Content-Encoding").isNull());
        QCOMPARE(a.citesteCorp(), textGzip());

        ClientCurl b = curl(prin(sursa_.adresa(u"/gzip?mereu=1"_s), contor_));
        QTRY_VERIFY_WITH_TIMEOUT(b.terminat(), 20000);
        QCOMPARE(b.antet("Content-Encoding"), QByteArray("gzip"));
        const QByteArray corp = b.citesteCorp();
        QVERIFY(corp.startsWith("\x1f\x8b"));
        QCOMPARE(corp.size(), trimisSus(u"mereu=1"_s));
        QCOMPARE(b.antet("Content-Length"), QByteArray::number(corp.size()));
    }

    void statusuri_data()
    {
        QTest::addColumn<QString>("adresa");
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("corp");

        QTcpServer inchis; // a port nobody listens on once it is closed
        QVERIFY(inchis.listen(QHostAddress::LocalHost, 0));
        const QString origineInchisa = u"http://127.0.0.1:"_s + QString::number(inchis.serverPort());
        inchis.close();

        const QString id = contor_->identificator();
        const QString bun = prin(sursa_.adresa(u"/date/s?n=10"_s), contor_);
        const QString strain = u"http://127.0.0.1:1"_s; // never passed to prin with this counter
        const QString faraSecret = baza_.left(baza_.lastIndexOf(u'/')) + bun.mid(baza_.size());
        const QString ghicit = u"0123456789abcdef0123456789abcdef"_s;

        QTest::newRow("200") << bun << QStringList{} << 200 << SursaTrafic::tipar(0, 10);
        QTest::newRow("404 cu corp") << prin(sursa_.adresa(u"/status/404"_s), contor_) << QStringList{} << 404
                                     << QByteArray("eroare 404");
        QTest::newRow("503 cu corp") << prin(sursa_.adresa(u"/status/503"_s), contor_) << QStringList{} << 503
                                     << QByteArray("eroare 503");
        QTest::newRow("redirectare urmata")
            << prin(sursa_.adresa(u"/redirect?la=/date/r%3Fn%3D5000"_s), contor_) << QStringList{} << 200
            << SursaTrafic::tipar(0, 5000);
        contorAlt_ = contorNou();
        QTest::newRow("tinta pe loopback, chiar un releu")
            << prin(prin(sursa_.adresa(u"/date/s?n=10"_s), contorAlt_), contor_) << QStringList{} << 200
            << SursaTrafic::tipar(0, 10);
        QTest::newRow("conexiune refuzata") << prin(origineInchisa + u"/x"_s, contor_) << QStringList{} << 502
                                            << QByteArray();
        QTest::newRow("fara raspuns in termen") << prin(sursa_.adresa(u"/taci"_s), contor_) << QStringList{} << 502
                                                << QByteArray();
        QTest::newRow("un singur segment") << baza_ + u'/' + id << QStringList{} << 404 << QByteArray();
        QTest::newRow("identificator ghicit") << baza_ + u'/' + ghicit + u'/' + b64(sursa_.origine()) + u"/date/s"_s
                                              << QStringList{} << 404 << QByteArray();
        QTest::newRow("identificator numeric") << baza_ + u"/1/"_s + b64(sursa_.origine()) + u"/date/s"_s
                                               << QStringList{} << 404 << QByteArray();
        QTest::newRow("origine straina") << baza_ + u'/' + id + u'/' + b64(strain) + u"/date/s"_s << QStringList{}
                                         << 403 << QByteArray();
        QTest::newRow("origine goala") << baza_ + u'/' + id + u'/' << QStringList{} << 403 << QByteArray();
        QTest::newRow("base64 invalid") << baza_ + u'/' + id + u"/@@@/date/s"_s << QStringList{} << 502
                                        << QByteArray();
        QTest::newRow("fara segmentul secret") << faraSecret << QStringList{} << 404 << QByteArray();
        QTest::newRow("gazda straina") << bun << QStringList{u"-H"_s, u"Host: camere.exemplu.test"_s} << 403
                                       << QByteArray();
        QTest::newRow("cu Origin") << bun << QStringList{u"-H"_s, u"Origin: http://pagina.exemplu.test"_s} << 403
                                   << QByteArray();
        QTest::newRow("POST") << bun << QStringList{u"-X"_s, u"POST"_s} << 405 << QByteArray();
    }
    void statusuri()
    {
        QFETCH(QString, adresa);
        QFETCH(QStringList, extra);
        QFETCH(int, status);
        QFETCH(QByteArray, corp);
        ClientCurl a = curl(adresa, extra);
        QTRY_VERIFY_WITH_TIMEOUT(a.terminat(), 20000);
        QCOMPARE(a.status(), status);
        QCOMPARE(a.citesteCorp(), corp);
    }

    // An open connection counts into its counter after the player let it go, but no longer into
    // the total; when the player leaves, the upstream request is cancelled.
    void plecareaJucatorului()
    {
        const auto c = contorNou();
        ceas_ = 0;
        ClientCurl a = curl(prin(sursa_.adresa(u"/date/plecare?n=-1&ritm=400000"_s), c));
        QTRY_VERIFY_WITH_TIMEOUT(a.primit() > 100000, 15000);
        const double totalCuEl = Trafic::totalBps();
        Trafic::elibereaza(c);
        const double inainte = c->bps();
        QVERIFY(inainte > 0);
        const double totalFaraEl = Trafic::totalBps();
        QCOMPARE(totalFaraEl, totalCuEl - inainte);
        QTRY_VERIFY_WITH_TIMEOUT(c->bps() > inainte + 8 * 100000, 15000);
        QCOMPARE(Trafic::totalBps(), totalFaraEl);
        QCOMPARE(sfarsitSus(u"/date/plecare"_s), u"activ"_s);
        a.opreste();
        QTRY_COMPARE_WITH_TIMEOUT(sfarsitSus(u"/date/plecare"_s), u"client_plecat"_s, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(Trafic::conexiuni(), 0, 10000);
    }

    // A video wall plays many cameras of one media service at once, each through the relay.
    void multePlayereDeodata()
    {
        constexpr int n = 8;
        Trafic::seteazaTermen(std::chrono::seconds(30));
        const auto c = contorNou();
        std::vector<ClientCurl> clienti;
        for (int i = 0; i < n; ++i)
            clienti.push_back(curl(prin(sursa_.adresa(u"/date/multe%1?n=-1&ritm=100000"_s.arg(i)), c)));
        const auto activi = [this] {
            int k = 0;
            for (const QJsonValue& v : sursa_.jurnal()) {
                const QJsonObject o = v.toObject();
                k += o.value(u"cale"_s).toString().startsWith(u"/date/multe"_s) && o.value(u"sfarsit"_s) == u"activ"_s;
            }
            return k;
        };
        QTest::qWaitFor([&] { return activi() == n; }, 4000);
        QCOMPARE(activi(), n);
        for (ClientCurl& a : clienti)
            a.opreste();
        Trafic::seteazaTermen(std::chrono::milliseconds(1500));
    }

    // A player that stops reading holds the upstream back: once the buffers on the way are
    // full, the upstream stops sending, far short of the body; when the player reads again,
    // the whole body arrives intact.
    void cititorOpritTineSursaInFrau()
    {
        constexpr qint64 n = 128ll * 1024 * 1024;
        const auto c = contorNou();
        ceas_ = 0;
        const QUrl u(prin(sursa_.adresa(u"/date/oprit?sndbuf=131072&n="_s + QString::number(n)), c));

        QTcpSocket s;
        s.setReadBufferSize(64 * 1024);
        s.connectToHost(QHostAddress::LocalHost, quint16(u.port()));
        QTRY_COMPARE_WITH_TIMEOUT(s.state(), QAbstractSocket::ConnectedState, 10000);
        s.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 64 * 1024);
        s.write("GET " + u.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority) + " HTTP/1.1\r\nHost: 127.0.0.1:"
                + QByteArray::number(u.port()) + "\r\n\r\n");

        // Wait until the upstream has stopped (nothing more sent over half a second).
        qint64 trimis = -1;
        for (int stabil = 0, i = 0; stabil < 5 && i < 200 && trimis < n; ++i) {
            QTest::qWait(100);
            const qint64 t = trimisSus(u"/date/oprit"_s);
            stabil = t == trimis ? stabil + 1 : 0;
            trimis = t;
        }
        qInfo("sursa a trimis %lld octeti din %lld cat timp jucatorul nu a citit", trimis, n);
        QVERIFY2(trimis < 32ll * 1024 * 1024, qPrintable(QString::number(trimis)));
        QCOMPARE(sfarsitSus(u"/date/oprit"_s), u"activ"_s);

        // The player reads again: everything arrives intact (checked as it comes), and every
        // byte was counted.
        QByteArray cap;
        bool capGata = false;
        qint64 corp = 0;
        qint64 gresit = -1; // the offset of the first wrong byte
        const auto citeste = [&] {
            QByteArray b = s.readAll();
            if (!capGata) {
                cap += b;
                const qsizetype k = cap.indexOf("\r\n\r\n");
                if (k < 0)
                    return;
                capGata = true;
                b = cap.mid(k + 4);
                cap.truncate(k + 4);
            }
            for (qsizetype i = 0; i < b.size() && gresit < 0; ++i)
                if (b[i] != SursaTrafic::octet(corp + i))
                    gresit = corp + i;
            corp += b.size();
        };
        s.setReadBufferSize(0);
        connect(&s, &QIODevice::readyRead, &s, citeste);
        citeste();
        QTRY_VERIFY_WITH_TIMEOUT(corp >= n || s.state() == QAbstractSocket::UnconnectedState, 60000);
        QVERIFY(cap.startsWith("HTTP/1.1 200 "));
        QCOMPARE(corp, n);
        QCOMPARE(gresit, qint64(-1));
        QCOMPARE(c->bps(), double(n) * 4);
    }

    // A counter fetches only from the origins it was given, on every redirect hop: an upstream
    // that redirects elsewhere on this machine gets its own redirect passed on, and the other
    // service never hears of it. A hop to another origin of the same counter is followed.
    void redirectariInAfaraOriginilor_data()
    {
        QTest::addColumn<QString>("la"); // "%1": the other service's port
        QTest::addColumn<bool>("inregistrata"); // the other origin was given to the counter
        QTest::addColumn<int>("status");
        QTest::newRow("alt port pe 127.0.0.1") << u"http://127.0.0.1:%1/date/alt?n=100"_s << false << 302;
        QTest::newRow("0.0.0.0") << u"http://0.0.0.0:%1/date/alt?n=100"_s << false << 302;
        QTest::newRow("localhost") << u"http://localhost:%1/date/alt?n=100"_s << false << 302;
        QTest::newRow("alta origine a contorului") << u"http://127.0.0.1:%1/date/alt?n=100"_s << true << 200;
    }
    void redirectariInAfaraOriginilor()
    {
        QFETCH(QString, la);
        QFETCH(bool, inregistrata);
        QFETCH(int, status);
        if (!alta_.port())
            QVERIFY(alta_.porneste(u"" OSTREL_TESTE_DIR "/flux/sursa_trafic.py"_s));
        const auto c = contorNou();
        const QString semn = u"&semn="_s + QString::number(++nr_);
        const QString tinta = la.arg(alta_.port()) + semn;
        if (inregistrata)
            prin(alta_.adresa(u"/"_s), c);
        ClientCurl a = curl(prin(sursa_.adresa(u"/redirect?la="_s + QString::fromLatin1(QUrl::toPercentEncoding(tinta))), c));
        QTRY_VERIFY_WITH_TIMEOUT(a.terminat(), 20000);
        QCOMPARE(a.status(), status);
        QCOMPARE(a.citesteCorp(), status == 200 ? SursaTrafic::tipar(0, 100) : QByteArray());
        QVERIFY(a.antet("Location").isNull());
        QCOMPARE(alta_.cerere(semn).isEmpty(), !inregistrata);
    }

    // The trust of the transfers, host by host (see IncredereTest); error bodies pass as well.
    void incredereaPeGazde_data() { IncredereTest::randuri(); }
    void incredereaPeGazde()
    {
        QFETCH(QString, gazda);
        QFETCH(QString, fixate);
        QFETCH(QString, sistem);
        QFETCH(int, status);
        BackendTest b;
        QVERIFY(IncredereTest::serveste(b, gazda, u"/flux"_s, SursaTrafic::tipar(0, 5000)));
        const IncredereTest radacini(fixate, sistem);
        ClientCurl a = curl(prin(b.adresa(u"/flux?x=1"_s), contor_));
        QTRY_VERIFY_WITH_TIMEOUT(a.terminat(), 20000);
        QCOMPARE(a.status(), status);
        QCOMPARE(a.citesteCorp(), status == 200 ? SursaTrafic::tipar(0, 5000) : QByteArray());
    }

    // A player that asks and never reads costs the relay little, however fast the upstream:
    // the upstream is held back once a small, fixed amount waits for the player. (The bound is
    // far above what it takes; bench/trafic measures it.)
    void cititorOpritCostaPutin()
    {
        constexpr int n = 6;
        const auto c = contorNou();
        const QUrl u(prin(sursa_.adresa(u"/date/costa?n=-1"_s), c));
        CititoriOpriti cititori;
        const CititoriOpriti::Cost cost = cititori.masoara(u, n, [&] { return trimisTotal(u"/date/costa"_s); });
        qInfo("%d cititori opriti: %.2f MB trimisi de sursa, heap %lld KiB pe conexiune", n, double(cost.trimis) / 1e6,
              cost.heap / 1024);
        QVERIFY2(cost.heap < 1024 * 1024, qPrintable(QString::number(cost.heap)));
        QCOMPARE(Trafic::conexiuni(), n);
    }
};

QTEST_GUILESS_MAIN(TestTrafic)
#include "test_trafic.moc"
