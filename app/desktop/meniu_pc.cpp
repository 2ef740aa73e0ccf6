/*
 * Draws the side menu of the desktop frame and moves a glowing pill behind the selected entry. A
 * click sets `NavPC::pagina()`; the pill moves when `MeniuPC::seteazaSelectat` is called, which
 * recolours the entries and queues a measurement. The measurement reads the entry's laid-out
 * rectangle, so it has to run after the layout, and then starts the animation or shifts the pill.
 * Animation steps reach the layer under the entries as a `PastilaLichidaPainter` value, which the
 * layer compares with its last one before repainting. The entries keep their own content as an
 * image, so a moving pill does not redraw icons and text. The blurred glows are shared and kept
 * for the run.
 */
#include "desktop/meniu_pc.h"

#include "desktop/nav_pc.h"
#include "desktop/tema_pc.h"
#include "ui/desen.h"
#include "ui/focus.h"
#include "ui/navigator.h"

#include <QEnterEvent>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPaintEvent>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QtMath>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// Written as 0xAARRGGBB and read with `QColor::fromRgba`, which keeps the alpha byte.
constexpr quint32 kPanou = 0xFF0D121B;
constexpr quint32 kHover = 0xFF161D2A;
constexpr quint32 kInactiv = 0xFFC5CDD9;

// Takes pixels at 96 dpi, where one pixel is 0.75 point: 13.5 px becomes 10.125 pt. The point size
// accepts fractions, while `setPixelSize` takes whole numbers.
QFont fontPx(const QFont& baza, qreal px, int greutate)
{
    QFont f = baza;
    f.setPointSizeF(px * 0.75);
    f.setWeight(QFont::Weight(greutate));
    return f;
}

// ---- icons: drawn in a 24 × 24 box scaled into the square given ----

ui::Pictograma contur(std::function<void(QPainter&)> desen) { return ui::pictogramaContur(std::move(desen)); }

// ---- the glow: a blur made once per size, tinted at paint time ----

// The blurred image of a rounded rectangle of `marime` (corner `raza`), white with the blur
// as alpha, with 3 sigma of free space on every side.
QImage umbraEstompata(QSize marime, qreal raza, qreal sigma)
{
    // Three sigma on each side hold practically the whole blur: with sigma 12 the margin is 36, so
    // a shape 120 wide gives an image 192 wide. `Stralucire::deseneaza` computes the same margin
    // to place the image; the two must change together.
    const int m = int(std::ceil(3 * sigma));
    const int w = marime.width() + 2 * m, h = marime.height() + 2 * m;
    QImage forma(w, h, QImage::Format_ARGB32_Premultiplied);
    forma.fill(Qt::transparent);
    {
        QPainter p(&forma);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(m, m, marime.width(), marime.height()), raza, raza);
    }
    // Just the alpha is blurred, as floats, so that rounding to 8 bits happens once, at the end.
    std::vector<float> a(size_t(w * h));
    for (int y = 0; y < h; ++y) {
        const QRgb* l = reinterpret_cast<const QRgb*>(forma.constScanLine(y));
        for (int x = 0; x < w; ++x)
            a[size_t(y * w + x)] = float(qAlpha(l[x]));
    }
    ui::estompeaza(a, w, h, sigma);
    QImage r(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y) {
        QRgb* l = reinterpret_cast<QRgb*>(r.scanLine(y));
        for (int x = 0; x < w; ++x) {
            // The pixel format is premultiplied, so white at alpha v has v in all four channels.
            // The clamp keeps a rounded result inside a byte.
            const int v = std::clamp(int(std::lround(a[size_t(y * w + x)])), 0, 255);
            l[x] = qRgba(v, v, v, v);
        }
    }
    return r;
}

// One kind of glow: the shape's blur for a few quantised heights, kept for the run. The
// width of the shape used for the blur is fixed; other widths are drawn by stretching the
// middle column, which holds the plateau of the horizontal blur.
class Stralucire {
public:
    Stralucire(int latimeBaza, qreal raza, qreal sigma, int pasInaltime)
        : latime_(latimeBaza), raza_(raza), sigma_(sigma), pas_(pasInaltime)
    {
    }

