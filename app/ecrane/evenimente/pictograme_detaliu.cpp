/*
 * Builds the icons as drawing functions: each call hands ui::pictogramaContur a painter routine
 * and gets back a ui::Pictograma, so no painting happens inside these functions themselves. The
 * routines set no pen and take the colour from the one already on the painter, which is how one
 * drawing serves different colours. Coordinates are units of the 24-unit box, with y growing
 * downwards.
 */
#include "ecrane/evenimente/pictograme_detaliu.h"

#include <QPainter>
#include <QPainterPath>

namespace pictograme_detaliu {

namespace {

// Shared by imagine() and imagineLipsa(), so the two differ by the diagonal alone and a change
// here moves both.
void peisaj(QPainter& p)
{
    p.drawRoundedRect(QRectF(3, 5, 18, 14), 2, 2);
    p.drawEllipse(QPointF(8.5, 9.5), 1.6, 1.6);
    QPainterPath m;
    // The ridge stays an open path: its ends at x = 3.5 and 20.5 stop just inside the frame, which
    // spans 3 to 21.
    m.moveTo(3.5, 17);
    m.lineTo(9, 12.5);
    m.lineTo(13, 15.5);
    m.lineTo(16, 13);
    m.lineTo(20.5, 16.5);
    p.drawPath(m);
}

} // namespace

ui::Pictograma reda()
{
    return ui::pictogramaContur([](QPainter& p) {
        // Filled with the pen's own colour, so that the triangle is solid and not just an outline.
        p.setBrush(p.pen().color());
        QPainterPath t;
        t.moveTo(7, 4.5);
        t.lineTo(19, 12);
        t.lineTo(7, 19.5);
        t.closeSubpath();
        p.drawPath(t);
    });
}

ui::Pictograma imagine() { return ui::pictogramaContur(peisaj); }

ui::Pictograma imagineLipsa()
{
    return ui::pictogramaContur([](QPainter& p) {
        peisaj(p);
        p.drawLine(QPointF(3, 3), QPointF(21, 21));
    });
}

ui::Pictograma filmTaiat()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawRoundedRect(QRectF(4, 3, 16, 18), 2, 2);
        p.drawLine(QPointF(8, 3), QPointF(8, 21));
        p.drawLine(QPointF(16, 3), QPointF(16, 21));
        for (qreal y : {7.5, 12.0, 16.5}) {
            p.drawLine(QPointF(4, y), QPointF(8, y));
            p.drawLine(QPointF(16, y), QPointF(20, y));
        }
        p.drawLine(QPointF(2.5, 2.5), QPointF(21.5, 21.5));
    });
}

ui::Pictograma legatura()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.save();
        // With the origin at the box's centre, both links can be laid along the x axis, from -9.5
        // to 0.5 and from -0.5 to 9.5, overlapping by one unit; the turn of -45 degrees then makes
        // them rise to the right.
        p.translate(12, 12);
        p.rotate(-45);
        p.drawRoundedRect(QRectF(-9.5, -3.5, 10, 7), 3.5, 3.5);
        p.drawRoundedRect(QRectF(-0.5, -3.5, 10, 7), 3.5, 3.5);
        p.restore();
    });
}

ui::Pictograma clepsidra()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawLine(QPointF(6, 3), QPointF(18, 3));
        p.drawLine(QPointF(6, 21), QPointF(18, 21));
        QPainterPath c;
        c.moveTo(7, 3);
        c.cubicTo(7, 9, 12, 10, 12, 12);
        c.cubicTo(12, 14, 7, 15, 7, 21);
        // A new subpath, so that no line joins the left side's end at (7, 21) to the right side's
        // start; the sides touch only at the neck, (12, 12).
        c.moveTo(17, 3);
        c.cubicTo(17, 9, 12, 10, 12, 12);
        c.cubicTo(12, 14, 17, 15, 17, 21);
        p.drawPath(c);
    });
}

ui::Pictograma cameraVideo()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawRoundedRect(QRectF(2.5, 6.5, 13, 11), 2, 2);
        QPainterPath o;
        o.moveTo(15.5, 10.5);
        o.lineTo(21.5, 7);
        o.lineTo(21.5, 17);
        o.lineTo(15.5, 13.5);
        p.drawPath(o);
    });
}

} // namespace pictograme_detaliu
