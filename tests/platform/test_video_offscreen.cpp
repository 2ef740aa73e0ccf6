// Under the offscreen platform (where screen tests run) a player must draw in software by
// itself: no OpenGL widget is ever made there.
#include "peer_video.h"
#include "jucator_video.h"
#include "video_mpv.h"

#include <QApplication>
#include <QDir>
#include <QFile>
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
        QVERIFY(peer_.faceHls(QStringLiteral("lista"), 4));
        // The playlist again under a name without its extension, served as video/mp4: only the
        // format hint tells the player what it is.
        QVERIFY(QFile::copy(QDir(peer_.dosar()).filePath(QStringLiteral("lista.m3u8")),
                            QDir(peer_.dosar()).filePath(QStringLiteral("sesiune"))));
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

    // A recording's open options: the HLS hint for a playlist whose address does not tell its
    // format, and the start position; both hold for that address only.
    void deschidereInregistrare()
    {
        VideoMpv video;
        video.initVideo();
        QWidget ecran;
        auto* l = new QVBoxLayout(&ecran);
        JucatorVideo* j = video.creeazaJucator(&ecran, Video::Randare::Automat, Video::Folosire::Inregistrare);
        QVERIFY(j);
        l->addWidget(j->imagine());
        ecran.resize(320, 180);
        ecran.show();

        j->deschide(peer_.adresa(QStringLiteral("/f/sesiune")), {.format = OptiuniDeschidere::Format::Hls, .startMs = 2000});
        QVERIFY(QCoro::waitFor(j->initializeaza(10s)));
        j->reda();
        QTRY_VERIFY_WITH_TIMEOUT(j->cadreDesenate() > 3, 10000);
        QVERIFY2(j->stare().pozitieMs >= 1900, qPrintable(QString::number(j->stare().pozitieMs)));
        QVERIFY2(qAbs(j->stare().durataMs - 4000) < 300, qPrintable(QString::number(j->stare().durataMs)));

        // The hint really reaches the player: an MP4 read as HLS does not open.
        j->deschide(peer_.adresa(QStringLiteral("/f/clip.mp4")), {.format = OptiuniDeschidere::Format::Hls, .startMs = 0});
        QVERIFY(!QCoro::waitFor(j->initializeaza(10s)));
        QVERIFY(!j->stare().eroare.isEmpty());

        // The next address starts from the defaults: at its beginning.
        j->deschide(peer_.adresa(QStringLiteral("/f/clip.mp4")));
        QVERIFY(QCoro::waitFor(j->initializeaza(10s)));
        j->reda();
        QTRY_VERIFY_WITH_TIMEOUT(j->cadreDesenate() > 3, 10000);
        QVERIFY2(j->stare().pozitieMs < 1500, qPrintable(QString::number(j->stare().pozitieMs)));
    }
};

QTEST_MAIN(TestVideoOffscreen)
#include "test_video_offscreen.moc"
