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

class TestVideoOffscreen : public QObject {
    Q_OBJECT
    PeerVideo peer_;

    // A player of `video` filling `ecran`, shown at 320 x 180; owned by `ecran`.
    static JucatorVideo* jucatorPe(VideoMpv& video, QWidget& ecran)
    {
        video.initVideo();
        auto* l = new QVBoxLayout(&ecran);
        JucatorVideo* j = video.creeazaJucator(&ecran);
        if (j)
            l->addWidget(j->imagine());
        ecran.resize(320, 180);
        ecran.show();
        return j;
    }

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
        QWidget ecran;
        JucatorVideo* j = jucatorPe(video, ecran);
        QVERIFY(j);
        QCOMPARE(j->randare(), QStringLiteral("software"));
        j->deschide(peer_.adresa(QStringLiteral("/f/clip.mp4")));
        QVERIFY(QCoro::waitFor(j->initializeaza(10s)));
        j->reda();
        QTRY_VERIFY_WITH_TIMEOUT(j->cadreDesenate() > 5 && j->stare().pozitieMs > 500, 10000);
        QCOMPARE(j->stare().marime, QSize(640, 360));
        QCOMPARE(ecran.findChildren<QOpenGLWidget*>().size(), 0);
        // The picture scales with its widget.
        ecran.resize(480, 270);
        QTRY_COMPARE_WITH_TIMEOUT(j->cadru().size(), j->imagine()->size(), 5000);
        const QImage g = j->imagine()->grab().toImage();
        QCOMPARE(g.size(), j->imagine()->size());
        QVERIFY(g.pixel(g.width() / 2, g.height() / 2) != g.pixel(2, 2) || g.pixel(10, g.height() / 3) != g.pixel(2, 2));
    }

    // Frames are counted once each: the last one drawn again (at the end of the file, or when
    // the picture changes size) is not a new frame. The clip has 75.
    void cadreNumarateOdata()
    {
        VideoMpv video;
        QWidget ecran;
        JucatorVideo* j = jucatorPe(video, ecran);
        QVERIFY(j);
        j->deschide(peer_.adresa(QStringLiteral("/f/clip.mp4")));
        QVERIFY(QCoro::waitFor(j->initializeaza(10s)));
        j->reda();
        QTRY_VERIFY_WITH_TIMEOUT(j->stare().terminat, 20000);
        QTest::qWait(300);
        const qint64 cadre = j->cadreDesenate();
        QVERIFY2(cadre > 50 && cadre <= 75, qPrintable(QString::number(cadre)));
        ecran.resize(480, 270);
        QTRY_COMPARE_WITH_TIMEOUT(j->cadru().size(), j->imagine()->size(), 5000);
        QTest::qWait(200);
        QCOMPARE(j->cadreDesenate(), cadre);
    }
};

QTEST_MAIN(TestVideoOffscreen)
#include "test_video_offscreen.moc"
