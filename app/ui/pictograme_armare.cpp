/*
 * Draws a house in the 24-unit box from a roof line, walls left open under it and a door whose
 * foot, 14 + 6.5, meets the floor at 20.5.
 */
#include "ui/pictograme_armare.h"

#include <QPainter>

namespace ui::pictograme {

Pictograma casa()
{
    return pictogramaContur([](QPainter& p) {
        p.drawPolyline(QPolygonF({QPointF(3, 11.5), QPointF(12, 3.5), QPointF(21, 11.5)}));
        p.drawPolyline(QPolygonF({QPointF(5.5, 9.5), QPointF(5.5, 20.5), QPointF(18.5, 20.5), QPointF(18.5, 9.5)}));
        p.drawRect(QRectF(10, 14, 4, 6.5));
    });
}

} // namespace ui::pictograme
