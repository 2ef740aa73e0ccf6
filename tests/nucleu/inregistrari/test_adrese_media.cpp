// The addresses of the media service's recording calls and files, as tables: which names may
// stand in an address, how every value is encoded (reserved characters stay inside their own
// query value or path segment), which bases and stream paths are refused, and the session
// control address of a stream.
#include "nucleu/inregistrari/adrese_media.h"

#include <QTest>

using namespace inregistrari;
using namespace Qt::Literals::StringLiterals;

namespace {
// Turns an address into the form the expected columns use: "-" stands for an empty QUrl, the
// result every refused row expects. The percent-encoded form is compared because QUrl::toString()
// would show %20 and %C3%A9 decoded and hide an encoding difference.
QString text(const QUrl& a) { return a.isEmpty() ? u"-"_s : QString::fromLatin1(a.toEncoded()); }
} // namespace

// Qt Test pairs the slots by name: each `_data` slot fills a table, and the slot without the
// suffix runs once per row. Renaming one of a pair without the other breaks the link.
class TestAdreseMedia : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void numeSigur_data()
    {
        QTest::addColumn<QString>("nume");
        QTest::addColumn<bool>("sigur");
        QTest::newRow("sesiune") << u"pb0001"_s << true;
        QTest::newRow("toate semnele permise") << u"a.b_c-D9"_s << true;
        // These two rows fix the length limit: 128 characters still pass, 129 do not.
        QTest::newRow("128") << QString(128, u'x') << true;
        QTest::newRow("129") << QString(129, u'x') << false;
        QTest::newRow("gol") << u""_s << false;
        QTest::newRow("&") << u"a&b"_s << false;
        QTest::newRow("#") << u"a#b"_s << false;
        QTest::newRow("/") << u"a/b"_s << false;
        QTest::newRow("..") << u".."_s << false;
        // One dot inside a name is allowed ("a.b" below), two in a row are not, even when they are
        // not the whole name.
        QTest::newRow(".. în nume") << u"a..b"_s << false;
        QTest::newRow("un punct") << u"a.b"_s << true;
        QTest::newRow("spațiu") << u"a b"_s << false;
        // The percent sign is refused too, so a name cannot bring in a "/" that is already
        // encoded.
        QTest::newRow("%") << u"a%2Fb"_s << false;
        // "î" is a letter in Unicode, so a check built on QChar::isLetter() would wrongly accept
        // this name.
        QTest::newRow("diacritice") << u"înregistrare"_s << false;
    }
    void numeSigur()
    {
        QFETCH(QString, nume);
        // The namespace is needed: inside the class the bare name finds this slot, which takes no
        // argument.
        QTEST(inregistrari::numeSigur(nume), "sigur");
    }

    void adrese_data()
    {
        QTest::addColumn<QUrl>("adresa");
        QTest::addColumn<QString>("text");
        const QString tok = u"a+b/c&d=é#f?g%h i"_s;
        // Written out by hand, so that an encoding mistake cannot appear on both sides of the
        // comparison. "+" becomes %2B, the space %20 rather than "+", "%" becomes %25, and "é" its
        // two UTF-8 bytes, %C3%A9.
        const QString tokCodat = u"a%2Bb%2Fc%26d%3D%C3%A9%23f%3Fg%25h%20i"_s;
        // The parameters keep the order of the list: cam, t, day.
        QTest::newRow("apel") << adresaApel(u"http://m.test:81"_s, u"rec", {{u"cam"_s, u"c1"_s}, {u"t"_s, tok}, {u"day"_s, u"20260302"_s}})
                              << u"http://m.test:81/pbapi/rec?cam=c1&t="_s + tokCodat + u"&day=20260302"_s;
        // The base gives only its path: "?x=1" and "#y" are dropped, and its trailing "/" does not
        // produce a double slash before "pbapi".
        QTest::newRow("apel sub calea bazei, fără interogarea ei")
            << adresaApel(u"https://m.test/cam7/?x=1#y"_s, u"days", {{u"cam"_s, u"c 1"_s}})
            << u"https://m.test/cam7/pbapi/days?cam=c%201"_s;
        // A URL parser reads "m.test" here as the scheme and "81" as the path, so having some
        // scheme is not enough: it must be http or https.
        QTest::newRow("bază fără schemă") << adresaApel(u"m.test:81"_s, u"rec", {}) << u"-"_s;
        QTest::newRow("bază ftp") << adresaApel(u"ftp://m.test"_s, u"rec", {}) << u"-"_s;
        QTest::newRow("bază goală") << adresaApel(u""_s, u"rec", {}) << u"-"_s;
        QTest::newRow("drop") << adresaDrop(u"http://m.test"_s, u"pb0001"_s, tok)
                              << u"http://m.test/pbapi/drop?name=pb0001&t="_s + tokCodat;
        // A session name is refused when it holds a reserved character, while the token is encoded
        // and sent.
        QTest::newRow("drop cu &") << adresaDrop(u"http://m.test"_s, u"pb1&t=x"_s, tok) << u"-"_s;
        QTest::newRow("drop cu ..") << adresaDrop(u"http://m.test"_s, u".."_s, tok) << u"-"_s;
        // The "/" of the camera id becomes %2F, so the id stays one path segment. The builder adds
        // ".mp4" to the file name.
        QTest::newRow("fișier cloud") << adresaFisierCloud(u"http://m.test/b"_s, u"isup_x/1"_s, tok, u"f-01.2"_s)
                                      << u"http://m.test/b/pbapi/cloudf/isup_x%2F1/"_s + tokCodat + u"/f-01.2.mp4"_s;
        QTest::newRow("fișier cloud cu /") << adresaFisierCloud(u"http://m.test"_s, u"c1"_s, tok, u"../f"_s) << u"-"_s;
        QTest::newRow("fișier cloud cu ?") << adresaFisierCloud(u"http://m.test"_s, u"c1"_s, tok, u"f?x=1"_s) << u"-"_s;
        // Percent-encoding leaves dots as they are, so a token ".." would become a step up in the
        // path. It has to be refused, since encoding cannot neutralise it.
        QTest::newRow("token .. în cale") << adresaFisierCloud(u"http://m.test"_s, u"c1"_s, u".."_s, u"f"_s) << u"-"_s;
        // 9000000001 is larger than 4294967295, so the row fails if the interval's number is
        // narrowed to 32 bits on the way.
        QTest::newRow("interval păstrat") << adresaFisierPastrat(u"http://m.test"_s, 9000000001, u"c 1"_s, tok)
                                          << u"http://m.test/pbapi/fragf/9000000001/c%201/"_s + tokCodat + u"/descarca.mp4"_s;
        QTest::newRow("interval negativ") << adresaFisierPastrat(u"http://m.test"_s, -1, u"c1"_s, tok) << u"-"_s;
        // An empty camera id would leave an empty segment, "//", in the path.
        QTest::newRow("interval fără cameră") << adresaFisierPastrat(u"http://m.test"_s, 1, u""_s, tok) << u"-"_s;
    }
    void adrese()
    {
        QFETCH(QUrl, adresa);
        QTEST(text(adresa), "text");
    }

    // A `create` reply's stream path: absolute http(s) as it is, or a path under the base,
    // which keeps the base's own path: every base (with and without a path, with and without
    // a trailing "/", with a query) against a path with and without its leading "/".
    void flux_data()
    {
        QTest::addColumn<QString>("baza");
        QTest::addColumn<QString>("cale");
        QTest::addColumn<QString>("text");
        // Each pair is a base and the prefix expected from it, without trailing slashes (even two
        // of them), query or fragment. The %20 in the last one must be neither decoded nor encoded
        // a second time.
        const QList<std::pair<QString, QString>> baze {
            {u"http://m.test:81"_s, u"http://m.test:81"_s},
            {u"http://m.test:81/"_s, u"http://m.test:81"_s},
            {u"http://m.test:81/media/cam7"_s, u"http://m.test:81/media/cam7"_s},
            {u"http://m.test:81/media/cam7/"_s, u"http://m.test:81/media/cam7"_s},
            {u"https://m.test/media/cam7//?t=x#y"_s, u"https://m.test/media/cam7"_s},
            {u"http://m.test:81/c%20a/"_s, u"http://m.test:81/c%20a"_s},
        };
        // Six bases by two spellings of the path give twelve rows. Both spellings expect the same
        // address, with exactly one "/" at the join.
        for (const auto& [baza, sub] : baze)
            for (const QString& cale : {u"/pbapi/hls/pb0001/index.m3u8"_s, u"pbapi/hls/pb0001/index.m3u8"_s})
                QTest::addRow("%s + %s", qPrintable(baza), qPrintable(cale))
                    << baza << cale << sub + u"/pbapi/hls/pb0001/index.m3u8"_s;
        const QString cam7 = u"http://m.test:81/cam7?t=x"_s;
        // The path's own query stays while the base's "t=x" goes, and %2F is not decoded, which
        // would split the segment in two.
        QTest::newRow("cale cu interogare") << cam7 << u"/v2/playback/pb1.1.t%2Fk/stream.mp4?x=1"_s
                                            << u"http://m.test:81/cam7/v2/playback/pb1.1.t%2Fk/stream.mp4?x=1"_s;
        QTest::newRow("absolută http") << cam7 << u"http://alt.test/v2/playback/pb1.1.tok/stream.mp4"_s
                                       << u"http://alt.test/v2/playback/pb1.1.tok/stream.mp4"_s;
        // The scheme is recognised whatever its case, and QUrl writes it in lower case.
        QTest::newRow("absolută HTTPS") << cam7 << u"HTTPS://alt.test/x.m3u8"_s << u"https://alt.test/x.m3u8"_s;
        QTest::newRow("altă schemă") << cam7 << u"file:///etc/passwd"_s << u"-"_s;
        QTest::newRow("javascript") << cam7 << u"javascript:alert(1)"_s << u"-"_s;
        // By the URL rules a reference starting with "//" names a new host, so resolving it
        // against the base would leave the base's host.
        QTest::newRow("altă gazdă fără schemă") << cam7 << u"//rau.test/x.m3u8"_s << u"-"_s;
        QTest::newRow("..") << cam7 << u"/pbapi/../secret"_s << u"-"_s;
        QTest::newRow(".. fără / la început") << cam7 << u"../secret"_s << u"-"_s;
        // %2e and %2E both mean a dot, so the segments have to be checked in their decoded form.
        QTest::newRow(".. codat") << cam7 << u"/pbapi/%2e%2E/secret"_s << u"-"_s;
        QTest::newRow(".") << cam7 << u"/pbapi/./x"_s << u"-"_s;
        QTest::newRow("gol") << cam7 << u""_s << u"-"_s;
        // The path is good in this row and the next; the base alone causes the refusal.
        QTest::newRow("bază ftp") << u"ftp://m.test/media"_s << u"/pbapi/x.m3u8"_s << u"-"_s;
        QTest::newRow("bază fără gazdă") << u"/media/cam7"_s << u"/pbapi/x.m3u8"_s << u"-"_s;
    }
    void flux()
    {
        QFETCH(QString, baza);
        QFETCH(QString, cale);
        QTEST(text(adresaFlux(baza, cale)), "text");
    }

    void control_data()
    {
        QTest::addColumn<QString>("flux");
        QTest::addColumn<QString>("pid");
        QTest::addColumn<int>("op");
        QTest::addColumn<QString>("text");
        // The last segment, "stream.mp4", gives way to "ctl", and the session segment before it
        // stays.
        QTest::newRow("pauză") << u"http://m.test/v2/playback/pb1.1.tok/stream.mp4"_s << u"a1x"_s << int(OpControl::Pauza)
                               << u"http://m.test/v2/playback/pb1.1.tok/ctl?pid=a1x&op=pauza"_s;
        QTest::newRow("reluare, token codat păstrat, interogarea fluxului înlocuită")
            << u"http://m.test/v2/playback/pb1.1.a%2Fb%26c/stream.mp4?start=1"_s << u"a1x"_s << int(OpControl::Reluare)
            << u"http://m.test/v2/playback/pb1.1.a%2Fb%26c/ctl?pid=a1x&op=reluare"_s;
        // Only a stream under /v2/playback/ has a control address, so an HLS playlist gives none.
        QTest::newRow("HLS") << u"http://m.test/pbapi/hls/pb1/index.m3u8"_s << u"a1x"_s << int(OpControl::Pauza) << u"-"_s;
        QTest::newRow("fără /v2/playback/") << u"http://m.test/pb1/stream.mp4"_s << u"a1x"_s << int(OpControl::Pauza) << u"-"_s;
        // The pid is refused rather than encoded; otherwise it could look like a second "op" key.
        QTest::newRow("pid cu &") << u"http://m.test/v2/playback/pb1.1.tok/stream.mp4"_s << u"a&op=x"_s
                                  << int(OpControl::Pauza) << u"-"_s;
        QTest::newRow("fără adresă") << u""_s << u"a1x"_s << int(OpControl::Pauza) << u"-"_s;
    }
    void control()
    {
        QFETCH(QString, flux);
        QFETCH(QString, pid);
        QFETCH(int, op);
        // StrictMode makes a malformed stream address invalid, where the default mode would
        // quietly correct it and test another input.
        QTEST(text(adresaControl(QUrl(flux, QUrl::StrictMode), pid, OpControl(op))), "text");
    }
};

QTEST_GUILESS_MAIN(TestAdreseMedia)
#include "test_adrese_media.moc"
