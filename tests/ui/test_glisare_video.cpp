// The swipe over a playing picture on a real X display (Xvfb), with mouse drags through the
// window system: the picture of a real player (OpenGL surface, and software drawing) is
// grabbed once per drag with its frame in it, springs back when the page stays (no camera on
// that side), and a drag past the switching distance shows the armed (red) label and replaces
// the page through the side slide with a second playing camera, whose name then rises over
// its picture. Two pictures from the display are saved in the build folder for a person to
// look at: glisare_armata_<drawing>.png and glisare_eticheta_<drawing>.png.
#include "diferenta_imagini.h"
#include "jucator_video.h"
#include "nucleu/setari.h"
#include "peer_video.h"
#include "ui/eticheta_camera.h"
#include "ui/glisare.h"
#include "ui/navigator.h"
#include "video_mpv.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <memory>

using namespace platforma;
using namespace std::chrono_literals;
using ui::Glisare;

namespace {

QColor medie(const QImage& img, const QRect& r)
{
    qint64 s[3] = {0, 0, 0};
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = img.pixelColor(x, y);
            s[0] += c.red();
            s[1] += c.green();
            s[2] += c.blue();
            ++n;
        }
    return n ? QColor(int(s[0] / n), int(s[1] / n), int(s[2] / n)) : QColor();
}

// The page of one camera: its picture in the swipe, black around it.
QWidget* paginaCamera(JucatorVideo* j, std::function<void()> urmatoare, std::function<void()> anterioara,
                      Glisare::NumeVecin nume, QPointer<Glisare>* g)
{
    auto* pagina = new QWidget;
    pagina->setStyleSheet(QStringLiteral("background: black;"));
    auto* l = new QVBoxLayout(pagina);
    l->setContentsMargins(0, 0, 0, 0);
    *g = new Glisare(j->imagine(), std::move(urmatoare), std::move(anterioara), std::move(nume));
    QPalette pal = (*g)->palette();
    pal.setColor(QPalette::Window, Qt::black);
    (*g)->setPalette(pal);
    l->addWidget(*g);
    return pagina;
}

} // namespace

class TestGlisareVideo : public QObject {
    Q_OBJECT

    PeerVideo peer_;
    VideoMpv video_;

