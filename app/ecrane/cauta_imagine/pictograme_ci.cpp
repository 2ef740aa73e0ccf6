#include "ecrane/cauta_imagine/pictograme_ci.h"

#include <QPainter>
#include <QPainterPath>

namespace pictograme_ci {

ui::Pictograma persoanaCauta()
{
    return ui::pictogramaContur([](QPainter& p) {
        // A head and shoulders on the left, a magnifier at the bottom right.
        p.drawEllipse(QPointF(9, 7.5), 3.5, 3.5);
        QPainterPath umeri;
        umeri.moveTo(2.5, 19.5);
        umeri.arcTo(QRectF(2.5, 13, 13, 12), 180, -130);
        p.drawPath(umeri);
        p.drawEllipse(QPointF(16.5, 15.5), 3.2, 3.2);
        p.drawLine(QPointF(18.8, 17.8), QPointF(21.5, 20.5));
    });
}

ui::Pictograma masina()
{
    return ui::pictogramaContur([](QPainter& p) {
        // A car seen from the side: body, cabin, two wheels.
        QPainterPath c;
        c.moveTo(3, 16);
        c.lineTo(3, 12.5);
        c.lineTo(6.5, 11.5);
        c.lineTo(9, 7.5);
        c.lineTo(15.5, 7.5);
        c.lineTo(18.5, 11.5);
        c.lineTo(21, 12.5);
        c.lineTo(21, 16);
        c.moveTo(10, 16);
        c.lineTo(14, 16);
        p.drawPath(c);
        p.drawEllipse(QPointF(7.5, 16.5), 2, 2);
        p.drawEllipse(QPointF(16.5, 16.5), 2, 2);
    });
}

ui::Pictograma istoric()
{
    return ui::pictogramaContur([](QPainter& p) {
        // A list of searches beside a small clock.
        for (qreal y : {6.0, 11.0, 16.0})
            p.drawLine(QPointF(3, y), QPointF(10, y));
        p.drawEllipse(QPointF(16.5, 12), 5, 5);
        p.drawPolyline(QList<QPointF> {{16.5, 9}, {16.5, 12}, {18.5, 13.5}});
    });
}

} // namespace pictograme_ci
