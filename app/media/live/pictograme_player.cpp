/*
 * Builds the outline icons for a player's notices by handing drawing functions to
 * ui::pictogramaContur, with coordinates centred on (12, 12). The open and the crossed-out eye
 * share deseneazaOchi, so a change to its shape alters both.
 */
#include "media/live/pictograme_player.h"

#include <QPainter>
#include <QPainterPath>

namespace pictogramePlayer {

namespace {
void deseneazaOchi(QPainter& p)
{
    QPainterPath ochi;
    ochi.moveTo(2.5, 12);
    ochi.cubicTo(5.5, 6.5, 9, 5, 12, 5);
    ochi.cubicTo(15, 5, 18.5, 6.5, 21.5, 12);
    ochi.cubicTo(18.5, 17.5, 15, 19, 12, 19);
    // The last curve returns to the starting point, so the outline closes without closeSubpath.
    ochi.cubicTo(9, 19, 5.5, 17.5, 2.5, 12);
    p.drawPath(ochi);
    p.drawEllipse(QPointF(12, 12), 3.2, 3.2);
}
} // namespace

ui::Pictograma ochi() { return ui::pictogramaContur(deseneazaOchi); }

ui::Pictograma ochiTaiat()
{
    return ui::pictogramaContur([](QPainter& p) {
        deseneazaOchi(p);
        p.drawLine(QPointF(4, 3.5), QPointF(20, 20.5));
    });
}

ui::Pictograma norTaiat()
{
    return ui::pictogramaContur([](QPainter& p) {
        QPainterPath nor;
        nor.moveTo(7, 18.5);
        nor.cubicTo(4.2, 18.5, 2.5, 16.6, 2.5, 14.3);
        nor.cubicTo(2.5, 12, 4.3, 10.2, 6.6, 10.1);
        nor.cubicTo(7.3, 7, 9.5, 5, 12.5, 5);
        nor.cubicTo(15.8, 5, 18.2, 7.5, 18.4, 10.6);
        nor.cubicTo(20.3, 11, 21.5, 12.6, 21.5, 14.5);
        nor.cubicTo(21.5, 16.7, 19.8, 18.5, 17.5, 18.5);
        // Draws the cloud's flat base, from (17.5, 18.5) back to (7, 18.5).
        nor.closeSubpath();
        p.drawPath(nor);
        p.drawLine(QPointF(3.5, 3.5), QPointF(20.5, 20.5));
    });
}

ui::Pictograma pauzaCerc()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawEllipse(QPointF(12, 12), 9.5, 9.5);
        // The bars stand 2.2 units either side of the centre line.
        p.drawLine(QPointF(9.8, 8.5), QPointF(9.8, 15.5));
        p.drawLine(QPointF(14.2, 8.5), QPointF(14.2, 15.5));
    });
}

} // namespace pictogramePlayer
