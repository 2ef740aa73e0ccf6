/*
 * Makes the icons as callables that draw when they are invoked with a painter, a rectangle and a
 * colour. Nearly all hand a captureless drawing function to ui::pictogramaContur; the warning
 * triangle and the face are taken from the event code instead. The shapes use fixed coordinates of
 * roughly 0 to 24 on both axes, with y growing downwards, so a shape that is moved has to stay
 * inside that square.
 */
#include "ecrane/acces/pictograme_acces.h"

#include "media/evenimente/fata_decupata.h"
#include "media/evenimente/pictograme_eveniment.h"

#include <QPainter>
#include <QPainterPath>

namespace pictograme_acces {

namespace {
// The figure shared by the three person icons. It ends at x = 16.5, and the head reaches only to
// 13.1, which leaves room on the right for a plus or a minus at head height. Widening it would run
// into those marks.
void persoana(QPainter& p)
{
    p.drawEllipse(QPointF(9.5, 8), 3.6, 3.6);
    QPainterPath c;
    c.moveTo(2.5, 20);
    c.cubicTo(2.5, 15.5, 5.5, 13.5, 9.5, 13.5);
    c.cubicTo(13.5, 13.5, 16.5, 15.5, 16.5, 20);
    p.drawPath(c);
}
} // namespace

ui::Pictograma usa()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawLine(QPointF(3, 21), QPointF(21, 21));
        // The door's lower edge is at 3 + 18 = 21, exactly on the ground line.
        p.drawRect(QRectF(6, 3, 12, 18));
        p.drawPoint(QPointF(15, 12.5));
    });
}

ui::Pictograma lacat()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawRoundedRect(QRectF(5, 10.5, 14, 10.5), 2, 2);
        QPainterPath a;
        a.moveTo(8, 10.5);
        a.lineTo(8, 7.5);
        // The curve's control points are at y = 2.5, but the arch itself peaks at 3.75. Both legs
        // end at 10.5, the top edge of the body, so the lock looks closed.
        a.cubicTo(8, 2.5, 16, 2.5, 16, 7.5);
        a.lineTo(16, 10.5);
        p.drawPath(a);
        p.drawLine(QPointF(12, 14.5), QPointF(12, 17));
    });
}

ui::Pictograma usaIntrare()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawRect(QRectF(4, 3, 16, 18));
        // The inner door ends at y = 21 like its frame (6 + 15 and 3 + 18), so both stand on the
        // same floor.
        p.drawRect(QRectF(7.5, 6, 9, 15));
        p.drawPoint(QPointF(14.5, 13.5));
    });
}

ui::Pictograma contactless()
{
    return ui::pictogramaContur([](QPainter& p) {
        for (int i = 0; i < 3; ++i) {
            const qreal r = 4 + 4 * i;
            // Qt takes arc angles in sixteenths of a degree, from three o'clock and
            // counter-clockwise. Starting at -50 and spanning 100 makes each arc symmetrical about
            // the horizontal and open to the right; the radii are 4, 8 and 12 around the point (4,
            // 12).
            p.drawArc(QRectF(4 - r, 12 - r, 2 * r, 2 * r), -50 * 16, 100 * 16);
        }
    });
}

// The events' warning triangle, so both screens warn alike.
ui::Pictograma avertizare() { return pictogramaEveniment(IconEveniment::IntrareAlarma); }

ui::Pictograma fata()
{
    // The same face as the crop's placeholder.
    return [](QPainter& p, const QRectF& r, const QColor& c) { FataDecupata::deseneazaPictograma(p, r, c); };
}

ui::Pictograma amprenta()
{
    return ui::pictogramaContur([](QPainter& p) {
        for (int i = 0; i < 4; ++i) {
            const qreal r = 2.5 + 2.6 * i;
            // Every ridge starts at 20 degrees, and each one further out spans 8 degrees more
            // (140, 148, 156, 164), so the extra length appears at the left end. The height of 2.4
            // r against a width of 2 r stretches the arcs into ovals.
            p.drawArc(QRectF(12 - r, 13 - r, 2 * r, 2.4 * r), 20 * 16, 140 * 16 + i * 8 * 16);
        }
        p.drawLine(QPointF(12, 13), QPointF(12, 19));
    }, 1.6);
}

ui::Pictograma card()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawRoundedRect(QRectF(2.5, 5.5, 19, 13), 2, 2);
        p.drawLine(QPointF(2.5, 9.5), QPointF(21.5, 9.5));
        p.drawLine(QPointF(6, 15), QPointF(10, 15));
    });
}

ui::Pictograma pin()
{
    return ui::pictogramaContur([](QPainter& p) {
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                p.drawEllipse(QPointF(6 + 6 * c, 5 + 5.5 * r), 1.2, 1.2);
        // The tenth dot continues the grid's step of 5.5: the rows are at 5, 10.5 and 16, and this
        // one is at 21.5, in the middle column.
        p.drawEllipse(QPointF(12, 21.5), 1.2, 1.2);
    });
}