    // Draws the glow of a rounded rectangle `r` in `culoare` (its alpha included).
    void deseneaza(QPainter& p, const QRectF& r, const QColor& culoare)
    {
        if (r.width() <= 0 || r.height() <= 0 || culoare.alpha() == 0)
            return;
        const int m = int(std::ceil(3 * sigma_));
        // Heights are rounded to the step so that a pill that stretches frame by frame reuses a
        // few images: with a step of 2, a height of 41.2 uses the image for 42. The lower bound of
        // one step keeps a very flat shape from asking for height 0.
        const int hq = std::max(pas_, int(std::lround(r.height() / pas_)) * pas_);
        const QImage& baza = imagine(hq);
        const QRectF tinta = r.adjusted(-m, -m, m, m);
        // Tinted on a scratch image the size of the target, then drawn once.
        const qreal dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
        // The scratch image is in device pixels, so the glow stays sharp on a scaled screen. At
        // least 1 × 1, because a painter cannot open on an empty image.
        const QSize px = (tinta.size() * dpr).toSize().expandedTo(QSize(1, 1));
        if (zgariere_.size() != px)
            zgariere_ = QImage(px, QImage::Format_ARGB32_Premultiplied);
        // The image is reused between calls of the same size, so the previous glow has to be wiped
        // first.
        zgariere_.fill(Qt::transparent);
        {
            QPainter z(&zgariere_);
            z.setRenderHint(QPainter::SmoothPixmapTransform);
            // From here on coordinates are those of the target; the scale also absorbs the
            // rounding of the pixel size.
            z.scale(px.width() / tinta.width(), px.height() / tinta.height());
            const qreal W = tinta.width(), H = tinta.height();
            const int bw = baza.width(), bh = baza.height();
            // Left half, one stretched column, right half: the rounded ends keep their width. With
            // an image 192 wide and a target 248 wide, the halves take 96 each and the column
            // fills the 56 between them.
            if (W >= bw) {
                const int jum = bw / 2;
                z.drawImage(QRectF(0, 0, jum, H), baza, QRectF(0, 0, jum, bh));
                z.drawImage(QRectF(jum, 0, W - 2 * jum, H), baza, QRectF(jum, 0, 1, bh));
                z.drawImage(QRectF(W - jum, 0, jum, H), baza, QRectF(bw - jum, 0, jum, bh));
            } else {
                // Narrower than the image there is no middle to stretch, so the whole image is
                // squeezed, ends included.
                z.drawImage(QRectF(0, 0, W, H), baza);
            }
            // SourceIn keeps the alpha already drawn and replaces the colour: the result is
            // `culoare` weighted by the blur. It must follow the drawing of the blur, since on an
            // empty image it would leave nothing.
            z.setCompositionMode(QPainter::CompositionMode_SourceIn);
            z.fillRect(QRectF(0, 0, W, H), culoare);
        }
        // The inner scope has ended the scratch painter by now, so the image is complete when it
        // is drawn from.
        p.drawImage(tinta, zgariere_);
    }

    int imagini() const { return int(cache_.size()); }

private:
    // The blur for a height is computed the first time it is asked for. The reference points into
    // the hash and holds until the next insertion; `deseneaza` is done with it before it asks for
    // another height.
    const QImage& imagine(int h)
    {
        auto it = cache_.find(h);
        if (it == cache_.end())
            it = cache_.insert(h, umbraEstompata(QSize(latime_, h), raza_, sigma_));
        return *it;
    }

    int latime_;
    qreal raza_, sigma_;
    int pas_;
    QHash<int, QImage> cache_;
    QImage zgariere_;
};

// Built at the first paint and shared by all pills, so a given height is blurred once per run. It
// holds a scratch image without any locking, so it belongs to the thread that paints widgets.
Stralucire& stralucirePastila()
{
    // Wide enough (above 6 sigma) for its middle column to be at the plateau.
    static Stralucire s(120, 7, 12, 2);
    return s;
}

Stralucire& stralucireBara()
{
    // Three pixels is far below 6 sigma, so this blur has no plateau to stretch. It needs none:
    // the bar is drawn 3 wide, its target is 3 + 2 × 12 = 27, the width of the image, and the
    // middle column is drawn one unit wide (13 + 1 + 13).
    static Stralucire s(3, 2, 4, 2);
    return s;
}

} // namespace

// ---------------------------------------------------------------------------------------
// Icons.

ui::Pictograma pictogramePC::casa()
{
    // Each `moveTo` starts a new line within the same path, so roof, walls and door are stroked in
    // one call and a translucent pen does not darken where they meet.
    return contur([](QPainter& p) {
        QPainterPath c;
        c.moveTo(3, 11.5);
        c.lineTo(12, 3.5);
        c.lineTo(21, 11.5);
        c.moveTo(5.5, 9.5);
        c.lineTo(5.5, 20.5);
        c.lineTo(18.5, 20.5);
        c.lineTo(18.5, 9.5);
        c.moveTo(10, 20.5);
        c.lineTo(10, 14.5);
        c.lineTo(14, 14.5);
        c.lineTo(14, 20.5);
        p.drawPath(c);
    });
}

ui::Pictograma pictogramePC::grila()
{
    return contur([](QPainter& p) {
        for (QRectF r : {QRectF(3.5, 3.5, 7, 7), QRectF(13.5, 3.5, 7, 7), QRectF(3.5, 13.5, 7, 7), QRectF(13.5, 13.5, 7, 7)})
            p.drawRoundedRect(r, 1.6, 1.6);
    });
}

