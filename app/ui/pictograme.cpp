/*
 * Builds vector icons as callables that draw into a given rectangle in a given colour, on a design
 * grid 24 units wide. Some scale the painter itself, mostly through `pictogramaContur`, and draw
 * in plain grid numbers; the others multiply each coordinate by `u`, the size of one unit, and
 * leave antialiasing to the caller. Each drawing saves and restores the painter, so drawings can
 * be laid over one another, as `taiat` does. `iconDin` renders one into a pixmap for a `QIcon`,
 * and the `Icon` widget paints one live.
 */
#include "ui/pictograme.h"
#include "ui/desen.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace ui {

// The rectangle is mapped to a 24 × 24 grid, so `desen` needs no size: in a 48-px square the point
// (12, 12) lands 24 px from each edge. Each axis has its own scale, so a rectangle that is not
// square stretches the drawing. `desen` starts with the pen set and the brush off and may change
// both, since the painter is restored after it.
Pictograma pictogramaContur(std::function<void(QPainter&)> desen, qreal grosime)
{
    return [desen = std::move(desen), grosime](QPainter& p, const QRectF& r, const QColor& c) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(r.topLeft());
        p.scale(r.width() / 24.0, r.height() / 24.0);
        p.setPen(creion(c, grosime));
        p.setBrush(Qt::NoBrush);
        desen(p);
        p.restore();
    };
}

QIcon iconDin(const Pictograma& p, const QColor& culoare, int marime)
{
    // `marime` counts logical pixels: 20 gives a 40 × 40 pixmap with ratio 2, which stays sharp on
    // dense screens, while the drawing still uses coordinates 0 to 20.
    QPixmap px(QSize(marime, marime) * 2);
    px.setDevicePixelRatio(2);
    px.fill(Qt::transparent);
    QPainter q(&px);
    q.setRenderHint(QPainter::Antialiasing);
    p(q, QRectF(0, 0, marime, marime), culoare);
    q.end();
    return QIcon(px);
}

namespace pictograme {

Pictograma calculator()
{
    return [](QPainter& p, const QRectF& r, const QColor& c) {
        // The unit comes from the width alone, so the rectangle is expected to be square: at 48 px
        // `u` is 2 and the screen's frame is 36 × 24 px.
        const qreal u = r.width() / 24;
        p.save();
        p.setPen(creion(c, 2 * u));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(r.left() + 3 * u, r.top() + 4 * u, 18 * u, 12 * u), 2 * u, 2 * u);
        p.drawLine(QPointF(r.left() + 8 * u, r.top() + 20 * u), QPointF(r.left() + 16 * u, r.top() + 20 * u));
        p.drawLine(QPointF(r.center().x(), r.top() + 16 * u), QPointF(r.center().x(), r.top() + 20 * u));
        p.restore();
    };
}

Pictograma glob()
{
    return [](QPainter& p, const QRectF& r, const QColor& c) {
        const qreal u = r.width() / 24;
        const QPointF m = r.center();
        p.save();
        p.setPen(creion(c, 1.8 * u));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(m, 9 * u, 9 * u);
        p.drawEllipse(m, 4 * u, 9 * u);
        p.drawLine(QPointF(m.x() - 9 * u, m.y()), QPointF(m.x() + 9 * u, m.y()));
        p.restore();
    };
}

Pictograma scut()
{
    return [](QPainter& p, const QRectF& r, const QColor& c) {
        const qreal u = r.width() / 24;
        const qreal x = r.left(), y = r.top();
        // The halves mirror each other about x = 12 (20 and 4, 17 and 7); closing the path draws
        // the upper left edge.
        QPainterPath s;
        s.moveTo(x + 12 * u, y + 2.5 * u);
        s.lineTo(x + 20 * u, y + 5.5 * u);
        s.cubicTo(x + 20 * u, y + 13 * u, x + 17 * u, y + 18.5 * u, x + 12 * u, y + 21.5 * u);
        s.cubicTo(x + 7 * u, y + 18.5 * u, x + 4 * u, y + 13 * u, x + 4 * u, y + 5.5 * u);
        s.closeSubpath();
        p.save();
        p.setPen(creion(c, 1.9 * u));
        p.setBrush(Qt::NoBrush);
        p.drawPath(s);
        p.drawPolyline(QPolygonF({QPointF(x + 8.5 * u, y + 12 * u), QPointF(x + 11 * u, y + 14.5 * u),
                                  QPointF(x + 15.5 * u, y + 9.5 * u)}));
        p.restore();
    };
}

