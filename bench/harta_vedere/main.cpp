// The map view's frame time on the software raster, at 1360 × 860, every tile (imagery and
// its transport overlay) already in the persistent store:
// - a script of 2 s of panning at zoom 16 (a frame every 1/60 s: controller steps and synthetic
//   drags in turn) and 2 s of zooming from 15 to 18 by controller steps; the view's caches warm.
//   Reference in the same run: a bare widget that draws the same decoded tiles at the same
//   offsets with QPainter::drawImage. Targets: median ≤ 1.5 × the reference's, 95th
//   percentile ≤ 2 ×.
// - the same script with every decoded tile dropped first (the bytes still stored): the tiles
//   arrive while it runs, decoded off the UI thread; a frame (its event handling and its
//   painting) never above 2 × the reference's 95th percentile.
// - the pan with 60 sectors, 2 lines of 2,000 points and 150 camera markers, against the same
//   pan without overlays: median ≤ 1.3 ×.
// What is timed is QWidget::render into an image of the widget's size: the painting of one
// frame. The event loop runs between frames, untimed. In the cold run a frame is the event
// loop's own work for it: the arrival of tiles and the one repaint of the shown window.
//
//   harta_vedere_bench
#include "bucla.h"
#include "nucleu/harta/depozit_dale.h"
#include "nucleu/harta/furnizor_dale.h"
#include "nucleu/harta/harta_cache.h"
#include "nucleu/harta/surse_harta.h"
#include "nucleu/program.h"
#include "nucleu/setari.h"
#include "ui/harta/controlor_harta.h"
#include "ui/harta/marcaje_harta.h"
#include "ui/harta/proiectie_harta.h"
#include "ui/harta/vedere_harta.h"

#include <QApplication>
#include <QBuffer>
#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QSet>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <vector>

namespace {

constexpr int latime = 1360, inaltime = 860;
constexpr int cadre = 120; // 2 s at 60 frames a second
const PunctHarta centru{44.4268, 26.1025};

struct Dala {
    SursaHarta sursa;
    int z, x, y;
};

quint64 cheie(SursaHarta s, int z, int x, int y) { return (quint64(s) << 62) | (quint64(z) << 56) | (quint64(x) << 28) | quint64(y); }

// The tiles each layer shows for a geometry (no rotation in the script).
void vizibile(const harta::GeometrieHarta& g, SursaHarta s, const std::function<void(int z, int x, int y, QRectF)>& f)
{
    const int z = std::clamp(int(std::floor(g.zoom)), 0, zoomNativ(s));
    const double l = 256.0 * std::exp2(g.zoom - z);
    const QPointF a = g.lumeDinEcran({0, 0}), b = g.lumeDinEcran({double(latime), double(inaltime)});
    const QPointF wc = g.lumeCentru();
    const QPointF m(latime / 2.0, inaltime / 2.0);
    for (int x = int(std::floor(a.x() / l)); x <= int(std::floor(b.x() / l)); ++x)
        for (int y = int(std::floor(a.y() / l)); y <= int(std::floor(b.y() / l)); ++y) {
            const double x0 = std::round(m.x() + x * l - wc.x()), y0 = std::round(m.y() + y * l - wc.y());
            const double x1 = std::round(m.x() + (x + 1) * l - wc.x()), y1 = std::round(m.y() + (y + 1) * l - wc.y());
            f(z, x, y, QRectF(x0, y0, x1 - x0, y1 - y0));
        }
}

QByteArray pngDala(SursaHarta s, int z, int x, int y)
{
    QImage img(256, 256, s == SursaHarta::suprapunere ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    img.fill(s == SursaHarta::suprapunere ? QColor(0, 0, 0, 0) : QColor((x * 67 + z * 13) % 256, (y * 89 + z * 31) % 256, 90));
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(s == SursaHarta::suprapunere ? QColor(250, 220, 90) : QColor(200, 200, 190), 5));
        p.drawLine(0, (x * 37) % 256, 256, (y * 53) % 256);
        p.drawLine((y * 41) % 256, 0, (x * 29) % 256, 256);
    }
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return b;
}

