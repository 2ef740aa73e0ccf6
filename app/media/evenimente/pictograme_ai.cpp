/*
 * Builds each icon as a small drawing routine in a 24-unit box, wrapped by the kit's outline
 * helper, or by `plin` when the shapes are to be filled. Two switches choose the drawing for a
 * detail row or a tag, and a tag reuses a detail or event drawing where one fits. The event icons
 * also call back into this code: a vehicle tag goes to `pictogramaEveniment`, which returns
 * `detaliu(IconAi::vehicul)`. That case must therefore keep drawing the car itself, or the calls
 * would go round without end.
 */
#include "media/evenimente/pictograme_ai.h"

#include "media/evenimente/pictograme_eveniment.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace pictograme_ai {

namespace {

// A shape filled in the icon's colour (the outline pen drawn around it as well).
ui::Pictograma plin(std::function<void(QPainter&)> desen)
{
    // The routine is moved into the lambda, so the returned icon owns it. The fill is read from
    // the pen when the icon is drawn, and so follows whatever colour the pen has at that moment.
    return ui::pictogramaContur([desen = std::move(desen)](QPainter& p) {
        p.setBrush(p.pen().color());
        desen(p);
    });
}

// The circle stays on the box's vertical centre line, x = 12; callers set only its size and
// height.
void cap(QPainter& p, qreal r, qreal y) { p.drawEllipse(QPointF(12, y), r, r); }

// Used both outlined and filled. Closing the path draws the bottom edge at y = 16; a fill would
// close it by itself, but an outline would not. The wheels reach up to 17.5 - 1.8 = 15.7 and so
// overlap that edge.
void masina(QPainter& p)
{
    QPainterPath c;
    c.moveTo(3, 16);
    c.lineTo(3, 12);
    c.lineTo(6, 7);
    c.lineTo(18, 7);
    c.lineTo(21, 12);
    c.lineTo(21, 16);
    c.closeSubpath();
    p.drawPath(c);
    p.drawEllipse(QPointF(7.5, 17.5), 1.8, 1.8);
    p.drawEllipse(QPointF(16.5, 17.5), 1.8, 1.8);
}

} // namespace

ui::Pictograma scanteie()
{
    return plin([](QPainter& p) {
        QPainterPath s;
        // Four curves join the tips, with control points just one unit from the centre on each
        // axis, which bends the sides inward. The first curve passes through (14.9, 9.1) at its
        // middle; moving the control points outward makes the star fatter.
        s.moveTo(12, 2.5);
        s.quadTo(13, 11, 21.5, 12);
        s.quadTo(13, 13, 12, 21.5);
        s.quadTo(11, 13, 2.5, 12);
        s.quadTo(11, 11, 12, 2.5);
        p.drawPath(s);
    });
}

ui::Pictograma luna()
{
    // A disc of radius 7, moved right and up by 4.5, is cut from one of radius 8.5. The centres
    // lie about 6.4 apart, so the edges cross and the crescent is thickest at the lower left.
    // Subtracting the paths leaves one outline; drawing both circles would show them whole.
    return ui::pictogramaContur([](QPainter& p) {
        QPainterPath a;
        a.addEllipse(QPointF(12, 12), 8.5, 8.5);
        QPainterPath b;
        b.addEllipse(QPointF(16.5, 8.5), 7, 7);
        p.drawPath(a.subtracted(b));
    });
}

ui::Pictograma verificat()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawEllipse(QPointF(12, 12), 9, 9);
        p.drawPolyline(QPolygonF({QPointF(8, 12.5), QPointF(11, 15.5), QPointF(16.5, 9)}));
    });
}

ui::Pictograma eticheta()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawPolygon(QPolygonF({QPointF(3.5, 3.5), QPointF(12, 3.5), QPointF(20.5, 12), QPointF(12, 20.5),
                                 QPointF(3.5, 12)}));
        p.drawEllipse(QPointF(8, 8), 1.3, 1.3);
    });
}

ui::Pictograma pozaTaiata()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawRoundedRect(QRectF(3, 5, 18, 14), 2, 2);
        p.drawPolyline(QPolygonF({QPointF(5, 17), QPointF(10, 11), QPointF(14, 15), QPointF(16, 13), QPointF(19, 16)}));
        p.drawEllipse(QPointF(16, 9), 1.4, 1.4);
        // The stroke runs from corner to corner of the box, past the frame's edges at y = 5 and y
        // = 19, so it reads as crossing out the picture and not as part of it.
        p.drawLine(QPointF(2.5, 2.5), QPointF(21.5, 21.5));
    });
}