ui::Pictograma ecuson()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawRoundedRect(QRectF(5, 7, 14, 14.5), 2, 2);
        // The two straps end at y = 7, the top edge of the badge.
        p.drawLine(QPointF(10, 3), QPointF(10, 7));
        p.drawLine(QPointF(14, 3), QPointF(14, 7));
        p.drawEllipse(QPointF(12, 12.5), 2, 2);
        p.drawLine(QPointF(8.5, 18), QPointF(15.5, 18));
    });
}

ui::Pictograma grafic()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawPolyline(QPolygonF({QPointF(3, 15), QPointF(8, 10), QPointF(12, 13), QPointF(20, 5)}));
        // The four bars share the base y = 21 and grow to the right, with heights of 2, 4, 5 and
        // 8.
        p.drawLine(QPointF(5, 21), QPointF(5, 19));
        p.drawLine(QPointF(10, 21), QPointF(10, 17));
        p.drawLine(QPointF(15, 21), QPointF(15, 16));
        p.drawLine(QPointF(20, 21), QPointF(20, 13));
    });
}

ui::Pictograma persoanaPlus()
{
    return ui::pictogramaContur([](QPainter& p) {
        persoana(p);
        p.drawLine(QPointF(19.5, 6), QPointF(19.5, 12));
        p.drawLine(QPointF(16.5, 9), QPointF(22.5, 9));
    });
}

ui::Pictograma persoanaMinus()
{
    return ui::pictogramaContur([](QPainter& p) {
        persoana(p);
        // The same stroke as the horizontal one in persoanaPlus, so the two icons match when shown
        // together.
        p.drawLine(QPointF(16.5, 9), QPointF(22.5, 9));
    });
}

ui::Pictograma faraAcces()
{
    return ui::pictogramaContur([](QPainter& p) {
        persoana(p);
        p.drawLine(QPointF(2, 3), QPointF(21, 22));
    });
}

ui::Pictograma meniu()
{
    return ui::pictogramaContur([](QPainter& p) {
        // The dots are at y = 5.5, 12 and 18.5, centred on the middle of the icon.
        for (int i = 0; i < 3; ++i)
            p.drawEllipse(QPointF(12, 5.5 + 6.5 * i), 1.1, 1.1);
    }, 2.2);
}

ui::Pictograma pauzaCerc()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawEllipse(QPointF(12, 12), 9, 9);
        p.drawLine(QPointF(10, 9), QPointF(10, 15));
        p.drawLine(QPointF(14, 9), QPointF(14, 15));
    });
}

ui::Pictograma redareCerc()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawEllipse(QPointF(12, 12), 9, 9);
        p.drawPolygon(QPolygonF({QPointF(10, 8.5), QPointF(15.5, 12), QPointF(10, 15.5)}));
    });
}

ui::Pictograma cardTaiat()
{
    return ui::pictogramaContur([](QPainter& p) {
        // The outline and stripe repeat those of `card`; a change to one shape needs the same
        // change here.
        p.drawRoundedRect(QRectF(2.5, 5.5, 19, 13), 2, 2);
        p.drawLine(QPointF(2.5, 9.5), QPointF(21.5, 9.5));
        p.drawLine(QPointF(3, 3), QPointF(21, 21));
    });
}

ui::Pictograma bifaCerc()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawEllipse(QPointF(12, 12), 9, 9);
        p.drawPolyline(QPolygonF({QPointF(8, 12.5), QPointF(11, 15.5), QPointF(16.5, 9)}));
    });
}

ui::Pictograma sincronizare()
{
    return ui::pictogramaContur([](QPainter& p) {
        // The arcs run from 20 to 170 degrees and from 200 to 350, leaving two gaps of 30 degrees.
        // The second arrowhead is the first one turned half round about (12, 12): (19.5, 7)
        // becomes (4.5, 17).
        p.drawArc(QRectF(4.5, 4.5, 15, 15), 20 * 16, 150 * 16);
        p.drawArc(QRectF(4.5, 4.5, 15, 15), 200 * 16, 150 * 16);
        p.drawPolyline(QPolygonF({QPointF(16.5, 4), QPointF(19.5, 7), QPointF(16, 9)}));
        p.drawPolyline(QPolygonF({QPointF(7.5, 20), QPointF(4.5, 17), QPointF(8, 15)}));
    });
}

ui::Pictograma aparatFoto()
{
    return ui::pictogramaContur([](QPainter& p) {
        QPainterPath c;
        c.moveTo(3, 8.5);
        c.lineTo(7.5, 8.5);
        c.lineTo(9, 6);
        c.lineTo(15, 6);
        c.lineTo(16.5, 8.5);
        c.lineTo(21, 8.5);
        c.lineTo(21, 19);
        c.lineTo(3, 19);
        // Closing the path draws the left side, from (3, 19) back up to (3, 8.5).
        c.closeSubpath();
        p.drawPath(c);
        p.drawEllipse(QPointF(12, 13.5), 3.2, 3.2);
    });
}

ui::Pictograma galerie()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawRoundedRect(QRectF(3, 4.5, 18, 15), 2, 2);
        p.drawEllipse(QPointF(8.5, 9.5), 1.6, 1.6);
        // The hills begin at x = 3 and end at x = 21, on the frame's two sides.
        p.drawPolyline(QList<QPointF> {{3, 17}, {9, 12.5}, {13, 15.5}, {16.5, 12}, {21, 16}});
    });
}

} // namespace pictograme_acces
