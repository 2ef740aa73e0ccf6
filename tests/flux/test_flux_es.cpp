// The stream choice: which addresses go through the loopback Matroska server, the camera keys,
// and the failures remembered and reported once per camera. Also the loopback address scheme.
#include "flux/es_mkv_proxy.h"
#include "flux/flux_es.h"
#include "nucleu/raport.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Checks how FluxEs turns the MP4 address of a live or playback stream into a loopback address
// that wraps its stream.es twin, how EsMkvProxy decodes that address back, and how a reported
// failure returns a whole camera to MP4. The server port, the failed cameras and the report queue
// are shared by the whole process. Qt Test runs the slots in the order they are declared, so the
// first test sees no server and leaves one running for the rest. Tests that depend on failures or
// reports clear them first.
const QString mp4Abc = u"http://127.0.0.1:9/v2/live/abc-c1.42.tok/stream.mp4"_s;
// Same camera as mp4Abc with another suffix: both reduce to the key "abc", so a failure of one
// must show on the other.
const QString mp4AbcM = u"http://127.0.0.1:9/v2/live/abc-c2-m.42.tok/stream.mp4"_s;

// Builds the expected raw address without asking FluxEs. Only the file name changes, so
// "x.3.tok/stream.mp4?start=5" becomes "x.3.tok/stream.es?start=5". The parameter is a copy, so
// replacing in place leaves the caller's string alone.
QString geamanEs(QString a) { return a.replace(u"/stream.mp4"_s, u"/stream.es"_s); }

} // namespace

