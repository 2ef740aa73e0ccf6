/*
 * Maps each kind of vehicle detail row to its drawing. The local painter routines hold the shapes
 * in 24-unit coordinates, and rand() wraps the chosen one in ui::pictogramaContur or takes a ready
 * icon from pictograme_ai. The dial and the padlock are also offered on their own, and the speed
 * row goes through the same vitezometru(), so both uses show one drawing.
 */
#include "ecrane/evenimente/pictograme_vehicul.h"

#include "media/evenimente/pictograme_ai.h"

#include <QPainter>
#include <QPainterPath>

namespace pictograme_vehicul {

namespace {

void categorie(QPainter& p)
{
    // A triangle, a circle and a square: kinds of things.
    p.drawPolygon(QPolygonF({QPointF(7, 3.5), QPointF(11, 10), QPointF(3, 10)}));
    p.drawEllipse(QPointF(17, 7), 3.5, 3.5);
    p.drawRoundedRect(QRectF(3.5, 13.5, 7, 7), 1, 1);
    // Corner radii of half the side turn this 7-unit square into a circle.
    p.drawRoundedRect(QRectF(13.5, 13.5, 7, 7), 3.5, 3.5);
}

// One closed outline whose inward curves at the lower right form the thumb notch; the last curve
// must return to (12, 3), as nothing else closes the path.
void paleta(QPainter& p)
{
    QPainterPath c;
    c.moveTo(12, 3);
    c.cubicTo(6.5, 3, 3, 7, 3, 12);
    c.cubicTo(3, 17, 7, 21, 12, 21);
    c.cubicTo(13.5, 21, 14, 20, 13.5, 18.8);
    c.cubicTo(13, 17.5, 13.8, 16, 15.5, 16);
    c.lineTo(17.5, 16);
    c.cubicTo(19.5, 16, 21, 14.5, 21, 12);
    c.cubicTo(21, 7, 17, 3, 12, 3);
    p.drawPath(c);
    for (QPointF d : {QPointF(7.5, 11), QPointF(9.5, 7), QPointF(14.5, 7), QPointF(17, 10.5)})
        p.drawEllipse(d, 1.1, 1.1);
}

void sageti(QPainter& p)
{
    p.drawLine(QPointF(8, 4), QPointF(8, 20));
    p.drawPolyline(QPolygonF({QPointF(4.5, 7.5), QPointF(8, 4), QPointF(11.5, 7.5)}));
    p.drawLine(QPointF(16, 4), QPointF(16, 20));
    p.drawPolyline(QPolygonF({QPointF(12.5, 16.5), QPointF(16, 20), QPointF(19.5, 16.5)}));
}

void cadran(QPainter& p)
{
    // From 200 degrees, a negative span of 220 goes clockwise over the top to -20 degrees, leaving
    // the dial open at the bottom. The rectangle's centre is (12, 14), the point where the needle
    // starts.
    p.drawArc(QRectF(3, 5, 18, 18), 200 * 16, -220 * 16);
    p.drawLine(QPointF(12, 14), QPointF(16.5, 9));
    p.drawEllipse(QPointF(12, 14), 1.2, 1.2);
}

void drum(QPainter& p)
{
    p.drawLine(QPointF(8, 3), QPointF(4, 21));
    p.drawLine(QPointF(16, 3), QPointF(20, 21));
    // The centre line's dashes are 3 units long with gaps of 3: 4 to 7, 10 to 13 and 16 to 19.
    for (qreal y : {4.0, 10.0, 16.0})
        p.drawLine(QPointF(12, y), QPointF(12, y + 3));
}

void dreptunghi(QPainter& p)
{
    p.drawRoundedRect(QRectF(2.5, 7, 19, 10), 2, 2);
    p.drawLine(QPointF(6, 12), QPointF(18, 12));
}

void steag(QPainter& p)
{
    p.drawLine(QPointF(5, 3), QPointF(5, 21));
    QPainterPath f;
    f.moveTo(5, 4);
    f.cubicTo(9, 2, 12, 6.5, 19, 4.5);
    f.lineTo(19, 13);
    f.cubicTo(12, 15, 9, 10.5, 5, 12.5);
    p.drawPath(f);
}

void persoane(QPainter& p)
{
    p.drawEllipse(QPointF(9, 8), 3, 3);
    // Only the upper half of the ellipse, from y = 19 up to 14, drawn as shoulders under the head.
    p.drawArc(QRectF(3, 14, 12, 10), 0, 180 * 16);
    p.drawEllipse(QPointF(16.5, 7.5), 2.5, 2.5);
    QPainterPath u;
    u.moveTo(16, 13);
    u.cubicTo(19, 13, 21, 15, 21, 18.5);
    p.drawPath(u);
}

void lacatul(QPainter& p)
{
    p.drawRoundedRect(QRectF(5, 10.5, 14, 10), 2, 2);
    QPainterPath arc;
    arc.moveTo(8, 10.5);
    arc.lineTo(8, 7.5);
    // The arc begins at (8, 7.5), where the left side ends, and runs clockwise over the top to
    // (16, 7.5); the last line then drops to the body's upper edge at 10.5.
    arc.arcTo(QRectF(8, 3.5, 8, 8), 180, -180);
    arc.lineTo(16, 10.5);
    p.drawPath(arc);
    p.drawLine(QPointF(12, 14.5), QPointF(12, 16.5));
}

} // namespace

// The cases return directly, so a value that matches none of them falls through to the category
// drawing instead of leaving the row without an icon. A new kind of row needs its own case here,
// or it will silently show that drawing.
ui::Pictograma rand(vehicul::IconRand fel)
{
    using I = vehicul::IconRand;
    switch (fel) {
    case I::masina:
        return pictograme_ai::detaliu(IconAi::vehicul);
    case I::tip:
        return ui::pictogramaContur(categorie);
    case I::culoare:
        return ui::pictogramaContur(paleta);
    case I::directie:
        return ui::pictogramaContur(sageti);
    case I::viteza:
        return vitezometru();
    case I::banda:
        return ui::pictogramaContur(drum);
    case I::placuta:
        return ui::pictogramaContur(dreptunghi);
    case I::tara:
        return ui::pictogramaContur(steag);
    case I::incredere:
        return pictograme_ai::verificat();
    case I::persoane:
        return ui::pictogramaContur(persoane);
    }
    return ui::pictogramaContur(categorie);
}

ui::Pictograma vitezometru() { return ui::pictogramaContur(cadran); }

ui::Pictograma lacat() { return ui::pictogramaContur(lacatul); }

} // namespace pictograme_vehicul
