/*
 * Moves and measures the visible stretch of a day. A new start computed here passes through
 * limiteazaInceput, so centring, following, zooming and dragging share one set of bounds;
 * dupaSaritura and urmareste return the start unchanged when no move is needed. The functions keep
 * no state, so the caller must store each result and pass it to the next call.
 */
#include "nucleu/inregistrari/fereastra_timp.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace inregistrari {

double limiteazaInceput(double inceput, int ore)
{
    const double maxim = std::max(0.0, kSecundeZi - lungimeFereastra(ore));
    if (!(inceput >= 0)) // also a NaN
        return 0;
    return std::min(inceput, maxim);
}

double centreaza(int secunda, int ore)
{
    // Near midnight the bounds win over centring: second 1000 in a 6 h window gives 1000 − 10800,
    // so the start becomes 0.
    return limiteazaInceput(secunda - lungimeFereastra(ore) / 2, ore);
}

double dupaSaritura(double inceput, int ore, int secunda)
{
    if (secunda < inceput || secunda > inceput + lungimeFereastra(ore))
        return centreaza(secunda, ore);
    return inceput;
}

double urmareste(double inceput, int ore, int secunda)
{
    const double l = lungimeFereastra(ore);
    // With 6 h from 0, second 19873 passes 19872 and the start becomes 17713. At the day's end the
    // clamp holds the start at 64800.
    if (secunda > inceput + 0.92 * l)
        return limiteazaInceput(secunda - 0.1 * l, ore);
    return inceput;
}

std::optional<Fereastra> zoomRotita(int ore, double inceput, int s0, bool inJos)
{
    static constexpr std::array<int, 4> trepte{1, 6, 12, 24};
    const auto it = std::find(trepte.begin(), trepte.end(), ore);
    const int loc = it == trepte.end() ? 1 : int(it - trepte.begin()); // an unknown length: 6 h
    const int nou = std::clamp(loc + (inJos ? 1 : -1), 0, int(trepte.size()) - 1);
    if (trepte[nou] == ore)
        return std::nullopt;
    const int oreNoi = trepte[nou];
    // Keeps the pointer's fraction of the window: 6 h from 21600 with `s0` 32400 is half way, so
    // 12 h starts at 32400 − 21600 = 10800.
    const double inceputNou =
        s0 - (s0 - inceput) / lungimeFereastra(ore) * lungimeFereastra(oreNoi);
    return Fereastra{oreNoi, limiteazaInceput(inceputNou, oreNoi)};
}

double trage(double inceput, int ore, double dx, double latimePista)
{
    if (!(latimePista > 0))
        return inceput;
    return limiteazaInceput(inceput - dx / latimePista * lungimeFereastra(ore), ore);
}

std::optional<int> secLa(double x, double latime, double inceput, double vizibil)
{
    const double w = latime - kLatimeNume;
    // The finite checks must precede the cast below, since a NaN passes through clamp and has no
    // int value.
    if (!(w > 0) || !(vizibil > 0) || !std::isfinite(x) || !std::isfinite(inceput))
        return std::nullopt;
    const double s = inceput + std::clamp(x - kLatimeNume, 0.0, w) / w * vizibil;
    return int(std::clamp(std::round(s), 0.0, double(kSecundeZi - 1)));
}

int pasRepere(double vizibil)
{
    if (vizibil <= 3600)
        return 600;
    if (vizibil <= 21600)
        return 3600;
    if (vizibil <= 43200)
        return 7200;
    return 10800;
}

int primulReper(double inceput, int pas)
{
    return int(std::trunc(inceput / pas)) * pas;
}

QString etichetaReper(int secunda)
{
    const int ora = (secunda / 3600) % 24;
    const int minut = (secunda % 3600) / 60;
    return QStringLiteral("%1:%2").arg(ora, 2, 10, QLatin1Char('0')).arg(minut, 2, 10, QLatin1Char('0'));
}

} // namespace inregistrari
