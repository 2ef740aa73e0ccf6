/*
 * Shows a face cut out of a larger photo, as an oval or a rounded square, with a drawn face icon
 * until a picture is there. The static functions are the geometry and the cutting: a JSON box in
 * fractions of the photo is checked, widened, turned into a square in pixels and scaled to the
 * wanted side. The widget itself does not cut; it asks the shared PozeRanduri for a finished image
 * and asks again when that object signals that its photo arrived or failed.
 */
#include "media/evenimente/fata_decupata.h"

#include "media/evenimente/poze_randuri.h"
#include "ui/theme.h"

#include <QJsonValue>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

constexpr qreal margine = 0.35;
constexpr qreal minimFractie = 0.05;
constexpr qreal razaColt = 10;

QPainterPath forma(const QRectF& r, bool oval)
{
    QPainterPath p;
    if (oval)
        p.addEllipse(r);
    else
        p.addRoundedRect(r, razaColt, razaColt);
    return p;
}

bool numar(const QJsonValue& v) { return v.isDouble() && std::isfinite(v.toDouble()); }

} // namespace

// A missing, non-numeric or non-finite field, or a width of zero or less, gives no box, and
// regiune then uses the whole photo.
std::optional<QRectF> FataDecupata::cutieUtila(const QJsonObject& c)
{
    const QJsonValue x = c.value(QLatin1String("x")), y = c.value(QLatin1String("y")),
                     w = c.value(QLatin1String("width")), h = c.value(QLatin1String("height"));
    if (!numar(w) || w.toDouble() <= 0 || !numar(x) || !numar(y) || !numar(h))
        return std::nullopt;
    return QRectF(x.toDouble(), y.toDouble(), w.toDouble(), h.toDouble());
}

// Widens the box by 35% of its size on each side and keeps it inside the photo. A box at x 0.4,
// width 0.2 becomes x 0.33, width 0.34; one at x 0.9, width 0.1 starts at 0.865 and is cut to
// 0.135. Capping the origin at 0.95 leaves at least 0.05 for the size, which keeps the bounds of
// the later clamps in order.
QRectF FataDecupata::regiuneFractii(const QRectF& b)
{
    const qreal mx = margine * b.width(), my = margine * b.height();
    const qreal stanga = std::clamp(b.x() - mx, 0.0, 1.0 - minimFractie);
    const qreal sus = std::clamp(b.y() - my, 0.0, 1.0 - minimFractie);
    const qreal cw = std::clamp(b.width() + 2 * mx, minimFractie, 1.0 - stanga);
    const qreal ch = std::clamp(b.height() + 2 * my, minimFractie, 1.0 - sus);
    return QRectF(stanga, sus, cw, ch);
}

QRectF FataDecupata::regiune(QSize m, const std::optional<QRectF>& cutie)
{
    QRectF r(QPointF(0, 0), QSizeF(m));
    if (cutie) {
        const QRectF f = regiuneFractii(*cutie);
        r = QRectF(f.x() * m.width(), f.y() * m.height(), f.width() * m.width(), f.height() * m.height());
    }
    // Cover: the square takes the shorter side, centred on the region.
    const qreal latura = std::min(r.width(), r.height());
    QRectF p(0, 0, latura, latura);
    p.moveCenter(r.center());
    return p;
}

QImage FataDecupata::decupeaza(const QImage& poza, const QJsonObject& cutie, int latura, bool oval)
{
    if (poza.isNull() || latura < 1)
        return {};
    QImage r(latura, latura, QImage::Format_ARGB32_Premultiplied);
    r.fill(Qt::transparent);
    QPainter p(&r);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF tinta(0, 0, latura, latura);
    // Only the oval is cut into the image, leaving transparent corners; the rounded square's
    // corners come from the clip in paintEvent.
    if (oval)
        p.setClipPath(forma(tinta, true));
    p.drawImage(tinta, poza, regiune(poza.size(), cutieUtila(cutie)));
    return r;
}

void FataDecupata::deseneazaPictograma(QPainter& p, const QRectF& r, const QColor& culoare)
{
    // A face in outline on a 24-unit grid: the head, two eyes, a smile.
    p.save();
    p.translate(r.topLeft());
    p.scale(r.width() / 24, r.height() / 24);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(culoare, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(12, 12), 8.5, 9);
    // A point drawn with the round-capped pen shows as a dot 1.8 units wide.
    p.drawPoint(QPointF(9, 10.5));
    p.drawPoint(QPointF(15, 10.5));
    // Qt counts arcs in sixteenths of a degree, counter-clockwise from three o'clock, so 200° to
    // 340° passes through the bottom and makes the smile.
    p.drawArc(QRectF(8.5, 11, 7, 5.5), 200 * 16, 140 * 16);
    p.restore();
}

FataDecupata::FataDecupata(QString foto, QJsonObject cutie, int marime, bool oval, QWidget* parinte)
    : QWidget(parinte), foto_(std::move(foto)), cutie_(std::move(cutie)), marime_(marime), oval_(oval)
{
    setFixedSize(marime_, marime_);
    // The signal reaches every face widget, so each one reacts only to its own photo.
    connect(&PozeRanduri::i(), &PozeRanduri::sositaFata, this, [this](const QString& a) {
        if (a == foto_)
            preia();
    });
    connect(&PozeRanduri::i(), &PozeRanduri::esuataFata, this, [this](const QString& a) {
        if (a == foto_)
            preia();
    });
    preia();
}

void FataDecupata::preia()
{
    // The side is in device pixels, rounded up: 45 at a ratio of 1.5 asks for 68, so the image is
    // not enlarged when painted.
    const int latura = int(std::ceil(marime_ * devicePixelRatioF()));
    if (const QImage* img = PozeRanduri::i().gataFata(foto_, cutie_, latura, oval_)) {
        imagine_ = *img;
        esuata_ = false;
    } else if (PozeRanduri::i().esuatFata(foto_) || foto_.isEmpty()) {
        esuata_ = true;
    } else {
        // Reached only for a non-empty name that is neither ready nor failed; the answer comes
        // back through the signals connected in the constructor, which run this method again.
        PozeRanduri::i().cereFata(foto_);
    }
    update();
}

void FataDecupata::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF r = rect();
    // Set before both branches, so the picture and the placeholder get the same outline.
    p.setClipPath(forma(r, oval_));
    if (!imagine_.isNull()) {
        p.drawImage(r, imagine_);
        return;
    }
    // The placeholder: a face icon of half the side on the soft colour.
    p.fillRect(r, ui::kSoft());
    QRectF icon(0, 0, r.width() / 2, r.height() / 2);
    icon.moveCenter(r.center());
    deseneazaPictograma(p, icon, ui::kMut());
}

#include "moc_fata_decupata.cpp"
