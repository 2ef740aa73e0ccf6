/*
 * Chooses the icon for an event in two steps and draws the ones that the kit lacks. iconClasa()
 * reduces the event's texts to a small comparable value, and pictogramaClasa() turns that value
 * into a drawing from here, from the kit or from the event icons. Most drawings go through
 * ui::pictogramaContur in 24-unit coordinates; the two play symbols paint straight into the target
 * rectangle and scale themselves.
 */
#include "ecrane/evenimente/pictograme_flux.h"

#include "media/evenimente/pictograme_eveniment.h"

#include <QPainter>
#include <QPainterPath>

using namespace Qt::StringLiterals;

// The class is compared exactly, case included, and decides first; category and target count only
// when no class matches. For a matched class `eveniment` keeps its default, so two such values
// compare equal whatever their category.
IconClasa iconClasa(const QString& clasa, const QString& categorie, const QString& tinta)
{
    using F = IconClasa::Fel;
    if (clasa == u"online")
        return {F::wifi};
    if (clasa == u"offline")
        return {F::wifiTaiat};
    if (clasa == u"eroare")
        return {F::eroare};
    if (clasa == u"alarma")
        return {F::alarma};
    if (clasa == u"fata")
        return {F::fata};
    return {F::eveniment, iconEveniment(categorie, tinta)};
}

ui::Pictograma pictogramaClasa(const IconClasa& icon)
{
    using F = IconClasa::Fel;
    switch (icon.fel) {
    case F::wifi: return pictograme_flux::wifi();
    case F::wifiTaiat: return ui::pictograme::wifiOprit();
    case F::eroare: return ui::pictograme::exclamare();
    case F::alarma: return pictogramaEveniment(IconEveniment::IntrareAlarma);
    case F::fata: return pictograme_flux::fata();
    case F::eveniment: break;
    }
    // Reached by Fel::eveniment, the one kind for which `eveniment` carries meaning.
    return pictogramaEveniment(icon.eveniment);
}

namespace pictograme_flux {

ui::Pictograma wifi()
{
    return ui::pictogramaContur([](QPainter& p) {
        // Arcs centred low in the box, as the crossed-out one of the kit.
        const QPointF m(12, 19);
        // Qt measures arc angles in sixteenths of a degree, counterclockwise from three o'clock:
        // start 45, span 90, so each arc runs over the top from 45 to 135 degrees.
        for (qreal raza : {13.0, 8.5, 4.0})
            p.drawArc(QRectF(m.x() - raza, m.y() - raza, 2 * raza, 2 * raza), 45 * 16, 90 * 16);
        p.setBrush(p.pen().color());
        p.drawEllipse(m, 0.8, 0.8);
    }, 2);
}

ui::Pictograma fata()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawEllipse(QRectF(4.5, 3, 15, 18));
        // From 200 degrees through 340, the lower part of the ellipse, which makes the smile.
        p.drawArc(QRectF(8.5, 10.5, 7, 6), 200 * 16, 140 * 16);
        // Set only after the oval, which would otherwise be filled and hide the features.
        p.setBrush(p.pen().color());
        p.drawEllipse(QPointF(9.5, 10), 0.7, 0.7);
        p.drawEllipse(QPointF(14.5, 10), 0.7, 0.7);
    });
}

namespace {
// The play triangle in the coordinates of `r`, for both play symbols. The unit comes from the
// width alone, so `r` should be square. The corners average to (12, 12), which keeps the triangle
// visually centred in the circle.
QPainterPath triunghiRedare(const QRectF& r)
{
    const qreal u = r.width() / 24;
    QPainterPath t;
    t.moveTo(r.left() + 9.5 * u, r.top() + 7.5 * u);
    t.lineTo(r.left() + 17 * u, r.top() + 12 * u);
    t.lineTo(r.left() + 9.5 * u, r.top() + 16.5 * u);
    t.closeSubpath();
    return t;
}
} // namespace

ui::Pictograma redarePlina()
{
    return [](QPainter& p, const QRectF& r, const QColor& c) {
        const qreal u = r.width() / 24;
        QPainterPath disc;
        disc.addEllipse(r.center(), 10 * u, 10 * u);
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        // The triangle is taken out of the path, not painted over, so whatever background the row
        // has shows through it.
        p.fillPath(disc.subtracted(triunghiRedare(r)), c);
        p.restore();
    };
}

ui::Pictograma redareContur()
{
    return [](QPainter& p, const QRectF& r, const QColor& c) {
        const qreal u = r.width() / 24;
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(c, 2 * u));
        p.setBrush(Qt::NoBrush);
        // A radius of 9 with a pen 2 units wide covers 8 to 10, so the ring's outer edge matches
        // the filled disc's radius of 10.
        p.drawEllipse(r.center(), 9 * u, 9 * u);
        p.fillPath(triunghiRedare(r), c);
        p.restore();
    };
}

ui::Pictograma inventar()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawRoundedRect(QRectF(3, 4, 18, 4.5), 1, 1);
        p.drawPolyline(QPolygonF({QPointF(4.5, 8.5), QPointF(4.5, 19), QPointF(19.5, 19), QPointF(19.5, 8.5)}));
        p.drawLine(QPointF(10, 12.5), QPointF(14, 12.5));
    }, 1.6);
}

} // namespace pictograme_flux