Pictograma scutPlin()
{
    return [](QPainter& p, const QRectF& r, const QColor& c) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(r.topLeft());
        p.scale(r.width() / 24.0, r.height() / 24.0);
        // The same outline as in `scut`, in grid numbers; a change to one must be made in the
        // other to keep the shapes alike.
        QPainterPath s;
        s.moveTo(12, 2.5);
        s.lineTo(20, 5.5);
        s.cubicTo(20, 13, 17, 18.5, 12, 21.5);
        s.cubicTo(7, 18.5, 4, 13, 4, 5.5);
        s.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawPath(s);
        p.restore();
    };
}

Pictograma cronometru()
{
    return [](QPainter& p, const QRectF& r, const QColor& c) {
        const qreal u = r.width() / 24;
        // The centre lies 1.5 units below the middle: with radius 8 the dial spans 5.5 to 21.5,
        // which leaves room for the button at 2.5.
        const QPointF m(r.center().x(), r.top() + 13.5 * u);
        p.save();
        p.setPen(creion(c, 2.2 * u));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(m, 8 * u, 8 * u);
        p.drawLine(m, m + QPointF(0, -4.5 * u));
        p.drawLine(QPointF(m.x() - 3 * u, r.top() + 2.5 * u), QPointF(m.x() + 3 * u, r.top() + 2.5 * u));
        p.restore();
    };
}

Pictograma wifiOprit()
{
    return [](QPainter& p, const QRectF& r, const QColor& c) {
        const qreal u = r.width() / 24;
        const QPointF m(r.center().x(), r.top() + 19 * u);
        p.save();
        p.setPen(creion(c, 2 * u));
        p.setBrush(Qt::NoBrush);
        // Qt counts these angles in sixteenths of a degree, counter-clockwise from three o'clock:
        // 45° plus a span of 90° is a fan centred straight up.
        for (qreal raza : {13.0, 8.5, 4.0})
            p.drawArc(QRectF(m.x() - raza * u, m.y() - raza * u, 2 * raza * u, 2 * raza * u), 45 * 16, 90 * 16);
        p.setBrush(c);
        p.drawEllipse(m, 0.8 * u, 0.8 * u);
        p.drawLine(QPointF(r.left() + 3 * u, r.top() + 3 * u), QPointF(r.right() - 3 * u, r.bottom() - 3 * u));
        p.restore();
    };
}

Pictograma exclamare()
{
    return [](QPainter& p, const QRectF& r, const QColor& c) {
        const qreal u = r.width() / 24;
        const QPointF m = r.center();
        p.save();
        p.setPen(creion(c, 2 * u));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(m, 9.5 * u, 9.5 * u);
        p.drawLine(m + QPointF(0, -5 * u), m + QPointF(0, 1 * u));
        // The dot is a single point, so its size is the pen's, hence the wider one.
        p.setPen(creion(c, 2.6 * u));
        p.drawPoint(m + QPointF(0, 4.5 * u));
        p.restore();
    };
}

Pictograma reimprospatare()
{
    return [](QPainter& p, const QRectF& r, const QColor& c) {
        const qreal u = r.width() / 24;
        const QPointF m = r.center();
        p.save();
        p.setPen(creion(c, 2 * u));
        p.setBrush(Qt::NoBrush);
        // From 60° the arc runs 290° counter-clockwise to 350°, leaving a gap of 70°.
        p.drawArc(QRectF(m.x() - 7.5 * u, m.y() - 7.5 * u, 15 * u, 15 * u), 60 * 16, 290 * 16);
        // The arc's starting point, where the arrowhead sits; it must share the arc's radius and
        // start angle, or the head comes off the line. The sine is subtracted because y grows
        // downwards. On a 24-px square this is about (15.75, 5.5).
        const QPointF v(m.x() + 7.5 * u * std::cos(std::numbers::pi / 3), m.y() - 7.5 * u * std::sin(std::numbers::pi / 3));
        p.drawPolyline(QPolygonF({v + QPointF(-4.5 * u, -1 * u), v, v + QPointF(0.5 * u, 4.5 * u)}));
        p.restore();
    };
}