ui::Pictograma pictogramePC::istoric()
{
    // `drawArc` counts in sixteenths of a degree, counter-clockwise when positive: from 200° the
    // rim runs 320° clockwise and leaves a gap of 40°.
    return contur([](QPainter& p) {
        // A clock whose rim turns back into an arrow on the left.
        p.drawArc(QRectF(4, 4, 16.5, 16.5), 200 * 16, -320 * 16);
        // The arrow head, then the two hands, which meet at the centre of the rim: 4 + 16.5 / 2 =
        // 12.25.
        QPainterPath c;
        c.moveTo(3.2, 7.5);
        c.lineTo(4.6, 10.9);
        c.lineTo(8, 9.6);
        c.moveTo(12.25, 8);
        c.lineTo(12.25, 12.25);
        c.lineTo(15.2, 14.2);
        p.drawPath(c);
    });
}

ui::Pictograma pictogramePC::clopot() { return ui::pictograme::clopot(); }

ui::Pictograma pictogramePC::tichet()
{
    return contur([](QPainter& p) {
        QPainterPath r;
        r.addRoundedRect(QRectF(3, 6, 18, 12), 2, 2);
        // Circles centred on the left and right edges are cut out of the rectangle, so the outline
        // itself follows the two notches.
        QPainterPath c;
        c.addEllipse(QPointF(3, 12), 2.3, 2.3);
        c.addEllipse(QPointF(21, 12), 2.3, 2.3);
        p.drawPath(r.subtracted(c));
        // Dash lengths are in pen widths. The pattern is set after the outline is drawn, otherwise
        // the outline would be dashed too.
        QPen pen = p.pen();
        pen.setDashPattern({1.2, 1.6});
        p.setPen(pen);
        p.drawLine(QPointF(15, 8), QPointF(15, 16.5));
    });
}

ui::Pictograma pictogramePC::document()
{
    return contur([](QPainter& p) {
        QPainterPath c;
        c.moveTo(6, 3);
        c.lineTo(14, 3);
        c.lineTo(19, 8);
        c.lineTo(19, 21);
        c.lineTo(6, 21);
        c.closeSubpath();
        c.moveTo(14, 3);
        c.lineTo(14, 8);
        c.lineTo(19, 8);
        c.moveTo(9, 12.5);
        c.lineTo(16, 12.5);
        c.moveTo(9, 16.5);
        c.lineTo(16, 16.5);
        p.drawPath(c);
    });
}

ui::Pictograma pictogramePC::portofel()
{
    return contur([](QPainter& p) {
        p.drawRoundedRect(QRectF(3, 7, 18, 13), 2.2, 2.2);
        QPainterPath c;
        c.moveTo(5, 7);
        c.lineTo(15.5, 3.8);
        c.lineTo(16.8, 7);
        p.drawPath(c);
        p.drawRoundedRect(QRectF(14.5, 11, 6.5, 5), 1.5, 1.5);
        p.drawPoint(QPointF(17.2, 13.5));
    });
}

ui::Pictograma pictogramePC::arbore()
{
    return contur([](QPainter& p) {
        p.drawRoundedRect(QRectF(9, 3, 6, 5), 1.2, 1.2);
        p.drawRoundedRect(QRectF(3, 16, 6, 5), 1.2, 1.2);
        p.drawRoundedRect(QRectF(15, 16, 6, 5), 1.2, 1.2);
        QPainterPath c;
        c.moveTo(12, 8);
        c.lineTo(12, 12);
        c.moveTo(6, 16);
        c.lineTo(6, 12);
        c.lineTo(18, 12);
        c.lineTo(18, 16);
        p.drawPath(c);
    });
}

ui::Pictograma pictogramePC::premium()
{
    return contur([](QPainter& p) {
        p.drawEllipse(QPointF(12, 9.5), 6.5, 6.5);
        QPainterPath c;
        c.moveTo(8.6, 15);
        c.lineTo(7.2, 21);
        c.lineTo(12, 19);
        c.lineTo(16.8, 21);
        c.lineTo(15.4, 15);
        p.drawPath(c);
        // A small star in the seal.
        QPolygonF stea;
        // Ten corners, 36° apart, alternate between the outer radius 3.2 and the inner 1.4, which
        // makes five points. The first is at -90°, which is up because y grows downwards: (12,
        // 6.4).
        for (int i = 0; i < 10; ++i) {
            const qreal r = i % 2 ? 1.4 : 3.2;
            const qreal a = -M_PI / 2 + i * M_PI / 5;
            stea << QPointF(12 + r * std::cos(a), 9.6 + r * std::sin(a));
        }
        // The fill takes the pen's colour, so it has to be read before the pen is removed.
        p.setBrush(p.pen().color());
        p.setPen(Qt::NoPen);
        p.drawPolygon(stea);
    });
}

ui::Pictograma pictogramePC::persoana()
{
    return contur([](QPainter& p) {
        p.drawEllipse(QPointF(12, 8), 4, 4);
        QPainterPath c;
        c.moveTo(4.5, 20.5);
        // The arc starts at 180° of its box, exactly at (4.5, 20.5) where the path stands, so no
        // joining line appears; it sweeps clockwise over the top to (19.5, 20.5).
        c.arcTo(QRectF(4.5, 14, 15, 13), 180, -180);
        p.drawPath(c);
    });
}

