#include "desktop/cont/pictograme_cont_pc.h"

#include <QPainter>
#include <QPainterPath>

namespace pictograme_cont {

ui::Pictograma card()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawRoundedRect(QRectF(3, 5.5, 18, 13), 2, 2);
        p.drawLine(QPointF(3, 10), QPointF(21, 10));
        p.drawLine(QPointF(6.5, 14.5), QPointF(10, 14.5));
    });
}

ui::Pictograma copiaza()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawRoundedRect(QRectF(8.5, 8.5, 12, 12), 2, 2);
        QPainterPath spate;
        spate.moveTo(15.5, 8.5);
        spate.lineTo(15.5, 5.5);
        spate.quadTo(15.5, 3.5, 13.5, 3.5);
        spate.lineTo(5.5, 3.5);
        spate.quadTo(3.5, 3.5, 3.5, 5.5);
        spate.lineTo(3.5, 13.5);
        spate.quadTo(3.5, 15.5, 5.5, 15.5);
        spate.lineTo(8.5, 15.5);
        p.drawPath(spate);
    });
}

} // namespace pictograme_cont
