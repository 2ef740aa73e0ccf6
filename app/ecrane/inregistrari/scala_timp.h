#pragma once
// The time scale of the recordings timeline: which step between ticks a zoom gets, where the
// ticks fall and how they read. Pure functions, so the rules are tested without painting.
//
//   const int pas = pasScala(21600, 1000);                  // 900: 15 min is the first ≥ 56 px
//   pentruTicuri(secunda, vizibil, pas, [&](int t) { ... etichetaTic(t, pas) ... });
//
// A step is the first of 1, 5, 10, 30, 60, 300, 600, 900, 1800, 3600, 7200 seconds that is at
// least 56 px wide at k = w / vizibil pixels per second; 7200 when none is (and when the width
// or the span is not positive). Ticks are the multiples of the step from the one at or before
// the bar's left edge up to one step past its right edge, only those within [0, 86400].
#include <QString>

#include <cmath>

namespace inregistrari {

inline constexpr int kPasiScala[] = {1, 5, 10, 30, 60, 300, 600, 900, 1800, 3600, 7200};
inline constexpr double kLatimeMinimaPas = 56;

int pasScala(double vizibil, double latime);

// The label of the tick at second t (0 … 86400): "HH:MM" of the hour of day modulo 24, with
// ":SS" when the step is under a minute.
QString etichetaTic(int t, int pas);

// Calls f(t) for every tick of the scale, left to right.
template<class F>
void pentruTicuri(double secunda, double vizibil, int pas, F&& f)
{
    if (pas <= 0 || !(vizibil > 0))
        return;
    const double capat = secunda + vizibil / 2 + pas;
    for (double t = std::floor((secunda - vizibil / 2) / pas) * pas; t <= capat; t += pas) {
        if (t < 0)
            continue;
        if (t > 86400)
            break;
        f(int(t));
    }
}

} // namespace inregistrari