// The bare reference: the decoded tiles drawn at the offsets the view uses.
class Referinta : public QWidget {
public:
    QHash<quint64, QImage> imagini;
    harta::GeometrieHarta g;
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0xE0, 0xE0, 0xE0));
        if (g.zoom != std::floor(g.zoom) || g.zoom > 18)
            p.setRenderHint(QPainter::SmoothPixmapTransform);
        for (SursaHarta s : {SursaHarta::imagini, SursaHarta::suprapunere})
            vizibile(g, s, [&](int z, int x, int y, QRectF r) {
                const auto it = imagini.constFind(cheie(s, z, x, y));
                if (it != imagini.cend())
                    p.drawImage(r, *it);
            });
    }
};

struct Cifre {
    double p50, p95, max;
};
Cifre cifre(const std::vector<double>& v) { return {procent(v, 50), procent(v, 95), procent(v, 100)}; }

double ms(QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

// The script, as steps on a view: frames 0 … 119 pan, 120 … 239 zoom.
class Scenariu {
public:
    explicit Scenariu(ui::VedereHarta* v) : v_(v) { c_.leaga(v); }
    void inceput()
    {
        c_.muta(centru, 16);
        trage_ = false;
    }
    void pas(int i)
    {
        if (i < cadre) {
            // In turn a controller step and a drag step, 6 px east and 2 px south each.
            if (i % 2 == 0) {
                const harta::GeometrieHarta g = v_->geometrie();
                c_.muta(g.geo(QPointF(latime / 2.0 + 6, inaltime / 2.0 + 2)), 16);
            } else {
                const QPointF p(700 - 3 * i, 400 - i);
                if (!trage_) {
                    QMouseEvent e(QEvent::MouseButtonPress, p + QPointF(6, 2), v_->mapToGlobal(p + QPointF(6, 2)), Qt::LeftButton,
                                  Qt::LeftButton, {});
                    QApplication::sendEvent(v_, &e);
                    trage_ = true;
                }
                QMouseEvent e(QEvent::MouseMove, p, v_->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, {});
                QApplication::sendEvent(v_, &e);
            }
            if (i == cadre - 1 && trage_) {
                const QPointF p(700 - 3 * i, 400 - i);
                QMouseEvent e(QEvent::MouseButtonRelease, p, v_->mapToGlobal(p), Qt::LeftButton, Qt::NoButton, {});
                QApplication::sendEvent(v_, &e);
                v_->opresteAruncarea();
                trage_ = false;
            }
        } else {
            const int k = i - cadre;
            c_.muta(centru, 15.0 + 3.0 * k / (cadre - 1));
        }
    }

private:
    ui::VedereHarta* v_;
    ui::ControlorHarta c_;
    bool trage_ = false;
};

ui::StratSuprapus suprapuneri()
{
    ui::StratSuprapus s;
    const double k = std::cos(centru.lat * std::numbers::pi / 180) * 111320;
    for (int i = 0; i < 60; ++i) {
        const PunctHarta c{centru.lat + 0.0004 * (i % 8) - 0.0014, centru.lng + 0.0006 * (i / 8) - 0.002};
        ui::PoligonHarta p;
        p.puncte.append(c);
        for (int j = 0; j <= 12; ++j) {
            const double a = (i * 47 % 360 - 40 + j * 80.0 / 12) * std::numbers::pi / 180;
            p.puncte.append({c.lat + std::cos(a) * 30 / 111320, c.lng + std::sin(a) * 30 / k});
        }
        p.umplere = QColor(0xD7, 0x19, 0x20, 56);
        p.contur = QColor(0xD7, 0x19, 0x20, 204);
        s.poligoane.append(p);
    }
    for (int l = 0; l < 2; ++l) {
        ui::LinieHarta linie;
        for (int j = 0; j < 2000; ++j)
            linie.puncte.append({centru.lat - 0.01 + 0.00001 * j + 0.0005 * std::sin(j / 40.0) + l * 0.002,
                                 centru.lng - 0.012 + 0.000012 * j});
        linie.trasaturi = {{Qt::white, 10}, {QColor(0x25, 0x63, 0xEB), 6}};
        s.linii.append(linie);
    }
    for (int i = 0; i < 150; ++i) {
        ui::MarcajHarta m;
        m.ancora = {centru.lat + 0.0003 * (i % 15) - 0.002, centru.lng + 0.0004 * (i / 15) - 0.002};
        m.imagine = ui::marcaje::cercCamera(34, i % 3 ? QColor(0xD7, 0x19, 0x20) : QColor(0x9C, 0xA3, 0xAF), 2,
                                            i % 4 ? ui::marcaje::Iconita::cameraVideo : ui::marcaje::Iconita::masina, 17);
        m.zonaAtingere = QSizeF(50, 50);
        s.marcaje.append(m);
    }
    return s;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir date;
    qputenv("XDG_DATA_HOME", date.path().toUtf8());
    QApplication app(argc, argv);
    Program::seteaza(QStringLiteral("2.50.2+159"), QStringLiteral("Ostrel"), QStringLiteral("Ostrel Zadeda"),
                     QStringLiteral("ostrel_camere"));
    // Nothing is fetched: every tile is stored fresh; the port is closed in case one were missing.
    Setari::seteaza(QStringLiteral("harta/imagini"), QStringLiteral("127.0.0.1:9"));

    QWidget fereastra;
    fereastra.resize(latime, inaltime);
    auto* vedere = new ui::VedereHarta(&fereastra);
    vedere->setGeometry(0, 0, latime, inaltime);
    vedere->seteazaLimiteZoom(0, 22);
    fereastra.show();
    Scenariu sc(vedere);

    // The geometries of the script, and every tile they show, stored.
    std::vector<harta::GeometrieHarta> geometrii;
    sc.inceput();
    for (int i = 0; i < 2 * cadre; ++i) {
        sc.pas(i);
        geometrii.push_back(vedere->geometrie());
    }
    QHash<quint64, Dala> dale;
    for (const auto& g : geometrii)
        for (SursaHarta s : {SursaHarta::imagini, SursaHarta::suprapunere})
            vizibile(g, s, [&](int z, int x, int y, QRectF) { dale.insert(cheie(s, z, x, y), {s, z, x, y}); });
    std::printf("Se stochează %lld dale (imagini și suprapunere)...\n", static_cast<long long>(dale.size()));
    Referinta ref;
    ref.resize(latime, inaltime);
    DepozitDale& depozit = HartaCache::memorie().depozit();
    const QDateTime expira = QDateTime::currentDateTimeUtc().addDays(90);
    for (const Dala& d : std::as_const(dale)) {
        const QByteArray png = pngDala(d.sursa, d.z, d.x, d.y);
        if (!depozit.scrieAcum(adresaDala(d.sursa, d.z, d.x, d.y), png, expira)) {
            std::printf("nu s-a putut stoca o dală\n");
            return 1;
        }
        QImage img = QImage::fromData(png);
        img.convertTo(img.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
        ref.imagini.insert(cheie(d.sursa, d.z, d.x, d.y), img);
    }

    vedere->adaugaStratDale(SursaHarta::imagini);
    vedere->adaugaStratDale(SursaHarta::suprapunere);
    QImage tinta(latime, inaltime, QImage::Format_RGB32);

    // Warm-up: every frame of the script waits for its tiles.
    sc.inceput();
    for (int i = 0; i < 2 * cadre; ++i) {
        sc.pas(i);
        if (!asteapta([&] { return (vedere->render(&tinta), vedere->dalePregatite()); }, 30000)) {
            std::printf("dalele nu au sosit la cadrul %d\n", i);
            return 1;
        }
    }

    // Warm: the frame's painting alone. Cold: a frame as the event loop makes it: the tiles'
    // arrival and the one repaint the step asked for (the window is shown, so processing the
    // events paints it).
    auto ruleaza = [&](bool rece) {
        std::vector<double> v;
        sc.inceput();
        for (int i = 0; i < 2 * cadre; ++i) {
            sc.pas(i);
            QElapsedTimer t;
            t.start();
            if (rece) {
                QCoreApplication::processEvents();
            } else {
                vedere->render(&tinta);
            }
            v.push_back(ms(t));
            if (!rece)
                QCoreApplication::processEvents();
        }
        return v;
    };
    const std::vector<double> cald = ruleaza(false);
    std::vector<double> referinta;
    for (const auto& g : geometrii) {
        ref.g = g;
        QElapsedTimer t;
        t.start();
        ref.render(&tinta);
        referinta.push_back(ms(t));
        QCoreApplication::processEvents();
    }

    // Overlays: the pan alone, with and without them (caches warm).
    std::vector<double> panFara(cald.begin(), cald.begin() + cadre);
    const int id = vedere->adaugaSuprapunere(suprapuneri());
    vedere->seteazaAtribuire(QString::fromUtf16(atribuireHarta));
    const std::vector<double> cuSuprapuneri = ruleaza(false);
    std::vector<double> panCu(cuSuprapuneri.begin(), cuSuprapuneri.begin() + cadre);
    vedere->inlocuiesteSuprapunere(id, {});
    vedere->seteazaAtribuire({});
    // The overlays' own run without them again, so both sides see the same machine state.
    const std::vector<double> din2 = ruleaza(false);
    std::vector<double> panFara2(din2.begin(), din2.begin() + cadre);
    panFara.insert(panFara.end(), panFara2.begin(), panFara2.end());

    // Cold: decoded tiles dropped, the bytes stay.
    vedere->uitaDaleDecodate();
    const std::vector<double> rece = ruleaza(true);

    const Cifre cv = cifre(cald), cr = cifre(referinta), cc = cifre(rece);
    const Cifre pf = cifre(panFara), pc = cifre(panCu);
    std::printf("\nCadru %dx%d, %d cadre (pan 2 s + zoom 2 s), ms (p50 / p95 / max):\n", latime, inaltime, 2 * cadre);
    std::printf("  referință (drawImage simplu)         %7.3f / %7.3f / %7.3f\n", cr.p50, cr.p95, cr.max);
    std::printf("  vederea hărții, dale decodate        %7.3f / %7.3f / %7.3f\n", cv.p50, cv.p95, cv.max);
    std::printf("  vederea hărții, dale uitate          %7.3f / %7.3f / %7.3f\n", cc.p50, cc.p95, cc.max);
    std::printf("  pan fără suprapuneri                 %7.3f / %7.3f / %7.3f\n", pf.p50, pf.p95, pf.max);
    std::printf("  pan cu 60 sectoare, 2×2000 p, 150 m  %7.3f / %7.3f / %7.3f\n", pc.p50, pc.p95, pc.max);
    const bool t1 = cv.p50 <= 1.5 * cr.p50, t2 = cv.p95 <= 2 * cr.p95, t3 = cc.max <= 2 * cr.p95, t4 = pc.p50 <= 1.3 * pf.p50;
    std::printf("\nȚinte:\n");
    std::printf("  mediana ≤ 1,5 × referința:              %.2f×  %s\n", cv.p50 / cr.p50, t1 ? "DA" : "NU");
    std::printf("  p95 ≤ 2 × referința:                    %.2f×  %s\n", cv.p95 / cr.p95, t2 ? "DA" : "NU");
    std::printf("  dale uitate: max ≤ 2 × p95 referință:   %.2f×  %s\n", cc.max / cr.p95, t3 ? "DA" : "NU");
    std::printf("  suprapuneri: mediana ≤ 1,3 × fără:      %.2f×  %s\n", pc.p50 / pf.p50, t4 ? "DA" : "NU");
    return 0;
}
