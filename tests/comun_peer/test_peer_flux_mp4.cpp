// The live MP4 stream of the fake camera media service, as a camera sends it: fragmented MP4
// (ftyp and moov, then moof and mdat pairs, nothing at the end), chunked, at real-time pace,
// looping with timestamps that go on, and cut or held after a given number of bytes. curl and
// ffprobe are its clients.
#include "curl_test.h"
#include "ffprobe_test.h"
#include "media_test.h"

#include <QtTest>

#include <QElapsedTimer>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

namespace {

// The types of the top-level boxes of an MP4 body.
QStringList cutii(const QByteArray& b)
{
    QStringList r;
    qint64 i = 0;
    while (i + 8 <= b.size()) {
        const quint32 n = qFromBigEndian<quint32>(b.constData() + i);
        r << QString::fromLatin1(b.mid(i + 4, 4));
        if (n < 8)
            return r << u"?"_s;
        i += n;
    }
    if (i != b.size())
        r << u"…"_s; // a box cut short
    return r;
}

} // namespace

class TestPeerFluxMp4 : public QObject {
    Q_OBJECT

    MediaTest media_;
    QTemporaryDir dosar_;
    int nr_ = 0;

    ClientCurl curl(const QString& adresa, const QStringList& extra = {})
    {
        ClientCurl c = ClientCurl::porneste(adresa, dosar_.path(), ++nr_, extra);
        c.p->waitForFinished(60000); // the peer is another process: nothing here has to turn
        return c;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dosar_.isValid());
        QVERIFY(media_.porneste());
    }

    // Fragments only, whole, and a second loop that goes on where the first ended.
    void fragmentatSiBucle()
    {
        const ClientCurl unu = curl(media_.adresa(u"c1"_s, u"ritm=repede"_s, u"stream.mp4"_s));
        const ClientCurl doi = curl(media_.adresa(u"c1"_s, u"ritm=repede&bucle=2"_s, u"stream.mp4"_s));
        QCOMPARE(unu.status(), 200);
        QCOMPARE(unu.antet("content-type"), QByteArray("video/mp4"));
        QCOMPARE(unu.antet("transfer-encoding"), QByteArray("chunked"));
        QVERIFY(unu.antet("content-length").isNull());

        const QStringList c = cutii(unu.citesteCorp());
        QVERIFY(c.size() > 6);
        QCOMPARE(c.mid(0, 2), (QStringList {u"ftyp"_s, u"moov"_s}));
        for (qsizetype i = 2; i < c.size(); ++i)
            QCOMPARE(c[i], i % 2 ? u"mdat"_s : u"moof"_s);
        QCOMPARE(cutii(doi.citesteCorp()).size(), 2 * c.size() - 2);

        const Ffprobe a = Ffprobe::citeste(unu.corp);
        const Ffprobe b = Ffprobe::citeste(doi.corp);
        QVERIFY2(a.curat() && b.curat(), qPrintable(a.erori + b.erori));
        QVERIFY(a.format.startsWith(u"mov,mp4"_s));
        QVERIFY(a.pachete(u"video"_s) >= 70 && a.pachete(u"audio"_s) > 0);
        QCOMPARE(b.pachete(u"video"_s), 2 * a.pachete(u"video"_s));
        QCOMPARE(b.pachete(u"audio"_s), 2 * a.pachete(u"audio"_s));
        QVERIFY(b.dtsCrescator());
        QVERIFY(b.durata > 1.9 * a.durata);
    }

    // Never ahead of the clock: what arrived within some seconds covers no more media than
    // the seconds that passed (a slow machine only makes it less).
    void ritmReal()
    {
        QElapsedTimer ceas;
        ceas.start();
        const ClientCurl c = curl(media_.adresa(u"c1"_s, u"bucle=0"_s, u"stream.mp4"_s), {u"--max-time"_s, u"3"_s});
        const double trecut = ceas.elapsed() / 1000.0;
        const Ffprobe f = Ffprobe::citeste(c.corp); // the last fragment is cut: errors expected
        double maxim = 0;
        for (const QJsonValue& p : f.pacheteToate)
            maxim = std::max(maxim, p[u"pts_time"_s].toString().toDouble());
        QVERIFY(f.pachete(u"video"_s) > 0);
        QVERIFY2(maxim <= trecut + 0.5, qPrintable(u"%1 s de imagine în %2 s"_s.arg(maxim).arg(trecut)));
    }

    // Cut after exactly N bytes (the connection closed), or held open after them.
    void taiatSauOprit()
    {
        const ClientCurl taiat = curl(media_.adresa(u"c1"_s, u"ritm=repede&mod=taie&dupa=19999"_s, u"stream.mp4"_s));
        QCOMPARE(taiat.primit(), 19999);
        QCOMPARE(media_.jurnal().last()[u"sfarsit"_s].toString(), u"taiat"_s);
        const ClientCurl oprit = curl(media_.adresa(u"c1"_s, u"ritm=repede&mod=opreste&dupa=20000"_s, u"stream.mp4"_s),
                                      {u"--max-time"_s, u"2"_s});
        QCOMPARE(oprit.primit(), 20000);
        QCOMPARE(cutii(oprit.citesteCorp()).mid(0, 2), (QStringList {u"ftyp"_s, u"moov"_s}));
    }
};

QTEST_MAIN(TestPeerFluxMp4)
#include "test_peer_flux_mp4.moc"
