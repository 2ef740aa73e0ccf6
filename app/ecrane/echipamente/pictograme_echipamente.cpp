#include "ecrane/echipamente/pictograme_echipamente.h"

#include <QPainter>
#include <QPainterPath>

namespace pictograme_echipamente {

ui::Pictograma rack()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawRoundedRect(QRectF(3, 4.5, 18, 6.5), 1.5, 1.5);
        p.drawRoundedRect(QRectF(3, 13, 18, 6.5), 1.5, 1.5);
        p.drawPoint(QPointF(7, 7.75));
        p.drawPoint(QPointF(7, 16.25));
        p.drawLine(QPointF(11, 7.75), QPointF(17, 7.75));
        p.drawLine(QPointF(11, 16.25), QPointF(17, 16.25));
    });
}

ui::Pictograma sonerie()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawRoundedRect(QRectF(6, 2.5, 12, 19), 2.5, 2.5);
        p.drawEllipse(QPointF(12, 8), 2.2, 2.2);
        p.drawEllipse(QPointF(12, 16), 2.6, 2.6);
    });
}

namespace {
// The body and the lens of a video camera, crossed out when asked.
ui::Pictograma camera(bool taiata)
{
    return ui::pictogramaContur([taiata](QPainter& p) {
        p.drawRoundedRect(QRectF(2.5, 6.5, 13, 11), 2, 2);
        p.drawPolyline(QPolygonF({QPointF(15.5, 10.5), QPointF(21.5, 7), QPointF(21.5, 17), QPointF(15.5, 13.5)}));
        if (taiata)
            p.drawLine(QPointF(3, 3), QPointF(21, 21));
    });
}
} // namespace

ui::Pictograma cameraVideo() { return camera(false); }

ui::Pictograma cameraTaiata() { return camera(true); }

ui::Pictograma telefon()
{
    return ui::pictogramaContur([](QPainter& p) {
        QPainterPath t;
        t.moveTo(5, 4);
        t.lineTo(9, 4);
        t.lineTo(10.5, 8.5);
        t.lineTo(8.2, 10);
        t.cubicTo(9.3, 12.3, 11.7, 14.7, 14, 15.8);
        t.lineTo(15.5, 13.5);
        t.lineTo(20, 15);
        t.lineTo(20, 19);
        t.cubicTo(20, 20, 19, 20.8, 18, 20.7);
        t.cubicTo(10.5, 20, 4, 13.5, 3.3, 6);
        t.cubicTo(3.2, 5, 4, 4, 5, 4);
        p.drawPath(t);
    });
}

ui::Pictograma reglaj()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawLine(QPointF(4, 7), QPointF(20, 7));
        p.drawLine(QPointF(4, 17), QPointF(20, 17));
        p.setBrush(QBrush(p.pen().color()));
        p.drawEllipse(QPointF(9, 7), 2.2, 2.2);
        p.drawEllipse(QPointF(15, 17), 2.2, 2.2);
    });
}

} // namespace pictograme_echipamente
