// A real player's picture zoomed by the player itself, under a real X display (Xvfb): a
// double click at the centre of the top-left quarter magnifies 3× about it, and the frame the
// player draws matches ffmpeg's crop and scale of the same frame; the picture widget (an
// OpenGL surface or the software image) keeps the area's size.
#include "diferenta_imagini.h"
#include "media/live/zoom_imagine.h"
#include "jucator_video.h"
#include "peer_video.h"
#include "video_mpv.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QScreen>
#include <QTest>

#include <memory>

using namespace platforma;
using namespace std::chrono_literals;

namespace {

// The frame at 2 s of the clip, through an ffmpeg filter chain, as a PNG.
QImage cadruFfmpeg(const QString& clip, const QString& filtru, const QString& iesire)
{
    const int rc = QProcess::execute(QStringLiteral("ffmpeg"),
        {QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-y"), QStringLiteral("-ss"),
         QStringLiteral("2"), QStringLiteral("-i"), clip, QStringLiteral("-frames:v"), QStringLiteral("1"),
         QStringLiteral("-vf"), filtru, iesire});
    return rc == 0 ? QImage(iesire) : QImage();
}

} // namespace

class TestZoomVideo : public QObject {
    Q_OBJECT

    PeerVideo peer_;
    VideoMpv video_;
    QString dosar_;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(QGuiApplication::platformName() == u"xcb", "runs on an X display");
        // 768 × 432: the part 3× about the top-left quarter's centre is (128, 72, 256, 144).
        // Red follows x, green follows y and blue ripples both ways, so a part taken a little
        // off in either direction looks different.
        QCOMPARE(QProcess::execute(QStringLiteral("ffmpeg"),
                     {QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-y"), QStringLiteral("-f"),
                      QStringLiteral("lavfi"), QStringLiteral("-i"),
                      QStringLiteral("nullsrc=s=768x432:r=25,geq=r='X*255/W':g='Y*255/H':b='128+110*sin(X/9)*sin(Y/9)'"),
                      QStringLiteral("-t"), QStringLiteral("4"), QStringLiteral("-c:v"), QStringLiteral("libx264"),
                      QStringLiteral("-preset"), QStringLiteral("ultrafast"), QStringLiteral("-qp"), QStringLiteral("10"),
                      QStringLiteral("-pix_fmt"), QStringLiteral("yuv444p"), QStringLiteral("-g"), QStringLiteral("25"),
                      QStringLiteral("-movflags"), QStringLiteral("+faststart"), peer_.dosar() + QStringLiteral("/clip.mp4")}),
                 0);
        QVERIFY(peer_.porneste());
        video_.initVideo();
        dosar_ = QStringLiteral(OSTREL_BUILD_DIR "/tests/zoom_video");
        QVERIFY(QDir().mkpath(dosar_));
    }

    void zoom3x_data()
    {
        QTest::addColumn<int>("randare");
        QTest::newRow("opengl") << int(Video::Randare::OpenGl);
        QTest::newRow("software") << int(Video::Randare::Software);
    }

    void zoom3x()
    {
        QFETCH(int, randare);
        std::unique_ptr<JucatorVideo> j(video_.creeazaJucator(nullptr, Video::Randare(randare)));
        QPointer<QWidget> imagine = j->imagine();
        auto z = std::make_unique<ZoomImagine>(j.get());
        z->resize(384, 216);
        z->show();
        QVERIFY(QTest::qWaitForWindowExposed(z.get()));
        j->deschide(peer_.adresa(QStringLiteral("/f/clip.mp4")));
        QVERIFY(QCoro::waitFor(j->initializeaza(10s)));
        j->cauta(2000);
        QTRY_VERIFY_WITH_TIMEOUT(j->stare().pozitieMs == 2000 && j->cadreDesenate() > 0, 10000);
        QTest::qWait(300); // a late redraw of the seek
        const QImage intreg = j->cadru();

        QTest::mouseDClick(z.get(), Qt::LeftButton, {}, QPoint(96, 54));
        QTRY_VERIFY(std::abs(z->scara() - 3) < 1e-9);
        QTest::qWait(500); // the player draws the last crop
        const QImage marit = j->cadru();
        QCOMPARE(j->randare(), QByteArray(QTest::currentDataTag()) == "opengl" ? QStringLiteral("opengl")
                                                                                   : QStringLiteral("software"));
        QCOMPARE(imagine->size(), QSize(384, 216));
        QCOMPARE(marit.size(), QSize(384, 216) * imagine->devicePixelRatioF());

        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        const QImage asteptat = cadruFfmpeg(peer_.dosar() + QStringLiteral("/clip.mp4"),
                                            QStringLiteral("crop=256:144:128:72,scale=384:216"),
                                            dosar_ + QStringLiteral("/asteptat.png"));
        const QImage tot = cadruFfmpeg(peer_.dosar() + QStringLiteral("/clip.mp4"), QStringLiteral("scale=384:216"),
                                       dosar_ + QStringLiteral("/intreg_ffmpeg.png"));
        QVERIFY(!asteptat.isNull() && !tot.isNull());
        marit.save(dosar_ + QStringLiteral("/marit_") + tag + QStringLiteral(".png"));
        // What the X display shows in the window, read back from the display itself. The
        // window repaints on its own schedule after the player's frame, so a busy machine
        // may still show the previous picture for a moment: read it until it settles.
        const auto ecranAcum = [&] { return z->screen()->grabWindow(z->winId()).toImage(); };
        QImage ecran = ecranAcum();
        intreg.save(dosar_ + QStringLiteral("/intreg_") + tag + QStringLiteral(".png"));

        // The unzoomed picture is the whole frame; the zoomed one is the crop, and far from
        // the whole frame, so the comparison tells the two apart.
        const double dIntreg = diferentaImagini(intreg, tot);
        const double dMarit = diferentaImagini(marit, asteptat);
        const double dGresit = diferentaImagini(marit, tot);
        const QByteArray cifre = QByteArray::number(dIntreg) + " " + QByteArray::number(dMarit) + " " + QByteArray::number(dGresit);
        qInfo("diferențe: întreg %s", cifre.constData());
        QVERIFY2(dIntreg < 12, cifre.constData());
        QVERIFY2(dMarit < 12, cifre.constData());
        QVERIFY2(dGresit > 3 * dMarit && dGresit > 20, cifre.constData());
        // A part off by a twelfth of the frame in one direction is told apart as well.
        for (const QString& alt : {QStringLiteral("crop=256:144:192:72,scale=384:216"),
                                   QStringLiteral("crop=256:144:128:108,scale=384:216")}) {
            const double d = diferentaImagini(marit, cadruFfmpeg(peer_.dosar() + QStringLiteral("/clip.mp4"), alt,
                                                          dosar_ + QStringLiteral("/alt.png")));
            qInfo("%s: %f", qPrintable(alt), d);
            QVERIFY2(d > 3 * dMarit, qPrintable(alt + u' ' + QString::number(d)));
        }
        QTRY_VERIFY2_WITH_TIMEOUT(diferentaImagini(ecran = ecranAcum(), asteptat) < 12,
                                  QByteArray::number(diferentaImagini(ecran, asteptat)).constData(), 5000);
        ecran.save(dosar_ + QStringLiteral("/ecran_") + tag + QStringLiteral(".png"));

        // Back to the whole picture.
        z->_anima(1, 0, 0);
        QTRY_VERIFY(z->scara() == 1);
        QTest::qWait(500);
        QVERIFY2(diferentaImagini(j->cadru(), tot) < 12, QByteArray::number(diferentaImagini(j->cadru(), tot)).constData());
        z.reset();
        j.reset();
    }
};

QTEST_MAIN(TestZoomVideo)
#include "test_zoom_video.moc"
