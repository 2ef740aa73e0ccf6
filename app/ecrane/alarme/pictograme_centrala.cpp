#include "ecrane/alarme/pictograme_centrala.h"

#include <QPainter>
#include <QPainterPath>

namespace pictograme_centrala {

ui::Pictograma clopotSunand()
{
    const ui::Pictograma clopot = ui::pictograme::clopot();
    return [clopot](QPainter& p, const QRectF& r, const QColor& c) {
        // The bell a little smaller, so the arcs fit beside it.
        const qreal m = r.width() * 0.14;
        clopot(p, r.adjusted(m, m, -m, -m), c);
        ui::pictogramaContur([](QPainter& q) {
            q.drawArc(QRectF(0.8, 5, 5, 9), 100 * 16, 110 * 16);
            q.drawArc(QRectF(18.2, 5, 5, 9), -30 * 16, 110 * 16);
        })(p, r, c);
    };
}

} // namespace pictograme_centrala
