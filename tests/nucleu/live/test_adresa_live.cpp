// The address a live picture opens, as a table: the camera's addresses (what each holds), the
// quality asked, the player's HD state and the bandwidth rule give the address and the refused
// schemes (in order, never the address itself); whether the bandwidth rule was asked; and the
// cache-buster of a restarted HLS address.
#include "nucleu/live/adresa_live.h"

#include <QJsonObject>
#include <QTest>

using namespace Qt::StringLiterals;

// Needed for the quality to be a column of the data tables and to be read back with QFETCH.
Q_DECLARE_METATYPE(Calitate)

namespace {

// The addresses carry TOK in their query so that alegere can check that it never shows up among
// the refused schemes.
const QString sd = u"https://m.test/c1.mp4?t=TOK"_s;
const QString hls = u"https://m.test/c1/index.m3u8?t=TOK"_s;
const QString hd = u"https://m.test/c1_hd.mp4?t=TOK"_s;
const QString maxim = u"https://m.test/c1_max.mp4?t=TOK"_s;
const QString hlsHd = u"https://m.test/c1_hd/index.m3u8?t=TOK"_s;

} // namespace

// Works on strings and JSON alone: nothing is opened, and both the bandwidth rule and the time are
// passed in, so each row has one fixed result.
class TestAdresaLive : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void alegere_data()
    {
        QTest::addColumn<QJsonObject>("camera");
        QTest::addColumn<Calitate>("calitate");
        QTest::addColumn<bool>("peHd");
        QTest::addColumn<bool>("esuat");
        QTest::addColumn<bool>("autoHd");
        QTest::addColumn<QString>("adresa");
        QTest::addColumn<QStringList>("refuzate");
        QTest::addColumn<bool>("intrebat");   // the bandwidth rule was asked

        // Holds every kind of address at once, so the rows using it show which one is preferred;
        // later rows leave some out to show the fallbacks.
        const QJsonObject toate {{"mp4", sd}, {"hls", hls}, {"mp4_hd", hd}, {"mp4_max", maxim}, {"hls_hd", hlsHd}};
        const Calitate A = Calitate::Auto, H = Calitate::Hd, S = Calitate::Sd;
        QTest::newRow("sd: mp4") << toate << S << false << false << false << sd << QStringList {} << false;
        QTest::newRow("sd cerut, pe hd: tot mp4") << toate << S << true << false << true << sd << QStringList {} << false;
        QTest::newRow("hd ales, pe hd") << toate << H << true << false << false << hd << QStringList {} << false;
        // Choosing HD is not enough: as long as the player is not on HD the SD address is given.
        QTest::newRow("hd ales, inca pe sd") << toate << H << false << false << false << sd << QStringList {} << false;
        // A failure during play outweighs both the explicit choice of HD and a bandwidth rule that
        // would allow it.
        QTest::newRow("hd esuat in rulare") << toate << H << true << true << true << sd << QStringList {} << false;
        // The rule is asked just when its answer can matter, that is for Auto, on HD and without a
        // failure. The next three rows change one condition at a time.
        QTest::newRow("auto, banda permite") << toate << A << true << false << true << hd << QStringList {} << true;
        QTest::newRow("auto, banda nu permite") << toate << A << true << false << false << sd << QStringList {} << true;
        QTest::newRow("auto, pe sd: banda neintrebata") << toate << A << false << false << true << sd << QStringList {} << false;
        QTest::newRow("auto, esuat: banda neintrebata") << toate << A << true << true << true << sd << QStringList {} << false;
        QTest::newRow("fara mp4: hls") << QJsonObject {{"hls", hls}} << S << false << false << false << hls << QStringList {}
                                       << false;
        // HD addresses are tried in the order mp4_hd, mp4_max, hls_hd. This row lacks the first
        // and the next one lacks the first two.
        QTest::newRow("hd: max cand lipseste mp4_hd") << QJsonObject {{"mp4", sd}, {"mp4_max", maxim}, {"hls_hd", hlsHd}} << H
                                                      << true << false << false << maxim << QStringList {} << false;
        QTest::newRow("hd: hls_hd ultimul") << QJsonObject {{"mp4", sd}, {"hls_hd", hlsHd}} << H << true << false << false << hlsHd
                                            << QStringList {} << false;
        QTest::newRow("fara hd: sd") << QJsonObject {{"mp4", sd}} << H << true << false << false << sd << QStringList {} << false;
        // A refused mp4 does not end the search: its scheme is noted and the hls address is tried.
        QTest::newRow("mp4 refuzat, hls luat") << QJsonObject {{"mp4", "rtsp://m.test/c1"}, {"hls", hls}} << S << false << false
                                               << false << hls << QStringList {"rtsp"} << false;
        // The schemes are listed in the order tried, mp4 before hls, and the address stays empty
        // when none is left.
        QTest::newRow("ambele refuzate") << QJsonObject {{"mp4", "file:///etc/passwd"}, {"hls", "javascript:alert(1)"}} << S
                                         << false << false << false << "" << QStringList {"file", "javascript"} << false;
        // An accepted scheme is not sufficient, a host is required too; what gets reported is
        // still just the scheme, here https.
        QTest::newRow("fara gazda") << QJsonObject {{"mp4", "https:///c1.mp4"}} << S << false << false << false << ""
                                    << QStringList {"https"} << false;
        // The HD candidate is picked by presence and checked afterwards. Once mp4_hd is refused
        // the choice drops to SD, and mp4_max is not tried although it is valid.
        QTest::newRow("hd refuzat nu e inlocuit, sd luat")
            << QJsonObject {{"mp4", sd}, {"mp4_hd", "ftp://m.test/hd"}, {"mp4_max", maxim}} << H << true << false << false << sd
            << QStringList {"ftp"} << false;
        // A reported scheme is cut to 16 characters, so the 26 letters end at p; a malformed
        // address cannot put a long text into the list.
        QTest::newRow("schema lunga taiata") << QJsonObject {{"mp4", "abcdefghijklmnopqrstuvwxyz://x"}} << S << false << false
                                             << false << "" << QStringList {"abcdefghijklmnop"} << false;
        // The bandwidth rule is asked even for a camera without addresses, so the question comes
        // before the look at what the camera has.
        QTest::newRow("nicio adresa") << QJsonObject {} << A << true << false << true << "" << QStringList {} << true;
    }
    void alegere()
    {
        QFETCH(QJsonObject, camera);
        QFETCH(Calitate, calitate);
        QFETCH(bool, peHd);
        QFETCH(bool, esuat);
        QFETCH(bool, autoHd);
        camera.insert("id", "c1");
        const CameraPtr c = Camera::fromJson(camera);
        bool intrebat = false;
        // The function writes to intrebat by reference, so the row can check whether it was called
        // as well as what it answered; both variables outlive the call below.
        const live::StareHd stare {.peHd = peHd, .esuat = esuat, .autoHd = [&] {
                                       intrebat = true;
                                       return autoHd;
                                   }};
        const live::AdresaAleasa a = live::adresaLive(*c, calitate, stare);
        QTEST(a.adresa, "adresa");
        QTEST(a.refuzate, "refuzate");
        QTEST(intrebat, "intrebat");
        // A slash or the token would mean that part of the address had slipped in with the scheme.
        for (const QString& s : a.refuzate)
            QVERIFY(!s.contains(u"TOK"_s) && !s.contains(u"/"_s));
    }

    // Covers whether HD may be used at all, apart from which address is opened: explicit HD needs
    // no bandwidth, Auto depends on it, Sd ignores it, and a failure forbids HD.
    void hdPermis_data()
    {
        QTest::addColumn<Calitate>("calitate");
        QTest::addColumn<bool>("esuat");
        QTest::addColumn<bool>("autoHd");
        QTest::addColumn<bool>("permis");
        QTest::newRow("hd") << Calitate::Hd << false << false << true;
        QTest::newRow("hd esuat") << Calitate::Hd << true << true << false;
        QTest::newRow("auto da") << Calitate::Auto << false << true << true;
        QTest::newRow("auto nu") << Calitate::Auto << false << false << false;
        QTest::newRow("sd") << Calitate::Sd << false << true << false;
    }
    void hdPermis()
    {
        QFETCH(Calitate, calitate);
        QFETCH(bool, esuat);
        QFETCH(bool, autoHd);
        // peHd is false in each row and HD can still be permitted, so the permission does not
        // depend on the player being on HD already.
        QTEST(live::hdPermis(calitate, {.peHd = false, .esuat = esuat, .autoHd = [autoHd] { return autoHd; }}), "permis");
        // Without a bandwidth rule, Auto never asks for HD.
        QVERIFY(!live::hdPermis(Calitate::Auto, {}));
    }

    void reluare_data()
    {
        QTest::addColumn<QString>("adresa");
        QTest::addColumn<bool>("reia");
        QTest::addColumn<QString>("deschis");
        // With no query in the address the parameter starts one with a question mark; the next row
        // already has t=TOK, so there it is joined with an ampersand.
        QTest::newRow("hls reluat") << u"https://m.test/a/index.m3u8"_s << true << u"https://m.test/a/index.m3u8?r=1772445600123"_s;
        QTest::newRow("hls cu token reluat") << hls << true << hls + u"&r=1772445600123"_s;
        // A first start leaves the address untouched, and so does restarting an mp4: just a
        // restarted HLS address is changed.
        QTest::newRow("hls la prima pornire") << hls << false << hls;
        QTest::newRow("mp4 reluat") << sd << true << sd;
        // An empty address must stay empty, or adding the parameter would make it look like
        // something that can be opened.
        QTest::newRow("fara adresa") << QString() << true << QString();
    }
    void reluare()
    {
        QFETCH(QString, adresa);
        QFETCH(bool, reia);
        // The number is passed in and not read from a clock, which lets the table spell out the
        // full result.
        QTEST(live::cuReluare(adresa, reia, 1772445600123), "deschis");
    }
};

QTEST_GUILESS_MAIN(TestAdresaLive)
#include "test_adresa_live.moc"
