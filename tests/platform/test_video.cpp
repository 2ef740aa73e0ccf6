// The libmpv players under a real X display (Xvfb): OpenGL and software drawing, HTTP
// playback from 127.0.0.1, faults of the peer, the stall report, hidden players, teardown.
#include "diferenta_imagini.h"
#include "peer_video.h"
#include "jucator_video.h"
#include "video_mpv.h"

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QPointer>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <memory>

using namespace platforma;
using namespace std::chrono_literals;

namespace {

// Distinct colours over a grid of samples: a blank or single-colour picture has very few.
int culori(const QImage& img)
{
    if (img.isNull())
        return 0;
    QSet<QRgb> c;
    for (int y = 0; y < img.height(); y += std::max(1, img.height() / 40))
        for (int x = 0; x < img.width(); x += std::max(1, img.width() / 40))
            c.insert(img.pixel(x, y) & 0xF0F0F0);
    return int(c.size());
}

} // namespace

class TestVideo : public QObject {
    Q_OBJECT

    PeerVideo peer_;
    VideoMpv video_;
    qint64 marimeLive_ = 0;

    // The OpenGL path unless asked otherwise: on this machine's software rasteriser the
    // automatic choice would draw in software.
    std::unique_ptr<JucatorVideo> jucator(Video::Randare r = Video::Randare::OpenGl)
    {
        return std::unique_ptr<JucatorVideo>(video_.creeazaJucator(nullptr, r));
    }

    // A window showing the player's picture.
    std::unique_ptr<QWidget> arata(JucatorVideo* j, QSize m = QSize(320, 180))
    {
        auto w = std::make_unique<QWidget>();
        auto* l = new QHBoxLayout(w.get());
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(j->imagine());
        w->resize(m);
        w->show();
        return w;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(QGuiApplication::platformName() == u"xcb", "runs on an X display");
        QVERIFY(peer_.faceClip(QStringLiteral("clip.mp4"), 4));
        QVERIFY(peer_.faceClip(QStringLiteral("live.mkv"), 20));
        QVERIFY(peer_.faceClip(QStringLiteral("sunet.mp4"), 4, QStringLiteral("320"), QStringLiteral("180"), true));
        QVERIFY(peer_.faceHls(QStringLiteral("hls"), 4));
        // Bytes that are no video at all, and a clip cut in the middle.
        {
            QFile g(peer_.dosar() + QStringLiteral("/gunoi.mp4"));
            QVERIFY(g.open(QIODevice::WriteOnly));
            QByteArray b(200000, Qt::Uninitialized);
            quint32 x = 12345;
            for (char& c : b)
                c = char((x = x * 1103515245u + 12345u) >> 24);
            g.write(b);
            QFile c(peer_.dosar() + QStringLiteral("/clip.mp4"));
            QVERIFY(c.open(QIODevice::ReadOnly));
            QFile t(peer_.dosar() + QStringLiteral("/taiat.mp4"));
            QVERIFY(t.open(QIODevice::WriteOnly));
            t.write(c.readAll().left(c.size() / 2));
        }
        marimeLive_ = peer_.marime(QStringLiteral("live.mkv"));
        QVERIFY(peer_.porneste());
        // The options of the start-up set-up, with software decoding as on a machine
        // without a GPU (this one has none).
        video_.initVideo();
        QCOMPARE(video_.optiuni().latentaMica, true);
        QCOMPARE(video_.optiuni().decodoare.last(), QStringLiteral("software"));
        QVERIFY(VideoMpv::openGlPosibil());
    }

