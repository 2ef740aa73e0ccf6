/*
 * Draws outlined icons from lines, curves and arcs on a grid of 0 to 24, y downward, each wrapped
 * in a lambda that ui::pictogramaContur turns into the returned drawing function. The two padlocks
 * come from one helper that differs only in where the shackle ends. Repeated parts such as
 * windows, keys, rays and ridges are computed in loops from a start and a step, so their spacing
 * is changed in one place. Arc angles follow Qt: zero at three o'clock, positive
 * counter-clockwise, and in sixteenths of a degree for drawArc but whole degrees for
 * QPainterPath::arcTo.
 */
#include "ecrane/cont/pictograme_securitate.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace pictograme_securitate {

ui::Pictograma persoana()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawEllipse(QPointF(12, 8), 4, 4);
        QPainterPath umeri;
        // The shoulders stay open at the bottom. Their top, y 13.5, leaves 1.5 units under the
        // head, which ends at 8 + 4 = 12.
        umeri.moveTo(4.5, 20.5);
        umeri.cubicTo(4.5, 15.5, 8, 13.5, 12, 13.5);
        umeri.cubicTo(16, 13.5, 19.5, 15.5, 19.5, 20.5);
        p.drawPath(umeri);
    });
}

ui::Pictograma insigna()
{
    return ui::pictogramaContur([](QPainter& p) {
        // A card on a clip: a face on the left, two lines on the right.
        p.drawRoundedRect(QRectF(3, 6, 18, 14), 2.5, 2.5);
        p.drawLine(QPointF(10, 3.5), QPointF(14, 3.5));
        p.drawLine(QPointF(12, 3.5), QPointF(12, 6));
        p.drawEllipse(QPointF(8.5, 11.5), 2, 2);
        p.drawLine(QPointF(5.8, 16.5), QPointF(11.2, 16.5));
        p.drawLine(QPointF(14, 11), QPointF(18, 11));
        p.drawLine(QPointF(14, 15), QPointF(18, 15));
    });
}

ui::Pictograma cladire()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawRect(QRectF(5, 3, 14, 18));
        // Six windows, each a dash 2 units long: columns start at x 8.5 and 13.5, rows lie at y 7,
        // 11 and 15. The last row has to stay above the door, whose lines begin at y 18.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 2; ++c)
                p.drawLine(QPointF(8.5 + c * 5, 7 + r * 4), QPointF(10.5 + c * 5, 7 + r * 4));
        p.drawLine(QPointF(11, 21), QPointF(11, 18));
        p.drawLine(QPointF(13, 21), QPointF(13, 18));
    });
}

ui::Pictograma institutie()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawPolygon(QPolygonF(QList<QPointF> {{12, 3}, {21, 8}, {3, 8}}));
        // The columns stop 2.5 units short of the gable above and 3 short of the step below, so
        // the strokes do not merge at small sizes.
        for (qreal x : {6.0, 10.0, 14.0, 18.0})
            p.drawLine(QPointF(x, 10.5), QPointF(x, 17.5));
        p.drawLine(QPointF(3, 20.5), QPointF(21, 20.5));
    });
}

ui::Pictograma intrebare()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawEllipse(QPointF(12, 12), 9, 9);
        QPainterPath s;
        s.moveTo(9.3, 9.5);
        s.cubicTo(9.3, 6.2, 14.8, 6.2, 14.8, 9.5);
        s.cubicTo(14.8, 11.5, 12, 11.6, 12, 14);
        p.drawPath(s);
        // The dot has no size of its own: a point is painted as wide as the pen, so it follows the
        // thickness of the outline.
        p.drawPoint(QPointF(12, 17.3));
    });
}

ui::Pictograma plic()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawRoundedRect(QRectF(3, 5.5, 18, 13), 2, 2);
        p.drawPolyline(QList<QPointF> {{3.5, 7}, {12, 13}, {20.5, 7}});
    });
}

