/*
 * Computes the distance in metres between two positions in degrees, by two independent routes. The
 * ellipsoid version solves for the longitude difference on an auxiliary sphere by repeated
 * correction, then scales the resulting arc by series in the flattening. The spherical version is
 * a single closed formula. Both are pure functions with no shared state beyond constants.
 */
#include "nucleu/harta/geodezie.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace geodezie {

namespace {

constexpr double a = 6378137.0;
constexpr double f = 1.0 / 298.257223563;
constexpr double b = (1.0 - f) * a;
constexpr double rad = std::numbers::pi / 180.0;
constexpr int runde = 200;

} // namespace

double distantaElipsoid(PunctHarta p1, PunctHarta p2)
{
    // Not wrapped to ±180°: from 179° to −179° this is −358°, which the sines and cosines below
    // treat as 2°.
    const double L = (p2.lng - p1.lng) * rad;
    // Reduced latitudes.
    const double tanU1 = (1.0 - f) * std::tan(p1.lat * rad), tanU2 = (1.0 - f) * std::tan(p2.lat * rad);
    // Cosine and sine follow from the tangent alone; the positive root is right because a
    // latitude's cosine is never negative.
    const double cosU1 = 1.0 / std::sqrt(1.0 + tanU1 * tanU1), sinU1 = tanU1 * cosU1;
    const double cosU2 = 1.0 / std::sqrt(1.0 + tanU2 * tanU2), sinU2 = tanU2 * cosU2;

    double lambda = L;
    double sinSigma = 0, cosSigma = 0, sigma = 0, cos2Alpha = 0, cos2SigmaM = 0;
    for (int i = 0; i < runde; ++i) {
        const double sinLambda = std::sin(lambda), cosLambda = std::cos(lambda);
        const double x = cosU2 * sinLambda, y = cosU1 * sinU2 - sinU1 * cosU2 * cosLambda;
        sinSigma = std::sqrt(x * x + y * y);
        // Must come before sinAlpha, which divides by sinSigma.
        if (sinSigma == 0)
            return 0; // the same position
        cosSigma = sinU1 * sinU2 + cosU1 * cosU2 * cosLambda;
        sigma = std::atan2(sinSigma, cosSigma);
        const double sinAlpha = cosU1 * cosU2 * sinLambda / sinSigma;
        cos2Alpha = 1.0 - sinAlpha * sinAlpha;
        // On the equator cos²α is 0 and the term drops out.
        cos2SigmaM = cos2Alpha != 0 ? cosSigma - 2.0 * sinU1 * sinU2 / cos2Alpha : 0.0;
        const double C = f / 16.0 * cos2Alpha * (4.0 + f * (4.0 - 3.0 * cos2Alpha));
        const double inainte = lambda;
        lambda = L + (1.0 - C) * f * sinAlpha *
                         (sigma + C * sinSigma * (cos2SigmaM + C * cosSigma * (-1.0 + 2.0 * cos2SigmaM * cos2SigmaM)));
        // 1e-12 rad is about 6 µm along the equator. A lambda that is NaN never meets the test, so
        // the round limit ends the loop.
        if (std::abs(lambda - inainte) <= 1e-12)
            break;
    }
    const double u2 = cos2Alpha * (a * a - b * b) / (b * b);
    const double A = 1.0 + u2 / 16384.0 * (4096.0 + u2 * (-768.0 + u2 * (320.0 - 175.0 * u2)));
    const double B = u2 / 1024.0 * (256.0 + u2 * (-128.0 + u2 * (74.0 - 47.0 * u2)));
    const double c2 = cos2SigmaM * cos2SigmaM;
    const double deltaSigma =
        B * sinSigma *
        (cos2SigmaM + B / 4.0 *
                          (cosSigma * (-1.0 + 2.0 * c2) - B / 6.0 * cos2SigmaM * (-3.0 + 4.0 * sinSigma * sinSigma) * (-3.0 + 4.0 * c2)));
    // For 1° along the equator A is 1 and deltaSigma 0; lambda settles at L / (1 − f), so b ·
    // sigma equals a · L, about 111,319.5 m.
    return b * A * (sigma - deltaSigma);
}

double distantaSfera(PunctHarta p1, PunctHarta p2)
{
    const double phi1 = p1.lat * rad, phi2 = p2.lat * rad;
    const double sdPhi = std::sin((phi2 - phi1) / 2.0), sdLambda = std::sin((p2.lng - p1.lng) * rad / 2.0);
    // The squared half-angle sines keep precision for close points, where an arccosine would lose
    // it. One degree along a meridian gives about 111,195 m.
    const double h = sdPhi * sdPhi + std::cos(phi1) * std::cos(phi2) * sdLambda * sdLambda;
    return 2.0 * razaSfera * std::asin(std::min(1.0, std::sqrt(h)));
}

} // namespace geodezie
