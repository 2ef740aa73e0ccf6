#pragma once
// The window of the day that the desktop recordings page's timeline strip shows: its length in
// hours (1, 6, 12 or 24) and its first second, and every rule that moves it: centring, a seek,
// following the play head, the wheel zoom around the pointer and a drag; plus the strip's
// second-under-a-pixel, its tick step and its tick labels.
//
//   inceput = dupaSaritura(inceput, ore, secunda);     // after every seek
//   inceput = urmareste(inceput, ore, secunda);         // on the playing tick
//   if (auto z = zoomRotita(ore, inceput, s0, jos)) { ore = z->ore; inceput = z->inceput; }
//
// All pure and cheap (constant time); the page owns the window and calls them. A first second
// is always within 0..max(0, 86400 − length), so the 24-hour window always starts at 0.
#include <QString>

#include <optional>

namespace inregistrari {

inline constexpr int kSecundeZi = 86400;
inline constexpr double kLatimeNume = 170; // the strip's name column, left of the track

// The window's length in seconds.
constexpr double lungimeFereastra(int ore) { return ore * 3600.0; }

// `inceput` kept within 0..max(0, 86400 − the window's length).
double limiteazaInceput(double inceput, int ore);

// The window centred on `secunda`, within the bounds.
double centreaza(int secunda, int ore);

// After a seek to `secunda`: the window stays when it holds the second, else it is centred.
double dupaSaritura(double inceput, int ore, int secunda);

// While playing: once the head passes 92 % of the window, the window jumps so that the head
// sits at 10 %; otherwise it stays.
double urmareste(double inceput, int ore, int secunda);

// The window after one wheel notch with the second `s0` under the pointer: a notch towards the
// user (`inJos`, scrolling down) widens it one step of 1, 6, 12, 24 h, the other way narrows
// it, and `s0` stays under the pointer unless the bounds move it. None when the length does
// not change (already at the end of the list).
struct Fereastra {
    int ore = 6;
    double inceput = 0;
    friend bool operator==(const Fereastra&, const Fereastra&) = default;
};
std::optional<Fereastra> zoomRotita(int ore, double inceput, int s0, bool inJos);

// The first second after a drag by `dx` pixels on a track `latimePista` wide. A track of no
// width moves nothing.
double trage(double inceput, int ore, double dx, double latimePista);

// The second under pixel `x` of a strip `latime` wide (the track starts at kLatimeNume), rounded
// and within 0..86399. None when the strip leaves no track (latime ≤ kLatimeNume): the pixel
// then means no second at all.
std::optional<int> secLa(double x, double latime, double inceput, double vizibil);

// The x of second `s` on a strip `latime` wide.
constexpr double xLa(double s, double latime, double inceput, double vizibil)
{
    return kLatimeNume + (s - inceput) / vizibil * (latime - kLatimeNume);
}

// The distance between ticks: 10 min up to 1 h, 1 h up to 6 h, 2 h up to 12 h, else 3 h.
int pasRepere(double vizibil);
// The first tick to consider: `inceput` rounded down to the step (a tick before `inceput` is
// not drawn; the strip goes on while a tick is not beyond inceput + vizibil).
int primulReper(double inceput, int pas);
// A tick's label, HH:MM; 86400 reads "00:00".
QString etichetaReper(int secunda);

} // namespace inregistrari
