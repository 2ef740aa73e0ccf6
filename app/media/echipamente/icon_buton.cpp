/*
 * Draws the outline icons for relay buttons and picks one by the button's name or kind. A name
 * goes through felButon to a kind, iconFelButon maps the kind to one of four drawing functions,
 * and pictograma wraps that function in a callable handed back to the caller. Nothing is painted
 * until that callable gets a painter, a rectangle and a colour.
 */
#include "media/echipamente/icon_buton.h"

#include "ui/desen.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// All four are outlines on a 24-unit grid, drawn with round caps and joins.
QPen linie(const QColor& c, qreal u) { return ui::creion(c, 1.9 * u); }

// A megaphone: its bell opening to the right, the handle below.
void megafon(QPainter& p, const QRectF& r, const QColor& c)
{
    // One grid unit comes from the width alone, so the proportions hold for a square rectangle: at
    // 48 px wide u is 2, and the first point lies 8 px from the left and 19 px from the top.
    const qreal u = r.width() / 24, x = r.left(), y = r.top();
    QPainterPath s;
    s.moveTo(x + 4 * u, y + 9.5 * u);
    s.lineTo(x + 8 * u, y + 9.5 * u);
    s.lineTo(x + 17 * u, y + 4.5 * u);
    s.lineTo(x + 17 * u, y + 19.5 * u);
    s.lineTo(x + 8 * u, y + 14.5 * u);
    s.lineTo(x + 4 * u, y + 14.5 * u);
    s.closeSubpath();
    p.setPen(linie(c, u));
    p.setBrush(Qt::NoBrush);
    p.drawPath(s);
    p.drawLine(QPointF(x + 7 * u, y + 14.5 * u), QPointF(x + 8.5 * u, y + 20 * u));
    p.drawLine(QPointF(x + 20 * u, y + 10 * u), QPointF(x + 20 * u, y + 14 * u));
}

// A light bulb with its screw base.
void bec(QPainter& p, const QRectF& r, const QColor& c)
{
    const qreal u = r.width() / 24, x = r.left(), y = r.top();
    QPainterPath s;
    s.moveTo(x + 9 * u, y + 16 * u);
    s.cubicTo(x + 9 * u, y + 13.5 * u, x + 5.5 * u, y + 12 * u, x + 5.5 * u, y + 8.5 * u);
    // The arc starts at the left end of the circle, (5.5, 8.5), where the curve before it stops;
    // the negative sweep runs clockwise over the top to (18.5, 8.5), where the next curve begins.
    s.arcTo(QRectF(x + 5.5 * u, y + 2 * u, 13 * u, 13 * u), 180, -180);
    s.cubicTo(x + 18.5 * u, y + 12 * u, x + 15 * u, y + 13.5 * u, x + 15 * u, y + 16 * u);
    s.closeSubpath();
    p.setPen(linie(c, u));
    p.setBrush(Qt::NoBrush);
    p.drawPath(s);
    p.drawLine(QPointF(x + 9.5 * u, y + 19 * u), QPointF(x + 14.5 * u, y + 19 * u));
    p.drawLine(QPointF(x + 10.5 * u, y + 21.5 * u), QPointF(x + 13.5 * u, y + 21.5 * u));
}

// A sliding door: the frame, the leaf pushed to one side, the arrow of its travel.
void usaGlisanta(QPainter& p, const QRectF& r, const QColor& c)
{
    const qreal u = r.width() / 24, x = r.left(), y = r.top();
    p.setPen(linie(c, u));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(x + 3 * u, y + 21 * u), QPointF(x + 3 * u, y + 3 * u),
                              QPointF(x + 21 * u, y + 3 * u), QPointF(x + 21 * u, y + 21 * u)}));
    p.drawRoundedRect(QRectF(x + 11 * u, y + 6 * u, 7 * u, 15 * u), 1 * u, 1 * u);
    p.drawLine(QPointF(x + 5.5 * u, y + 12 * u), QPointF(x + 9 * u, y + 12 * u));
    p.drawPolyline(QPolygonF({QPointF(x + 7.5 * u, y + 10.5 * u), QPointF(x + 9 * u, y + 12 * u),
                              QPointF(x + 7.5 * u, y + 13.5 * u)}));
}

// An arrow pointing up to a bar.
void sageataLaBara(QPainter& p, const QRectF& r, const QColor& c)
{
    const qreal u = r.width() / 24, x = r.left(), y = r.top();
    p.setPen(linie(c, u));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(x + 5 * u, y + 4 * u), QPointF(x + 19 * u, y + 4 * u));
    p.drawLine(QPointF(x + 12 * u, y + 20 * u), QPointF(x + 12 * u, y + 9 * u));
    p.drawPolyline(QPolygonF({QPointF(x + 7 * u, y + 14 * u), QPointF(x + 12 * u, y + 9 * u),
                              QPointF(x + 17 * u, y + 14 * u)}));
}

// The drawing function is a template argument, so the lambda captures nothing; save and restore
// keep the pen and brush it sets from leaking into the caller's painting.
template <void (*F)(QPainter&, const QRectF&, const QColor&)> ui::Pictograma pictograma()
{
    return [](QPainter& p, const QRectF& r, const QColor& c) {
        p.save();
        F(p, r, c);
        p.restore();
    };
}

} // namespace

ui::Pictograma iconFelButon(FelButon fel)
{
    switch (fel) {
    case FelButon::Sirena: return pictograma<megafon>();
    case FelButon::Lumina: return pictograma<bec>();
    case FelButon::Usa: return pictograma<usaGlisanta>();
    case FelButon::Altul: break;
    }
    // Reached for Altul and for a value outside the enumeration, so the caller gets an icon in
    // those cases too.
    return pictograma<sageataLaBara>();
}

ui::Pictograma iconButon(const QString& nume) { return iconFelButon(felButon(nume)); }