namespace {
// A padlock whose shackle comes down on the right to `jos` (11: closed).
ui::Pictograma lacatPana(qreal jos)
{
    return ui::pictogramaContur([jos](QPainter& p) {
        p.drawRoundedRect(QRectF(5, 11, 14, 10), 2, 2);
        p.drawLine(QPointF(12, 15), QPointF(12, 17));
        QPainterPath arc;
        arc.moveTo(8, 11);
        arc.lineTo(8, 7.5);
        // Starts at 180 degrees, the left end (8, 7.5) where the path already is, and sweeps -180,
        // clockwise over the top, to (16, 7.5). A positive sweep would hang the bow downward.
        arc.arcTo(QRectF(8, 3.5, 8, 8), 180, -180);
        // The right leg ends at `jos`. With 11 it reaches the top of the body; with 8.5 it stops
        // 2.5 units above it, which reads as open.
        arc.lineTo(16, jos);
        p.drawPath(arc);
    });
}
} // namespace

ui::Pictograma lacat() { return lacatPana(11); }

ui::Pictograma lacatDeschis() { return lacatPana(8.5); }

ui::Pictograma amprenta()
{
    return ui::pictogramaContur([](QPainter& p) {
        // Arcs around one centre, open at the bottom, shorter toward the middle.
        const QPointF c(12, 12.5);
        for (int i = 0; i < 4; ++i) {
            // Radii 2.2, 4.5, 6.8 and 9.1. The largest reaches from y 3.4 to 21.6, so a fifth
            // ridge at this step would leave the grid.
            const qreal r = 2.2 + i * 2.3;
            // Half of the gap at the bottom, in degrees, growing outward from 40 to 70. The inner
            // arc starts at -50 and spans 280 degrees, the outer one starts at -20 and spans 220;
            // both stay centred on -90, straight down.
            const int deschis = 40 + i * 10;
            p.drawArc(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), (-90 + deschis) * 16, (360 - 2 * deschis) * 16);
        }
        p.drawLine(QPointF(12, 12.5), QPointF(12, 17));
    });
}

ui::Pictograma tastatura()
{
    return ui::pictogramaContur([](QPainter& p) {
        // A keypad: three rows of three keys and one below.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                p.drawEllipse(QPointF(6 + c * 6, 4.5 + r * 5), 1.3, 1.3);
        // Continues the middle column: the rows above lie at y 4.5, 9.5 and 14.5, so the same step
        // of 5 gives 19.5.
        p.drawEllipse(QPointF(12, 19.5), 1.3, 1.3);
    }, 1.6);
}

ui::Pictograma soare()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawEllipse(QPointF(12, 12), 4, 4);
        for (int i = 0; i < 8; ++i) {
            // One ray every 45 degrees, from 7 to 9.5 units off the centre, which leaves 3 clear
            // around the disc of radius 4. For i = 1 it runs from about (16.9, 16.9) to (18.7,
            // 18.7).
            const qreal a = i * M_PI / 4;
            p.drawLine(QPointF(12 + 7 * std::cos(a), 12 + 7 * std::sin(a)), QPointF(12 + 9.5 * std::cos(a), 12 + 9.5 * std::sin(a)));
        }
    });
}

ui::Pictograma actualizare()
{
    return ui::pictogramaContur([](QPainter& p) {
        // Two arrows following each other around a circle.
        p.drawArc(QRectF(4, 4, 16, 16), 20 * 16, 150 * 16);
        // The two arcs cover 20 to 170 and 200 to 350 degrees, leaving gaps of 30 degrees on the
        // left and on the right.
        p.drawArc(QRectF(4, 4, 16, 16), 200 * 16, 150 * 16);
        p.drawPolyline(QList<QPointF> {{16.5, 3.5}, {19.7, 6.5}, {16, 8.5}});
        // The other arrowhead turned by 180 degrees around (12, 12): each x and y is 24 minus its
        // counterpart, as 16.5 and 7.5. Change both heads together.
        p.drawPolyline(QList<QPointF> {{7.5, 20.5}, {4.3, 17.5}, {8, 15.5}});
    });
}

ui::Pictograma busola()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawEllipse(QPointF(12, 12), 9, 9);
        // The needle is a thin diamond on the diagonal, its opposite corners at equal distances
        // from (12, 12), so it stays centred in the ring.
        p.drawPolygon(QPolygonF(QList<QPointF> {{15.5, 8.5}, {13.2, 13.2}, {8.5, 15.5}, {10.8, 10.8}}));
    });
}

} // namespace pictograme_securitate