// ---------------------------------------------------------------------------------------

QColor accentMeniuPC(int index)
{
    static constexpr std::array<quint32, 10> accente {
        0xFFE5262D, 0xFF3B82F6, 0xFF06B6D4, 0xFFF59E0B, 0xFF10B981,
        0xFF14B8A6, 0xFF22C55E, 0xFFA855F7, 0xFFEC4899, 0xFF8B5CF6,
    };
    // The remainder of a negative number is negative in C++, hence the second step: -1 gives 9 and
    // 12 gives 2, so any index finds a colour.
    return QColor::fromRgba(accente[size_t(((index % 10) + 10) % 10)]);
}

// Empty text means no badge to the code that draws it. 99 is shown as it is, 100 becomes "99+".
QString textInsignaPC(int necitite)
{
    if (necitite <= 0)
        return {};
    return necitite >= 100 ? QStringLiteral("99+") : QString::number(necitite);
}


// ---------------------------------------------------------------------------------------
// The pill.

qreal PastilaLichidaPainter::easeInOut(qreal t)
{
    // Cubic Bézier (0.42, 0, 0.58, 1): solve x(u) = t for u, return y(u).
    t = std::clamp(t, 0.0, 1.0);
    // x(u) rises steadily between 0 and 1, so halving the interval finds its u; 40 halvings leave
    // an error below 1e-12. For t = 0.5 the first guess, u = 0.5, already gives x = 0.5 and y =
    // 0.5.
    const qreal x1 = 0.42, x2 = 0.58;
    const auto bx = [&](qreal u) { return 3 * (1 - u) * (1 - u) * u * x1 + 3 * (1 - u) * u * u * x2 + u * u * u; };
    qreal lo = 0, hi = 1, u = t;
    for (int i = 0; i < 40; ++i) {
        u = (lo + hi) / 2;
        if (bx(u) < t)
            lo = u;
        else
            hi = u;
    }
    return 3 * (1 - u) * u * u + u * u * u; // y1 = 0, y2 = 1
}

QRectF PastilaLichidaPainter::forma(const QRectF& a, const QRectF& b, qreal t)
{
    // The rectangle travels on the eased time `e`, while `s` is 0 at both ends and 1 halfway, so
    // the stretch vanishes where the pill rests.
    const qreal e = ui::curbe::easeInOutCubic(t);
    const qreal s = std::sin(M_PI * t);
    const qreal d = b.center().y() - a.center().y();
    // The stretch is half the distance, at most 0.9 of the height. Between boxes 40 high and 44
    // apart k is 22, so halfway the pill is 62 high; for a jump of 200 the limit gives 36, so 76.
    const qreal k = std::min(std::abs(d) / 2, 0.9 * a.height());
    const qreal directie = d > 0 ? 1 : (d < 0 ? -1 : 0);
    const auto lerp = [e](qreal x, qreal y) { return x + (y - x) * e; };
    const qreal stanga = lerp(a.left(), b.left());
    const qreal dreapta = lerp(a.right(), b.right());
    // The centre leans ahead in the direction of travel by 0.22 of the stretch, 4.84 pixels at the
    // middle of that 44-pixel step.
    const qreal centru = lerp(a.center().y(), b.center().y()) + s * k * 0.22 * directie;
    const qreal inaltime = lerp(a.height(), b.height()) + s * k;
    return QRectF(stanga, centru - inaltime / 2, dreapta - stanga, inaltime);
}

// `t` is the plain time of the animation: colour and shape each apply their own curve to it.
QColor PastilaLichidaPainter::culoare(const QColor& de, const QColor& la, qreal t)
{
    return ui::amesteca(de, la, easeInOut(t));
}

// Compares the inputs, not the picture. The animation's `finished` handler, for example, sets t to
// 1 again after the last step; an equal value then costs no repaint.
bool PastilaLichidaPainter::trebuieRedesenat(const PastilaLichidaPainter& v) const
{
    return t != v.t || de != v.de || la != v.la || culoareDe != v.culoareDe || culoareLa != v.culoareLa;
}

// 36 less the inset of 2 is 34, so 35 leaves a pixel for soft edges. If the glow or its sigma
// grows, this margin must grow with it, or the moving pill leaves traces.
QRectF PastilaLichidaPainter::zona() const
{
    // The glow reaches 3 sigma (36) beyond the pill less its 2-pixel inset.
    return forma(de, la, t).adjusted(-35, -35, 35, 35).toAlignedRect();
}

