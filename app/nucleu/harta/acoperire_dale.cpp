/*
 * Computes the tile range once in the constructor, then urmatoarea walks it with a cursor while
 * numar gives its size without moving that cursor. An object makes a single pass.
 */
#include "nucleu/harta/acoperire_dale.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// A tile number kept within the zoom's tiles; the value is finite (checked by the caller).
int intre(double v, int maxim) { return int(std::clamp(std::floor(v), 0.0, double(maxim))); }

double radiani(double grade) { return grade * std::numbers::pi / 180.0; }

} // namespace

AcoperireDale::AcoperireDale(int z, double lat, double lng, double raza) : z_(z)
{
    // Returning here leaves the ranges at 0 to -1, which both methods read as empty. The cap of 30
    // keeps 2^z - 1 within int.
    if (z < 0 || z > 30 || !std::isfinite(lat) || !std::isfinite(lng) || !std::isfinite(raza) || raza < 0)
        return;
    const double n = std::ldexp(1.0, z);
    const int maxim = int(n) - 1;
    const double laturaLat = std::clamp(lat, -latMaxima, latMaxima);
    const double dx = raza / (std::cos(radiani(laturaLat)) * 111320.0);
    const double dy = raza / 111320.0;
    const auto Y = [n](double grade) {
        const double phi = radiani(std::clamp(grade, -latMaxima, latMaxima));
        return (1.0 - std::log(std::tan(phi) + 1.0 / std::cos(phi)) / std::numbers::pi) / 2.0 * n;
    };
    x0_ = intre((lng - dx + 180.0) / 360.0 * n, maxim);
    x1_ = intre((lng + dx + 180.0) / 360.0 * n, maxim);
    // Rows grow southward, so the northern edge gives the smaller y.
    y0_ = intre(Y(lat + dy), maxim);
    y1_ = intre(Y(lat - dy), maxim);
    x_ = x0_;
    y_ = y0_;
}

bool AcoperireDale::urmatoarea(DalaHarta& d)
{
    if (x_ > x1_ || y0_ > y1_)
        return false;
    d = {z_, x_, y_};
    if (++y_ > y1_) {
        y_ = y0_;
        ++x_;
    }
    return true;
}

long long AcoperireDale::numar() const
{
    // The cast comes before the product, which can pass the range of int.
    return x1_ < x0_ || y1_ < y0_ ? 0 : (long long)(x1_ - x0_ + 1) * (y1_ - y0_ + 1);
}
