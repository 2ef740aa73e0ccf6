#include "media/evenimente/fata_decupata.h"

#include "media/evenimente/poze_randuri.h"
#include "ui/theme.h"

#include <QJsonValue>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

constexpr qreal margine = 0.35;

QPainterPath forma(const QRectF& r, bool oval)
{
    QPainterPath p;
    if (oval)
        p.addEllipse(r);
    else
        p.addRoundedRect(r, r.width() * 0.14, r.width() * 0.14);
    return p;
}

} // namespace

std::optional<QRectF> FataDecupata::cutieUtila(const QJsonObject& c)
{
    const QJsonValue x = c.value(QLatin1String("x")), y = c.value(QLatin1String("y")),
                     w = c.value(QLatin1String("width")), h = c.value(QLatin1String("height"));
    if (!x.isDouble() || !y.isDouble() || !w.isDouble() || !h.isDouble())
        return std::nullopt;
    const QRectF r(x.toDouble(), y.toDouble(), w.toDouble(), h.toDouble());
    if (!std::isfinite(r.x()) || !std::isfinite(r.y()) || !std::isfinite(r.width()) || !std::isfinite(r.height())
        || r.width() <= 0 || r.height() <= 0 || !r.intersects(QRectF(0, 0, 1, 1)))
        return std::nullopt;
    return r;
}

QRectF FataDecupata::regiune(QSize m, const std::optional<QRectF>& cutie)
{
    const QRectF poza(QPointF(0, 0), QSizeF(m));
    if (!cutie)
        return poza;
    const QRectF b(cutie->x() * m.width(), cutie->y() * m.height(), cutie->width() * m.width(),
                   cutie->height() * m.height());
    QRectF r = b.adjusted(-margine * b.width(), -margine * b.height(), margine * b.width(), margine * b.height());
    const qreal latura = std::min(std::max(r.width(), r.height()), qreal(std::min(m.width(), m.height())));
    r = QRectF(0, 0, latura, latura);
    r.moveCenter(b.center());
    // Inside the photo where it allows: shifted back rather than cut.
    if (r.left() < 0)
        r.moveLeft(0);
    if (r.top() < 0)
        r.moveTop(0);
    if (r.right() > poza.right())
        r.moveRight(poza.right());
    if (r.bottom() > poza.bottom())
        r.moveBottom(poza.bottom());
    return r;
}

QImage FataDecupata::decupeaza(const QImage& poza, const QJsonObject& cutie, int latura, bool oval)
{
    if (poza.isNull() || latura < 1)
        return {};
    const std::optional<QRectF> c = cutieUtila(cutie);
    QImage r(latura, latura, QImage::Format_ARGB32_Premultiplied);
    r.fill(Qt::transparent);
    QPainter p(&r);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF tinta(0, 0, latura, latura);
    p.setClipPath(forma(tinta, oval));
    const QRectF sursa = regiune(poza.size(), c);
    if (c) {
        p.drawImage(tinta, poza, sursa);
    } else {
        // The whole photo, fitted and centred.
        QSizeF s = QSizeF(poza.size()).scaled(tinta.size(), Qt::KeepAspectRatio);
        QRectF t(QPointF(0, 0), s);
        t.moveCenter(tinta.center());
        p.drawImage(t, poza);
    }
    return r;
}

FataDecupata::FataDecupata(QString foto, QJsonObject cutie, int marime, bool oval, QWidget* parinte)
    : QWidget(parinte), foto_(std::move(foto)), cutie_(std::move(cutie)), marime_(marime), oval_(oval)
{
    setFixedSize(marime_, marime_);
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
    const int latura = int(std::ceil(marime_ * devicePixelRatioF()));
    if (const QImage* img = PozeRanduri::i().gataFata(foto_, cutie_, latura, oval_)) {
        imagine_ = *img;
        esuata_ = false;
    } else if (PozeRanduri::i().esuatFata(foto_) || foto_.isEmpty()) {
        esuata_ = true;
    } else {
        PozeRanduri::i().cereFata(foto_);
    }
    update();
}

void FataDecupata::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    if (!imagine_.isNull()) {
        p.drawImage(r, imagine_);
        return;
    }
    // The face placeholder: a head and shoulders on the soft ground.
    p.setPen(Qt::NoPen);
    p.setBrush(ui::kSoft());
    p.drawPath(forma(r, oval_));
    p.setBrush(ui::kMut());
    const qreal s = r.width();
    p.drawEllipse(QPointF(s / 2, s * 0.4), s * 0.16, s * 0.16);
    QPainterPath umeri;
    umeri.addEllipse(QRectF(s * 0.22, s * 0.62, s * 0.56, s * 0.5));
    p.setClipPath(forma(r, oval_));
    p.drawPath(umeri);
}

#include "moc_fata_decupata.cpp"
