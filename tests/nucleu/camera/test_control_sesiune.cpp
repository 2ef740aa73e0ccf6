// The names of a device session's control, as tables: the pid, and the stream address with it
// (only a recorded-playback MP4 stream has a control).
#include "nucleu/camera/control_sesiune.h"

#include <QTest>

using namespace redare;
using namespace Qt::StringLiterals;

// Compares the control names built from numbers, and the addresses that carry them, with exact
// strings; addresses are only built and inspected here, never opened.
class TestControlSesiune : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pidSiFlux()
    {
        QCOMPARE(pidControl(0), u"a0"_s);
        // The number is written in base 36 after an "a": 35 is the last single digit, "z", and 36
        // carries over to "10".
        QCOMPARE(pidControl(35), u"az"_s);
        QCOMPARE(pidControl(36), u"a10"_s);
        QCOMPARE(pidControl(1741158489123456), u"a"_s + QString::number(1741158489123456LL, 36));

        const QUrl flux(u"http://127.0.0.1:9/v2/playback/cam-c1.7.t%2Bk/stream.mp4"_s);
        QVERIFY(areControl(flux));
        // Compared fully encoded, so a %2B decoded to a plus sign would show.
        QCOMPARE(cuPid(flux, u"a1b"_s).toString(QUrl::FullyEncoded),
                 u"http://127.0.0.1:9/v2/playback/cam-c1.7.t%2Bk/stream.mp4?pid=a1b"_s);
        const QUrl cuInterogare(u"http://h/v2/playback/x.1.t/stream.mp4?status=500&a=%26"_s);
        QCOMPARE(cuPid(cuInterogare, u"a2"_s).toString(QUrl::FullyEncoded),
                 u"http://h/v2/playback/x.1.t/stream.mp4?status=500&a=%26&pid=a2"_s);
        // The last address has the playback path only in its query, which must not count.
        for (const QString& fara : {u"http://h/pbapi/hls/pb1/index.m3u8"_s, u"http://h/v2/live/x.1.t/stream.mp4"_s,
                                    u"http://h/v2/playback/x.1.t/stream.es"_s,
                                    u"http://h/x/stream.mp4?v=/v2/playback/"_s})
            QVERIFY2(!areControl(QUrl(fara)), qPrintable(fara));
    }
};

QTEST_GUILESS_MAIN(TestControlSesiune)
#include "test_control_sesiune.moc"
