/*
 * Converts between geographic positions, world pixels and widget pixels, without stored state
 * beyond the view's own values. Going to the screen, a position is projected, taken relative to
 * the centre, turned and moved to the widget's middle; the way back undoes these steps in reverse
 * order.
 */
#include "ui/harta/proiectie_harta.h"

#include "nucleu/harta/acoperire_dale.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace harta {

double marimeLume(double zoom) { return 256.0 * std::exp2(zoom); }

double latLimitata(double lat)
{
    // Keeps the projection finite, since y runs off to infinity towards the poles.
    return std::clamp(lat, -AcoperireDale::latMaxima, AcoperireDale::latMaxima);
}

double lngNormala(double lng)
{
    double l = std::fmod(lng + 180.0, 360.0);
    // `std::fmod` keeps the sign of its input: −190 gives −10, then 350, and finally 170. An input
    // of 180 comes out as −180.
    if (l < 0)
        l += 360.0;
    return l - 180.0;
}

QPointF lume(PunctHarta p, double zoom)
{
    const double w = marimeLume(zoom);
    const double phi = latLimitata(p.lat) * std::numbers::pi / 180.0;
    const double x = (p.lng + 180.0) / 360.0 * w;
    const double y = (1.0 - std::log(std::tan(phi) + 1.0 / std::cos(phi)) / std::numbers::pi) / 2.0 * w;
    return {x, y};
}

PunctHarta geoDinLume(QPointF w, double zoom)
{
    const double m = marimeLume(zoom);
    const double n = std::numbers::pi * (1.0 - 2.0 * w.y() / m);
    return {std::atan(std::sinh(n)) * 180.0 / std::numbers::pi, w.x() / m * 360.0 - 180.0};
}

QPointF roteste(QPointF v, double grade)
{
    // Skips the trigonometry, so an unturned map gets its coordinates back exactly.
    if (grade == 0)
        return v;
    const double a = grade * std::numbers::pi / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    return {v.x() * c - v.y() * s, v.x() * s + v.y() * c};
}

QPointF GeometrieHarta::lumeCentru() const { return lume(centru, zoom); }

QPointF GeometrieHarta::lumeDinEcran(QPointF ecran) const
{
    const QPointF mijloc(marime.width() / 2.0, marime.height() / 2.0);
    return lumeCentru() + roteste(ecran - mijloc, -rotatie);
}

QPointF GeometrieHarta::ecranDinLume(QPointF l) const
{
    const QPointF mijloc(marime.width() / 2.0, marime.height() / 2.0);
    return mijloc + roteste(l - lumeCentru(), rotatie);
}

QPointF GeometrieHarta::ecran(PunctHarta p) const { return ecranDinLume(lume(p, zoom)); }

PunctHarta GeometrieHarta::geo(QPointF e) const { return geoDinLume(lumeDinEcran(e), zoom); }

} // namespace harta