void PastilaLichidaPainter::deseneaza(QPainter& p) const
{
    const QRectF r = forma(de, la, t);
    const QColor c = culoare(culoareDe, culoareLa, t);
    // The given opacity multiplies the accent's own alpha instead of replacing it.
    const auto cu = [&c](qreal alfa) {
        QColor x = c;
        x.setAlphaF(float(c.alphaF() * alfa));
        return x;
    };
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);

    stralucirePastila().deseneaza(p, r.adjusted(2, 2, -2, -2), cu(0.28));

    QLinearGradient g(r.topLeft(), r.topRight());
    g.setColorAt(0, cu(0.30));
    g.setColorAt(1, cu(0.10));
    p.setBrush(g);
    p.drawRoundedRect(r, raza, raza);

    // A 1-pixel pen is centred on its path, so half a pixel inwards puts the border on whole
    // pixels inside the pill; the corner radius shrinks by the same half.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(cu(0.38), 1));
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), raza - 0.5, raza - 0.5);

    // Nine pixels are left free above and below: a pill 62 high has a bar of 44. Under a height of
    // 22 the bar stays at 4, so it cannot turn negative.
    const QRectF bara(r.left() + 1, r.top() + 9, 3, std::max<qreal>(4, r.height() - 18));
    stralucireBara().deseneaza(p, bara, cu(0.70));
    p.setPen(Qt::NoPen);
    p.setBrush(ui::amesteca(c, Qt::white, 0.25));
    p.drawRoundedRect(bara, 2, 2);
    p.restore();
}