class TestFluxEs : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { Raport::reseteaza(); }

    // Nothing is rewritten until the server runs; then it is.
    void faraServerNuRescrie()
    {
        // Must stay the first test: port() is empty only until porneste() succeeds, and nothing
        // here stops the server again.
        QVERIFY(!EsMkvProxy::port());
        QCOMPARE(FluxEs::pentru(mp4Abc), mp4Abc);
        QCOMPARE(EsMkvProxy::adresa(mp4Abc), mp4Abc);
        QVERIFY(EsMkvProxy::porneste());
        QVERIFY(EsMkvProxy::port().has_value());
        QVERIFY(EsMkvProxy::porneste()); // once per run: the same server
        QVERIFY(FluxEs::pentru(mp4Abc) != mp4Abc);
    }

    void adresaIntoarceOriginalul_data()
    {
        QTest::addColumn<QString>("sus");
        // UTF-8 lengths 0, 1 and 2 modulo 3: no "=" in any of them.
        QTest::newRow("lungime 3k") << u"http://127.0.0.1:8/v2/live/a.1.t/stream.es"_s.left(42);
        // The address above is exactly 42 bytes, so left(42) keeps all of it. This one has 43
        // (3*14+1) and the next 44 (3*14+2), the two lengths that base64 would normally pad.
        QTest::newRow("lungime 3k+1") << u"http://127.0.0.1:8/v2/live/a.1.t/stream.es?"_s;
        QTest::newRow("lungime 3k+2") << u"http://127.0.0.1:8/v2/live/a.1.t/stream.es?t"_s;
        // "ș" takes two bytes in UTF-8, and the query brings its own "=" and "&"; all must survive
        // the round trip.
        QTest::newRow("interogare si diacritice") << u"http://127.0.0.1:8/v2/playback/a-c1.7.x_y/stream.es?t=ș&z=1"_s;
    }
    void adresaIntoarceOriginalul()
    {
        QFETCH(QString, sus);
        const QString a = EsMkvProxy::adresa(sus);
        const QString prefix = u"http://127.0.0.1:"_s + QString::number(*EsMkvProxy::port()) + u'/';
        QVERIFY(a.startsWith(prefix));
        QVERIFY(a.endsWith(u".mkv"_s));
        QVERIFY(!a.contains(u'='));
        // The per-run segment sits between the port and "/es/".
        const QString segment = a.mid(prefix.size()).section(u'/', 0, 0);
        QVERIFY(segment.size() >= 32);
        QVERIFY(a.contains(u"/es/"_s));
        QCOMPARE(EsMkvProxy::original(a), std::optional<QString>(sus));
        // The path from "/es/" on is enough to decode: scheme, host and per-run segment play no
        // part in it.
        QCOMPARE(EsMkvProxy::original(a.mid(a.indexOf(u"/es/"_s))), std::optional<QString>(sus));
    }

    void originalRefuza_data()
    {
        QTest::addColumn<QString>("cale");
        // "aGVsbG8" is valid base64 for "hello", so the missing "/es/" is the only reason to
        // refuse this row.
        QTest::newRow("fara /es/") << u"/altceva/aGVsbG8.mkv"_s;
        QTest::newRow("fara .mkv") << u"/es/aGVsbG8"_s;
        QTest::newRow("gol") << u"/es/.mkv"_s;
        // Nine characters are 4*2+1; the one left over carries 6 bits, too few for a byte.
        QTest::newRow("lungime imposibila") << u"/es/aGVsbG8xA.mkv"_s; // 4k+1 characters
        // "+" belongs to standard base64; the URL-safe alphabet has "-" in its place.
        QTest::newRow("alfabetul standard") << u"/es/aGV+bG8.mkv"_s;
        QTest::newRow("utf-8 invalid") << u"/es/__79.mkv"_s;      // 0xFF 0xFE 0xFD
    }
    void originalRefuza()
    {
        QFETCH(QString, cale);
        QCOMPARE(EsMkvProxy::original(cale), std::nullopt);
    }

    void cheie_data()
    {
        QTest::addColumn<QString>("adresa");
        QTest::addColumn<QString>("cheie");
        const QString b = u"https://m.example.test/v2/live/"_s;
        QTest::newRow("-c1") << b + u"abc-c1.42.tok/stream.mp4"_s << u"abc"_s;
        QTest::newRow("-c2-m") << b + u"abc-c2-m.42.tok/stream.mp4"_s << u"abc"_s;
        QTest::newRow("-c12") << b + u"abc-c12.42.tok/stream.mp4"_s << u"abc"_s;
        QTest::newRow("fara sufix") << b + u"abc.42.tok/stream.mp4"_s << u"abc"_s;
        // The suffix counts only as "-c" with digits, optionally followed by "-m", at the very end
        // of the name. In this row and the next two something breaks that form, so the name stays
        // whole.
        QTest::newRow("-c fara cifre") << b + u"abc-c.42.tok/stream.mp4"_s << u"abc-c"_s;
        QTest::newRow("-m singur") << b + u"abc-m.42.tok/stream.mp4"_s << u"abc-m"_s;
        QTest::newRow("sufix in mijloc") << b + u"abc-c1-x.42.tok/stream.mp4"_s << u"abc-c1-x"_s;
        QTest::newRow("playback") << u"https://m.example.test/v2/playback/cam_9-c3.1.t/stream.mp4"_s << u"cam_9"_s;
        // An address that does not fit the form is its own key, so unrelated addresses never share
        // one.
        QTest::newRow("hls: propria cheie") << u"https://m.example.test/hls/abc/index.m3u8"_s
                                            << u"https://m.example.test/hls/abc/index.m3u8"_s;
        QTest::newRow("fluxul brut nu se potriveste") << b + u"abc-c1.42.tok/stream.es"_s
                                                      << b + u"abc-c1.42.tok/stream.es"_s;
    }
    void cheie()
    {
        QFETCH(QString, adresa);
        QFETCH(QString, cheie);
        QCOMPARE(FluxEs::cheie(adresa), cheie);
    }

    void pentru_data()
    {
        QTest::addColumn<QString>("adresa");
        QTest::addColumn<bool>("rescrisa");
        QTest::newRow("live") << mp4Abc << true;
        QTest::newRow("playback cu interogare") << u"http://127.0.0.1:9/v2/playback/x.3.tok/stream.mp4?start=5"_s << true;
        // The form is searched for anywhere in the address, with text allowed before and after it.
        QTest::newRow("in mijlocul adresei") << u"http://127.0.0.1:9/pre/v2/live/x.3.tok/stream.mp4/dupa"_s << true;
        QTest::newRow("hls") << u"http://127.0.0.1:9/v2/live/x.3.tok/index.m3u8"_s << false;
        // The segment needs exactly three parts split by dots: "x.3" has two, and "x.y.3.tok" in
        // the next row has four.
        QTest::newRow("mp4 fara token") << u"http://127.0.0.1:9/v2/live/x.3/stream.mp4"_s << false;
        QTest::newRow("mp4 cu punct in nume") << u"http://127.0.0.1:9/v2/live/x.y.3.tok/stream.mp4"_s << false;
        QTest::newRow("majuscule") << u"http://127.0.0.1:9/V2/live/x.3.tok/stream.mp4"_s << false;
        QTest::newRow("alt tip") << u"http://127.0.0.1:9/v2/vod/x.3.tok/stream.mp4"_s << false;
    }
    void pentru()
    {
        QFETCH(QString, adresa);
        QFETCH(bool, rescrisa);
        // Failed cameras are remembered between rows and tests; one left over would make pentru()
        // return its input unchanged.
        FluxEs::reseteaza();
        const QString a = FluxEs::pentru(adresa);
        if (!rescrisa) {
            QCOMPARE(a, adresa);
            return;
        }
        QCOMPARE(EsMkvProxy::original(a), std::optional<QString>(geamanEs(adresa)));
        QVERIFY(FluxEs::este(a));
    }

    void este_data()
    {
        QTest::addColumn<QString>("adresa");
        QTest::addColumn<bool>("este");
        QTest::newRow("flux brut") << u"http://127.0.0.1:9/v2/live/x.3.tok/stream.es"_s << true;
        QTest::newRow("flux brut oarecare") << u"http://127.0.0.1:9/cam/stream.es?x=1"_s << true;
        QTest::newRow("mp4") << mp4Abc << false;
        // The wrapped address is not a stream.es one, yet the result is true: a loopback address
        // counts as soon as it decodes. The row needs the server running, otherwise adresa() would
        // give back the plain address.
        QTest::newRow("adresa locala") << EsMkvProxy::adresa(u"http://127.0.0.1:9/a"_s) << true;
        // The shape is right, but a single "A" cannot be decoded.
        QTest::newRow("adresa locala invalida") << u"http://127.0.0.1:1/s/es/A.mkv"_s << false;
    }
    void este()
    {
        QFETCH(QString, adresa);
        QFETCH(bool, este);
        QCOMPARE(FluxEs::este(adresa), este);
    }

    // A failure of one stream of a camera sends all of its streams back to MP4, and is
    // reported once.
    void esecTrimiteCameraLaMp4()
    {
        FluxEs::reseteaza();
        Raport::reseteaza();
        QVERIFY(FluxEs::pentru(mp4Abc) != mp4Abc);
        QVERIFY(FluxEs::pentru(mp4AbcM) != mp4AbcM);

        // The argument is computed before the failure is recorded, so esec() receives the loopback
        // address. It has no error text, hence the "eroare" at the end of the message below.
        FluxEs::esec(FluxEs::pentru(mp4AbcM));
        // The stored key is "abc" although the failed address wraps a stream.es one, for which
        // cheie() would return the whole address.
        QCOMPARE(FluxEs::esuate(), QSet<QString>{u"abc"_s});
        QCOMPARE(FluxEs::pentru(mp4Abc), mp4Abc);
        QCOMPARE(FluxEs::pentru(mp4AbcM), mp4AbcM);

        // The camera has already failed, so pentru() returns its input.
        FluxEs::esec(FluxEs::pentru(geamanEs(mp4Abc)), u"alta eroare"_s); // the raw address itself
        FluxEs::esec(EsMkvProxy::adresa(geamanEs(mp4Abc)), u"a treia"_s);
        const QList<QVariantMap> c = Raport::coada();
        // Three failures of the camera, given in two address forms and with different texts, leave
        // only the first report.
        QCOMPARE(c.size(), 1);
        QCOMPARE(c[0].value(u"mesaj"_s).toString(), u"es: abc: playerul propriu: eroare"_s);
        QCOMPARE(c[0].value(u"detalii"_s).toString(), QString());

        // Another camera is still played raw, and its own failure is reported with its text.
        const QString alta = u"http://127.0.0.1:9/v2/live/poarta.42.tok/stream.mp4"_s;
        QVERIFY(FluxEs::pentru(alta) != alta);
        FluxEs::esec(FluxEs::pentru(alta), u"nu se deschide"_s);
        QCOMPARE(FluxEs::pentru(alta), alta);
        QCOMPARE(Raport::coada().size(), 2);
        QCOMPARE(Raport::coada()[1].value(u"mesaj"_s).toString(), u"es: poarta: playerul propriu: nu se deschide"_s);
    }

    // A failure of an MP4 or HLS address changes nothing.
    void esecMp4NuSchimbaNimic_data()
    {
        QTest::addColumn<QString>("adresa");
        QTest::newRow("mp4") << mp4Abc;
        QTest::newRow("hls") << u"http://127.0.0.1:9/v2/live/abc-c1.42.tok/index.m3u8"_s;
        // este() accepts this address because it decodes, but esec() goes by what is wrapped
        // inside, which is MP4.
        QTest::newRow("locala spre mp4") << EsMkvProxy::adresa(mp4Abc);
    }
    void esecMp4NuSchimbaNimic()
    {
        QFETCH(QString, adresa);
        FluxEs::reseteaza();
        Raport::reseteaza();
        FluxEs::esec(adresa, u"x"_s);
        QVERIFY(FluxEs::esuate().isEmpty());
        QVERIFY(Raport::coada().isEmpty());
        QVERIFY(FluxEs::pentru(mp4Abc) != mp4Abc);
    }

    // The token of a raw address whose form has no camera name never reaches the report.
    void raportulNuPoartaTokenul()
    {
        FluxEs::reseteaza();
        Raport::reseteaza();
        // The extra "/x" after the token breaks the form, so the key would be the whole address,
        // token and query included. The failure must still be reported, without either secret.
        FluxEs::esec(EsMkvProxy::adresa(u"http://127.0.0.1:9/v2/live/cam.1.tokSECRET/x/stream.es?t=SECRET2"_s));
        QCOMPARE(Raport::coada().size(), 1);
        const QString m = Raport::coada()[0].value(u"mesaj"_s).toString();
        QVERIFY2(!m.contains(u"SECRET"_s), qPrintable(m));
    }
};

QTEST_GUILESS_MAIN(TestFluxEs)
#include "test_flux_es.moc"
