#include "ecrane/cont/pictograme_cont.h"

#include <QPainter>

namespace pictograme_cont {

ui::Pictograma telefon()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawRoundedRect(QRectF(6.5, 2.5, 11, 19), 2.2, 2.2);
        p.drawLine(QPointF(10.5, 18.5), QPointF(13.5, 18.5));
    });
}

ui::Pictograma dispozitive()
{
    return ui::pictogramaContur([](QPainter& p) {
        // A screen on its foot, and a phone standing before its right side.
        p.drawPolyline(QList<QPointF> {{15, 14.5}, {2.5, 14.5}, {2.5, 4.5}, {19.5, 4.5}, {19.5, 8}});
        p.drawLine(QPointF(6.5, 19.5), QPointF(13, 19.5));
        p.drawLine(QPointF(9.5, 14.5), QPointF(9.5, 19.5));
        p.drawRoundedRect(QRectF(16, 10, 6, 11), 1.3, 1.3);
    });
}

ui::Pictograma iesire()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawPolyline(QList<QPointF> {{9.5, 3.5}, {4, 3.5}, {4, 20.5}, {9.5, 20.5}});
        p.drawLine(QPointF(10, 12), QPointF(21, 12));
        p.drawPolyline(QList<QPointF> {{16.5, 7.5}, {21, 12}, {16.5, 16.5}});
    });
}

} // namespace pictograme_cont