StratPastilaPC::StratPastilaPC(QWidget* parinte) : QWidget(parinte)
{
    // The layer covers the whole menu, so it must let the mouse through wherever no entry lies
    // above it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

bool StratPastilaPC::seteaza(const PastilaLichidaPainter& p)
{
    if (p_ && !p.trebuieRedesenat(*p_))
        return false;
    // The old place is repainted along with the new one, otherwise the previous pill would stay on
    // screen. It is read from `p_` before `p_` is replaced.
    QRegion zona = p.zona().toAlignedRect();
    if (p_)
        zona += p_->zona().toAlignedRect();
    p_ = p;
    update(zona);
    return true;
}

void StratPastilaPC::paintEvent(QPaintEvent*)
{
    if (!p_)
        return;
    ++desenari_;
    QPainter g(this);
    p_->deseneaza(g);
}

// ---------------------------------------------------------------------------------------
// An entry.

ElementMeniuPC::ElementMeniuPC(int index, IntrareMeniuPC intrare, bool selectat, bool lat,
                               ValoareNotificata<int>* necitite, QWidget* parinte)
    : QAbstractButton(parinte)
    , index_(index)
    , intrare_(std::move(intrare))
    , selectat_(selectat)
    , lat_(lat)
    , valoareNecitite_(necitite)
{
    setFocusPolicy(Qt::NoFocus); // the menu lets one entry at a time into the Tab order
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setText(intrare_.eticheta);
    setAccessibleName(intrare_.eticheta);
    // The narrow menu shows icons alone, so the label moves to the tooltip.
    setToolTip(lat_ ? QString() : intrare_.eticheta);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // `necitite` may be null, and then the entry has no badge. A change of the count asks for a
    // repaint, but the content is drawn anew just when the badge text differs: 120 to 121 stays
    // "99+".
    if (valoareNecitite_)
        connect(valoareNecitite_, &NotificatorValoare::schimbat, this, qOverload<>(&QWidget::update));
}

// The gap above and below is part of the widget, so the mouse meets no dead strip between
// neighbouring entries.
QSize ElementMeniuPC::sizeHint() const { return QSize(lat_ ? 180 : 48, inaltime + 2 * spatiu); }

void ElementMeniuPC::seteazaSelectat(bool da)
{
    if (da == selectat_)
        return;
    selectat_ = da;
    update();
}

void ElementMeniuPC::seteazaLat(bool da)
{
    if (da == lat_)
        return;
    lat_ = da;
    setToolTip(lat_ ? QString() : intrare_.eticheta);
    // The size hint depends on the width mode. This also sends the menu a layout request, after
    // which it measures the pill's place again.
    updateGeometry();
    update();
}

QString ElementMeniuPC::textInsigna() const
{
    if (!lat_ || !valoareNecitite_)
        return {};
    return textInsignaPC(valoareNecitite_->valoare());
}

QColor ElementMeniuPC::culoareIcon() const
{
    // In whole 8-bit channels, as it is painted.
    return selectat_ ? QColor::fromRgba(ui::amesteca(accentMeniuPC(index_), Qt::white, 0.35).rgba())
                     : QColor::fromRgba(kInactiv);
}

void ElementMeniuPC::enterEvent(QEnterEvent* e)
{
    QAbstractButton::enterEvent(e);
    Q_EMIT hover(true);
}

void ElementMeniuPC::leaveEvent(QEvent* e)
{
    QAbstractButton::leaveEvent(e);
    Q_EMIT hover(false);
}

void ElementMeniuPC::paintEvent(QPaintEvent*)
{
    // The content is drawn into an image when something it shows changed, and copied
    // otherwise: repaints caused by the pill moving underneath cost a copy.
    const qreal dpr = devicePixelRatioF();
    // The key has to name everything changeable that `deseneazaContinut` reads. An input added
    // there and not here would leave the old image on screen.
    const QString cheie = QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                              .arg(width()).arg(height()).arg(dpr).arg(int(selectat_)).arg(int(lat_))
                              .arg(textInsigna(), font().key());
    if (cheie != cheie_ || imagine_.isNull()) {
        imagine_ = QPixmap((size() * dpr).expandedTo(QSize(1, 1)));
        // Set before the painter opens, so that the content is drawn in logical units: at a ratio
        // of 1.5 an entry of 180 × 44 fills 270 × 66 pixels.
        imagine_.setDevicePixelRatio(dpr);
        imagine_.fill(Qt::transparent);
        QPainter p(&imagine_);
        deseneazaContinut(p);
        cheie_ = cheie;
        ++randari_;
    }
    QPainter p(this);
    p.drawPixmap(0, 0, imagine_);
    // The focus ring is drawn outside the kept image, so gaining or losing focus does not redraw
    // the content.
    if (ui::focusVizibil(this))
        ui::deseneazaFocus(p, QRectF(0, spatiu, width(), inaltime), 8);
}

void ElementMeniuPC::keyPressEvent(QKeyEvent* e)
{
    // Keys of the numeric pad carry a modifier of their own; without removing it, its Enter and
    // arrows would not be recognised here.
    const Qt::KeyboardModifiers m = e->modifiers() & ~Qt::KeypadModifier;
    if (m == Qt::NoModifier) {
        switch (e->key()) {
        case Qt::Key_Up: Q_EMIT sageata(-1); return e->accept();
        case Qt::Key_Down: Q_EMIT sageata(1); return e->accept();
        // The menu adds the step to the entry's index and clamps the sum, so 1000 simply means "to
        // the end": from entry 3, Home gives -997 and lands on 0. Up on the first entry stays
        // there, without wrapping.
        case Qt::Key_Home: Q_EMIT sageata(-1000); return e->accept();
        case Qt::Key_End: Q_EMIT sageata(1000); return e->accept();
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // A held Enter clicks once. The repeats are still accepted, so they do not travel on
            // to the parent.
            if (!e->isAutoRepeat())
                click();
            return e->accept();
        default: break;
        }
    }
    QAbstractButton::keyPressEvent(e);
}

void ElementMeniuPC::focusInEvent(QFocusEvent* e)
{
    QAbstractButton::focusInEvent(e);
    update();
}

void ElementMeniuPC::focusOutEvent(QFocusEvent* e)
{
    QAbstractButton::focusOutEvent(e);
    update();
}

void ElementMeniuPC::deseneazaContinut(QPainter& p) const
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF cutie(0, spatiu, width(), inaltime);
    const qreal icon = 19;
    if (!lat_) {
        intrare_.icon(p, QRectF(cutie.center().x() - icon / 2, cutie.center().y() - icon / 2, icon, icon), culoareIcon());
        return;
    }
    qreal x = 12;
    intrare_.icon(p, QRectF(x, cutie.center().y() - icon / 2, icon, icon), culoareIcon());
    // The label starts at 12 + 19 + 12 = 43.
    x += icon + 12;
    qreal dreapta = cutie.right() - 10;

    const QString insigna = textInsigna();
    if (!insigna.isEmpty()) {
        const QFont f = fontPx(font(), 11, 700);
        const qreal lt = QFontMetricsF(f).horizontalAdvance(insigna);
        // At least as wide as high, so a single digit sits in a circle; a text 20 wide gives a
        // badge of 32.
        const qreal h = 18, w = std::max(h, lt + 12);
        const QRectF r(dreapta - w, cutie.center().y() - h / 2, w, h);
        p.setPen(Qt::NoPen);
        p.setBrush(P::c(P::brand));
        p.drawRoundedRect(r, h / 2, h / 2);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(r, Qt::AlignCenter, insigna);
        // The label ends 8 pixels before the badge and is shortened with an ellipsis if it does
        // not fit.
        dreapta = r.left() - 8;
    }

    const QFont f = fontPx(font(), 13.5, 500);
    p.setFont(f);
    p.setPen(selectat_ ? QColor(Qt::white) : QColor::fromRgba(kInactiv));
    const QRectF zonaText(x, cutie.top(), std::max<qreal>(0, dreapta - x), cutie.height());
    p.drawText(zonaText, Qt::AlignVCenter | Qt::AlignLeft,
               QFontMetricsF(f).elidedText(intrare_.eticheta, Qt::ElideRight, zonaText.width()));
}

// ---------------------------------------------------------------------------------------
// The menu.

namespace {

// The thin line before "Cereri".
class Despartitor : public QWidget {
public:
    Despartitor()
    {
        setFixedHeight(13);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // Six pixels above, one of line, six below make up the fixed height of 13.
        p.fillRect(QRect(10, 6, width() - 20, 1), P::c(P::linie));
    }
};

} // namespace

