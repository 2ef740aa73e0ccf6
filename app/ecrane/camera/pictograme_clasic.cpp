/*
 * Each function returns a callable that paints later with the painter, rectangle and colour it is
 * given, so nothing is drawn or cached here. Shapes are written as strokes on a 24-unit square and
 * handed to pictogramaContur. Direction and sign are captured by value, so an icon stays valid
 * after the function returns. Two icons are simply forwarded from the kit.
 */
#include "ecrane/camera/pictograme_clasic.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

using ui::Pictograma;
using ui::pictogramaContur;

namespace pictogrameClasic {

Pictograma chevron(int directie)
{
    return pictogramaContur([directie](QPainter& p) {
        // The tip is at v: −1 gives x = 15, v = 9, pointing left; zero counts as right.
        const qreal x = directie < 0 ? 15 : 9, v = directie < 0 ? 9 : 15;
        p.drawPolyline(QPolygonF({QPointF(x, 5), QPointF(v, 12), QPointF(x, 19)}));
    }, 2.2);
}

Pictograma zoom(bool mareste)
{
    return pictogramaContur([mareste](QPainter& p) {
        p.drawEllipse(QRectF(4, 4, 13, 13));
        // The handle starts on the lens's rim: centre 10.5 plus 6.5 · cos 45° is about 15.1.
        p.drawLine(QPointF(15, 15), QPointF(20.5, 20.5));
        p.drawLine(QPointF(7.5, 10.5), QPointF(13.5, 10.5));
        if (mareste)
            p.drawLine(QPointF(10.5, 7.5), QPointF(10.5, 13.5));
    });
}

Pictograma salt(int directie)
{
    return pictogramaContur([directie](QPainter& p) {
        p.save();
        if (directie > 0) {
            // The shape below is the backward one; x becomes 24 − x, so the bar at 6 lands at 18.
            p.translate(24, 0);
            p.scale(-1, 1);
        }
        p.setBrush(p.pen().color());
        p.drawLine(QPointF(6, 6), QPointF(6, 18));
        p.drawPolygon(QPolygonF({QPointF(18, 6), QPointF(9, 12), QPointF(18, 18)}));
        p.restore();
    });
}

Pictograma zeceSecunde(int directie)
{
    return [directie](QPainter& p, const QRectF& r, const QColor& c) {
        // Only the arrow is mirrored. The digits are painted afterwards, straight in r, or "10"
        // would read backwards.
        pictogramaContur([directie](QPainter& q) {
            q.save();
            if (directie > 0) {
                q.translate(24, 0);
                q.scale(-1, 1);
            }
            // Qt counts in sixteenths of a degree, negative being clockwise: from 100° through
            // 300°, leaving a 60° gap at the upper left beside the arrowhead.
            q.drawArc(QRectF(3, 3, 18, 18), 100 * 16, -300 * 16);
            q.drawPolyline(QPolygonF({QPointF(5, 2.5), QPointF(9.5, 3.2), QPointF(7.5, 7.5)}));
            q.restore();
        }, 1.6)(p, r, c);
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        QFont f = p.font();
        // A 48-pixel icon gets 15-pixel digits; below 22 pixels the floor of 6 applies.
        f.setPixelSize(std::max(6, int(r.height() * 0.32)));
        f.setBold(true);
        p.setFont(f);
        p.setPen(c);
        p.drawText(r, Qt::AlignCenter, QStringLiteral("10"));
        p.restore();
    };
}

Pictograma senzor() { return ui::pictograme::senzor(); }

Pictograma calendar() { return ui::pictograme::calendar(); }

Pictograma intrebare()
{
    return pictogramaContur([](QPainter& p) {
        p.drawEllipse(QRectF(3, 3, 18, 18));
        QPainterPath s;
        s.moveTo(9.5, 9.5);
        s.cubicTo(9.5, 6.5, 14.5, 6.5, 14.5, 9.5);
        s.cubicTo(14.5, 11.5, 12, 11.5, 12, 14);
        p.drawPath(s);
        // Set only now, because drawPath would also fill the open hook.
        p.setBrush(p.pen().color());
        p.drawEllipse(QRectF(11.3, 16.3, 1.4, 1.4));
    });
}

Pictograma tastatura()
{
    return pictogramaContur([](QPainter& p) {
        p.setBrush(p.pen().color());
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                p.drawEllipse(QRectF(5.5 + 5.5 * i, 3.5 + 5.5 * j, 2, 2));
        // The tenth dot continues the 5.5 step under the middle column, like a phone's zero.
        p.drawEllipse(QRectF(11, 20, 2, 2));
    });
}

Pictograma fata()
{
    return pictogramaContur([](QPainter& p) {
        p.drawPolyline(QPolygonF({QPointF(3, 8), QPointF(3, 3), QPointF(8, 3)}));
        p.drawPolyline(QPolygonF({QPointF(16, 3), QPointF(21, 3), QPointF(21, 8)}));
        p.drawPolyline(QPolygonF({QPointF(21, 16), QPointF(21, 21), QPointF(16, 21)}));
        p.drawPolyline(QPolygonF({QPointF(8, 21), QPointF(3, 21), QPointF(3, 16)}));
        p.drawEllipse(QRectF(7.5, 6.5, 9, 11));
    });
}

Pictograma cameraTaiata()
{
    return pictogramaContur([](QPainter& p) {
        p.drawRoundedRect(QRectF(2.5, 7, 13, 10), 2, 2);
        p.drawPolygon(QPolygonF({QPointF(15.5, 10.5), QPointF(21.5, 7.5), QPointF(21.5, 16.5), QPointF(15.5, 13.5)}));
        p.drawLine(QPointF(3, 3), QPointF(21, 21));
    });
}

} // namespace pictogrameClasic