ui::Pictograma reluare()
{
    return ui::pictogramaContur([](QPainter& p) {
        // `drawArc` takes sixteenths of a degree, counterclockwise from three o'clock. The arc
        // starts at 100 degrees and turns 290, ending at 390, which is 30, so 70 degrees stay open
        // at the upper right.
        p.drawArc(QRectF(4, 4, 16, 16), 100 * 16, 290 * 16);
        p.drawPolyline(QPolygonF({QPointF(4, 3.5), QPointF(4, 9), QPointF(9.5, 9)}));
    }, 2.2);
}

ui::Pictograma detaliu(IconAi fel)
{
    // There is no default label, so a compiler that checks switches can point out a kind added
    // without a drawing.
    switch (fel) {
    case IconAi::copil:
        return ui::pictogramaContur([](QPainter& p) {
            cap(p, 3, 8);
            // Half a turn from 0 draws just the top half of the ellipse, as shoulders: the box is
            // 12 high from y = 13, so they end at y = 19. The adult below has the same build with
            // wider shoulders, 15 against 11, and a larger head.
            p.drawArc(QRectF(6.5, 13, 11, 12), 0, 180 * 16);
        });
    case IconAi::persoana:
        return ui::pictogramaContur([](QPainter& p) {
            cap(p, 3.8, 7.5);
            p.drawArc(QRectF(4.5, 13.5, 15, 14), 0, 180 * 16);
        });
    case IconAi::vehicul:
        return ui::pictogramaContur(masina);
    // The same car as above, filled, so the fill alone tells the two kinds apart.
    case IconAi::vehiculCamera:
        return plin(masina);
    case IconAi::animal:
        // The pads mirror each other around x = 12: 6 with 18, and 10 with 14. Move them in pairs.
        return plin([](QPainter& p) {
            p.drawEllipse(QPointF(12, 16), 4.5, 3.5);
            p.drawEllipse(QPointF(6, 10.5), 1.6, 2);
            p.drawEllipse(QPointF(10, 6.5), 1.6, 2);
            p.drawEllipse(QPointF(14, 6.5), 1.6, 2);
            p.drawEllipse(QPointF(18, 10.5), 1.6, 2);
        });
    case IconAi::obiecte:
        return ui::pictogramaContur([](QPainter& p) {
            p.drawRect(QRectF(3.5, 3.5, 8, 8));
            p.drawEllipse(QPointF(17, 7.5), 4, 4);
            p.drawPolygon(QPolygonF({QPointF(12, 12.5), QPointF(17, 20.5), QPointF(7, 20.5)}));
        });
    case IconAi::caroserie:
        return ui::pictogramaContur([](QPainter& p) {
            p.drawRect(QRectF(2.5, 6, 12, 10));
            // The cab starts and ends on x = 14.5, the right edge of the box (2.5 + 12), so that
            // shared edge is drawn once and the polyline can stay open.
            p.drawPolyline(QPolygonF({QPointF(14.5, 9), QPointF(18.5, 9), QPointF(21.5, 12.5), QPointF(21.5, 16),
                                      QPointF(14.5, 16)}));
            p.drawEllipse(QPointF(7, 18), 1.8, 1.8);
            p.drawEllipse(QPointF(17.5, 18), 1.8, 1.8);
        });
    case IconAi::particularitati:
        return ui::pictogramaContur([](QPainter& p) {
            p.drawEllipse(QPointF(12, 12), 9, 9);
            p.drawLine(QPointF(12, 11), QPointF(12, 16.5));
            // A point has no size of its own: the pen's width makes the dot, so it grows with the
            // outline.
            p.drawPoint(QPointF(12, 7.8));
        });
    case IconAi::scena:
        return ui::pictogramaContur([](QPainter& p) {
            p.drawPolyline(QPolygonF({QPointF(2.5, 19), QPointF(9, 9), QPointF(13, 15), QPointF(16, 11),
                                      QPointF(21.5, 19)}));
            p.drawLine(QPointF(2.5, 19), QPointF(21.5, 19));
            p.drawEllipse(QPointF(17.5, 5.5), 2, 2);
        });
    case IconAi::cauza:
        return ui::pictogramaContur([](QPainter& p) {
            // From -30 degrees through 240 the arc ends at 210, leaving the bottom 120 degrees
            // open. Its ends lie at about (17.2, 12) and (6.8, 12), just above the two neck lines.
            p.drawArc(QRectF(6, 3, 12, 12), -30 * 16, 240 * 16);
            p.drawLine(QPointF(9.2, 14), QPointF(9.5, 17));
            p.drawLine(QPointF(14.8, 14), QPointF(14.5, 17));
            p.drawLine(QPointF(9.5, 17), QPointF(14.5, 17));
            p.drawLine(QPointF(10, 20), QPointF(14, 20));
        });
    }
    // A value that matches no case gets the exclamation mark, so the caller still receives an
    // icon.
    return ui::pictograme::exclamare();
}

