/*
 * Supplies outlined icons as drawing functions passed to ui::pictogramaContur, which returns them
 * as ui::Pictograma values. The functions give only geometry and leave pen and brush as they find
 * them, so colour and line width are decided by whoever draws the icon.
 */
#include "desktop/cont/pictograme_cont_pc.h"

#include <QPainter>
#include <QPainterPath>

namespace pictograme_cont {

ui::Pictograma card()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawRoundedRect(QRectF(3, 5.5, 18, 13), 2, 2);
        p.drawLine(QPointF(3, 10), QPointF(21, 10));
        p.drawLine(QPointF(6.5, 14.5), QPointF(10, 14.5));
    });
}

// The back sheet is an open path that starts on the front sheet's top edge and ends on its left
// edge, so no line shows through the front one.
ui::Pictograma copiaza()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawRoundedRect(QRectF(8.5, 8.5, 12, 12), 2, 2);
        QPainterPath spate;
        spate.moveTo(15.5, 8.5);
        spate.lineTo(15.5, 5.5);
        spate.quadTo(15.5, 3.5, 13.5, 3.5);
        spate.lineTo(5.5, 3.5);
        spate.quadTo(3.5, 3.5, 3.5, 5.5);
        spate.lineTo(3.5, 13.5);
        spate.quadTo(3.5, 15.5, 5.5, 15.5);
        spate.lineTo(8.5, 15.5);
        p.drawPath(spate);
    });
}

ui::Pictograma strangereMana()
{
    return ui::pictogramaContur([](QPainter& p) {
        // The two cuffs, and the hands meeting between them.
        p.drawPolyline(QPolygonF({QPointF(2, 8), QPointF(5, 7), QPointF(8.5, 12.5), QPointF(5.5, 15.5), QPointF(2, 14)}));
        // Mirrors the first cuff about x = 12: each x becomes 24 minus x, so 8.5 turns into 15.5.
        // Change both together.
        p.drawPolyline(QPolygonF({QPointF(22, 8), QPointF(19, 7), QPointF(15.5, 12.5), QPointF(18.5, 15.5), QPointF(22, 14)}));
        QPainterPath mana;
        mana.moveTo(19, 7);
        mana.lineTo(14.5, 6.5);
        mana.lineTo(10.5, 9.5);
        mana.quadTo(9.5, 11, 11, 11.5);
        mana.lineTo(13.5, 10);
        mana.lineTo(16.5, 13.5);
        p.drawPath(mana);
        QPainterPath degete;
        degete.moveTo(5.5, 15.5);
        degete.lineTo(9, 18.5);
        degete.quadTo(10.5, 19.5, 11.5, 18.5);
        degete.lineTo(13, 19.5);
        degete.quadTo(14.5, 20, 15, 18.5);
        degete.lineTo(18.5, 15.5);
        p.drawPath(degete);
        p.drawLine(QPointF(9, 15), QPointF(11.5, 17.5));
        p.drawLine(QPointF(11, 13.5), QPointF(14, 16.5));
    });
}

} // namespace pictograme_cont
