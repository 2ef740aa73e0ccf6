/*
 * Painting helpers shared by widgets: pens, fonts, colour arithmetic, a repeating animation, soft
 * shadows and an opaque widget capture. The shadows build on one another: `umbraDreptunghi` has a
 * small tile drawn by `umbra`, which blurs the shape's mask with `estompeaza`, then keeps the tile
 * and stretches its pieces around rectangles of any larger size. `discNeclar` needs no blur pass,
 * since a radial gradient gives a disc's soft edge directly.
 */
#include "ui/desen.h"

#include <QHash>
#include <QObject>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QWidget>
#include <QRadialGradient>
#include <QString>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ui {

QPen creion(const QColor& c, qreal w, Qt::PenCapStyle cap)
{
    QPen p(c, w);
    p.setCapStyle(cap);
    p.setJoinStyle(Qt::RoundJoin);
    return p;
}

// Returned without being started: the caller calls `start()`, and each lap of `ms` milliseconds
// runs from 0 to 1 until it is stopped. `parinte` owns the animation and is also the connection's
// context, so `pas` is not called once it is destroyed.
QVariantAnimation* animatieRepetata(QObject* parinte, int ms, std::function<void(qreal)> pas)
{
    auto* a = new QVariantAnimation(parinte);
    a->setStartValue(0.0);
    a->setEndValue(1.0);
    a->setDuration(ms);
    a->setLoopCount(-1);
    QObject::connect(a, &QVariantAnimation::valueChanged, parinte, [pas](const QVariant& v) { pas(v.toReal()); });
    return a;
}

void textCentrat(QPainter& p, const QRectF& r, const QString& t, const QFont& f, const QColor& c, int aliniere)
{
    p.save();
    p.setFont(f);
    p.setPen(c);
    p.drawText(r, aliniere, t);
    p.restore();
}

QFont fontPx(qreal px, int greutate)
{
    QFont f;
    // Qt refuses a pixel size of zero or less, hence the floor of 1; 12.6 becomes 13.
    f.setPixelSize(qMax(1, qRound(px)));
    f.setWeight(QFont::Weight(greutate));
    return f;
}

// Linear in each channel, alpha included: `f` = 0 gives `a`, 1 gives `b`, and 0.25 between 0 and
// 0.8 gives 0.2. `f` is expected within 0 … 1.
QColor amesteca(const QColor& a, const QColor& b, qreal f)
{
    auto m = [f](qreal x, qreal y) { return float(x + (y - x) * f); };
    return QColor::fromRgbF(m(a.redF(), b.redF()), m(a.greenF(), b.greenF()), m(a.blueF(), b.blueF()),
                            m(a.alphaF(), b.alphaF()));
}

QColor cuOpacitate(QColor c, qreal opacitate)
{
    c.setAlphaF(float(std::clamp<qreal>(opacitate, 0, 1)));
    return c;
}

QColor cuAlfa(QColor c, qreal f)
{
    c.setAlphaF(float(std::clamp<qreal>(c.alphaF() * f, 0, 1)));
    return c;
}

// Gaussian blur in place, split into a horizontal and a vertical pass. For sigma 2 the radius is
// 6, so a pixel costs 13 + 13 products instead of 169. What lies outside the buffer counts as
// zero, so a shape touching the edge fades there; callers leave a margin of 3 sigma to keep the
// whole blur.
void estompeaza(std::vector<float>& a, int w, int h, qreal sigma)
{
    if (w <= 0 || h <= 0 || sigma <= 0 || a.size() < size_t(w) * size_t(h))
        return;
    const int raza = int(std::ceil(3 * sigma));
    std::vector<float> k(size_t(2 * raza + 1));
    float suma = 0;
    for (int i = -raza; i <= raza; ++i)
        suma += k[size_t(i + raza)] = float(std::exp(-(i * i) / (2 * sigma * sigma)));
    for (float& v : k)
        v /= suma;
    // Each pass needs its neighbours' unblurred values, so the first writes here and the second
    // reads from here.
    std::vector<float> tmp(a.size());
    const auto W = size_t(w);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float v = 0;
            for (int i = std::max(-raza, -x); i <= raza && x + i < w; ++i)
                v += a[size_t(y) * W + size_t(x + i)] * k[size_t(i + raza)];
            tmp[size_t(y) * W + size_t(x)] = v;
        }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float v = 0;
            for (int i = std::max(-raza, -y); i <= raza && y + i < h; ++i)
                v += tmp[size_t(y + i) * W + size_t(x)] * k[size_t(i + raza)];
            a[size_t(y) * W + size_t(x)] = v;
        }
}