namespace {

void roata(QPainter& p, QPointF c, qreal r) { p.drawEllipse(c, r, r); }

// Draws a circle of radius `r` with `raze` rays that reach out to `raza`, spread from angle `de`
// to angle `pana` in degrees, both ends included.
void soareCerc(QPainter& p, QPointF c, qreal r, qreal raza, int raze, int de, int pana)
{
    roata(p, c, r);
    for (int i = 0; i < raze; ++i) {
        // With n rays there are n - 1 steps between them; the lower bound of 1 keeps a single ray
        // from dividing by zero and leaves it at `de`.
        const qreal a = qDegreesToRadians(qreal(de + (pana - de) * i / std::max(1, raze - 1)));
        // The sine is negated because the painter's y grows downward; positive angles then turn
        // upward, as they do in `drawArc`.
        const QPointF d(std::cos(a), -std::sin(a));
        // The ray starts 2 units outside the circle, so `raza` must exceed `r + 2` for it to point
        // outward.
        p.drawLine(c + d * (r + 2), c + d * raza);
    }
}

} // namespace

ui::Pictograma tag(IconTag fel)
{
    // The first cases borrow whole icons, so a change to a borrowed drawing also shows in the
    // tags.
    switch (fel) {
    case IconTag::persoana: return pictogramaEveniment(IconEveniment::Persoana);
    case IconTag::vehicul: return pictogramaEveniment(IconEveniment::Vehicul);
    case IconTag::usa: return pictogramaEveniment(IconEveniment::Acces);
    case IconTag::luna: return luna();
    case IconTag::animal: return detaliu(IconAi::animal);
    case IconTag::copil: return detaliu(IconAi::copil);
    case IconTag::utilitar: return detaliu(IconAi::caroserie);
    case IconTag::contur: return eticheta();
    case IconTag::grup:
        return ui::pictogramaContur([](QPainter& p) {
            roata(p, QPointF(8, 8), 3);
            roata(p, QPointF(16.5, 9), 2.5);
            // Both pairs of shoulders are upper halves that end on the same line: 13 + 12 / 2 and
            // 14 + 10 / 2 are both 19.
            p.drawArc(QRectF(2.5, 13, 11, 12), 0, 180 * 16);
            p.drawArc(QRectF(12.5, 14, 9, 10), 0, 180 * 16);
        });
    case IconTag::bicicleta:
        return ui::pictogramaContur([](QPainter& p) {
            roata(p, QPointF(6, 16), 4);
            roata(p, QPointF(18, 16), 4);
            p.drawPolyline(QPolygonF({QPointF(6, 16), QPointF(10, 9), QPointF(16, 9), QPointF(18, 16)}));
            p.drawPolyline(QPolygonF({QPointF(10, 9), QPointF(12, 16), QPointF(16, 9)}));
            p.drawLine(QPointF(9, 6.5), QPointF(12, 6.5));
        });
    case IconTag::motocicleta:
        return ui::pictogramaContur([](QPainter& p) {
            roata(p, QPointF(5.5, 16), 3.5);
            roata(p, QPointF(18.5, 16), 3.5);
            p.drawPolyline(QPolygonF({QPointF(5.5, 16), QPointF(9, 11), QPointF(15, 11), QPointF(18.5, 16)}));
            p.drawPolyline(QPolygonF({QPointF(15, 11), QPointF(16, 6.5), QPointF(18.5, 6.5)}));
        });
    case IconTag::colet:
        return ui::pictogramaContur([](QPainter& p) {
            p.drawPolygon(QPolygonF({QPointF(12, 3), QPointF(20.5, 7.5), QPointF(20.5, 16.5), QPointF(12, 21),
                                     QPointF(3.5, 16.5), QPointF(3.5, 7.5)}));
            // The fold and the line below it meet at the hexagon's centre, (12, 12), dividing it
            // into the three visible faces of a box.
            p.drawPolyline(QPolygonF({QPointF(3.5, 7.5), QPointF(12, 12), QPointF(20.5, 7.5)}));
            p.drawLine(QPointF(12, 12), QPointF(12, 21));
        });
    case IconTag::curte:
        return ui::pictogramaContur([](QPainter& p) {
            p.drawPolyline(QPolygonF({QPointF(3, 12), QPointF(9, 6), QPointF(15, 12)}));
            // The house stands on the ground line: 12 + 7 = 19, where the tree's trunk starts too.
            // The trunk ends at y = 11, inside the crown, whose lower edge is at 11.5.
            p.drawRect(QRectF(5, 12, 8, 7));
            p.drawLine(QPointF(2.5, 19), QPointF(21.5, 19));
            p.drawLine(QPointF(18, 19), QPointF(18, 11));
            roata(p, QPointF(18, 9), 2.5);
        });
    case IconTag::strada:
        return ui::pictogramaContur([](QPainter& p) {
            p.drawLine(QPointF(8, 3), QPointF(4, 21));
            p.drawLine(QPointF(16, 3), QPointF(20, 21));
            // Each dash is 3 long and the starts are 6 apart, so dashes and gaps are equal: 4 to
            // 7, 10 to 13, 16 to 19.
            for (qreal y : {4.0, 10.0, 16.0})
                p.drawLine(QPointF(12, y), QPointF(12, y + 3));
        });
    case IconTag::parcare:
        return ui::pictogramaContur([](QPainter& p) {
            p.drawRoundedRect(QRectF(3.5, 3.5, 17, 17), 3, 3);
            QPainterPath l;
            l.moveTo(9.5, 17);
            l.lineTo(9.5, 7.5);
            l.lineTo(13, 7.5);
            // The bowl of the P: the arc's box is centred at (13, 10), and a turn of -180 from the
            // top goes clockwise through the right side to (13, 12.5). A positive turn would bend
            // it to the left, over the stem.
            l.arcTo(QRectF(10.5, 7.5, 5, 5), 90, -180);
            l.lineTo(9.5, 12.5);
            p.drawPath(l);
        });
    case IconTag::neclar:
        return ui::pictogramaContur([](QPainter& p) {
            // Sixteen dots, 4.7 apart, run from 5 to 19.1 on both axes. An odd sum of row and
            // column gives the small dot, so the sizes alternate like a chessboard.
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 4; ++c)
                    roata(p, QPointF(5 + c * 4.7, 5 + r * 4.7), (r + c) % 2 ? 0.7 : 1.4);
        });
    case IconTag::picatura:
        return ui::pictogramaContur([](QPainter& p) {
            QPainterPath d;
            d.moveTo(12, 3);
            d.cubicTo(12, 3, 5.5, 11, 5.5, 14.5);
            // The arc's circle is centred at (12, 14.5) with radius 6.5, so it starts exactly
            // where the first curve ends, (5.5, 14.5), passes the bottom and ends at (18.5, 14.5).
            // If they did not meet, `arcTo` would add a straight joining line.
            d.arcTo(QRectF(5.5, 8, 13, 13), 180, 180);
            d.cubicTo(18.5, 11, 12, 3, 12, 3);
            p.drawPath(d);
        });
    case IconTag::orizont:
        return ui::pictogramaContur([](QPainter& p) {
            p.drawLine(QPointF(2.5, 18), QPointF(21.5, 18));
            p.drawArc(QRectF(7, 11, 10, 10), 0, 180 * 16);
            // The angles are mirrored around 90, which has no ray. The rays share the half sun's
            // centre, (12, 16), and run from 7 to 9.5 units from it, clear of its radius of 5.
            for (int a : {20, 60, 120, 160}) {
                const qreal r = qDegreesToRadians(qreal(a));
                p.drawLine(QPointF(12 + 7 * std::cos(r), 16 - 7 * std::sin(r)), QPointF(12 + 9.5 * std::cos(r), 16 - 9.5 * std::sin(r)));
            }
        });
    case IconTag::copac:
        return ui::pictogramaContur([](QPainter& p) {
            roata(p, QPointF(12, 9), 6);
            p.drawLine(QPointF(12, 15), QPointF(12, 21));
            p.drawLine(QPointF(8, 21), QPointF(16, 21));
        });
    case IconTag::soare:
        // Eight rays from 0 to 315 are 45 degrees apart. An end of 360 would lay the last ray over
        // the first.
        return ui::pictogramaContur([](QPainter& p) { soareCerc(p, QPointF(12, 12), 4, 9.5, 8, 0, 315); });
    case IconTag::remorca:
        return ui::pictogramaContur([](QPainter& p) {
            p.drawRect(QRectF(2.5, 7, 13, 8));
            roata(p, QPointF(9, 17.5), 2);
            // The tow bar starts on the body's right edge, 2.5 + 13 = 15.5, and ends inside the
            // coupling ring.
            p.drawLine(QPointF(15.5, 13), QPointF(20, 13));
            roata(p, QPointF(20.5, 13), 1.2);
        });
    case IconTag::taxi:
        return ui::pictogramaContur([](QPainter& p) {
            p.drawRect(QRectF(9, 3.5, 6, 3));
            p.drawPolygon(QPolygonF({QPointF(3, 17), QPointF(3, 13), QPointF(6, 8), QPointF(18, 8), QPointF(21, 13),
                                     QPointF(21, 17)}));
            roata(p, QPointF(7.5, 18.5), 1.8);
            roata(p, QPointF(16.5, 18.5), 1.8);
        });
    case IconTag::girofar:
        return ui::pictogramaContur([](QPainter& p) {
            QPainterPath c;
            c.moveTo(6.5, 19);
            c.lineTo(6.5, 13);
            // The negative turn carries the dome over the top, from (6.5, 13) to (17.5, 13); a
            // positive one would hang it below.
            c.arcTo(QRectF(6.5, 7.5, 11, 11), 180, -180);
            c.lineTo(17.5, 19);
            p.drawPath(c);
            p.drawLine(QPointF(4.5, 20.5), QPointF(19.5, 20.5));
            p.drawLine(QPointF(12, 2.5), QPointF(12, 5));
            p.drawLine(QPointF(4, 6), QPointF(5.8, 7.8));
            p.drawLine(QPointF(20, 6), QPointF(18.2, 7.8));
        });
    case IconTag::dreptunghi:
        return ui::pictogramaContur([](QPainter& p) { p.drawRoundedRect(QRectF(2.5, 7.5, 19, 9), 1.5, 1.5); });
    case IconTag::steag:
        return ui::pictogramaContur([](QPainter& p) {
            p.drawLine(QPointF(5, 3), QPointF(5, 21));
            // The point at (16, 8.5) lies inside the right edge and makes the notch in the flag's
            // end.
            p.drawPolygon(QPolygonF({QPointF(5, 4), QPointF(19.5, 4), QPointF(16, 8.5), QPointF(19.5, 13), QPointF(5, 13)}));
        });
    case IconTag::masca:
        return ui::pictogramaContur([](QPainter& p) {
            p.drawRoundedRect(QRectF(6, 8, 12, 9), 3, 3);
            p.drawLine(QPointF(6, 10), QPointF(2.5, 8.5));
            p.drawLine(QPointF(18, 10), QPointF(21.5, 8.5));
            p.drawLine(QPointF(8.5, 11.5), QPointF(15.5, 11.5));
            p.drawLine(QPointF(8.5, 14), QPointF(15.5, 14));
        });
    case IconTag::gard:
        return ui::pictogramaContur([](QPainter& p) {
            // Each stake is 3 wide and the centres are 5 apart, which leaves gaps of 2. The rails
            // run on past the outer stakes on the left and end level with them on the right.
            for (qreal x : {5.0, 10.0, 15.0, 20.0})
                p.drawPolyline(QPolygonF({QPointF(x - 1.5, 20.5), QPointF(x - 1.5, 6), QPointF(x, 4), QPointF(x + 1.5, 6),
                                          QPointF(x + 1.5, 20.5)}));
            p.drawLine(QPointF(2.5, 10), QPointF(21.5, 10));
            p.drawLine(QPointF(2.5, 16), QPointF(21.5, 16));
        });
    case IconTag::usaCamera:
        // The same strokes as the door of the event icons, held separately, so a change there does
        // not reach this one.
        return ui::pictogramaContur([](QPainter& p) {
            p.drawRect(QRectF(6, 3, 12, 18));
            p.drawLine(QPointF(3, 21), QPointF(21, 21));
            roata(p, QPointF(15, 12.5), 0.9);
        });
    case IconTag::albNegru:
        return ui::pictogramaContur([](QPainter& p) {
            roata(p, QPointF(12, 12), 8.5);
            QPainterPath j;
            j.moveTo(12, 3.5);
            // From the top, 180 degrees counterclockwise covers the left side down to (12, 20.5);
            // closing the path adds the straight edge through the centre.
            j.arcTo(QRectF(3.5, 3.5, 17, 17), 90, 180);
            j.closeSubpath();
            // The brush is set after the ring is drawn; set earlier, it would fill the whole disc
            // and hide the half.
            p.setBrush(p.pen().color());
            p.drawPath(j);
        });
    case IconTag::insecta:
        return ui::pictogramaContur([](QPainter& p) {
            p.drawEllipse(QPointF(12, 14), 4, 6);
            roata(p, QPointF(12, 6.5), 2);
            for (qreal y : {11.0, 14.0, 17.0}) {
                p.drawLine(QPointF(8, y), QPointF(4, y - 1.5));
                p.drawLine(QPointF(16, y), QPointF(20, y - 1.5));
            }
            p.drawLine(QPointF(11, 4.8), QPointF(9, 2.5));
            p.drawLine(QPointF(13, 4.8), QPointF(15, 2.5));
        });
    case IconTag::suspect:
        return ui::pictogramaContur([](QPainter& p) {
            QPolygonF o;
            for (int i = 0; i < 8; ++i) {
                // The half step of 22.5 degrees puts flat sides at the top, bottom, left and
                // right. The first corner is at about (20.8, 15.6); without the offset, corners
                // would point in those directions.
                const qreal a = qDegreesToRadians(22.5 + 45.0 * i);
                o << QPointF(12 + 9.5 * std::cos(a), 12 + 9.5 * std::sin(a));
            }
            p.drawPolygon(o);
            p.drawLine(QPointF(12, 7.5), QPointF(12, 13));
            p.drawPoint(QPointF(12, 16.5));
        });
    case IconTag::avariat:
        return ui::pictogramaContur([](QPainter& p) {
            // The start point is repeated at the end because a polyline does not close itself. The
            // zigzag between x = 12.5 and 14.5 stands for the crushed front, and the three strokes
            // to its right spread away from it.
            p.drawPolyline(QPolygonF({QPointF(3, 16), QPointF(3, 12), QPointF(6, 7), QPointF(12, 7), QPointF(13.5, 10),
                                      QPointF(12.5, 12), QPointF(14.5, 14), QPointF(13.5, 16), QPointF(3, 16)}));
            roata(p, QPointF(7, 17.5), 1.8);
            p.drawLine(QPointF(17, 6), QPointF(21, 4));
            p.drawLine(QPointF(17.5, 10), QPointF(21.5, 10));
            p.drawLine(QPointF(17, 14), QPointF(21, 16));
        });
    }
    // An unmatched value falls back to the plain tag outline, the same icon as `IconTag::contur`.
    return eticheta();
}

namespace {

// A hand with its thumb up, the cuff at the left.
void deget(QPainter& p)
{
    p.drawRect(QRectF(3, 10.5, 4, 10));
    // The hand begins and ends on x = 7, the cuff's right edge (3 + 4), which closes the shape
    // without drawing that edge twice.
    p.drawPolyline(QPolygonF({QPointF(7, 11), QPointF(11, 3.5), QPointF(12.5, 3.5), QPointF(13.5, 5), QPointF(12.5, 9.5),
                              QPointF(19, 9.5), QPointF(20.5, 11.5), QPointF(18.5, 20), QPointF(7, 20)}));
}

} // namespace

ui::Pictograma degetSus() { return ui::pictogramaContur(deget); }

ui::Pictograma degetJos()
{
    return ui::pictogramaContur([](QPainter& p) {
        // Together the two steps map y to 24 - y, so the thumb's tip moves from 3.5 to 20.5 and x
        // stays as it is. Their order matters: scaling first would make the shift go upward, and
        // the hand would land outside the box.
        p.translate(0, 24);
        p.scale(1, -1);
        deget(p);
    });
}

} // namespace pictograme_ai