MeniuPC::MeniuPC(int selectat, QList<IntrareMeniuPC> intrari, QWidget* parinte)
    : QWidget(parinte), selectat_(selectat)
{
    // Qt no longer clears the background, so `paintEvent` must fill the whole area it is asked
    // for.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    // Created before the entries, so it lies below them, and left out of the layout: `resizeEvent`
    // gives it its size.
    strat_ = new StratPastilaPC(this);
    strat_->hide(); // until there is a target

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(8, 10, 8, 10);
    l->setSpacing(0);
    // The position in `intrari` is also the page number and the choice of accent. The separator
    // before 4, the stretch that pushes entries from 9 on to the bottom, and the unread count on 3
    // all depend on that order.
    for (int i = 0; i < intrari.size(); ++i) {
        if (i == 4)
            l->addWidget(new Despartitor);
        if (i == 9)
            l->addStretch(1);
        auto* e = new ElementMeniuPC(i, intrari.at(i), i == selectat_, lat_,
                                     i == 3 ? &NotificariPC::necitite() : nullptr, this);
        connect(e, &QAbstractButton::clicked, this, [i] { NavPC::pagina().seteaza(i); });
        connect(e, &ElementMeniuPC::sageata, this, [this, i](int pas) { focalizeaza(std::clamp(i + pas, 0, numar() - 1)); });
        // The menu paints the hover background itself, under the pill. Leaving clears the pointer
        // just if it still names this entry, so a late leave cannot undo the enter of the next
        // one.
        connect(e, &ElementMeniuPC::hover, this, [this, e](bool inauntru) {
            if (inauntru)
                subMouse_ = e;
            else if (subMouse_ == e)
                subMouse_ = nullptr;
            update(e->geometry());
        });
        l->addWidget(e);
        elemente_.append(e);
    }
    l->addSpacing(6);
    indiciu_ = new QLabel(indiciu, this);
    indiciu_->setWordWrap(true);
    indiciu_->setFont(fontPx(font(), 10.5, 400));
    indiciu_->setStyleSheet(QStringLiteral("color: #8b97aa; background: transparent; padding: 0 6px;"));
    l->addWidget(indiciu_);
    seteazaCurent(selectat_);
    actualizeazaLatimea();
}

MeniuPC::~MeniuPC() = default;

// Made at the first move. It runs linearly from 0 to 1, because the painter applies the easing;
// `finished` pins t at exactly 1.
QVariantAnimation* MeniuPC::controler()
{
    if (!c_) {
        c_ = new QVariantAnimation(this);
        c_->setStartValue(0.0);
        c_->setEndValue(1.0);
        c_->setDuration(durataMs);
        connect(c_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            t_ = v.toReal();
            actualizeazaStrat();
        });
        connect(c_, &QVariantAnimation::finished, this, [this] {
            t_ = 1;
            actualizeazaStrat();
        });
    }
    return c_;
}

void MeniuPC::seteazaSelectat(int index)
{
    if (index == selectat_)
        return;
    selectat_ = index;
    for (ElementMeniuPC* e : std::as_const(elemente_))
        e->seteazaSelectat(e->index() == selectat_);
    // Tab comes back to the page shown, unless the keyboard is on the menu now.
    const ElementMeniuPC* c = element(curent_);
    if (!c || !c->hasFocus())
        seteazaCurent(selectat_);
    // The colours of the entries change at once; the pill follows when the queued measurement has
    // run.
    programeazaMasurare();
}

void MeniuPC::seteazaCurent(int i)
{
    // The inner `max` serves an empty menu: the upper bound would be -1, and `std::clamp` is
    // undefined when it lies below the lower one.
    curent_ = std::clamp(i, 0, std::max(0, numar() - 1));
    for (ElementMeniuPC* e : std::as_const(elemente_))
        e->setFocusPolicy(e->index() == curent_ ? Qt::TabFocus : Qt::NoFocus);
}

// Moves the keyboard focus without changing the page; the page changes on a click, which Enter
// also triggers.
void MeniuPC::focalizeaza(int i)
{
    if (numar() == 0)
        return;
    seteazaCurent(i);
    // As a Tab would: the ring shows.
    element(curent_)->setFocus(Qt::TabFocusReason);
}

// Nothing is returned until the entry is visible and laid out, so the pill is not sent to a
// meaningless place. The entry's outer gaps are taken off: the pill covers the box alone.
std::optional<QRectF> MeniuPC::rect(int i) const
{
    const ElementMeniuPC* e = element(i);
    if (!e || !isVisible() || !e->isVisible() || e->geometry().isEmpty())
        return std::nullopt;
    const QRect g(e->mapTo(this, QPoint(0, 0)), e->size());
    return QRectF(g).adjusted(0, ElementMeniuPC::spatiu, 0, -ElementMeniuPC::spatiu);
}