Pictograma bifa()
{
    return [](QPainter& p, const QRectF& r, const QColor& c) {
        const qreal u = r.width() / 24;
        p.save();
        p.setPen(creion(c, 2.4 * u));
        p.drawPolyline(QPolygonF({QPointF(r.left() + 5 * u, r.top() + 12.5 * u), QPointF(r.left() + 10 * u, r.top() + 17.5 * u),
                                  QPointF(r.left() + 19 * u, r.top() + 7 * u)}));
        p.restore();
    };
}

Pictograma inchide()
{
    return [](QPainter& p, const QRectF& r, const QColor& c) {
        const qreal u = r.width() / 24;
        p.save();
        p.setPen(creion(c, 2 * u));
        p.drawLine(QPointF(r.left() + 6 * u, r.top() + 6 * u), QPointF(r.left() + 18 * u, r.top() + 18 * u));
        p.drawLine(QPointF(r.left() + 18 * u, r.top() + 6 * u), QPointF(r.left() + 6 * u, r.top() + 18 * u));
        p.restore();
    };
}

Pictograma lupa()
{
    return [](QPainter& p, const QRectF& r, const QColor& c) {
        const qreal u = r.width() / 24;
        const QPointF m(r.left() + 10.5 * u, r.top() + 10.5 * u);
        p.save();
        p.setPen(creion(c, 2 * u));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(m, 6.5 * u, 6.5 * u);
        // The handle starts about 6.8 units from the centre (4.8 on each axis), so it meets the
        // ring of radius 6.5 without entering the lens.
        p.drawLine(m + QPointF(4.8 * u, 4.8 * u), QPointF(r.left() + 20.5 * u, r.top() + 20.5 * u));
        p.restore();
    };
}

Pictograma cutie()
{
    return [](QPainter& p, const QRectF& r, const QColor& c) {
        const qreal u = r.width() / 24;
        const qreal x = r.left(), y = r.top();
        p.save();
        p.setPen(creion(c, 1.8 * u));
        p.setBrush(Qt::NoBrush);
        // The ends of this dipped lip are also corners of the body below, so both must move
        // together.
        p.drawPolyline(QPolygonF({QPointF(x + 3 * u, y + 13 * u), QPointF(x + 8 * u, y + 13 * u), QPointF(x + 9.5 * u, y + 16 * u),
                                  QPointF(x + 14.5 * u, y + 16 * u), QPointF(x + 16 * u, y + 13 * u), QPointF(x + 21 * u, y + 13 * u)}));
        QPainterPath c2;
        c2.moveTo(x + 3 * u, y + 13 * u);
        c2.lineTo(x + 6 * u, y + 5 * u);
        c2.lineTo(x + 18 * u, y + 5 * u);
        c2.lineTo(x + 21 * u, y + 13 * u);
        c2.lineTo(x + 21 * u, y + 19 * u);
        c2.lineTo(x + 3 * u, y + 19 * u);
        c2.closeSubpath();
        p.drawPath(c2);
        p.restore();
    };
}

Pictograma document()
{
    return pictogramaContur([](QPainter& p) {
        QPainterPath f;
        f.moveTo(14, 3);
        f.lineTo(6, 3);
        f.quadTo(4.5, 3, 4.5, 4.5);
        f.lineTo(4.5, 19.5);
        f.quadTo(4.5, 21, 6, 21);
        f.lineTo(18, 21);
        f.quadTo(19.5, 21, 19.5, 19.5);
        f.lineTo(19.5, 8.5);
        // Closing cuts the corner diagonally from (19.5, 8.5) to (14, 3); the polyline then adds
        // the fold on the same two points.
        f.closeSubpath();
        p.drawPath(f);
        p.drawPolyline(QPolygonF({QPointF(14, 3), QPointF(14, 8.5), QPointF(19.5, 8.5)}));
        p.drawLine(QPointF(8, 13), QPointF(16, 13));
        p.drawLine(QPointF(8, 16.5), QPointF(14, 16.5));
    });
}

Pictograma descarca()
{
    return pictogramaContur([](QPainter& p) {
        p.drawLine(QPointF(12, 3.5), QPointF(12, 15));
        p.drawPolyline(QPolygonF({QPointF(7.5, 10.5), QPointF(12, 15), QPointF(16.5, 10.5)}));
        p.drawPolyline(QPolygonF({QPointF(4, 15.5), QPointF(4, 20), QPointF(20, 20), QPointF(20, 15.5)}));
    });
}

