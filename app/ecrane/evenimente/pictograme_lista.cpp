/*
 * Draws three outline icons in 24-unit coordinates, each as a routine passed to
 * ui::pictogramaContur, which supplies the painter when the icon is painted. The shapes are bare
 * strokes, with no pen or brush set here.
 */
#include "ecrane/evenimente/pictograme_lista.h"

#include <QPainter>
#include <QPainterPath>

namespace pictograme_lista {

ui::Pictograma grafic()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawLine(QPointF(3.5, 20.5), QPointF(20.5, 20.5));
        // Top plus height is 20.5 for each bar (12 + 8.5, 6 + 14.5, 9.5 + 11), so they stand on
        // the base line; change both numbers together.
        p.drawRoundedRect(QRectF(5, 12, 3.5, 8.5), 1, 1);
        p.drawRoundedRect(QRectF(10.25, 6, 3.5, 14.5), 1, 1);
        p.drawRoundedRect(QRectF(15.5, 9.5, 3.5, 11), 1, 1);
    });
}

ui::Pictograma camera()
{
    return ui::pictogramaContur([](QPainter& p) {
        QPainterPath corp;
        corp.moveTo(3, 7);
        corp.lineTo(16, 4);
        corp.lineTo(18, 10);
        corp.lineTo(5, 13);
        corp.closeSubpath();
        p.drawPath(corp);
        p.drawLine(QPointF(18, 7), QPointF(21, 6));
        p.drawLine(QPointF(10, 11.5), QPointF(11, 16));
        p.drawLine(QPointF(11, 16), QPointF(5, 18));
        p.drawLine(QPointF(4, 15), QPointF(4, 21));
    });
}

ui::Pictograma traseu()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawEllipse(QPointF(5, 19), 2, 2);
        QPainterPath d;
        d.moveTo(7, 19);
        d.cubicTo(14, 19, 7, 11, 14, 11);
        d.lineTo(15, 11);
        p.drawPath(d);
        QPainterPath pin;
        pin.moveTo(18, 14);
        pin.cubicTo(15, 10.5, 14.5, 9, 14.5, 7.5);
        // Starts at 180 degrees, the point (14.5, 7.5) where the curve before it ended, and the
        // negative span goes clockwise over the top to (21.5, 7.5). Moving the rectangle alone
        // would add a connecting line.
        pin.arcTo(QRectF(14.5, 4, 7, 7), 180, -180);
        pin.cubicTo(21.5, 9, 21, 10.5, 18, 14);
        p.drawPath(pin);
    });
}

} // namespace pictograme_lista
