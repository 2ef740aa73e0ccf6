// Paint time per frame of the camera swipe over a playing picture, on the software raster:
// the swipe's layer during a drag, and the side slide's layer during its transition, each
// against a plain repaint of a widget of the same size in the same run (its background filled,
// and the same picture blitted unchanged). The players play throughout; between two frames the
// event loop runs for a frame's time, as it would on screen.
//
//   glisare_bench [--cadre N] [--marime WxH]     (ruleaza.sh runs it on an X display of its own)
//
// What is timed is the widget's painting into an image of the X backing store's format
// (QWidget::render): the raster paint engine's work for one frame, without the window's
// hand-over to the X server (which, for a window holding an OpenGL picture, is a composition
// by OpenGL whatever was painted). The one grab of the picture when a drag locks is timed too.
#include "jucator_video.h"
#include "nucleu/setari.h"
#include "peer_video.h"
#include "ui/desen.h"
#include "ui/glisare.h"
#include "ui/navigator.h"
#include "video_mpv.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace platforma;

namespace {

void asteapta(int ms)
{
    QEventLoop b;
    QTimer::singleShot(ms, &b, &QEventLoop::quit);
    b.exec();
}

struct Cifre {
    double p50 = 0, p95 = 0, max = 0;
};

Cifre cifre(std::vector<qint64> ns)
{
    if (ns.empty())
        return {};
    std::sort(ns.begin(), ns.end());
    auto la = [&](double q) { return double(ns[size_t(double(ns.size() - 1) * q)]) / 1e6; };
    return {la(0.5), la(0.95), double(ns.back()) / 1e6};
}

// One painting of `w` into `tinta`, in nanoseconds.
qint64 randare(QWidget* w, QImage& tinta)
{
    QElapsedTimer t;
    t.start();
    w->render(&tinta);
    return t.nsecsElapsed();
}

// The plain references: a filled background, and a picture blitted as it is.
class Plin : public QWidget {
public:
    Plin()
    {
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::black);
        setPalette(p);
    }
};

class Blit : public QWidget {
public:
    QPixmap imagine;
    Blit() { setAttribute(Qt::WA_OpaquePaintEvent); }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawPixmap(0, 0, imagine); }
};

struct Rand {
    QString nume;
    Cifre c;
};

