/*
 * Draws small outlined icons as fixed strokes on a grid whose coordinates stay between 0 and 24 on
 * both axes, with y growing downward. Each public function builds nothing at the call: it hands a
 * captureless lambda to ui::pictogramaContur and returns the drawing function that comes back. The
 * lambdas set no pen, brush or scale of their own. Two helpers, a tick and a shield, hold the
 * shapes that several icons share, so a change to one of them shows in every icon that calls it.
 */
#include "ecrane/cont/pictograme_cont.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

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
        // The phone takes x 16 to 22 and y 10 to 21. The screen's outline stops at x 15 below and
        // at y 8 on the right, so its lines never run through the phone.
        p.drawRoundedRect(QRectF(16, 10, 6, 11), 1.3, 1.3);
    });
}

ui::Pictograma iesire()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawPolyline(QList<QPointF> {{9.5, 3.5}, {4, 3.5}, {4, 20.5}, {9.5, 20.5}});
        p.drawLine(QPointF(10, 12), QPointF(21, 12));
        // The head's middle point is the shaft's end, (21, 12); move both together or the arrow
        // comes apart.
        p.drawPolyline(QList<QPointF> {{16.5, 7.5}, {21, 12}, {16.5, 16.5}});
    });
}

ui::Pictograma clepsidra()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawLine(QPointF(6, 3), QPointF(18, 3));
        p.drawLine(QPointF(6, 21), QPointF(18, 21));
        // Each side runs from bar to bar and passes through (12, 12), where the two meet as the
        // neck. The second is the first mirrored around x 12: 7 becomes 17.
        p.drawPolyline(QList<QPointF> {{7, 3}, {7, 7}, {12, 12}, {7, 17}, {7, 21}});
        p.drawPolyline(QList<QPointF> {{17, 3}, {17, 7}, {12, 12}, {17, 17}, {17, 21}});
    });
}

namespace {
// Adds a tick around (x, y), 7.5 wide and 5 high: with (12, 12) it runs (8.5, 12), (11, 14.5),
// (16, 9.5). The point given is not the elbow, which lies 1 to the left and 2.5 lower.
void bifa(QPainter& p, qreal x, qreal y)
{
    p.drawPolyline(QList<QPointF> {{x - 3.5, y}, {x - 1, y + 2.5}, {x + 4, y - 2.5}});
}
// Strokes the shield, symmetric around x 12, from its top at (12, 2.5) to its tip at (12, 21.5).
// closeSubpath() draws the last edge, from (4, 5.5) back to the top.
void scutContur(QPainter& p)
{
    QPainterPath c;
    c.moveTo(12, 2.5);
    c.lineTo(20, 5.5);
    c.cubicTo(20, 13, 17, 18.5, 12, 21.5);
    c.cubicTo(7, 18.5, 4, 13, 4, 5.5);
    c.closeSubpath();
    p.drawPath(c);
}
} // namespace

ui::Pictograma insignaBifa()
{
    return ui::pictogramaContur([](QPainter& p) {
        // A rosette: a circle with eight small bumps, the tick inside.
        QPainterPath c;
        // Seventeen points for sixteen steps of 22.5 degrees: the last falls back on the first, so
        // the outline closes without closeSubpath().
        for (int i = 0; i <= 16; ++i) {
            // Even points lie 9.5 from the centre and odd ones 8, which gives the eight bumps. For
            // i = 0 the point is (21.5, 12), for i = 1 about (19.4, 15.1).
            const qreal a = i * M_PI / 8, r = i % 2 ? 8 : 9.5;
            const QPointF pt(12 + r * std::cos(a), 12 + r * std::sin(a));
            // The first point must be a moveTo: a new path starts at (0, 0), and a lineTo would
            // draw a stray line from that corner.
            i ? c.lineTo(pt) : c.moveTo(pt);
        }
        p.drawPath(c);
        bifa(p, 12, 12);
    });
}

ui::Pictograma norBifa()
{
    return ui::pictogramaContur([](QPainter& p) {
        QPainterPath c;
        c.moveTo(7, 19);
        c.cubicTo(3, 19, 2, 15, 4.5, 13);
        c.cubicTo(4, 8.5, 9, 6.5, 11, 9);
        c.cubicTo(12.5, 5, 19, 5.5, 19, 10.5);
        c.cubicTo(22.5, 11, 22.5, 19, 18, 19);
        // The four curves end at (18, 19); closing the path draws the flat base back to (7, 19).
        c.closeSubpath();
        p.drawPath(c);
        bifa(p, 12.5, 14);
    });
}

ui::Pictograma scut()
{
    return ui::pictogramaContur([](QPainter& p) { scutContur(p); });
}

ui::Pictograma scutBifa()
{
    return ui::pictogramaContur([](QPainter& p) {
        scutContur(p);
        // Half a unit above the middle of the shield, because the shape narrows toward its tip.
        bifa(p, 12, 11.5);
    });
}

ui::Pictograma masina()
{
    return ui::pictogramaContur([](QPainter& p) {
        // The first point is repeated at the end because drawPolyline does not close a shape by
        // itself.
        p.drawPolyline(QList<QPointF> {{3, 16}, {3, 12}, {6, 6.5}, {18, 6.5}, {21, 12}, {21, 16}, {3, 16}});
        p.drawLine(QPointF(3, 12), QPointF(21, 12));
        p.drawEllipse(QPointF(7.5, 17.5), 2, 2);
        p.drawEllipse(QPointF(16.5, 17.5), 2, 2);
    });
}

ui::Pictograma cardPlata()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawRoundedRect(QRectF(2.5, 5, 19, 14), 2, 2);
        p.drawLine(QPointF(2.5, 9.5), QPointF(21.5, 9.5));
        p.drawLine(QPointF(6, 15), QPointF(10, 15));
    });
}

ui::Pictograma interzis()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawEllipse(QPointF(12, 12), 9, 9);
        p.drawLine(QPointF(7, 12), QPointF(17, 12));
    });
}

ui::Pictograma cos()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawPolyline(QList<QPointF> {{2.5, 4}, {5.5, 4}, {8, 15.5}, {18.5, 15.5}, {20.5, 7.5}, {6.5, 7.5}});
        p.drawEllipse(QPointF(9.5, 19.5), 1.5, 1.5);
        p.drawEllipse(QPointF(17, 19.5), 1.5, 1.5);
    });
}

ui::Pictograma upgrade()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawLine(QPointF(12, 18), QPointF(12, 4));
        p.drawPolyline(QList<QPointF> {{6.5, 9.5}, {12, 4}, {17.5, 9.5}});
        p.drawLine(QPointF(5, 21), QPointF(19, 21));
    });
}

ui::Pictograma camera()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawRoundedRect(QRectF(2.5, 6.5, 13, 11), 2, 2);
        // Starts and ends on the body's right edge, x 2.5 + 13 = 15.5, so that edge already closes
        // the lens and is not drawn twice.
        p.drawPolyline(QList<QPointF> {{15.5, 10.5}, {21.5, 7}, {21.5, 17}, {15.5, 13.5}});
    });
}

} // namespace pictograme_cont