Pictograma editeaza()
{
    return pictogramaContur([](QPainter& p) {
        QPainterPath c;
        c.moveTo(15.5, 4.5);
        c.lineTo(19.5, 8.5);
        c.lineTo(8.5, 19.5);
        c.lineTo(4, 20);
        c.lineTo(4.5, 15.5);
        c.closeSubpath();
        p.drawPath(c);
        p.drawLine(QPointF(13.5, 6.5), QPointF(17.5, 10.5));
    });
}

Pictograma transfer()
{
    return pictogramaContur([](QPainter& p) {
        p.drawLine(QPointF(4, 8), QPointF(19, 8));
        p.drawPolyline(QPolygonF({QPointF(15.5, 4.5), QPointF(19, 8), QPointF(15.5, 11.5)}));
        // The lower arrow is the upper one turned half round (12, 12): each point (x, y) becomes
        // (24 − x, 24 − y).
        p.drawLine(QPointF(20, 16), QPointF(5, 16));
        p.drawPolyline(QPolygonF({QPointF(8.5, 12.5), QPointF(5, 16), QPointF(8.5, 19.5)}));
    });
}

Pictograma pauza()
{
    return pictogramaContur([](QPainter& p) {
        p.drawEllipse(QPointF(12, 12), 9, 9);
        p.drawLine(QPointF(10, 8.5), QPointF(10, 15.5));
        p.drawLine(QPointF(14, 8.5), QPointF(14, 15.5));
    });
}

Pictograma interzis()
{
    return pictogramaContur([](QPainter& p) {
        p.drawEllipse(QPointF(12, 12), 9, 9);
        // The ends lie 6.4 units from the centre on each axis, about 9.05 along the diagonal, so
        // they meet the circle of radius 9.
        p.drawLine(QPointF(5.6, 18.4), QPointF(18.4, 5.6));
    });
}

Pictograma cos()
{
    return pictogramaContur([](QPainter& p) {
        p.drawLine(QPointF(4, 6.5), QPointF(20, 6.5));
        p.drawPolyline(QPolygonF({QPointF(9, 6.5), QPointF(9.5, 3.5), QPointF(14.5, 3.5), QPointF(15, 6.5)}));
        p.drawPolyline(QPolygonF({QPointF(6, 6.5), QPointF(7, 20.5), QPointF(17, 20.5), QPointF(18, 6.5)}));
        p.drawLine(QPointF(10.2, 10.5), QPointF(10.2, 16.5));
        p.drawLine(QPointF(13.8, 10.5), QPointF(13.8, 16.5));
    });
}

Pictograma chevronDreapta()
{
    return pictogramaContur([](QPainter& p) {
        p.drawPolyline(QPolygonF({QPointF(9.5, 5.5), QPointF(16, 12), QPointF(9.5, 18.5)}));
    }, 2.2);
}

Pictograma linkExtern()
{
    return pictogramaContur([](QPainter& p) {
        // The frame stays open at the top right, between (11, 5) and (19, 13), to let the arrow
        // out.
        p.drawPolyline(QPolygonF({QPointF(11, 5), QPointF(5, 5), QPointF(5, 19), QPointF(19, 19), QPointF(19, 13)}));
        p.drawLine(QPointF(11.5, 12.5), QPointF(19.5, 4.5));
        p.drawPolyline(QPolygonF({QPointF(14, 4.5), QPointF(19.5, 4.5), QPointF(19.5, 10)}));
    });
}

Pictograma inapoi()
{
    return pictogramaContur([](QPainter& p) {
        p.drawLine(QPointF(19.5, 12), QPointF(4.5, 12));
        p.drawPolyline(QPolygonF({QPointF(10.5, 6), QPointF(4.5, 12), QPointF(10.5, 18)}));
    }, 2.1);
}

Pictograma clopot()
{
    return pictogramaContur([](QPainter& p) {
        QPainterPath c;
        c.moveTo(4.5, 17.5);
        c.lineTo(6.5, 15.2);
        c.lineTo(6.5, 10.5);
        // `arcTo` takes degrees, unlike `drawArc` below. It adds a line to its start at (6.5,
        // 9.5), then sweeps clockwise over the top to (17.5, 9.5).
        c.arcTo(QRectF(6.5, 4, 11, 11), 180, -180);
        c.lineTo(17.5, 15.2);
        c.lineTo(19.5, 17.5);
        c.closeSubpath();
        p.drawPath(c);
        p.drawArc(QRectF(10, 18.5, 4, 3.2), 180 * 16, 180 * 16);
        p.drawLine(QPointF(12, 2.6), QPointF(12, 4));
    });
}