QImage estompeaza(const QImage& masca, qreal sigma)
{
    const QImage m = masca.convertToFormat(QImage::Format_Alpha8);
    const int w = m.width(), h = m.height();
    std::vector<float> a(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            a[size_t(y) * size_t(w) + size_t(x)] = m.constScanLine(y)[x];
    estompeaza(a, w, h, sigma);
    QImage iesire(w, h, QImage::Format_Alpha8);
    for (int y = 0; y < h; ++y) {
        uchar* linie = iesire.scanLine(y);
        // The values stay floats on the 0 … 255 scale through both passes and are rounded only
        // once, here.
        for (int x = 0; x < w; ++x)
            linie[x] = uchar(std::clamp(int(std::lround(a[size_t(y) * size_t(w) + size_t(x)])), 0, 255));
    }
    return iesire;
}

void discNeclar(QPainter& p, QPointF centru, qreal raza, const QColor& c, qreal sigma)
{
    if (raza <= 0 || c.alpha() == 0)
        return;
    const qreal ext = raza + 3 * sigma;
    QRadialGradient g(centru, ext);
    // The cumulative normal profile across the disc's edge.
    constexpr int kPasi = 16;
    for (int j = 0; j <= kPasi; ++j) {
        const qreal d = ext * j / kPasi;
        // Half the alpha exactly on the rim (d = raza), nearly full well inside and about 0.001 at
        // `ext`, so the gradient ends without a visible edge. `sigma` must be above zero, as it
        // divides here.
        const qreal a = 0.5 * std::erfc((d - raza) / (sigma * std::numbers::sqrt2));
        g.setColorAt(qreal(j) / kPasi, cuAlfa(c, std::min<qreal>(1, a)));
    }
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(centru, ext, ext);
    p.restore();
}

void umbra(QPainter& p, const QPainterPath& forma, const QColor& c, qreal sigma)
{
    // Three sigma hold practically all of the blur, and two more pixels cover smoothing and
    // rounding: sigma 4 gives 14.
    const int m = int(std::ceil(sigma * 3)) + 2;
    const QRect r = forma.boundingRect().toAlignedRect().adjusted(-m, -m, m, m);
    if (r.isEmpty())
        return;
    QImage masca(r.size(), QImage::Format_Alpha8);
    masca.fill(0);
    {
        QPainter q(&masca);
        q.setRenderHint(QPainter::Antialiasing);
        q.translate(-r.topLeft());
        q.fillPath(forma, Qt::black);
    }
    QImage imagine(r.size(), QImage::Format_ARGB32_Premultiplied);
    imagine.fill(c);
    {
        QPainter q(&imagine);
        // Keeps the flat colour only as far as the blurred mask covers it. The alphas multiply, so
        // a colour at 0.5 under a mask at 0.5 ends at 0.25.
        q.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        q.drawImage(0, 0, estompeaza(masca, sigma));
    }
    p.drawImage(r.topLeft(), imagine);
}

void umbraDreptunghi(QPainter& p, const QRectF& r, qreal raza, qreal sigma, qreal opacitate)
{
    if (opacitate <= 0 || r.isEmpty())
        return;
    const int m = int(std::ceil(sigma * 3)) + 2; // the blur spreads this far
    // With sigma 4 and radius 12, `m` is 14 and `k` 27, so the tile is 55 pixels wide; a rectangle
    // under 26 in either direction has no room for two corners and is drawn whole.
    const int k = m + int(std::ceil(raza)) + 1;  // a corner piece: blur, radius, one more
    if (r.width() < 2 * (k - m) || r.height() < 2 * (k - m)) {
        QPainterPath forma;
        forma.addRoundedRect(r, raza, raza);
        umbra(p, forma, cuOpacitate(Qt::black, opacitate), sigma);
        return;
    }
    // A blurred rounded square of side 2k + 1 − 2m: its corners are the shadow's corners, its
    // middle row and column the shadow's edges.
    static QHash<QPair<int, int>, QImage> facute;
    // Sizes are told apart to a sixteenth of a pixel. Opacity is left out of the key because the
    // tile is full black and is faded only when drawn.
    const QPair<int, int> cheie(qRound(raza * 16), qRound(sigma * 16));
    auto it = facute.constFind(cheie);
    if (it == facute.constEnd()) {
        const int s = 2 * k + 1;
        QImage img(s, s, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter q(&img);
        QPainterPath forma;
        forma.addRoundedRect(QRectF(m, m, s - 2 * m, s - 2 * m), raza, raza);
        umbra(q, forma, Qt::black, sigma);
        // The painter must let go of the image before the cache takes its copy.
        q.end();
        it = facute.insert(cheie, img);
    }
    const QImage& sursa = *it;
    const QRectF e = r.adjusted(-m, -m, m, m);
    const qreal x[4] = {e.left(), e.left() + k, e.right() - k, e.right()};
    const qreal y[4] = {e.top(), e.top() + k, e.bottom() - k, e.bottom()};
    // Corner, a single middle pixel, corner: 0, 27, 28, 55 in the example above. Only the middle
    // is stretched, so corners keep their shape; the tile is square, so the same cuts serve both
    // axes.
    const int sx[4] = {0, k, k + 1, 2 * k + 1};
    p.save();
    p.setOpacity(p.opacity() * opacitate);
    p.setRenderHint(QPainter::Antialiasing, false); // the pieces meet without seams
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            if (i == 1 && j == 1)
                continue; // under the rectangle
            p.drawImage(QRectF(QPointF(x[i], y[j]), QPointF(x[i + 1], y[j + 1])), sursa,
                        QRectF(QPointF(sx[i], sx[j]), QPointF(sx[i + 1], sx[j + 1])));
        }
    p.restore();
}

QPixmap capturaOpaca(QWidget* w)
{
    const QPixmap pm = w->grab();
    QImage img = pm.toImage();
    // A capture that is empty or has real transparency is returned untouched.
    if (img.isNull() || img.hasAlphaChannel())
        return pm;
    if (img.format() != QImage::Format_RGB32)
        img = img.convertToFormat(QImage::Format_RGB32);
    // RGB32 leaves the top byte without meaning, so it is set to 255 for code that reads it as
    // alpha.
    for (int y = 0; y < img.height(); ++y) {
        auto* linie = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            linie[x] |= 0xff000000u;
    }
    QPixmap r = QPixmap::fromImage(std::move(img));
    r.setDevicePixelRatio(pm.devicePixelRatio());
    return r;
}

} // namespace ui
