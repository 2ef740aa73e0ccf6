/*
 * Moves a second of the day into the recorded segments or, under a filter, into the filtered
 * detections, looking forward first and falling back only when nothing starts later. The first
 * alignment wraps the same rule with the checks for being due and a note for long jumps. The day's
 * limit is applied last, so it wins over any chosen target.
 */
#include "nucleu/inregistrari/aliniere.h"

#include "nucleu/inregistrari/timp_zi.h"

#include <algorithm>
#include <cstdlib>

namespace inregistrari {

namespace {

// The inner max keeps the bounds ordered, which std::clamp requires; a negative limit yields 0.
int intre(int s, int limita) { return std::clamp(s, 0, std::max(limita, 0)); }

// The smallest start after `s` of `lista`, or nothing.
template<class T>
std::optional<int> urmatorulStart(const QList<T>& lista, int s)
{
    // Scans the whole list, so the elements need not be sorted.
    std::optional<int> r;
    for (const T& x : lista)
        if (x.de > s && (!r || x.de < *r))
            r = x.de;
    return r;
}

} // namespace

int _aliniaza(const VederiZi& v, int s)
{
    const DateZi& d = v.date();
    if (!d.filtru) {
        if (!d.segmente || d.segmente->isEmpty())
            return intre(s, d.limita);
        const QList<Interval>& seg = *d.segmente;
        // The end is exclusive: with segments 100–200 and 300–400, second 200 moves to 300 and 450
        // to 390.
        if (std::any_of(seg.cbegin(), seg.cend(), [s](const Interval& x) { return x.de <= s && s < x.pana; }))
            return intre(s, d.limita);
        if (const auto urm = urmatorulStart(seg, s))
            return intre(*urm, d.limita);
        const auto ultim = std::max_element(seg.cbegin(), seg.cend(), [](const Interval& a, const Interval& b) { return a.pana < b.pana; });
        return intre(ultim->pana - 10, d.limita);
    }
    // Here the segments are not consulted, and an interval's end still counts as inside.
    const auto f = v._frFiltrate();
    if (f->isEmpty() || std::any_of(f->cbegin(), f->cend(), [s](const Fragment& x) { return x.de <= s && s <= x.pana; }))
        return intre(s, d.limita);
    if (const auto urm = urmatorulStart(*f, s))
        return intre(*urm, d.limita);
    const auto ultim = std::max_element(f->cbegin(), f->cend(), [](const Fragment& a, const Fragment& b) { return a.de < b.de; });
    return intre(ultim->de, d.limita);
}

std::optional<AliniereInitiala> aliniereInitiala(const VederiZi& v, const StareAliniere& stare, int secunda)
{
    const DateZi& d = v.date();
    if (stare.aliniat || stare.tras || stare.live || stare.detectieAratata || !d.segmente || d.segmente->isEmpty())
        return std::nullopt;
    AliniereInitiala r;
    r.secunda = _aliniaza(v, secunda);
    r.muta = r.secunda != secunda;
    // Widened to 64 bits so the subtraction cannot overflow; 100 to 130 stays silent, 100 to 131
    // gets the note.
    if (std::abs(qint64(r.secunda) - secunda) >= 31)
        r.nota = QStringLiteral("La ") + _hms(secunda) + QStringLiteral(" nu există înregistrare pe disc (poate a fost ștearsă). Redarea merge la ")
            + _hms(r.secunda) + QStringLiteral(".");
    return r;
}

} // namespace inregistrari