    // The window system's mouse, in window coordinates.
    static void apasa(QWindow* f, QPoint p) { QTest::mousePress(f, Qt::LeftButton, {}, p); }
    static void muta(QWindow* f, QPoint p) { QTest::mouseMove(f, p); }
    static void ridica(QWindow* f, QPoint p) { QTest::mouseRelease(f, Qt::LeftButton, {}, p); }
    // A drag from `de` by dx in steps of 10, a frame apart, holding the button at the end.
    static void trage(QWindow* f, QPoint de, int dx)
    {
        apasa(f, de);
        const int pasi = std::abs(dx) / 10;
        for (int i = 1; i <= pasi; ++i) {
            muta(f, de + QPoint(dx * i / pasi, 0));
            QTest::qWait(16);
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(QGuiApplication::platformName() == u"xcb", "runs on an X display");
        Setari::seteaza(QStringLiteral("ui/miscare_redusa"), QStringLiteral("0"));
        QVERIFY(peer_.faceClip(QStringLiteral("a.mp4"), 30));
        QVERIFY(peer_.faceClip(QStringLiteral("b.mp4"), 30, QStringLiteral("640"), QStringLiteral("360")));
        QVERIFY(peer_.porneste());
        video_.initVideo();
    }

    void tragereReala_data()
    {
        QTest::addColumn<int>("randare");
        QTest::newRow("opengl") << int(Video::Randare::OpenGl);
        QTest::newRow("software") << int(Video::Randare::Software);
    }

    void tragereReala()
    {
        QFETCH(int, randare);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        Video& video = video_;
        std::unique_ptr<JucatorVideo> a(video.creeazaJucator(nullptr, Video::Randare(randare)));
        std::unique_ptr<JucatorVideo> b(video.creeazaJucator(nullptr, Video::Randare(randare)));
        QVERIFY(a && b);

        auto fereastra = std::make_unique<QWidget>();
        fereastra->resize(640, 400);
        auto* l = new QVBoxLayout(fereastra.get());
        l->setContentsMargins(0, 0, 0, 0);
        auto* nav = new ui::Navigator;
        l->addWidget(nav);

        QPointer<Glisare> g1, g2;
        QPointer<QWidget> pagina2;
        QPointer<ui::EtichetaCamera> eticheta;
        int anterioare = 0;
        auto urmatoare = [&] {
            // The next camera replaces this page, its name announced over its picture.
            pagina2 = paginaCamera(b.get(), [] {}, [] {}, [](int) { return QString(); }, &g2);
            eticheta = new ui::EtichetaCamera(QStringLiteral("Depozit"), g2);
            nav->pushInlocuire(ui::rutaGlisare(pagina2, 1));
        };
        // Only a next camera: dragging right finds nothing and the page stays.
        nav->push(ui::rutaPagina(paginaCamera(a.get(), urmatoare, [&] { ++anterioare; },
                                              [](int d) { return d > 0 ? QStringLiteral("Depozit") : QString(); }, &g1)),
                  false);
        fereastra->show();
        QVERIFY(QTest::qWaitForWindowExposed(fereastra.get()));
        QWindow* f = fereastra->windowHandle();

        a->deschide(peer_.adresa(QStringLiteral("/f/a.mp4")));
        b->deschide(peer_.adresa(QStringLiteral("/f/b.mp4")));
        a->reda();
        b->reda();
        QTRY_VERIFY_WITH_TIMEOUT(a->cadreDesenate() > 10, 15000);

        // 1. A long drag to the right: no previous camera, so the picture springs back, and
        // the player kept playing under the snapshot.
        trage(f, QPoint(200, 200), 250);
        QVERIFY(g1->gest().blocat());
        QCOMPARE(g1->capturi(), 1);
        QVERIFY(g1->stratActiv());
        QTest::qWait(650);
        ridica(f, QPoint(450, 200));
        QTRY_COMPARE(anterioare, 1);
        QTRY_VERIFY_WITH_TIMEOUT(!g1->stratActiv(), 3000);
        QCOMPARE(g1->gest().valoare(), 0.0);
        QCOMPARE(g1->capturi(), 1); // one grab for the whole drag
        const qint64 cadre = a->cadreDesenate();
        QTRY_VERIFY_WITH_TIMEOUT(a->cadreDesenate() > cadre + 5, 5000);

        // 2. A drag to the left past the switching distance (0.28 × 640): the armed label.
        // The snapshot is compared with the player's frame below, so the picture is held
        // still first: on a busy machine a playing clip moves between the two grabs.
        a->pauza();
        QImage inainte = a->cadru();
        QTRY_VERIFY_WITH_TIMEOUT(([&] {
                                     const QImage acum = a->cadru();
                                     const bool stat = !acum.isNull() && diferentaImagini(acum, inainte) < 0.5;
                                     inainte = acum;
                                     return stat;
                                 }()),
                                 5000);
        trage(f, QPoint(450, 200), -230);
        QCOMPARE(g1->capturi(), 2);
        QVERIFY(g1->gest().armat());
        // The snapshot holds the player's picture (an OpenGL surface gives its frame too).
        const QImage instantaneu = g1->instantaneu().toImage();
        const double d = diferentaImagini(instantaneu, a->cadru());
        QVERIFY2(d < 25, QByteArray::number(d).constData());
        QVERIFY(medie(instantaneu, instantaneu.rect()).lightness() > 40);
        QTRY_COMPARE(g1->progresArmare(), 1.0); // the label turns red
        const QRectF zona = g1->zonaEticheta(g1->gest().valoare());
        QVERIFY(!zona.isEmpty());
        QCOMPARE(zona.right(), 630.0); // at the right edge, in place
        // What the X display shows, once it has caught up with the last frame.
        auto ecran = [&] { return fereastra->screen()->grabWindow(fereastra->winId()).toImage(); };
        QImage armata;
        auto rosu = [&] { return armata.pixelColor(QPoint(int(zona.right()) - 6, int(zona.center().y()))); };
        QTRY_VERIFY_WITH_TIMEOUT((armata = ecran(), rosu().red() > 180 && rosu().green() < 70 && rosu().blue() < 70), 5000);
        QVERIFY(armata.save(QStringLiteral(OSTREL_BUILD_DIR "/glisare_armata_") + tag + QStringLiteral(".png")));
        // The picture moved left and shrank a little: its right side shows the black
        // background above the label, its left side still shows the picture.
        const QColor dreapta = medie(armata, QRect(600, 40, 6, 6));
        const QColor stangaImagine = medie(armata, QRect(0, 60, 6, 280));
        QVERIFY2(dreapta.lightness() < 12, qPrintable(dreapta.name()));
        QVERIFY2(stangaImagine.lightness() > 30, qPrintable(stangaImagine.name()));

        // 3. The release replaces the page through the side slide; the picture stays where
        // it was let go under the incoming page.
        ridica(f, QPoint(220, 200));
        QTRY_VERIFY(pagina2);
        QVERIFY(nav->inTranzitie());
        QVERIFY(!g1->gest().revine());
        QTRY_VERIFY_WITH_TIMEOUT(!nav->inTranzitie(), 3000);
        QCOMPARE(nav->paginaSus(), pagina2.data());
        QTRY_VERIFY_WITH_TIMEOUT(!g1, 3000);
        QTRY_VERIFY_WITH_TIMEOUT(b->cadreDesenate() > 5, 10000);

        // 4. The camera's name has risen over its picture.
        QTRY_VERIFY_WITH_TIMEOUT(eticheta && eticheta->aratata() && eticheta->opacitate() == 1.0 && eticheta->coborare() == 0.0, 3000);
        const QRectF p = eticheta->zonaPastila().translated(eticheta->mapTo(fereastra.get(), QPoint()));
        QCOMPARE(p.center(), QPointF(320, 200));
        QImage cuNume;
        auto fond = [&] { return cuNume.pixelColor(QPoint(int(p.left()) + 5, int(p.center().y()))); };
        // Black at 70 % over the picture's bright colours.
        QTRY_VERIFY_WITH_TIMEOUT((cuNume = ecran(), fond().lightness() < 110), 3000);
        QVERIFY(cuNume.save(QStringLiteral(OSTREL_BUILD_DIR "/glisare_eticheta_") + tag + QStringLiteral(".png")));
        // Then it fades out and leaves the picture alone.
        QTRY_VERIFY_WITH_TIMEOUT(eticheta && !eticheta->isVisible(), 4000);

        fereastra.reset();
        a.reset();
        b.reset();
    }
};

QTEST_MAIN(TestGlisareVideo)
#include "test_glisare_video.moc"