void MeniuPC::masoara()
{
    const std::optional<QRectF> r = rect(selectat_);
    if (!r)
        return;
    // The first measurement places the pill on the entry without any travel.
    if (deIdx_ < 0)
        deIdx_ = laIdx_ = selectat_;
    if (tinta_ && selectat_ != laIdx_) {
        // From wherever the pill is now, towards the new entry.
        const QRectF acum = t_ < 1 && start_
                                ? QRectF(start_->topLeft() + (tinta_->topLeft() - start_->topLeft()) * t_,
                                         start_->size() + (tinta_->size() - start_->size()) * t_)
                                : *tinta_;
        // `acum` was worked out from the old start, target and time, so those are overwritten only
        // now; likewise `deIdx_` takes the old `laIdx_` before that one changes.
        start_ = acum;
        deIdx_ = laIdx_;
        tinta_ = *r;
        laIdx_ = selectat_;
        QVariantAnimation* c = controler();
        // `start` does nothing on a running animation; stopping first makes it begin again from 0.
        c->stop();
        t_ = 0;
        actualizeazaStrat();
        c->start();
    } else if (!tinta_ || *r != *tinta_) {
        // The same entry has moved, for instance after a resize. At rest both ends shift together;
        // during a run just the target does, so the movement goes on and ends at the new place.
        tinta_ = *r;
        if (t_ >= 1)
            start_ = *r;
        actualizeazaStrat();
    }
}

void MeniuPC::actualizeazaStrat()
{
    if (!tinta_)
        return;
    PastilaLichidaPainter p;
    p.de = start_.value_or(*tinta_);
    p.la = *tinta_;
    p.t = t_;
    p.culoareDe = accentMeniuPC(deIdx_);
    p.culoareLa = accentMeniuPC(laIdx_);
    strat_->seteaza(p);
    // `isHidden` looks at the layer's own flag, not at whether its parents are on screen.
    if (strat_->isHidden())
        strat_->show();
}

void MeniuPC::programeazaMasurare()
{
    // Several changes in one turn of the event loop lead to a single measurement.
    if (masurareProgramata_)
        return;
    masurareProgramata_ = true;
    // After the layout that this change causes has run.
    QMetaObject::invokeMethod(this, [this] {
        // Cleared before measuring, so that a change caused by the measurement can queue another.
        masurareProgramata_ = false;
        masoara();
    }, Qt::QueuedConnection);
}

void MeniuPC::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    // Painted from the bottom up: panel, edge line, hover. The pill layer and then the entries
    // come above, as child widgets.
    p.fillRect(e->rect(), QColor::fromRgba(kPanou));
    p.fillRect(QRect(width() - 1, 0, 1, height()), P::c(P::linie));
    if (subMouse_ && subMouse_->isEnabled()) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(kHover));
        const QRect g = subMouse_->geometry().adjusted(0, ElementMeniuPC::spatiu, 0, -ElementMeniuPC::spatiu);
        p.drawRoundedRect(g, 8, 8);
    }
}

void MeniuPC::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // Qualified because `MeniuPC::rect(int)` hides the base class's `rect()`.
    strat_->setGeometry(QWidget::rect());
    strat_->lower();
    programeazaMasurare();
}

void MeniuPC::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Qt reports a new parent to the moved widget alone. If an ancestor was moved instead, the
    // change of window is noticed here.
    urmaresteFereastra();
    actualizeazaLatimea();
    programeazaMasurare();
}

bool MeniuPC::event(QEvent* e)
{
    if (e->type() == QEvent::ParentChange)
        urmaresteFereastra();
    if (e->type() == QEvent::LayoutRequest)
        programeazaMasurare();
    return QWidget::event(e);
}

bool MeniuPC::eventFilter(QObject* o, QEvent* e)
{
    if (o == fereastra_ && e->type() == QEvent::Resize)
        actualizeazaLatimea();
    // The window's event is observed and passed on, not consumed.
    return QWidget::eventFilter(o, e);
}

void MeniuPC::urmaresteFereastra()
{
    QWidget* f = window();
    if (f == fereastra_)
        return;
    if (fereastra_)
        fereastra_->removeEventFilter(this);
    fereastra_ = f;
    // Without a parent the menu is its own window, and then there is no other window to listen to.
    if (f && f != this)
        f->installEventFilter(this);
    actualizeazaLatimea();
}

void MeniuPC::actualizeazaLatimea()
{
    const QWidget* f = window();
    // A frame not yet placed in its window has no window width to go by: the menu waits, wide,
    // for the window it will show in (it looks again when shown).
    const bool lat = !f || f == this || !f->isVisible() || f->width() >= pragFereastra;
    // Runs at each resize of the window, even when the mode stays the same; `seteazaLat` ignores
    // an unchanged value, so the entries are not laid out again for nothing.
    lat_ = lat;
    setFixedWidth(lat ? latimeLata : latimeIngusta);
    indiciu_->setVisible(lat);
    for (ElementMeniuPC* e : std::as_const(elemente_))
        e->seteazaLat(lat);
    programeazaMasurare();
}

#include "moc_meniu_pc.cpp"
