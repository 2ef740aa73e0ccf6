// The rules of the recorded day that the playback engine reads, and the names of a device
// session's control, as tables: which cloud recording covers a second (HD first, the 2 s lead,
// the end excluded), whether a second lies in a segment, the alignment without a class filter
// (into a gap, after the last segment, clamped to the day's limit), the pid and the stream
// address with it.
#include "nucleu/camera/cautari_zi.h"
#include "nucleu/camera/control_sesiune.h"

#include <QTest>

using namespace inregistrari;
using namespace redare;
using namespace Qt::StringLiterals;

using Segmente = std::optional<QList<Interval>>;
Q_DECLARE_METATYPE(Segmente)

class TestCautariZi : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cloudLaPrefera()
    {
        const QList<SegmentCloud> c {{100, 200, felCloud, QStringLiteral("sd1")},
                                     {150, 300, felCloudHd, QStringLiteral("hd1")},
                                     {300, 400, felCloud, QStringLiteral("sd2")}};
        const struct {
            int s;
            QString fisier; // "" for none
        } cazuri[] = {
            {97, u""_s},       // three seconds before the first entry
            {98, u"sd1"_s},    // the two-second lead
            {148, u"hd1"_s},   // both cover it: HD first
            {199, u"hd1"_s},
            {299, u"hd1"_s},
            {300, u"sd2"_s},   // an end is not covered
            {399, u"sd2"_s},
            {400, u""_s},
        };
        for (const auto& k : cazuri) {
            const auto r = cloudLa(c, k.s);
            QCOMPARE(r ? r->fisier : QString(), k.fisier);
        }
        QVERIFY(!cloudLa({}, 10));
    }

    void inSegmentCuAvans()
    {
        const QList<Interval> s {{100, 200}, {500, 600}};
        const QList<std::pair<int, bool>> cazuri {{97, false}, {98, true}, {199, true}, {200, false},
                                                  {498, true}, {599, true}, {600, false}};
        for (const auto& [sec, da] : cazuri)
            QVERIFY2(inSegment(s, sec) == da, qPrintable(QString::number(sec)));
        QVERIFY(!inSegment({}, 10));
    }

    void aliniaza_data()
    {
        QTest::addColumn<Segmente>("segmente");
        QTest::addColumn<int>("s");
        QTest::addColumn<int>("limita");
        QTest::addColumn<int>("rezultat");
        const QList<Interval> zi {{3600, 7200}, {10000, 20000}};
        QTest::newRow("nedeterminat") << Segmente() << 5000 << 86399 << 5000;
        QTest::newRow("gol") << Segmente(QList<Interval>{}) << 5000 << 86399 << 5000;
        QTest::newRow("in segment") << Segmente(zi) << 4000 << 86399 << 4000;
        QTest::newRow("la inceput") << Segmente(zi) << 3600 << 86399 << 3600;
        QTest::newRow("la capat: in gol") << Segmente(zi) << 7200 << 86399 << 10000;
        QTest::newRow("inainte de primul") << Segmente(zi) << 10 << 86399 << 3600;
        QTest::newRow("dupa ultimul") << Segmente(zi) << 30000 << 86399 << 19990;
        QTest::newRow("limita de azi") << Segmente(zi) << 8000 << 9000 << 9000;
        QTest::newRow("sub zero") << Segmente(QList<Interval>{{0, 5}}) << 100 << 86399 << 0;
    }
    void aliniaza()
    {
        QFETCH(Segmente, segmente);
        QFETCH(int, s);
        QFETCH(int, limita);
        QFETCH(int, rezultat);
        QCOMPARE(redare::aliniaza(segmente, s, limita), rezultat);
    }

    void pidSiFlux()
    {
        QCOMPARE(pidControl(0), u"a0"_s);
        QCOMPARE(pidControl(35), u"az"_s);
        QCOMPARE(pidControl(36), u"a10"_s);
        QCOMPARE(pidControl(1741158489123456), u"a"_s + QString::number(1741158489123456LL, 36));

        const QUrl flux(u"http://127.0.0.1:9/v2/playback/cam-c1.7.t%2Bk/stream.mp4"_s);
        QVERIFY(areControl(flux));
        QCOMPARE(cuPid(flux, u"a1b"_s).toString(QUrl::FullyEncoded),
                 u"http://127.0.0.1:9/v2/playback/cam-c1.7.t%2Bk/stream.mp4?pid=a1b"_s);
        const QUrl cuInterogare(u"http://h/v2/playback/x.1.t/stream.mp4?status=500&a=%26"_s);
        QCOMPARE(cuPid(cuInterogare, u"a2"_s).toString(QUrl::FullyEncoded),
                 u"http://h/v2/playback/x.1.t/stream.mp4?status=500&a=%26&pid=a2"_s);
        for (const QString& fara : {u"http://h/pbapi/hls/pb1/index.m3u8"_s, u"http://h/v2/live/x.1.t/stream.mp4"_s,
                                    u"http://h/v2/playback/x.1.t/stream.es"_s,
                                    u"http://h/x/stream.mp4?v=/v2/playback/"_s})
            QVERIFY2(!areControl(QUrl(fara)), qPrintable(fara));
    }
};

QTEST_GUILESS_MAIN(TestCautariZi)
#include "test_cautari_zi.moc"