std::vector<Rand> masoara(Video& video, Video::Randare tip, const QUrl& a, const QUrl& b, QSize marime, int cadre)
{
    std::vector<Rand> r;
    std::unique_ptr<JucatorVideo> ja(video.creeazaJucator(nullptr, tip)), jb(video.creeazaJucator(nullptr, tip));
    auto fereastra = std::make_unique<QWidget>();
    fereastra->resize(marime);
    auto* l = new QVBoxLayout(fereastra.get());
    l->setContentsMargins(0, 0, 0, 0);
    auto* nav = new ui::Navigator;
    l->addWidget(nav);
    auto* g = new ui::Glisare(ja->imagine(), [] {}, [] {}, [](int d) {
        return d < 0 ? QStringLiteral("Intrare principală") : QStringLiteral("Depozit");
    });
    QPalette pal = g->palette();
    pal.setColor(QPalette::Window, Qt::black);
    g->setPalette(pal);
    nav->push(ui::rutaPagina(g), false);
    fereastra->show();
    if (!QTest::qWaitForWindowExposed(fereastra.get()))
        return r;
    ja->deschide(a);
    jb->deschide(b);
    ja->reda();
    jb->reda();
    for (int i = 0; i < 200 && ja->cadreDesenate() < 10; ++i)
        asteapta(50);
    const QString rand = ja->randare() == u"opengl" ? QStringLiteral("picture OpenGL") : QStringLiteral("picture software");

    auto plin = std::make_unique<Plin>();
    plin->resize(marime);
    auto blit = std::make_unique<Blit>();
    blit->resize(marime);
    QImage tinta(marime, QImage::Format_RGB32); // as the X server's backing store of an opaque window

    // The one grab per drag.
    std::vector<qint64> captura;
    for (int i = 0; i < 10; ++i) {
        QElapsedTimer t;
        t.start();
        blit->imagine = ui::capturaOpaca(ja->imagine());
        captura.push_back(t.nsecsElapsed());
        asteapta(16);
    }

    const qint64 cadreVideo = ja->cadreDesenate();

    // The drag: back and forth across the switching distance, a frame apart.
    QWindow* f = fereastra->windowHandle();
    const QPoint start(marime.width() / 2, marime.height() / 2);
    QTest::mousePress(f, Qt::LeftButton, {}, start);
    QTest::mouseMove(f, start + QPoint(20, 0));
    std::vector<qint64> strat, refPlin, refBlit;
    for (int i = 0; i < cadre; ++i) {
        const int faza = i % 120, dx = 20 + (faza < 60 ? faza : 120 - faza) * marime.width() / 150;
        QTest::mouseMove(f, start + QPoint(i % 240 < 120 ? dx : -dx, 0));
        asteapta(16);
        strat.push_back(randare(g->strat(), tinta));
        refPlin.push_back(randare(plin.get(), tinta));
        refBlit.push_back(randare(blit.get(), tinta));
    }
    QTest::mouseMove(f, start);
    QTest::mouseRelease(f, Qt::LeftButton, {}, start);
    asteapta(500);
    const int capturi = g->capturi();
    const qint64 cadreVideoTragere = ja->cadreDesenate() - cadreVideo;

    // The side slide to the next camera's page, frame by frame along its 340 ms.
    auto* pagina = new ui::Glisare(jb->imagine(), [] {}, [] {}, [](int) { return QString(); });
    pagina->setPalette(pal);
    nav->pushInlocuire(ui::rutaGlisare(pagina, 1));
    QVariantAnimation* anim = nav->animatieCurenta();
    std::vector<qint64> ruta, refRuta, refRutaBlit;
    if (anim) {
        anim->pause();
        QWidget* stratRuta = nav->childAt(nav->rect().center());
        blit->imagine = nav->grab();
        for (int i = 0; i < cadre; ++i) {
            anim->setCurrentTime((i % 100) * anim->duration() / 100);
            asteapta(16);
            ruta.push_back(randare(stratRuta, tinta));
            refRuta.push_back(randare(plin.get(), tinta));
            refRutaBlit.push_back(randare(blit.get(), tinta));
        }
        anim->setCurrentTime(anim->duration());
        asteapta(100);
    }

    r.push_back({QStringLiteral("captura (o dată pe tragere), ") + rand, cifre(captura)});
    r.push_back({QStringLiteral("tragere: stratul glisării, ") + rand, cifre(strat)});
    r.push_back({QStringLiteral("  referință: fundal plin"), cifre(refPlin)});
    r.push_back({QStringLiteral("  referință: aceeași imagine, copiată"), cifre(refBlit)});
    r.push_back({QStringLiteral("rutaGlisare: stratul tranziției, ") + rand, cifre(ruta)});
    r.push_back({QStringLiteral("  referință: fundal plin"), cifre(refRuta)});
    r.push_back({QStringLiteral("  referință: aceeași imagine, copiată"), cifre(refRutaBlit)});
    std::printf("  (%s: %d captură(i) în %d cadre de tragere; jucătorul a desenat %lld cadre video în timpul tragerii)\n",
                qPrintable(rand), capturi, cadre, static_cast<long long>(cadreVideoTragere));
    fereastra.reset();
    ja.reset();
    jb.reset();
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int cadre = 300;
    QSize marime(1280, 720);
    const QStringList a = app.arguments();
    if (const qsizetype i = a.indexOf(QStringLiteral("--cadre")); i >= 0 && i + 1 < a.size())
        cadre = std::max(20, a[i + 1].toInt());
    if (const qsizetype i = a.indexOf(QStringLiteral("--marime")); i >= 0 && i + 1 < a.size()) {
        const QStringList wh = a[i + 1].split(u'x');
        if (wh.size() == 2 && wh[0].toInt() > 100 && wh[1].toInt() > 100)
            marime = QSize(wh[0].toInt(), wh[1].toInt());
    }
    // Motion on, whatever the desktop says: the drag and the slide are what is measured.
    Setari::seteaza(QStringLiteral("ui/miscare_redusa"), QStringLiteral("0"));
    PeerVideo peer;
    std::printf("Se fac două fluxuri 1280x720, 25 fps (H.264)...\n");
    if (!peer.faceClip(QStringLiteral("a.mp4"), 60, QStringLiteral("1280"), QStringLiteral("720"))
        || !peer.faceClip(QStringLiteral("b.mp4"), 60, QStringLiteral("1280"), QStringLiteral("720")) || !peer.porneste())
        return 1;
    VideoMpv mpv;
    mpv.configureaza({{QStringLiteral("software")}, true});
    Video& video = mpv;

    std::printf("Fereastra %dx%d, %d cadre pe măsurătoare, timp de desen în ms (p50 / p95 / max):\n\n", marime.width(),
                marime.height(), cadre);
    for (Video::Randare tip : {Video::Randare::OpenGl, Video::Randare::Software}) {
        const auto randuri = masoara(video, tip, peer.adresa(QStringLiteral("/f/a.mp4")),
                                     peer.adresa(QStringLiteral("/f/b.mp4")), marime, cadre);
        for (const Rand& r : randuri)
            std::printf("%-52s %7.2f / %7.2f / %7.2f\n", qPrintable(r.nume), r.c.p50, r.c.p95, r.c.max);
        std::printf("\n");
    }
    return 0;
}