    // The drawing path by what this display's OpenGL is: a software rasteriser (as on every
    // machine here) draws in software, a real graphics processor through OpenGL; the service's
    // option forces either for the players that leave the choice to it, and a player's own
    // choice wins.
    void alegereaDesenului()
    {
        const bool software = VideoMpv::rasterizorSoftware(VideoMpv::rendererOpenGl());
        QVERIFY(!VideoMpv::rendererOpenGl().isEmpty());
        const QString automat = software ? QStringLiteral("software") : QStringLiteral("opengl");
        VideoMpv v;
        v.initVideo();
        QCOMPARE(VideoMpv::caleAutomata(), software ? Video::Randare::Software : Video::Randare::OpenGl);
        QVERIFY2(v.descriere().contains(software ? QStringLiteral("desen software") : QStringLiteral("desen OpenGL")), qPrintable(v.descriere()));
        QVERIFY2(v.descriere().contains(VideoMpv::rendererOpenGl()), qPrintable(v.descriere()));
        struct Caz {
            Video::Randare serviciu, jucator;
            QString asteptat;
        };
        const Caz cazuri[] = {
            {Video::Randare::Automat, Video::Randare::Automat, automat},
            {Video::Randare::OpenGl, Video::Randare::Automat, QStringLiteral("opengl")},
            {Video::Randare::Software, Video::Randare::Automat, QStringLiteral("software")},
            {Video::Randare::Software, Video::Randare::OpenGl, QStringLiteral("opengl")},
            {Video::Randare::OpenGl, Video::Randare::Software, QStringLiteral("software")},
        };
        for (const Caz& c : cazuri) {
            Video::Optiuni o = v.optiuni();
            o.desen = c.serviciu;
            v.configureaza(o);
            std::unique_ptr<JucatorVideo> j(v.creeazaJucator(nullptr, c.jucator));
            QVERIFY(j);
            auto w = arata(j.get());
            QCOMPARE(j->randare(), c.asteptat);
        }
    }

    void preferintaDecodoare()
    {
        // The first present decoder of the preference list is chosen; software is always there.
        VideoMpv v;
        v.configureaza({{QStringLiteral("inexistent"), QStringLiteral("software")}, true});
        QCOMPARE(v.decodorAles(), QStringLiteral("software"));
        v.configureaza({{}, false});
        QCOMPARE(v.decodorAles(), QStringLiteral("software"));
        QCOMPARE(v.optiuni().latentaMica, false);
        v.initVideo();
        QCOMPARE(v.decodorAles(), VideoMpv::decodorPrezent(QStringLiteral("vaapi"))
                     ? QStringLiteral("vaapi")
                     : VideoMpv::decodorPrezent(QStringLiteral("vdpau")) ? QStringLiteral("vdpau")
                                                                        : QStringLiteral("software"));
    }

    void redaHttp_data()
    {
        QTest::addColumn<int>("randare");
        QTest::addColumn<QString>("asteptat");
        QTest::newRow("opengl") << int(Video::Randare::OpenGl) << QStringLiteral("opengl");
        QTest::newRow("software") << int(Video::Randare::Software) << QStringLiteral("software");
        QTest::newRow("hls") << int(Video::Randare::OpenGl) << QStringLiteral("opengl");
    }

    void redaHttp()
    {
        QFETCH(int, randare);
        QFETCH(QString, asteptat);
        auto j = jucator(Video::Randare(randare));
        auto w = arata(j.get());
        QSignalSpy schimbari(j.get(), &JucatorVideo::schimbat);
        const bool hls = QByteArray(QTest::currentDataTag()) == "hls";
        j->deschide(peer_.adresa(hls ? QStringLiteral("/f/hls.m3u8") : QStringLiteral("/f/clip.mp4")));
        QVERIFY(QCoro::waitFor(j->initializeaza(10s)));
        QCOMPARE(j->randare(), asteptat);
        QCOMPARE(j->decodor(), QStringLiteral("software"));
        j->reda();
        QTRY_VERIFY_WITH_TIMEOUT(j->stare().pozitieMs > 800 && j->cadreDesenate() > 10, 10000);
        QVERIFY(schimbari.count() > 3);
        const StareVideo s = j->stare();
        QCOMPARE(s.marime, QSize(640, 360));
        QVERIFY2(s.durataMs > 3500 && s.durataMs < 6000, qPrintable(QString::number(s.durataMs)));
        QVERIFY(s.reda);
        QVERIFY(s.eroare.isEmpty());
        const QImage c = j->cadru();
        QVERIFY(!c.isNull());
        QCOMPARE(c.size(), j->imagine()->size() * j->imagine()->devicePixelRatioF());
        QVERIFY2(culori(c) > 30, qPrintable(QString::number(culori(c))));
        // Grabbed like any other widget, too.
        QVERIFY(culori(j->imagine()->grab().toImage()) > 30);
    }

