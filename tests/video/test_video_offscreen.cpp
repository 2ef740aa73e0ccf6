// Under the offscreen platform (where screen tests run) a player must draw in software by
// itself: no OpenGL widget is ever made there.
#include "peer_video.h"
#include "jucator_video.h"
#include "video_mpv.h"

#include <QApplication>
#include <QOpenGLWidget>
#include <QTest>
#include <QVBoxLayout>

using namespace platforma;
using namespace std::chrono_literals;

// The peer serves one clip for the whole run, and the playback test takes a single player through
// open, initialise and play, then checks progress, source size and scaling in turn.
class TestVideoOffscreen : public QObject {
    Q_OBJECT
    PeerVideo peer_;

private Q_SLOTS:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("offscreen"));
        QVERIFY(peer_.faceClip(QStringLiteral("clip.mp4"), 3));
        QVERIFY(peer_.porneste());
    }

    void redaInSoftware()
    {
        QVERIFY(!VideoMpv::openGlPosibil());
        VideoMpv video;
        video.initVideo();
        QWidget ecran;
        auto* l = new QVBoxLayout(&ecran);
        JucatorVideo* j = video.creeazaJucator(&ecran);
        QVERIFY(j);
        l->addWidget(j->imagine());
        ecran.resize(320, 180);
        ecran.show();
        QCOMPARE(j->randare(), QStringLiteral("software"));
        j->deschide(peer_.adresa(QStringLiteral("/f/clip.mp4")));
        QVERIFY(QCoro::waitFor(j->initializeaza(10s)));
        j->reda();
        // QTRY keeps the event loop running while it polls, and both conditions must hold: frames
        // painted and the clock past half a second.
        QTRY_VERIFY_WITH_TIMEOUT(j->cadreDesenate() > 5 && j->stare().pozitieMs > 500, 10000);
        // The window was sized 320x180, so 640x360 here cannot be the widget's size.
        QCOMPARE(j->stare().marime, QSize(640, 360));
        QCOMPARE(ecran.findChildren<QOpenGLWidget*>().size(), 0);
        // The picture scales with its widget.
        ecran.resize(480, 270);
        // Polled because a frame at the new size may come only after the resize.
        QTRY_COMPARE_WITH_TIMEOUT(j->cadru().size(), j->imagine()->size(), 5000);
        const QImage g = j->imagine()->grab().toImage();
        QCOMPARE(g.size(), j->imagine()->size());
        // A picture filled with one colour fails: at least one of two sample points must differ
        // from the pixel near the top-left corner.
        QVERIFY(g.pixel(g.width() / 2, g.height() / 2) != g.pixel(2, 2) || g.pixel(10, g.height() / 3) != g.pixel(2, 2));
    }
};

QTEST_MAIN(TestVideoOffscreen)
#include "test_video_offscreen.moc"
