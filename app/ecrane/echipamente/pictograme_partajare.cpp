/*
 * Line icons for the sharing page, each returned as a drawing routine for ui::pictogramaContur.
 * The three person icons share one figure, shifted sideways to make room for a sign; the others
 * are drawn on their own.
 */
#include "ecrane/echipamente/pictograme_partajare.h"

#include <QPainter>
#include <QPainterPath>

namespace pictograme_partajare {

namespace {
// Head and shoulders, moved right by dx. The figure's axis is x = 10 + dx, so 2 centres it at 12,
// while -1 ends the shoulders at 15.5, just short of the plus or minus that starts at 16.5.
void corp(QPainter& p, qreal dx)
{
    p.drawEllipse(QPointF(10 + dx, 8), 3.6, 3.6);
    QPainterPath umeri;
    umeri.moveTo(3.5 + dx, 20);
    umeri.cubicTo(3.5 + dx, 15, 6.5 + dx, 13.5, 10 + dx, 13.5);
    umeri.cubicTo(13.5 + dx, 13.5, 16.5 + dx, 15, 16.5 + dx, 20);
    p.drawPath(umeri);
}
} // namespace

ui::Pictograma persoana()
{
    return ui::pictogramaContur([](QPainter& p) { corp(p, 2); });
}

ui::Pictograma persoanaPlus()
{
    return ui::pictogramaContur([](QPainter& p) {
        corp(p, -1);
        p.drawLine(QPointF(19.5, 8), QPointF(19.5, 14));
        p.drawLine(QPointF(16.5, 11), QPointF(22.5, 11));
    });
}

ui::Pictograma persoanaMinus()
{
    return ui::pictogramaContur([](QPainter& p) {
        corp(p, -1);
        p.drawLine(QPointF(16.5, 11), QPointF(22.5, 11));
    });
}

ui::Pictograma partajeaza()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawEllipse(QPointF(17.5, 5.5), 2.6, 2.6);
        p.drawEllipse(QPointF(6.5, 12), 2.6, 2.6);
        p.drawEllipse(QPointF(17.5, 18.5), 2.6, 2.6);
        // The links stop at the rims instead of the centres: (8.8, 10.7) is about 2.6, one radius,
        // from (6.5, 12). The circles are not filled, so longer lines would show inside them.
        p.drawLine(QPointF(8.8, 10.7), QPointF(15.2, 6.8));
        p.drawLine(QPointF(8.8, 13.3), QPointF(15.2, 17.2));
    });
}

ui::Pictograma codQr()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawRect(QRectF(3.5, 3.5, 6.5, 6.5));
        p.drawRect(QRectF(14, 3.5, 6.5, 6.5));
        p.drawRect(QRectF(3.5, 14, 6.5, 6.5));
        // Each dot is the centre of its square, as 3.5 + 6.5 / 2 = 6.75 and 14 + 6.5 / 2 = 17.25.
        // The strokes after them fill the fourth quarter, which has no square.
        p.drawPoint(QPointF(6.75, 6.75));
        p.drawPoint(QPointF(17.25, 6.75));
        p.drawPoint(QPointF(6.75, 17.25));
        p.drawLine(QPointF(14, 14), QPointF(14, 17));
        p.drawLine(QPointF(17.5, 14), QPointF(20.5, 14));
        p.drawLine(QPointF(17.5, 17.5), QPointF(17.5, 20.5));
        p.drawLine(QPointF(14, 20.5), QPointF(14.5, 20.5));
        p.drawLine(QPointF(20.5, 18), QPointF(20.5, 20.5));
    });
}

ui::Pictograma difuzor()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawPolygon(QPolygonF({QPointF(3.5, 9.5), QPointF(7.5, 9.5), QPointF(12, 5), QPointF(12, 19), QPointF(7.5, 14.5),
                                 QPointF(3.5, 14.5)}));
        // Both sound waves span 120 degrees, from -60 to 60 around three o'clock, in Qt's
        // sixteenths of a degree. Their boxes are centred on y = 12, level with the speaker.
        p.drawArc(QRectF(11, 8, 6, 8), -60 * 16, 120 * 16);
        p.drawArc(QRectF(11, 4.5, 10, 15), -60 * 16, 120 * 16);
    });
}

ui::Pictograma microfon()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawRoundedRect(QRectF(9, 3, 6, 11), 3, 3);
        // Starting at nine o'clock and turning anticlockwise by 180 degrees gives the lower half,
        // a cradle under the microphone. Its lowest point, 6.5 + 11 = 17.5, is where the stand
        // begins.
        p.drawArc(QRectF(5.5, 6.5, 13, 11), 180 * 16, 180 * 16);
        p.drawLine(QPointF(12, 17.5), QPointF(12, 21));
        p.drawLine(QPointF(8.5, 21), QPointF(15.5, 21));
    });
}

ui::Pictograma usa()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawLine(QPointF(3, 21), QPointF(21, 21));
        // The frame is open at the bottom, where the floor line at y = 21 closes it.
        p.drawPolyline(QPolygonF({QPointF(6, 21), QPointF(6, 3), QPointF(18, 3), QPointF(18, 21)}));
        p.drawPoint(QPointF(15, 12.5));
    });
}

ui::Pictograma sageti()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawLine(QPointF(12, 3), QPointF(12, 21));
        p.drawLine(QPointF(3, 12), QPointF(21, 12));
        // Each arrowhead has its tip on the end of a line and its wings 2.5 back and 2.5 to either
        // side.
        p.drawPolyline(QPolygonF({QPointF(9.5, 5.5), QPointF(12, 3), QPointF(14.5, 5.5)}));
        p.drawPolyline(QPolygonF({QPointF(9.5, 18.5), QPointF(12, 21), QPointF(14.5, 18.5)}));
        p.drawPolyline(QPolygonF({QPointF(5.5, 9.5), QPointF(3, 12), QPointF(5.5, 14.5)}));
        p.drawPolyline(QPolygonF({QPointF(18.5, 9.5), QPointF(21, 12), QPointF(18.5, 14.5)}));
    });
}

ui::Pictograma insigna()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawRoundedRect(QRectF(4, 5, 16, 15), 2.5, 2.5);
        // The two clips rise from the card's top edge at y = 5.
        p.drawLine(QPointF(9.5, 5), QPointF(9.5, 2.5));
        p.drawLine(QPointF(14.5, 5), QPointF(14.5, 2.5));
        p.drawEllipse(QPointF(12, 10.5), 2.3, 2.3);
        p.drawLine(QPointF(8, 16.5), QPointF(16, 16.5));
    });
}

} // namespace pictograme_partajare
