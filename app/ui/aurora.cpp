/*
 * Paints three radial glows behind an optional child that fills the widget. The glows are drawn
 * into a pixmap, and a repaint copies from it while its size still fits the widget; a resize drops
 * it. With the light palette nothing is painted here.
 */
#include "ui/aurora.h"
#include "ui/desen.h"
#include "ui/theme.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRadialGradient>
#include <QVBoxLayout>

namespace ui {

FundalAurora::FundalAurora(QWidget* copil, QWidget* parinte) : QWidget(parinte), copil_(copil)
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    if (copil)
        l->addWidget(copil);
}

void FundalAurora::resizeEvent(QResizeEvent*) { cache_ = QPixmap(); }

void FundalAurora::paintEvent(QPaintEvent* ev)
{
    if (!temaIntunecata)
        return;
    if (cache_.isNull() || cache_.deviceIndependentSize() != QSizeF(size())) {
        const qreal dpr = devicePixelRatioF();
        // The pixmap is made in device pixels: 800 × 600 at ratio 1.5 gives 1200 × 900, and the
        // painter still works in widget units.
        cache_ = QPixmap((QSizeF(size()) * dpr).toSize());
        cache_.setDevicePixelRatio(dpr);
        cache_.fill(Qt::transparent);
        QPainter q(&cache_);
        q.setRenderHint(QPainter::Antialiasing);
        // Radii follow S, not the real width: a 360 wide screen has S 420, so the first glow's
        // radius is 336.
        const qreal W = width(), H = height(), S = latimeReper(W);
        struct Cerc { qreal x, y, r; quint32 c; qreal a; };
        const Cerc cercuri[3] = {{0.08 * W, 0.04 * H, 0.8 * S, 0xFFE5262D, 0.20},
                                 {0.98 * W, 0.30 * H, 0.7 * S, 0xFF3B82F6, 0.13},
                                 {0.30 * W, 1.02 * H, 0.75 * S, 0xFF8B5CF6, 0.10}};
        for (const Cerc& c : cercuri) {
            QRadialGradient g(QPointF(c.x, c.y), c.r);
            g.setColorAt(0, cuOpacitate(QColor::fromRgba(c.c), c.a));
            g.setColorAt(1, cuOpacitate(QColor::fromRgba(c.c), 0));
            q.setPen(Qt::NoPen);
            q.setBrush(g);
            q.drawEllipse(QPointF(c.x, c.y), c.r, c.r);
        }
    }
    QPainter p(this);
    // The source rectangle is in the pixmap's own pixels: at ratio 2, a dirty area starting at x
    // 10 is read from x 20.
    p.drawPixmap(ev->rect(), cache_, QRectF(QPointF(ev->rect().topLeft()) * cache_.devicePixelRatio(),
                                             QSizeF(ev->rect().size()) * cache_.devicePixelRatio()));
}

} // namespace ui

#include "moc_aurora.cpp"