    // A muted player chooses no sound track, so it opens no sound output (a wall's tiles are
    // all muted); a volume above 0 chooses it again, and 0 takes it away again, while the
    // picture goes on.
    void sunetDoarCuVolum()
    {
        auto j = jucator(Video::Randare::Software);
        auto w = arata(j.get());
        QTRY_VERIFY(j->sunetAles());
        j->setVolum(0);
        QTRY_VERIFY(!j->sunetAles());
        j->setBucla(true);
        j->deschide(peer_.adresa(QStringLiteral("/f/sunet.mp4")));
        j->reda();
        QTRY_VERIFY_WITH_TIMEOUT(j->cadreDesenate() > 10, 10000);
        QTRY_VERIFY(!j->sunetAles());
        j->setVolum(0.5);
        QTRY_VERIFY(j->sunetAles());
        j->setVolum(0.2); // a second volume above 0 keeps the track
        QTRY_VERIFY(j->sunetAles());
        j->setVolum(0);
        QTRY_VERIFY(!j->sunetAles());
        const qint64 cadre = j->cadreDesenate();
        QTRY_VERIFY_WITH_TIMEOUT(j->cadreDesenate() > cadre + 5, 10000);
    }

    void softwareDeseneazaLaFel()
    {
        auto gl = jucator(Video::Randare::OpenGl);
        auto sw = jucator(Video::Randare::Software);
        auto w1 = arata(gl.get());
        auto w2 = arata(sw.get());
        for (auto* j : {gl.get(), sw.get()}) {
            j->deschide(peer_.adresa(QStringLiteral("/f/clip.mp4")));
            QVERIFY(QCoro::waitFor(j->initializeaza(10s)));
            j->cauta(2000);
        }
        QTRY_VERIFY_WITH_TIMEOUT(gl->stare().pozitieMs == 2000 && sw->stare().pozitieMs == 2000, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(gl->cadreDesenate() > 0 && sw->cadreDesenate() > 0, 10000);
        QTest::qWait(300); // let a late redraw of the seek land
        QCOMPARE(gl->randare(), QStringLiteral("opengl"));
        QCOMPARE(sw->randare(), QStringLiteral("software"));
        const QImage a = gl->cadru(), b = sw->cadru();
        QVERIFY(culori(a) > 30);
        const double d = diferentaImagini(a, b);
        QVERIFY2(d < 12.0, qPrintable(QStringLiteral("diferență %1").arg(d)));
    }

    void pauzaCautareSfarsit()
    {
        auto j = jucator();
        auto w = arata(j.get());
        j->deschide(peer_.adresa(QStringLiteral("/f/clip.mp4")));
        QVERIFY(QCoro::waitFor(j->initializeaza(10s)));
        QVERIFY(!j->stare().reda);
        j->reda();
        QTRY_VERIFY_WITH_TIMEOUT(j->stare().pozitieMs > 500, 10000);
        j->pauza();
        QVERIFY(!j->stare().reda);
        QTest::qWait(200);
        const qint64 p = j->stare().pozitieMs;
        QTest::qWait(600);
        QCOMPARE(j->stare().pozitieMs, p);
        QVERIFY(!j->stare().bufferizeaza);

        j->cauta(3000);
        QTRY_VERIFY_WITH_TIMEOUT(std::abs(j->stare().pozitieMs - 3000) < 100, 10000);
        j->setViteza(2.0);
        j->reda();
        QTRY_VERIFY_WITH_TIMEOUT(j->stare().terminat, 10000);
        QVERIFY(!j->stare().reda);
        QVERIFY(!j->stare().bufferizeaza);
        QVERIFY(j->stare().pozitieMs > 3500);
        // Play after the end starts over.
        j->reda();
        QTRY_VERIFY_WITH_TIMEOUT(!j->stare().terminat && j->stare().pozitieMs < 1500, 10000);
        QVERIFY(j->stare().reda);
    }

    void bucla()
    {
        auto j = jucator();
        auto w = arata(j.get());
        j->setBucla(true);
        j->setViteza(4.0);
        j->deschide(peer_.adresa(QStringLiteral("/f/clip.mp4")));
        QVERIFY(QCoro::waitFor(j->initializeaza(10s)));
        j->cauta(3000);
        j->reda();
        QTRY_VERIFY_WITH_TIMEOUT(j->stare().pozitieMs > 3500, 10000);
        // Past the end it starts over, never "completed".
        QTRY_VERIFY_WITH_TIMEOUT(j->stare().pozitieMs < 2000, 10000);
        QVERIFY(!j->stare().terminat);
        QVERIFY(j->stare().reda);
    }

    void adreseRefuzate_data()
    {
        QTest::addColumn<QString>("adresa");
        QTest::addColumn<QString>("eroare");
        const QString refuz = QStringLiteral("Adresa video nu este permisă.");
        QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << refuz;
        QTest::newRow("file-local") << QStringLiteral(OSTREL_TESTE_DIR "/platform/server_video.py") << refuz;
        QTest::newRow("rtsp") << QStringLiteral("rtsp://127.0.0.1:1/x") << refuz;
        QTest::newRow("lavfi") << QStringLiteral("av://lavfi:testsrc") << refuz;
        QTest::newRow("gol") << QString() << refuz;
        QTest::newRow("fara-gazda") << QStringLiteral("http:///x.mp4") << refuz;
        QTest::newRow("optiune") << QStringLiteral("--vo=x11") << refuz;
    }

    void adreseRefuzate()
    {
        QFETCH(QString, adresa);
        QFETCH(QString, eroare);
        auto j = jucator();
        QSignalSpy schimbari(j.get(), &JucatorVideo::schimbat);
        j->deschide(QUrl(adresa));
        // Refused at once, without the back end.
        QCOMPARE(j->stare().eroare, eroare);
        QCOMPARE(schimbari.count(), 1);
        QVERIFY(!QCoro::waitFor(j->initializeaza(1s)));
        j->reda();
        QVERIFY(!j->stare().reda);
        QTest::qWait(300);
        QCOMPARE(j->stare().eroare, eroare);
        QVERIFY(!j->stare().initializat);
    }

    void eroriServer_data()
    {
        QTest::addColumn<QString>("cale");
        QTest::addColumn<QString>("eroare");
        QTest::newRow("404") << QStringLiteral("/lipsa/clip.mp4")
                             << QStringLiteral("Serverul video a răspuns cu eroarea 404.");
        // The redirect points at a playable file: following it would play.
        QTest::newRow("redirect-file") << QStringLiteral("/spre-fisier/clip.mp4") << QString();
        QTest::newRow("gunoi") << QStringLiteral("/f/gunoi.mp4") << QString();
        QTest::newRow("port-inchis") << QStringLiteral("@1") << QStringLiteral("Fluxul video nu a putut fi deschis.");
    }

    void eroriServer()
    {
        QFETCH(QString, cale);
        QFETCH(QString, eroare);
        auto j = jucator();
        auto w = arata(j.get());
        const QUrl a = cale == u"@1" ? QUrl(QStringLiteral("http://127.0.0.1:1/x.mp4")) : peer_.adresa(cale);
        j->deschide(a);
        j->reda();
        QVERIFY(!QCoro::waitFor(j->initializeaza(5s)));
        QVERIFY(!j->stare().eroare.isEmpty());
        if (!eroare.isEmpty())
            QCOMPARE(j->stare().eroare, eroare);
        QVERIFY(!j->stare().reda);
        QVERIFY(!j->stare().bufferizeaza);
        QCOMPARE(j->cadreDesenate(), 0);
        // The error text carries no part of the address.
        QVERIFY(!j->stare().eroare.contains(u"127.0.0.1"));
        // The same player opens a good address afterwards.
        j->deschide(peer_.adresa(QStringLiteral("/f/clip.mp4")));
        QVERIFY(j->stare().eroare.isEmpty());
        QVERIFY(QCoro::waitFor(j->initializeaza(10s)));
    }

    void clipTaiat()
    {
        // A clip whose second half is missing plays what it has, then ends; no crash.
        auto j = jucator();
        auto w = arata(j.get());
        j->deschide(peer_.adresa(QStringLiteral("/f/taiat.mp4")));
        if (QCoro::waitFor(j->initializeaza(10s))) {
            j->setViteza(4.0);
            j->reda();
            QTRY_VERIFY_WITH_TIMEOUT(j->stare().terminat || !j->stare().eroare.isEmpty(), 15000);
        } else {
            QVERIFY(!j->stare().eroare.isEmpty());
        }
        QVERIFY(!j->stare().reda);
    }

    void blocajDevineBuffering_data()
    {
        QTest::addColumn<bool>("latentaMica");
        QTest::newRow("latenta-mica") << true;
        QTest::newRow("normal") << false;
    }

    void blocajDevineBuffering()
    {
        QFETCH(bool, latentaMica);
        VideoMpv v;
        v.configureaza({{QStringLiteral("software")}, latentaMica});
        std::unique_ptr<JucatorVideo> j(v.creeazaJucator(nullptr));
        auto w = arata(j.get());
        // About two seconds of the stream, then silence on an open connection.
        const qint64 n = marimeLive_ / 10;
        j->deschide(peer_.adresa(QStringLiteral("/blocat/live.mkv?n=%1").arg(n)));
        QVERIFY(QCoro::waitFor(j->initializeaza(10s)));
        j->reda();
        QTRY_VERIFY_WITH_TIMEOUT(j->stare().pozitieMs > 300 && !j->stare().bufferizeaza, 10000);
        // When the picture last moved, and how long after that "buffering" came.
        QElapsedTimer ceas;
        ceas.start();
        qint64 ultimaPozitie = j->stare().pozitieMs, miscareLa = 0, bufferLa = -1;
        connect(j.get(), &JucatorVideo::schimbat, this, [&] {
            if (j->stare().pozitieMs != ultimaPozitie) {
                ultimaPozitie = j->stare().pozitieMs;
                miscareLa = ceas.elapsed();
            }
            if (j->stare().bufferizeaza && bufferLa < 0)
                bufferLa = ceas.elapsed();
        });
        QTRY_VERIFY_WITH_TIMEOUT(j->stare().bufferizeaza, 10000);
        QVERIFY2(bufferLa >= 0 && bufferLa - miscareLa < 3000,
                 qPrintable(QStringLiteral("%1 %2").arg(miscareLa).arg(bufferLa)));
        const StareVideo s = j->stare();
        QVERIFY(s.reda);
        QVERIFY(s.eroare.isEmpty());
        QVERIFY(!s.terminat);
        QVERIFY(s.pozitieMs < 4000);
        // Paused, a stalled stream is not buffering.
        j->pauza();
        QVERIFY(!j->stare().bufferizeaza);
        // A stalled player goes away at once.
        QElapsedTimer t;
        t.start();
        j.reset();
        QVERIFY2(t.elapsed() < 3000, qPrintable(QString::number(t.elapsed())));
    }

    void ascunsDecodeazaApoiArata()
    {
        // A player that is never shown (a trial in the background) still decodes; once
        // shown it draws through OpenGL.
        auto j = jucator();
        j->deschide(peer_.adresa(QStringLiteral("/f/clip.mp4")));
        QVERIFY(QCoro::waitFor(j->initializeaza(10s)));
        j->reda();
        QTRY_VERIFY_WITH_TIMEOUT(j->stare().pozitieMs > 500 && j->cadreDesenate() > 5, 10000);
        QCOMPARE(j->stare().marime, QSize(640, 360));
        QVERIFY(culori(j->cadru()) > 30);
        const qint64 p = j->stare().pozitieMs;
        const qint64 n = j->cadreDesenate();
        auto w = arata(j.get());
        QTRY_COMPARE_WITH_TIMEOUT(j->randare(), QStringLiteral("opengl"), 5000);
        // It goes on from where it was, not from the start.
        QTRY_VERIFY_WITH_TIMEOUT(j->cadreDesenate() > n, 10000);
        QVERIFY2(j->stare().pozitieMs >= p - 100, qPrintable(QString::number(j->stare().pozitieMs)));
        QTRY_VERIFY_WITH_TIMEOUT(j->cadreDesenate() > n + 5 && j->stare().pozitieMs > p + 300, 10000);
        QVERIFY(culori(j->cadru()) > 30);
        QVERIFY(j->stare().eroare.isEmpty());
    }

    void asteptareCuJucatorSters()
    {
        // A stream that never starts; the player goes while someone waits for it.
        auto* j = video_.creeazaJucator(nullptr);
        j->deschide(peer_.adresa(QStringLiteral("/blocat/live.mkv?n=0")));
        j->reda();
        QTimer::singleShot(300, j, [j] { delete j; });
        QElapsedTimer t;
        t.start();
        QVERIFY(!QCoro::waitFor(j->initializeaza(20s)));
        QVERIFY2(t.elapsed() < 10000, qPrintable(QString::number(t.elapsed())));
    }

    void mutareInAltaFereastra()
    {
        // Moving the picture to another window replaces its OpenGL context; the stream goes
        // on from where it was.
        auto j = jucator();
        auto w1 = arata(j.get());
        j->deschide(peer_.adresa(QStringLiteral("/f/clip.mp4")));
        QVERIFY(QCoro::waitFor(j->initializeaza(10s)));
        j->reda();
        QTRY_VERIFY_WITH_TIMEOUT(j->stare().pozitieMs > 800 && j->cadreDesenate() > 5, 10000);
        const qint64 p = j->stare().pozitieMs;
        QWidget w2;
        auto* l = new QHBoxLayout(&w2);
        w2.resize(400, 225);
        w2.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w2));
        l->addWidget(j->imagine());
        j->imagine()->show();
        const qint64 n = j->cadreDesenate();
        QTRY_VERIFY_WITH_TIMEOUT(j->cadreDesenate() > n + 5, 10000);
        QVERIFY2(j->stare().pozitieMs >= p - 100, qPrintable(QString::number(j->stare().pozitieMs)));
        QVERIFY(j->stare().eroare.isEmpty());
        QCOMPARE(j->randare(), QStringLiteral("opengl"));
        QVERIFY(culori(j->cadru()) > 30);
    }

    void multeSiOrdineaStergerii()
    {
        // Several players at once; pictures and players deleted in either order.
        QWidget fereastra;
        auto* l = new QHBoxLayout(&fereastra);
        std::vector<QPointer<JucatorVideo>> j;
        for (int i = 0; i < 4; ++i) {
            j.push_back(video_.creeazaJucator(&fereastra, i % 2 ? Video::Randare::Software : Video::Randare::OpenGl));
            l->addWidget(j.back()->imagine());
        }
        fereastra.resize(800, 150);
        fereastra.show();
        for (auto& p : j) {
            p->deschide(peer_.adresa(QStringLiteral("/f/clip.mp4")));
            p->reda();
        }
        for (auto& p : j)
            QTRY_VERIFY_WITH_TIMEOUT(p->cadreDesenate() > 5, 10000);
        // The picture goes first: the player lives on without it.
        QPointer<QWidget> img = j[0]->imagine();
        delete img.data();
        QVERIFY(!j[0]->imagine());
        QVERIFY(j[0]->cadru().isNull());
        QTest::qWait(200);
        // The player goes first: its picture goes with it.
        img = j[1]->imagine();
        delete j[1].data();
        QVERIFY(img.isNull());
        QTRY_VERIFY_WITH_TIMEOUT(j[2]->stare().pozitieMs > 1000, 10000);
        // deleteLater from its own signal.
        QPointer<JucatorVideo> t = j[3];
        connect(t, &JucatorVideo::schimbat, t, [t] { t->deleteLater(); });
        QTRY_VERIFY_WITH_TIMEOUT(t.isNull(), 10000);
        // The rest go with their parent.
    }
};

QTEST_MAIN(TestVideo)
#include "test_video.moc"
