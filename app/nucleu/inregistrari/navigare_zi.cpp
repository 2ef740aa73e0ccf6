/*
 * Decides where the current second or the shown day lands after a drag, a newly set filter or a
 * day step. A released drag goes through sfarsitTragere, which leaves the search to
 * _celMaiAproape. PasZi fetches nothing: its caller alternates cere() and raspunde(), and an
 * answer ends the walk, turns the question to the previous month or moves t_ one day.
 */
#include "nucleu/inregistrari/navigare_zi.h"

#include "nucleu/inregistrari/aliniere.h"
#include "nucleu/inregistrari/timp_zi.h"

#include <algorithm>
#include <cstdlib>

namespace inregistrari {

namespace {

// The inner max keeps the bounds in order: std::clamp is undefined when the upper one is below the
// lower, so a negative limita gives 0.
int intre(int s, int limita) { return std::clamp(s, 0, std::max(limita, 0)); }

qint64 distanta(qint64 a, qint64 b) { return a > b ? a - b : b - a; }

} // namespace

int _celMaiAproape(const VederiZi& v, int s)
{
    const DateZi& d = v.date();
    if (d.filtru || !d.segmente || d.segmente->isEmpty())
        return _aliniaza(v, s);
    const QList<Interval>& seg = *d.segmente;
    if (std::any_of(seg.cbegin(), seg.cend(), [s](const Interval& x) { return x.de <= s && s < x.pana; }))
        return intre(s, d.limita);
    std::optional<qint64> cel;
    for (const Interval& x : seg) {
        // With segments 100–200 and 300–400 and s = 230, the offers are 195 and 300, at distances
        // 35 and 70, so 195 wins.
        const qint64 c = (x.de > s || qint64(x.pana) - x.de < kInainteaCapatului) ? qint64(x.de) : qint64(x.pana) - kInainteaCapatului;
        // Strictly nearer only: on equal distance the earlier segment keeps its place.
        if (!cel || distanta(c, s) < distanta(*cel, s))
            cel = c;
    }
    return intre(int(std::clamp<qint64>(*cel, 0, 86400)), d.limita);
}

SfarsitTragere sfarsitTragere(const VederiZi& v, const Tragere& t)
{
    const int limita = v.date().limita;
    SfarsitTragere r;
    // A drag past the limit gives a negative difference and stays live too; with limita 50000,
    // 49998 stays live and 49997 does not.
    if (t.live && qint64(limita) - t.secunda < 3) {
        r.ramaneLive = true;
        r.secunda = limita;
        return r;
    }
    r.secunda = _celMaiAproape(v, t.secunda);
    if (distanta(r.secunda, t.secunda) > 30)
        r.nota = QStringLiteral("La ") + _hms(t.secunda) + QStringLiteral(" nu există înregistrare. Redarea merge la ")
            + _hms(r.secunda) + QStringLiteral(".");
    return r;
}

double zoomLinie(double interval, double factor)
{
    // Written as a negation so that NaN is caught along with zero and negative factors.
    if (!(factor > 0))
        return std::clamp(interval, kIntervalMin, kIntervalMax);
    return std::clamp(interval / factor, kIntervalMin, kIntervalMax);
}

std::optional<int> tintaFiltru(const VederiZi& v, int secunda, bool live, bool detectieAratata)
{
    if (!v.date().filtru || live || detectieAratata)
        return std::nullopt;
    const auto f = v._frFiltrate();
    if (f->isEmpty())
        return std::nullopt;
    if (std::any_of(f->cbegin(), f->cend(), [secunda](const Fragment& x) { return x.de <= secunda && secunda <= x.pana; }))
        return std::nullopt;
    // The scan needs no order in the list. With fragments 100–200 and 900–950, second 500 goes to
    // 900; with the first alone it goes back to 100.
    std::optional<int> urmator, anterior;
    for (const Fragment& x : *f) {
        if (x.de > secunda && (!urmator || x.de < *urmator))
            urmator = x.de;
        if (x.de < secunda && (!anterior || x.de > *anterior))
            anterior = x.de;
    }
    const std::optional<int> r = urmator ? urmator : anterior;
    if (!r)
        return std::nullopt;
    return intre(*r, v.date().limita);
}

PasZi::PasZi(QDate zi, int directie, QDate azi)
    : directie_(directie < 0 ? -1 : 1)
    , azi_(azi)
    , t_(zi.addDays(directie < 0 ? -1 : 1))
{
    if (!zi.isValid() || !azi.isValid()) {
        gata_ = true;
        return;
    }
    urmatoarea();
}

// Before each check: a day after today ends the walk; 62 checks made take the next day.
void PasZi::urmatoarea()
{
    // Tested before the count, so that the cap never takes a day after azi_.
    if (t_ > azi_) {
        gata_ = true;
        return;
    }
    if (verificari_ == kVerificari) {
        gata_ = true;
        ziua_ = t_;
    }
}

std::optional<QDate> PasZi::cere() const
{
    if (gata_)
        return std::nullopt;
    if (lunaGoala_)
        return QDate(t_.year(), t_.month(), 1).addMonths(-1);
    return t_;
}

void PasZi::raspunde(const std::optional<QSet<int>>& zile)
{
    if (gata_)
        return;
    if (lunaGoala_) {
        // The previous month of an empty one: known empty too ends the walk back.
        lunaGoala_ = false;
        // An undetermined month is not an empty one: the walk then goes on by one day.
        if (zile && zile->isEmpty()) {
            gata_ = true;
            mesaj_ = textMaiVechi;
            return;
        }
    } else {
        if (!zile || zile->contains(t_.day())) {
            gata_ = true;
            ziua_ = t_;
            return;
        }
        if (directie_ < 0 && zile->isEmpty()) {
            lunaGoala_ = true;
            return;
        }
    }
    // Both branches lead here, so a day that also needed the previous month counts once.
    ++verificari_;
    t_ = t_.addDays(directie_);
    urmatoarea();
}

} // namespace inregistrari
