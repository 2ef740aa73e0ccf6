/*
 * Line icons built from two shared shapes, the folder outline and a vertical arrow, plus a plain
 * plus sign. The folder variants draw the outline first and then their mark, centred on the
 * folder's body.
 */
#include "ecrane/echipamente/pictograme_grupuri.h"

#include <QPainter>
#include <QPainterPath>

namespace pictograme_grupuri {

namespace {
// The outline of a folder with its tab.
void contur(QPainter& p)
{
    // The quadratic curves round the corners, each with the sharp corner as its control point.
    // Closing the path adds the left side, from (3, 17.5) up to (3, 7).
    QPainterPath d;
    d.moveTo(3, 7);
    d.quadTo(3, 5, 5, 5);
    d.lineTo(9.5, 5);
    d.lineTo(11.5, 7.5);
    d.lineTo(19, 7.5);
    d.quadTo(21, 7.5, 21, 9.5);
    d.lineTo(21, 17.5);
    d.quadTo(21, 19.5, 19, 19.5);
    d.lineTo(5, 19.5);
    d.quadTo(3, 19.5, 3, 17.5);
    d.closeSubpath();
    p.drawPath(d);
}

ui::Pictograma sageata(bool sus)
{
    return ui::pictogramaContur([sus](QPainter& p) {
        // Tip, tail and wing heights. The down arrow mirrors the up arrow about y = 12: 5 becomes
        // 19 and 11 becomes 13.
        const qreal v = sus ? 5 : 19, b = sus ? 19 : 5, aripa = sus ? 11 : 13;
        p.drawLine(QPointF(12, v), QPointF(12, b));
        p.drawPolyline(QPolygonF({QPointF(6, aripa), QPointF(12, v), QPointF(18, aripa)}));
    });
}
} // namespace

ui::Pictograma dosar() { return ui::pictogramaContur(contur); }

ui::Pictograma dosarNou()
{
    return ui::pictogramaContur([](QPainter& p) {
        contur(p);
        // The plus is centred at y = 13.5, halfway between the body's top at 7.5 and its bottom at
        // 19.5.
        p.drawLine(QPointF(12, 10.5), QPointF(12, 16.5));
        p.drawLine(QPointF(9, 13.5), QPointF(15, 13.5));
    });
}

ui::Pictograma mutaInDosar()
{
    return ui::pictogramaContur([](QPainter& p) {
        contur(p);
        p.drawLine(QPointF(8, 13.5), QPointF(15.5, 13.5));
        p.drawPolyline(QPolygonF({QPointF(12.5, 10.5), QPointF(15.5, 13.5), QPointF(12.5, 16.5)}));
    });
}

ui::Pictograma plus()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawLine(QPointF(12, 5), QPointF(12, 19));
        p.drawLine(QPointF(5, 12), QPointF(19, 12));
    });
}

ui::Pictograma sageataSus() { return sageata(true); }
ui::Pictograma sageataJos() { return sageata(false); }

} // namespace pictograme_grupuri