// `p` with a diagonal stroke across it.
static Pictograma taiat(Pictograma p)
{
    // The stroke goes on after `p`, in the same rectangle and colour. This relies on `p` restoring
    // the painter, since the stroke scales on top of the current transform.
    return [p = std::move(p)](QPainter& q, const QRectF& r, const QColor& c) {
        p(q, r, c);
        pictogramaContur([](QPainter& s) { s.drawLine(QPointF(3.5, 3.5), QPointF(20.5, 20.5)); }, 2)(q, r, c);
    };
}

Pictograma clopotTaiat() { return taiat(clopot()); }

Pictograma senzor()
{
    return pictogramaContur([](QPainter& p) {
        // The drawing gets only the painter, so the dot's fill colour is read back from the pen
        // that `pictogramaContur` set.
        p.setBrush(p.pen().color());
        p.drawEllipse(QRectF(10, 10, 4, 4));
        p.setBrush(Qt::NoBrush);
        // Each pair of arcs is centred on nine o'clock (135° to 225°) and three o'clock (−45° to
        // 45°), at radius 6 and then 10.
        p.drawArc(QRectF(6, 6, 12, 12), 135 * 16, 90 * 16);
        p.drawArc(QRectF(6, 6, 12, 12), -45 * 16, 90 * 16);
        p.drawArc(QRectF(2, 2, 20, 20), 135 * 16, 90 * 16);
        p.drawArc(QRectF(2, 2, 20, 20), -45 * 16, 90 * 16);
    });
}

Pictograma senzorTaiat() { return taiat(senzor()); }

Pictograma ceas()
{
    return pictogramaContur([](QPainter& p) {
        p.drawEllipse(QPointF(12, 12), 8.8, 8.8);
        p.drawPolyline(QPolygonF({QPointF(12, 7), QPointF(12, 12), QPointF(15.5, 14)}));
    });
}

Pictograma calendar()
{
    return pictogramaContur([](QPainter& p) {
        p.drawRoundedRect(QRectF(4, 5.5, 16, 15), 2.5, 2.5);
        p.drawLine(QPointF(4, 10.5), QPointF(20, 10.5));
        p.drawLine(QPointF(8.5, 3.5), QPointF(8.5, 7.5));
        p.drawLine(QPointF(15.5, 3.5), QPointF(15.5, 7.5));
    });
}

Pictograma luna()
{
    return pictogramaContur([](QPainter& p) {
        QPainterPath s;
        s.moveTo(19.5, 14.5);
        // Around (12, 12) with radius 8.5, the arc starts near (20.1, 14.6) and sweeps 250°
        // clockwise, by the bottom and the left, to just short of the top. The curve then bends
        // back inside it to the first point, which hollows the crescent.
        s.arcTo(QRectF(3.5, 3.5, 17, 17), -18, -250);
        s.cubicTo(8.5, 6.5, 10, 14.5, 19.5, 14.5);
        p.drawPath(s);
    });
}

} // namespace pictograme

Icon::Icon(Pictograma p, QColor culoare, int marime, QWidget* parinte)
    : QWidget(parinte), p_(std::move(p)), culoare_(culoare)
{
    setFixedSize(marime, marime);
    // Mouse events go through to what lies behind, so an icon on a button does not take its
    // clicks.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Replaces drawing and colour but keeps the fixed size; with an empty `p` the widget paints
// nothing.
void Icon::seteaza(Pictograma p, QColor culoare)
{
    p_ = std::move(p);
    culoare_ = culoare;
    update();
}

void Icon::paintEvent(QPaintEvent*)
{
    if (!p_)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // `apare` runs from 0 (absent) to 1 (in place); a widget without the property counts as 1 and
    // is drawn plainly.
    const qreal v = property("apare").isValid() ? property("apare").toReal() : 1.0;
    if (v < 1) {
        // The two translations keep the scaling centred: at 0.5 the icon has 75 % of its size and
        // half opacity, at 0 half its size and full transparency.
        const QPointF m = QRectF(rect()).center();
        p.translate(m);
        p.scale(0.5 + 0.5 * v, 0.5 + 0.5 * v);
        p.translate(-m);
        p.setOpacity(v);
    }
    p_(p, QRectF(rect()), culoare_);
}

} // namespace ui
