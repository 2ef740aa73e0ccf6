/*
 * Builds line icons as callables: a public function returns a Pictograma, which paints later when
 * given a painter, a rectangle and a colour. Most wrap a drawing lambda in pictogramaContur and
 * place their shapes in a 24-unit square centred on (12, 12); calitate scales to its rectangle
 * itself, and microfonTaiat layers two finished icons. Settings are captured by value, since the
 * drawing runs after the function has returned. Order matters inside a lambda: plin changes the
 * brush for the closed shapes that follow, so outlines that must stay empty come before it.
 */
#include "media/live/pictograme_live.h"

#include "ui/desen.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

using ui::Pictograma;
using ui::pictogramaContur;

namespace pictogrameLive {

namespace {
// Fills with the pen's colour what is drawn next.
void plin(QPainter& p) { p.setBrush(p.pen().color()); }

// A padlock: the body with its keyhole and the shackle, whose right leg stays out of the body
// when open.
Pictograma lacat(bool deschis)
{
    return pictogramaContur([deschis](QPainter& p) {
        p.drawRoundedRect(QRectF(5, 10.5, 14, 10.5), 2.2, 2.2);
        p.drawLine(QPointF(12, 14.5), QPointF(12, 17));
        // The open shackle sits one unit higher and stops at (15.5, 6.5), four units above the
        // body's top edge at 10.5. The closed one reaches (15.5, 7.5), and the extra line below
        // takes it down to the body.
        const qreal sus = deschis ? 3 : 4;
        QPainterPath arc;
        arc.moveTo(8.5, 10.5);
        arc.lineTo(8.5, sus + 3.5);
        arc.arcTo(QRectF(8.5, sus, 7, 7), 180, -180);
        if (!deschis)
            arc.lineTo(15.5, 10.5);
        p.drawPath(arc);
    });
}

// The outline shared by locatie and adaugaLocatie, drawn from the tip at (12, 21.5) up the left
// side, over the head and back. The head is a half circle centred on (12, 9.5); both callers
// centre their mark on that point, so moving the head means moving the marks too.
void pin(QPainter& p)
{
    QPainterPath s;
    s.moveTo(12, 21.5);
    s.cubicTo(7.5, 16.5, 5, 13, 5, 9.5);
    // The arc starts at 180 degrees, which is (5, 9.5), exactly where the curve before it ended;
    // otherwise arcTo would add a joining line. The negative sweep runs clockwise over the top to
    // (19, 9.5).
    s.arcTo(QRectF(5, 2.5, 14, 14), 180, -180);
    s.cubicTo(19, 13, 16.5, 16.5, 12, 21.5);
    p.drawPath(s);
}
} // namespace

Pictograma lacatDeschis() { return lacat(true); }

Pictograma lacatInchis() { return lacat(false); }

Pictograma usa()
{
    return pictogramaContur([](QPainter& p) {
        p.drawLine(QPointF(3, 21), QPointF(21, 21));
        p.drawRect(QRectF(6, 3, 12, 18));
        p.drawLine(QPointF(9, 7), QPointF(15, 7));
        p.drawLine(QPointF(9, 10.5), QPointF(15, 10.5));
        // Only the knob is filled: set any earlier, this brush would also fill the door's
        // rectangle.
        plin(p);
        p.drawEllipse(QPointF(15, 14.5), 0.6, 0.6);
    });
}

Pictograma reia()
{
    return pictogramaContur([](QPainter& p) {
        // drawArc counts in sixteenths of a degree, counter-clockwise from three o'clock. From 110
        // degrees a span of 290 ends at 40, leaving a 70 degree gap at the top right. The arc's
        // start is about (9.4, 5), where the arrowhead's middle point lies.
        p.drawArc(QRectF(4.5, 4.5, 15, 15), 110 * 16, 290 * 16);
        p.drawPolyline(QPolygonF({QPointF(4.5, 3.5), QPointF(9.5, 5), QPointF(7.5, 9.5)}));
    });
}

Pictograma istoric()
{
    return pictogramaContur([](QPainter& p) {
        // Runs from 200 degrees round to 130, so the gap is on the left, where the arrowhead goes.
        p.drawArc(QRectF(4, 4, 16, 16), 200 * 16, 290 * 16);
        p.drawPolyline(QPolygonF({QPointF(2.5, 8.5), QPointF(4.6, 12.5), QPointF(8, 10)}));
        p.drawPolyline(QPolygonF({QPointF(12, 7.5), QPointF(12, 12), QPointF(15, 14)}));
    });
}

Pictograma sageata(int dx, int dy)
{
    // The y axis points down and QPainter turns clockwise for positive angles, so the angle needs
    // no sign change: (0, -1) gives -90 and points up, (1, 1) gives 45 and points down to the
    // right. (0, 0) gives 0, the same arrow as right.
    const qreal unghi = std::atan2(qreal(dy), qreal(dx)) * 180 / M_PI; // 0: right
    return pictogramaContur(
        [unghi](QPainter& p) {
            // With the origin moved to the centre, one arrow drawn to the right serves for every
            // direction.
            p.translate(12, 12);
            p.rotate(unghi);
            p.drawLine(QPointF(-7, 0), QPointF(7, 0));
            p.drawPolyline(QPolygonF({QPointF(1, -6), QPointF(7, 0), QPointF(1, 6)}));
        },
        2.2);
}

Pictograma plus()
{
    return pictogramaContur([](QPainter& p) {
        p.drawLine(QPointF(12, 5), QPointF(12, 19));
        p.drawLine(QPointF(5, 12), QPointF(19, 12));
    }, 2.2);
}

Pictograma minus()
{
    return pictogramaContur([](QPainter& p) { p.drawLine(QPointF(5, 12), QPointF(19, 12)); }, 2.2);
}

Pictograma semne()
{
    return pictogramaContur([](QPainter& p) {
        p.drawPolygon(QPolygonF({QPointF(5, 6), QPointF(15, 6), QPointF(15, 21), QPointF(10, 17), QPointF(5, 21)}));
        // Just the top and right edges of the rear bookmark, so no line crosses the front one.
        p.drawPolyline(QPolygonF({QPointF(8, 3), QPointF(18.5, 3), QPointF(18.5, 17.5)}));
    });
}

Pictograma locatie()
{
    return pictogramaContur([](QPainter& p) {
        pin(p);
        p.drawEllipse(QPointF(12, 9.5), 2.5, 2.5);
    });
}

Pictograma adaugaLocatie()
{
    return pictogramaContur([](QPainter& p) {
        pin(p);
        p.drawLine(QPointF(12, 6.5), QPointF(12, 12.5));
        p.drawLine(QPointF(9, 9.5), QPointF(15, 9.5));
    });
}

Pictograma mutare()
{
    return pictogramaContur([](QPainter& p) {
        p.drawLine(QPointF(12, 3), QPointF(12, 21));
        p.drawLine(QPointF(3, 12), QPointF(21, 12));
        for (int i = 0; i < 4; ++i) {
            // translate and rotate add to the current transform, so each turn starts again from
            // the saved one. The head's tip is 9 units from the centre and lands on the line ends:
            // (21, 12) for i = 0, (12, 21) for i = 1.
            p.save();
            p.translate(12, 12);
            p.rotate(90 * i);
            p.drawPolyline(QPolygonF({QPointF(6, -3), QPointF(9, 0), QPointF(6, 3)}));
            p.restore();
        }
    });
}

Pictograma microfon(bool umplut)
{
    return pictogramaContur([umplut](QPainter& p) {
        // Keeps the optional fill to the capsule; the brush is back to what it was for the strokes
        // after it.
        p.save();
        if (umplut)
            plin(p);
        p.drawRoundedRect(QRectF(9, 3, 6, 11), 3, 3);
        p.restore();
        // The lower half of an ellipse whose lowest point is (12, 17), where the stand begins.
        p.drawArc(QRectF(5.5, 5, 13, 12), 180 * 16, 180 * 16);
        p.drawLine(QPointF(12, 17), QPointF(12, 21));
        p.drawLine(QPointF(9, 21), QPointF(15, 21));
    });
}

Pictograma aparatFoto()
{
    return pictogramaContur([](QPainter& p) {
        QPainterPath s;
        s.addRoundedRect(QRectF(3, 7, 18, 13), 2.5, 2.5);
        p.drawPath(s);
        // Both ends rest on the body's top edge at y = 7, so the hump joins it without a line of
        // its own.
        p.drawPolyline(QPolygonF({QPointF(8, 7), QPointF(9.5, 4.5), QPointF(14.5, 4.5), QPointF(16, 7)}));
        p.drawEllipse(QPointF(12, 13.5), 3.5, 3.5);
    });
}

Pictograma inregistreaza()
{
    return pictogramaContur([](QPainter& p) {
        // The ring has to precede plin, or it would become a solid disc.
        p.drawEllipse(QPointF(12, 12), 8.5, 8.5);
        plin(p);
        p.drawEllipse(QPointF(12, 12), 4, 4);
    });
}

Pictograma opreste()
{
    return pictogramaContur([](QPainter& p) {
        plin(p);
        p.drawRoundedRect(QRectF(6.5, 6.5, 11, 11), 2, 2);
    });
}

Pictograma redare()
{
    return pictogramaContur([](QPainter& p) {
        plin(p);
        p.drawPolygon(QPolygonF({QPointF(8, 5), QPointF(19, 12), QPointF(8, 19)}));
    });
}

Pictograma difuzor(bool pornit)
{
    return pictogramaContur([pornit](QPainter& p) {
        p.drawPolygon(QPolygonF({QPointF(4, 9.5), QPointF(7.5, 9.5), QPointF(12, 5.5), QPointF(12, 18.5),
                                 QPointF(7.5, 14.5), QPointF(4, 14.5)}));
        if (pornit) {
            // Both waves span 100 degrees centred on three o'clock, from -50 to 50, so they open
            // away from the speaker. Their right edges are at x = 16 and x = 20, the area the
            // cross takes when the sound is off.
            p.drawArc(QRectF(10, 8.5, 6, 7), -50 * 16, 100 * 16);
            p.drawArc(QRectF(10, 5.5, 10, 13), -50 * 16, 100 * 16);
        } else {
            p.drawLine(QPointF(15.5, 9.5), QPointF(20.5, 14.5));
            p.drawLine(QPointF(20.5, 9.5), QPointF(15.5, 14.5));
        }
    });
}

Pictograma ecranComplet()
{
    return pictogramaContur([](QPainter& p) {
        p.drawPolyline(QPolygonF({QPointF(4, 9), QPointF(4, 4), QPointF(9, 4)}));
        p.drawPolyline(QPolygonF({QPointF(15, 4), QPointF(20, 4), QPointF(20, 9)}));
        p.drawPolyline(QPolygonF({QPointF(20, 15), QPointF(20, 20), QPointF(15, 20)}));
        p.drawPolyline(QPolygonF({QPointF(9, 20), QPointF(4, 20), QPointF(4, 15)}));
    });
}

// Four corners pointing inwards.
Pictograma iesireEcranComplet()
{
    return pictogramaContur([](QPainter& p) {
        p.drawPolyline(QPolygonF({{9, 4}, {9, 9}, {4, 9}}));
        p.drawPolyline(QPolygonF({{15, 4}, {15, 9}, {20, 9}}));
        p.drawPolyline(QPolygonF({{9, 20}, {9, 15}, {4, 15}}));
        p.drawPolyline(QPolygonF({{15, 20}, {15, 15}, {20, 15}}));
    });
}

Pictograma calitate(const QString& text)
{
    return [text](QPainter& p, const QRectF& r, const QColor& c) {
        // One grid unit in the target's pixels, taken from the width alone. For a rectangle 48
        // wide, u is 2, the frame is 38 by 26 and the text size is 17.
        const qreal u = r.width() / 24;
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(ui::creion(c, 1.7 * u));
        p.setBrush(Qt::NoBrush);
        const QRectF cadru(r.left() + 2.5 * u, r.top() + 5.5 * u, 19 * u, 13 * u);
        p.drawRoundedRect(cadru, 2.5 * u, 2.5 * u);
        ui::textCentrat(p, cadru, text, ui::fontPx(8.5 * u, 800), c);
        p.restore();
    };
}

Pictograma filme()
{
    return pictogramaContur([](QPainter& p) {
        p.drawRoundedRect(QRectF(3.5, 4, 17, 16), 2, 2);
        p.drawLine(QPointF(7.5, 4), QPointF(7.5, 20));
        p.drawLine(QPointF(16.5, 4), QPointF(16.5, 20));
        p.drawLine(QPointF(3.5, 12), QPointF(20.5, 12));
        // The short lines stay inside the side columns and, with the middle line, cut each into
        // four cells 4 units high.
        p.drawLine(QPointF(16.5, 8), QPointF(20.5, 8));
        p.drawLine(QPointF(16.5, 16), QPointF(20.5, 16));
        p.drawLine(QPointF(3.5, 8), QPointF(7.5, 8));
        p.drawLine(QPointF(3.5, 16), QPointF(7.5, 16));
    });
}

Pictograma persoane()
{
    return pictogramaContur([](QPainter& p) {
        p.drawEllipse(QPointF(9, 8), 3.2, 3.2);
        p.drawArc(QRectF(3, 13, 12, 10), 0, 180 * 16);
        // The rear head is left open for 60 degrees at the bottom, and the shoulder below stops at
        // 120 degrees, short of the person in front.
        p.drawArc(QRectF(13, 4.5, 6, 6), -60 * 16, 300 * 16);
        p.drawArc(QRectF(15, 13, 7, 8), 0, 120 * 16);
    });
}

Pictograma masina()
{
    return pictogramaContur([](QPainter& p) {
        p.drawPolyline(QPolygonF({QPointF(5, 11), QPointF(7, 5.5), QPointF(17, 5.5), QPointF(19, 11)}));
        p.drawRoundedRect(QRectF(3.5, 11, 17, 6), 2, 2);
        p.drawLine(QPointF(5.5, 17), QPointF(5.5, 19.5));
        p.drawLine(QPointF(18.5, 17), QPointF(18.5, 19.5));
        p.drawEllipse(QPointF(7.5, 14), 1, 1);
        p.drawEllipse(QPointF(16.5, 14), 1, 1);
    });
}

Pictograma microfonTaiat()
{
    // The empty microphone with a stroke across it.
    return [mic = microfon(false), bara = pictogramaContur([](QPainter& p) { p.drawLine(QPointF(4, 4), QPointF(20, 20)); })](
               QPainter& p, const QRectF& r, const QColor& c) {
        // Both parts get the same rectangle and colour, so their grids coincide; the stroke comes
        // second to lie over the microphone.
        mic(p, r, c);
        bara(p, r, c);
    };
}

Pictograma clopot()
{
    return pictogramaContur([](QPainter& p) {
        QPainterPath c;
        c.moveTo(5, 17);
        c.lineTo(6.5, 15);
        c.lineTo(6.5, 10.5);
        // The control points at y = 4 only pull the curve: the dome's top comes to about 5.6.
        c.cubicTo(6.5, 4, 17.5, 4, 17.5, 10.5);
        c.lineTo(17.5, 15);
        c.lineTo(19, 17);
        c.closeSubpath();
        p.drawPath(c);
        p.drawArc(QRectF(10, 17.5, 4, 3.5), 180 * 16, 180 * 16);
    });
}

} // namespace pictogrameLive
