/*
 * Turns a kind of event into its icon: a switch picks one of the stroke routines, written for a
 * 24-unit box, and hands it to the kit's outline helper. The vehicle is the exception, taken
 * ready-made from the AI icons, which in turn borrow the person, vehicle and door from here.
 * Changing one of those drawings therefore changes the AI tags as well.
 */
#include "media/evenimente/pictograme_eveniment.h"

#include "media/evenimente/pictograme_ai.h"
#include "nucleu/evenimente/texte_ai.h"

#include <QPainter>
#include <QPainterPath>

namespace {

void persoana(QPainter& p)
{
    // A walking person: head, a leaning body, one arm forward and one back, a stride.
    p.drawEllipse(QPointF(13, 4.5), 2, 2);
    p.drawLine(QPointF(12.5, 8), QPointF(11, 14));
    p.drawLine(QPointF(12.2, 9.5), QPointF(16, 12));
    p.drawLine(QPointF(12.2, 9.5), QPointF(8.5, 12.5));
    // Both legs start at the hip, (11, 14), where the body line ends; move all three together. The
    // front leg bends at a knee, and the back one is a single stroke.
    p.drawLine(QPointF(11, 14), QPointF(14.5, 17.5));
    p.drawLine(QPointF(14.5, 17.5), QPointF(14.5, 21));
    p.drawLine(QPointF(11, 14), QPointF(8, 21));
}

void linie(QPainter& p)
{
    p.drawLine(QPointF(4, 19), QPointF(20, 5));
    p.drawEllipse(QPointF(4, 19), 1.6, 1.6);
    p.drawEllipse(QPointF(20, 5), 1.6, 1.6);
    // The middle dot is the midpoint of the line: (4 + 20) / 2 = 12 and (19 + 5) / 2 = 12.
    p.drawEllipse(QPointF(12, 12), 1.6, 1.6);
}

void zona(QPainter& p) { p.drawRoundedRect(QRectF(4, 4, 16, 16), 2, 2); }

void usaSageata(QPainter& p, bool intra)
{
    // A door frame on the right and an arrow into it (log in) or out of it (log out).
    QPainterPath u;
    // The frame is left open on its left side, x = 14, where the arrow's shaft ends. The shaft is
    // the same both ways; just the end that carries the head changes.
    u.moveTo(14, 4);
    u.lineTo(20, 4);
    u.lineTo(20, 20);
    u.lineTo(14, 20);
    p.drawPath(u);
    p.drawLine(QPointF(3, 12), QPointF(14, 12));
    if (intra) {
        p.drawLine(QPointF(14, 12), QPointF(10.5, 8.5));
        p.drawLine(QPointF(14, 12), QPointF(10.5, 15.5));
    } else {
        p.drawLine(QPointF(3, 12), QPointF(6.5, 8.5));
        p.drawLine(QPointF(3, 12), QPointF(6.5, 15.5));
    }
}

void ochiTaiat(QPainter& p)
{
    QPainterPath o;
    o.moveTo(2.5, 12);
    // A quadratic curve goes only halfway to its control point: with controls at y = 3 and y = 21
    // the lids reach 7.5 and 16.5, so the iris, from 9 to 15, fits between them.
    o.quadTo(12, 3, 21.5, 12);
    o.quadTo(12, 21, 2.5, 12);
    p.drawPath(o);
    p.drawEllipse(QPointF(12, 12), 3, 3);
    p.drawLine(QPointF(4, 20), QPointF(20, 4));
}

void sonerie(QPainter& p)
{
    // A door bell: a plate with a round button.
    p.drawRoundedRect(QRectF(7, 3, 10, 18), 3, 3);
    p.drawEllipse(QPointF(12, 13.5), 2.8, 2.8);
    p.drawLine(QPointF(10, 7), QPointF(14, 7));
}

void usa(QPainter& p)
{
    p.drawRect(QRectF(6, 3, 12, 18));
    p.drawLine(QPointF(3, 21), QPointF(21, 21));
    p.drawEllipse(QPointF(15, 12.5), 0.9, 0.9);
}

void server(QPainter& p)
{
    p.drawRoundedRect(QRectF(4, 3.5, 16, 7), 1.5, 1.5);
    // The lower unit repeats the upper one 10 units further down, and so do the two short marks.
    p.drawRoundedRect(QRectF(4, 13.5, 16, 7), 1.5, 1.5);
    p.drawLine(QPointF(7.5, 7), QPointF(9, 7));
    p.drawLine(QPointF(7.5, 17), QPointF(9, 17));
}

void triunghi(QPainter& p)
{
    QPainterPath t;
    t.moveTo(12, 3.5);
    t.lineTo(21.5, 20);
    t.lineTo(2.5, 20);
    t.closeSubpath();
    p.drawPath(t);
    p.drawLine(QPointF(12, 9.5), QPointF(12, 14));
    // The dot's size comes from the pen's width, as a point has none.
    p.drawPoint(QPointF(12, 17));
}

void miscare(QPainter& p)
{
    // A motion circle: a ring with two arcs of movement beside it.
    p.drawEllipse(QPointF(12, 12), 4, 4);
    // The angles are in sixteenths of a degree: 30 to 150 passes above the ring and 210 to 330
    // below it, leaving 60 degrees open on the left and on the right.
    p.drawArc(QRectF(4, 4, 16, 16), 30 * 16, 120 * 16);
    p.drawArc(QRectF(4, 4, 16, 16), 210 * 16, 120 * 16);
}

} // namespace

ui::Pictograma pictogramaEveniment(IconEveniment fel)
{
    switch (fel) {
    case IconEveniment::Persoana: return ui::pictogramaContur(persoana);
    case IconEveniment::Vehicul: return pictograme_ai::detaliu(IconAi::vehicul);
    case IconEveniment::Linie: return ui::pictogramaContur(linie);
    case IconEveniment::Zona: return ui::pictogramaContur(zona);
    case IconEveniment::Intrare: return ui::pictogramaContur([](QPainter& p) { usaSageata(p, true); });
    case IconEveniment::Iesire: return ui::pictogramaContur([](QPainter& p) { usaSageata(p, false); });
    case IconEveniment::Sabotaj: return ui::pictogramaContur(ochiTaiat);
    case IconEveniment::Apel: return ui::pictogramaContur(sonerie);
    case IconEveniment::Acces: return ui::pictogramaContur(usa);
    case IconEveniment::Sistem: return ui::pictogramaContur(server);
    case IconEveniment::IntrareAlarma: return ui::pictogramaContur(triunghi);
    // Motion leaves the switch and shares the final return, so a value without a case also shows
    // the motion icon.
    case IconEveniment::Miscare: break;
    }
    return ui::pictogramaContur(miscare);
}
