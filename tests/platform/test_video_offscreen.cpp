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
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <vector>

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
        QVERIFY(peer_.faceClip(QStringLiteral("inregistrare.mp4"), 8));
        // The playlist again under a name without its extension, served as video/mp4: only the
        // format hint tells the player what it is.
        QVERIFY(QFile::copy(QDir(peer_.dosar()).filePath(QStringLiteral("lista.m3u8")),
                            QDir(peer_.dosar()).filePath(QStringLiteral("sesiune"))));
        QVERIFY(peer_.porneste());
    }

    // The drawing path by the OpenGL renderer's name: software rasterisers (and no renderer at
    // all) draw in software, real graphics processors through OpenGL; a forced choice wins,
    // but OpenGL only where a context can be made.
    void caleaDesenului_data()
    {
        QTest::addColumn<QString>("renderer");
        QTest::addColumn<bool>("context");
        QTest::addColumn<int>("ceruta");
        QTest::addColumn<int>("asteptata");
        const int a = int(Video::Randare::Automat), s = int(Video::Randare::Software), g = int(Video::Randare::OpenGl);
        // By the renderer's name alone: true where it is a software rasteriser.
        const struct {
            const char* nume;
            const char* renderer;
            bool software;
        } renderere[] = {
            {"llvmpipe", "llvmpipe (LLVM 15.0.6, 256 bits)", true},
            {"softpipe", "softpipe", true},
            {"swrast", "Mesa DRI swrast", true},
            {"software rasterizer", "Software Rasterizer", true},
            {"lavapipe sub zink", "zink (llvmpipe (LLVM 15.0.6, 256 bits))", true},
            {"swiftshader", "ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader driver)", true},
            {"wsl", "D3D12 (Microsoft Basic Render Driver)", true},
            {"gdi", "GDI Generic", true},
            {"mesa x11", "Mesa X11", true},
            {"necunoscut", "", true},
            {"intel", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
            {"amd, cu LLVM", "AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", false},
            {"nvidia", "NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
            {"virgl", "virgl (NVIDIA GeForce RTX 3060)", false},
            {"vmware", "SVGA3D; build: RELEASE;  LLVM;", false},
        };
        for (const auto& r : renderere)
            QTest::addRow("%s", r.nume) << QString::fromUtf8(r.renderer) << true << a << (r.software ? s : g);
        QTest::newRow("fără context") << QString() << false << a << s;
        QTest::newRow("fără context, OpenGL cerut") << QStringLiteral("NVIDIA GeForce GTX 1060") << false << g << s;
        QTest::newRow("llvmpipe, OpenGL cerut") << QStringLiteral("llvmpipe (LLVM 15.0.6, 256 bits)") << true << g << g;
        QTest::newRow("gpu, software cerut") << QStringLiteral("Mesa Intel(R) UHD Graphics 620") << true << s << s;
    }

    void caleaDesenului()
    {
        QFETCH(QString, renderer);
        QFETCH(bool, context);
        QFETCH(int, ceruta);
        QFETCH(int, asteptata);
        QCOMPARE(int(VideoMpv::caleDesen(Video::Randare(ceruta), context, renderer)), asteptata);
    }

    // What a player keeps of its stream is bounded: a live player a few seconds ahead and
    // nothing behind (libmpv's defaults keep up to 150 MiB ahead and 50 MiB behind, filled for
    // as long as a live stream plays); a recording's player enough for its fastest speeds and a
    // short seek back. Read back from the back end itself.
    void memorieMarginita()
    {
        VideoMpv video;
        video.initVideo();
        QWidget ecran;
        std::unique_ptr<JucatorVideo> live(video.creeazaJucator(&ecran));
        std::unique_ptr<JucatorVideo> inregistrare(
            video.creeazaJucator(&ecran, Video::Randare::Automat, Video::Folosire::Inregistrare));
        QVERIFY(live && inregistrare);
        QVERIFY2(live->memorieMaxima() > 0 && live->memorieMaxima() <= 8 * 1024 * 1024,
                 qPrintable(QString::number(live->memorieMaxima())));
        QVERIFY2(inregistrare->memorieMaxima() > 8 * 1024 * 1024 && inregistrare->memorieMaxima() <= 64 * 1024 * 1024,
                 qPrintable(QString::number(inregistrare->memorieMaxima())));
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

    // Four recordings play at once, as on the recordings page: the first two to their end, the
    // third cut mid-play (its connection closes at 90 % of the length its server announced:
    // close to the end, so only libav's news of the cut tells it from the end), the fourth
    // refused with a 404. Each player reports its own outcome, though libav's log is one for
    // the process.
    void patruInregistrariFiecareCuAlLui()
    {
        VideoMpv video;
        video.initVideo();
        QWidget ecran;
        auto* l = new QHBoxLayout(&ecran);
        const qint64 taie = peer_.marime(QStringLiteral("inregistrare.mp4")) * 9 / 10;
        const QString cai[] = {QStringLiteral("/f/inregistrare.mp4"), QStringLiteral("/f/inregistrare.mp4"),
                               QStringLiteral("/taie/inregistrare.mp4?n=%1").arg(taie),
                               QStringLiteral("/lipsa/inregistrare.mp4")};
        std::vector<JucatorVideo*> j;
        for (int i = 0; i < 4; ++i) {
            j.push_back(video.creeazaJucator(&ecran, Video::Randare::Automat, Video::Folosire::Inregistrare));
            QVERIFY(j.back());
            l->addWidget(j.back()->imagine());
        }
        ecran.resize(640, 90);
        ecran.show();
        for (int i = 0; i < 4; ++i) {
            j[size_t(i)]->deschide(peer_.adresa(cai[i]));
            j[size_t(i)]->setViteza(4.0);
            j[size_t(i)]->reda();
        }
        const auto gata = [&](int i) {
            const StareVideo& s = j[size_t(i)]->stare();
            return s.terminat || !s.eroare.isEmpty();
        };
        QTRY_VERIFY_WITH_TIMEOUT(gata(0) && gata(1) && gata(2) && gata(3), 30000);
        for (int i = 0; i < 2; ++i) {
            QVERIFY2(j[size_t(i)]->stare().eroare.isEmpty(), qPrintable(j[size_t(i)]->stare().eroare));
            QVERIFY(j[size_t(i)]->stare().terminat);
        }
        QCOMPARE(j[2]->stare().eroare, QStringLiteral("Fluxul video s-a întrerupt."));
        QVERIFY(j[2]->cadreDesenate() > 0); // it played before the cut
        QCOMPARE(j[3]->stare().eroare, QStringLiteral("Serverul video a răspuns cu eroarea 404."));
        QCOMPARE(j[3]->cadreDesenate(), 0);
    }
};

QTEST_MAIN(TestVideoOffscreen)
#include "test_video_offscreen.moc"
