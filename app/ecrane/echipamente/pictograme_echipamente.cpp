/*
 * Each function returns a line icon as a drawing routine handed to ui::pictogramaContur. The
 * coordinates stay inside a 24 by 24 square centred on (12, 12), so a new icon should keep to the
 * same range to match the others in size.
 */
#include "ecrane/echipamente/pictograme_echipamente.h"

#include <QPainter>
#include <QPainterPath>

namespace pictograme_echipamente {

ui::Pictograma rack()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawRoundedRect(QRectF(3, 4.5, 18, 6.5), 1.5, 1.5);
        p.drawRoundedRect(QRectF(3, 13, 18, 6.5), 1.5, 1.5);
        // The lights and slots lie on the middle line of their unit: 4.5 + 6.5 / 2 = 7.75 and 13 +
        // 6.5 / 2 = 16.25.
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
    // The flag is captured by value, so the drawing does not refer to the parameter once this call
    // has returned.
    return ui::pictogramaContur([taiata](QPainter& p) {
        p.drawRoundedRect(QRectF(2.5, 6.5, 13, 11), 2, 2);
        // Left open on purpose of shape: its two ends lie on the body's right edge, x = 2.5 + 13 =
        // 15.5, which closes it.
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
        // One outline traced clockwise from (5, 4); the last curve ends on that same point, so the
        // path needs no explicit closing.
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
        // Filling with the pen's colour makes the knobs solid in the icon's own tint and covers
        // the line beneath them. It must precede the ellipses.
        p.setBrush(QBrush(p.pen().color()));
        p.drawEllipse(QPointF(9, 7), 2.2, 2.2);
        p.drawEllipse(QPointF(15, 17), 2.2, 2.2);
    });
}

ui::Pictograma centrala()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawRoundedRect(QRectF(4.5, 2.5, 15, 19), 2.5, 2.5);
        p.drawRect(QRectF(7.5, 5.5, 9, 4));
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                p.drawPoint(QPointF(8.5 + c * 3.5, 12.5 + r * 2.8));
    });
}

ui::Pictograma caseta()
{
    return ui::pictogramaContur([](QPainter& p) {
        // The arm length of the four corner marks; the first runs from (3, 8) through (3, 3) to
        // (8, 3).
        const qreal a = 5;
        p.drawPolyline(QPolygonF({QPointF(3, 3 + a), QPointF(3, 3), QPointF(3 + a, 3)}));
        p.drawPolyline(QPolygonF({QPointF(21 - a, 3), QPointF(21, 3), QPointF(21, 3 + a)}));
        p.drawPolyline(QPolygonF({QPointF(21, 21 - a), QPointF(21, 21), QPointF(21 - a, 21)}));
        p.drawPolyline(QPolygonF({QPointF(3 + a, 21), QPointF(3, 21), QPointF(3, 21 - a)}));
        p.drawEllipse(QPointF(12, 9.5), 2.2, 2.2);
        // Qt counts angles in sixteenths of a degree, anticlockwise from three o'clock, so this is
        // the upper half of the ellipse: the shoulders.
        p.drawArc(QRectF(7.5, 13, 9, 7), 0, 180 * 16);
    });
}

ui::Pictograma disc()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawRoundedRect(QRectF(3, 7, 18, 10), 2, 2);
        p.drawLine(QPointF(6.5, 12), QPointF(12, 12));
        p.drawPoint(QPointF(17, 12));
    });
}

} // namespace pictograme_echipamente
