/*
 * Gives the drawing function for a request type, along with the separate icons used around
 * requests. The type icons are private to the file and reached through one switch, which borrows
 * the badge from pictograme_cont and falls back on the ticket. Almost all are strokes on a 0 to 24
 * grid passed through ui::pictogramaContur. The filled check mark is the exception: it needs a
 * solid disc and a second colour, so it scales its coordinates and sets up the painter itself.
 */
#include "ecrane/cont/pictograme_tichete.h"

#include "ecrane/cont/pictograme_cont.h"

#include <QPainter>
#include <QPainterPath>

namespace pictograme_tichete {

namespace {

ui::Pictograma cheie()
{
    return ui::pictogramaContur([](QPainter& p) {
        // A spanner: an open ring at the top right, the handle down to the bottom left.
        p.drawArc(QRectF(12.5, 3, 9, 9), 100 * 16, 250 * 16);
        // The ring, centred on (17, 7.5), is open for 110 degrees toward the top right. The
        // handle's two parallel edges start at its lower left and are joined only at the far end.
        p.drawLine(QPointF(14, 10), QPointF(4.5, 19.5));
        p.drawLine(QPointF(6.5, 21.5), QPointF(16, 12));
        p.drawLine(QPointF(4.5, 19.5), QPointF(6.5, 21.5));
    });
}

ui::Pictograma cameraPlus()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawRoundedRect(QRectF(2.5, 6.5, 14, 11), 2, 2);
        // The lens shares its left edge with the body, x 2.5 + 14 = 16.5. The plus below is
        // centred on the body, at (9.5, 12), not on the whole icon.
        p.drawPolygon(QPolygonF(QList<QPointF> {{16.5, 10.5}, {21.5, 7.5}, {21.5, 16.5}, {16.5, 13.5}}));
        p.drawLine(QPointF(9.5, 9), QPointF(9.5, 15));
        p.drawLine(QPointF(6.5, 12), QPointF(12.5, 12));
    });
}

ui::Pictograma trusa()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawRoundedRect(QRectF(2.5, 8, 19, 12), 2, 2);
        p.drawPolyline(QList<QPointF> {{8.5, 8}, {8.5, 4.5}, {15.5, 4.5}, {15.5, 8}});
        p.drawLine(QPointF(2.5, 13), QPointF(21.5, 13));
        p.drawLine(QPointF(12, 11.5), QPointF(12, 14.5));
    });
}

ui::Pictograma bec()
{
    return ui::pictogramaContur([](QPainter& p) {
        QPainterPath c;
        c.moveTo(9, 16.5);
        c.cubicTo(9, 13.5, 5, 12, 5, 8.5);
        c.cubicTo(5, 4.6, 8.1, 2.5, 12, 2.5);
        c.cubicTo(15.9, 2.5, 19, 4.6, 19, 8.5);
        c.cubicTo(19, 12, 15, 13.5, 15, 16.5);
        // Closes the bulb with a straight line at y 16.5, from (15, 16.5) to (9, 16.5); the lines
        // of the cap follow below it.
        c.closeSubpath();
        p.drawPath(c);
        p.drawLine(QPointF(9.5, 19.5), QPointF(14.5, 19.5));
        p.drawLine(QPointF(10.5, 22), QPointF(13.5, 22));
    });
}

ui::Pictograma tichet()
{
    return ui::pictogramaContur([](QPainter& p) {
        QPainterPath c;
        c.moveTo(2.5, 6.5);
        c.lineTo(21.5, 6.5);
        c.lineTo(21.5, 10);
        // Notch in the right edge: from the top of a circle centred on (21.5, 12), 180 degrees
        // counter-clockwise through (19.5, 12) to (21.5, 14). The path already stands at the arc's
        // start; otherwise arcTo would add a joining line.
        c.arcTo(QRectF(19.5, 10, 4, 4), 90, 180);
        c.lineTo(21.5, 17.5);
        c.lineTo(2.5, 17.5);
        c.lineTo(2.5, 14);
        // The same notch on the left, taken upward: from (2.5, 14) at -90 degrees through (4.5,
        // 12) to (2.5, 10). Closing the path then draws the rest of the left edge.
        c.arcTo(QRectF(0.5, 10, 4, 4), -90, 180);
        c.closeSubpath();
        p.drawPath(c);
        p.drawLine(QPointF(15, 8.5), QPointF(15, 15.5));
    });
}

} // namespace

