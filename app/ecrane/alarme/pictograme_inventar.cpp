/*
 * Builds the inventory's line icons as functions that draw nothing until they are called with a
 * painter, a rectangle and a colour. Each drawing is a handful of strokes in fixed coordinates
 * between 2 and 22, handed to ui::pictogramaContur, which takes care of the target rectangle and
 * the colour. icon() maps an item kind to one of them or to an icon borrowed from the device list
 * or the common kit.
 */
#include "ecrane/alarme/pictograme_inventar.h"

#include "ecrane/echipamente/pictograme_echipamente.h"

#include <QPainter>
#include <QPainterPath>

namespace pictograme_inventar {

ui::Pictograma router()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawRoundedRect(QRectF(3, 13, 18, 7), 2, 2);
        // Both antennas start on the box's top edge (y 13) and lean outwards by 2, so moving the
        // box means moving these ends too.
        p.drawLine(QPointF(7, 13), QPointF(5, 4));
        p.drawLine(QPointF(17, 13), QPointF(19, 4));
        p.drawPoint(QPointF(7.5, 16.5));
        p.drawPoint(QPointF(11, 16.5));
        p.drawLine(QPointF(14.5, 16.5), QPointF(17.5, 16.5));
    });
}

ui::Pictograma disc()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawRoundedRect(QRectF(3.5, 3, 17, 18), 2.5, 2.5);
        p.drawEllipse(QPointF(12, 10.5), 4.5, 4.5);
        p.drawPoint(QPointF(12, 10.5));
        p.drawPoint(QPointF(16.5, 18));
    });
}

ui::Pictograma ecuson()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawRoundedRect(QRectF(3, 5, 18, 15), 2, 2);
        p.drawLine(QPointF(10, 2.5), QPointF(14, 2.5));
        p.drawEllipse(QPointF(8.5, 11), 2, 2);
        p.drawLine(QPointF(5.5, 16.5), QPointF(11.5, 16.5));
        p.drawLine(QPointF(14, 10), QPointF(18, 10));
        p.drawLine(QPointF(14, 14), QPointF(18, 14));
    });
}

ui::Pictograma wifi()
{
    return ui::pictogramaContur([](QPainter& p) {
        // Qt counts arc angles in sixteenths of a degree, counterclockwise from three o'clock: 45
        // * 16 with a span of 90 * 16 is the top quarter, from 45 to 135 degrees. The three
        // squares share the centre (12, 15), with radii 10, 6.5 and 3, which keeps the arcs
        // parallel.
        p.drawArc(QRectF(2, 5, 20, 20), 45 * 16, 90 * 16);
        p.drawArc(QRectF(5.5, 8.5, 13, 13), 45 * 16, 90 * 16);
        p.drawArc(QRectF(9, 12, 6, 6), 45 * 16, 90 * 16);
        p.drawPoint(QPointF(12, 19));
    });
}

ui::Pictograma hub()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawRoundedRect(QRectF(2.5, 9, 19, 7), 1.5, 1.5);
        for (qreal x : {6.0, 10.0, 14.0, 18.0})
            p.drawPoint(QPointF(x, 12.5));
        // The links leave from the box's lower edge, 9 + 7 = 16, and the single one above from its
        // upper edge, 9.
        p.drawLine(QPointF(6, 16), QPointF(6, 20.5));
        p.drawLine(QPointF(12, 16), QPointF(12, 20.5));
        p.drawLine(QPointF(18, 16), QPointF(18, 20.5));
        p.drawLine(QPointF(12, 9), QPointF(12, 4));
    });
}

ui::Pictograma dispozitive()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawRoundedRect(QRectF(2.5, 4.5, 14, 10), 1.5, 1.5);
        p.drawLine(QPointF(6.5, 18.5), QPointF(12.5, 18.5));
        p.drawLine(QPointF(9.5, 14.5), QPointF(9.5, 18.5));
        p.drawRoundedRect(QRectF(15, 9, 6.5, 11.5), 1.5, 1.5);
    });
}

ui::Pictograma avertisment()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawPolygon(QPolygonF({QPointF(12, 3), QPointF(21.5, 20), QPointF(2.5, 20)}));
        p.drawLine(QPointF(12, 9.5), QPointF(12, 14));
        p.drawPoint(QPointF(12, 17));
    });
}

ui::Pictograma scutVerificat()
{
    return ui::pictogramaContur([](QPainter& p) {
        QPainterPath s;
        s.moveTo(12, 2.5);
        s.lineTo(20, 5.5);
        s.lineTo(20, 11);
        // The right side runs down to the tip at (12, 21.5) and the next curve mirrors it about x
        // = 12 (20 with 4, 16.5 with 7.5); change both together or the shield becomes lopsided.
        s.cubicTo(20, 16, 16.5, 19.5, 12, 21.5);
        s.cubicTo(7.5, 19.5, 4, 16, 4, 11);
        s.lineTo(4, 5.5);
        s.closeSubpath();
        p.drawPath(s);
        p.drawPolyline(QPolygonF({QPointF(8.5, 12), QPointF(11, 14.5), QPointF(15.5, 9.5)}));
    });
}

ui::Pictograma unelte()
{
    return ui::pictogramaContur([](QPainter& p) {
        // The wrench, from the lower left to an open jaw at the upper right.
        p.drawLine(QPointF(4, 20), QPointF(14, 10));
        p.drawArc(QRectF(13, 3, 8, 8), -60 * 16, 250 * 16);
        // The screwdriver, from the upper left to the lower right.
        p.drawLine(QPointF(4.5, 4.5), QPointF(12, 12));
        p.drawRoundedRect(QRectF(13.5, 13.5, 4, 8), 1.5, 1.5);
    });
}

ui::Pictograma oferta()
{
    return ui::pictogramaContur([](QPainter& p) {
        // A square standing on its corner, with the right corner pushed out to (21, 3); the hole
        // sits near that corner.
        p.drawPolygon(QPolygonF({QPointF(3, 12), QPointF(12, 3), QPointF(21, 3), QPointF(21, 12), QPointF(12, 21)}));
        p.drawEllipse(QPointF(16.5, 7.5), 1.5, 1.5);
    });
}

ui::Pictograma icon(IconInv i)
{
    // There is no default label, so a compiler can warn when a new kind is left out. The generic
    // kind leaves the switch and gets the devices icon below, as would a value outside the enum.
    switch (i) {
    case IconInv::router: return router();
    case IconInv::recorder: return pictograme_echipamente::rack();
    case IconInv::camera: return pictograme_echipamente::cameraVideo();
    case IconInv::disc: return disc();
    case IconInv::scut: return ui::pictograme::scut();
    case IconInv::ecuson: return ecuson();
    case IconInv::sonerie: return pictograme_echipamente::sonerie();
    case IconInv::calculator: return ui::pictograme::calculator();
    case IconInv::wifi: return wifi();
    case IconInv::hub: return hub();
    case IconInv::generic: break;
    }
    return dispozitive();
}

} // namespace pictograme_inventar
