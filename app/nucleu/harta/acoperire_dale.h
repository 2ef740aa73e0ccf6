#pragma once
// The tiles that cover a square of half-side `raza` metres around a point at one zoom, produced
// one at a time (x in the outer loop, y in the inner one, both ascending):
//   dx = raza / (cos(lat) · 111320) and dy = raza / 111320 degrees;
//   x from floor((lng − dx + 180) / 360 · 2^z) to floor((lng + dx + 180) / 360 · 2^z);
//   y from Y(lat + dy) to Y(lat − dy), Y(φ) = floor((1 − ln(tan φ + 1 / cos φ) / π) / 2 · 2^z).
// Both ends are kept within the zoom's tiles (0 … 2^z − 1), and a latitude beyond the map's
// ±85.05112878° is taken at that edge, so a point near a pole yields a bounded cover and never
// the logarithm of a negative number. A point that is not finite yields nothing.
//
//   AcoperireDale a(14, 47.16, 27.58, 6000);
//   for (DalaHarta d; a.urmatoarea(d);) ...
struct DalaHarta {
    int z = 0, x = 0, y = 0;
    bool operator==(const DalaHarta&) const = default;
};

class AcoperireDale {
public:
    AcoperireDale(int z, double lat, double lng, double raza);
    // The next tile; false once the cover is done.
    bool urmatoarea(DalaHarta& d);
    // How many tiles the cover has.
    long long numar() const;

    // The largest latitude the map shows, north or south.
    static constexpr double latMaxima = 85.05112878;

private:
    int z_ = 0;
    int x0_ = 0, x1_ = -1, y0_ = 0, y1_ = -1;
    int x_ = 0, y_ = 0;
};