// There is no `default`, so compilers that check switches can warn about a new enumerator left out
// here. Tichet, like a value outside the enumeration, reaches the return after the switch and gets
// the ticket.
ui::Pictograma tip(PictogramaTichet p)
{
    switch (p) {
    case PictogramaTichet::Cheie:
        return cheie();
    case PictogramaTichet::Insigna:
        return pictograme_cont::insignaBifa();
    case PictogramaTichet::CameraPlus:
        return cameraPlus();
    case PictogramaTichet::Trusa:
        return trusa();
    case PictogramaTichet::Bec:
        return bec();
    case PictogramaTichet::Tichet:
        break;
    }
    return tichet();
}

ui::Pictograma chitanta()
{
    return ui::pictogramaContur([](QPainter& p) {
        // The torn hem alternates between y 21.5 and 19.5, and the last point repeats the first to
        // close the outline.
        p.drawPolyline(QList<QPointF> {{5, 21.5}, {5, 2.5}, {19, 2.5}, {19, 21.5}, {16.5, 19.5}, {14, 21.5},
                                       {12, 19.5}, {10, 21.5}, {7.5, 19.5}, {5, 21.5}});
        p.drawLine(QPointF(8.5, 7.5), QPointF(15.5, 7.5));
        p.drawLine(QPointF(8.5, 11.5), QPointF(15.5, 11.5));
        p.drawLine(QPointF(8.5, 15.5), QPointF(12.5, 15.5));
    });
}

ui::Pictograma aparatFoto()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawPolyline(QList<QPointF> {{2.5, 19.5}, {2.5, 7.5}, {7, 7.5}, {9, 4.5}, {15, 4.5}, {17, 7.5},
                                       {21.5, 7.5}, {21.5, 19.5}, {2.5, 19.5}});
        p.drawEllipse(QPointF(12, 13), 3.8, 3.8);
    });
}

ui::Pictograma galerie()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawRoundedRect(QRectF(2.5, 4.5, 19, 15), 2, 2);
        p.drawEllipse(QPointF(8, 9.5), 1.6, 1.6);
        // Both ends of the hills lie on the frame's sides, x 2.5 and 21.5.
        p.drawPolyline(QList<QPointF> {{2.5, 17}, {8.5, 12.5}, {12.5, 15.5}, {16, 12}, {21.5, 16.5}});
    });
}

ui::Pictograma plus()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawLine(QPointF(12, 5), QPointF(12, 19));
        p.drawLine(QPointF(5, 12), QPointF(19, 12));
    }, 2.2);
}

ui::Pictograma bifaPlina()
{
    return [](QPainter& p, const QRectF& r, const QColor& c) {
        // The pen, brush and antialiasing set below would otherwise leak into whatever the caller
        // paints next; restore() at the end undoes them.
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        // Scale from the 24-unit grid to the target, taken from the width alone, so `r` is
        // expected to be square. For a width of 48, s is 2 and the disc has a radius of 20 around
        // r.x() + 24.
        const qreal s = r.width() / 24.0;
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawEllipse(QPointF(r.x() + 12 * s, r.y() + 12 * s), 10 * s, 10 * s);
        // The tick is white whatever `c` is, and its pen is scaled by s as well, so the
        // proportions hold at any size.
        QPen alb(Qt::white, 2.2 * s, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(alb);
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QList<QPointF> {{r.x() + 7.5 * s, r.y() + 12.5 * s}, {r.x() + 10.5 * s, r.y() + 15.5 * s},
                                       {r.x() + 16.5 * s, r.y() + 9 * s}});
        p.restore();
    };
}

ui::Pictograma cerc()
{
    return ui::pictogramaContur([](QPainter& p) { p.drawEllipse(QPointF(12, 12), 9, 9); });
}

} // namespace pictograme_tichete
