#include "nucleu/inregistrari/taiere.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace inregistrari {

Taieri::Taieri(const QList<Interval>& sterse)
{
    QList<Interval> s;
    s.reserve(sterse.size());
    for (const Interval& x : sterse)
        if (x.de < x.pana)
            s.append(x);
    std::sort(s.begin(), s.end(), [](const Interval& a, const Interval& b) { return a.de < b.de; });
    for (const Interval& x : std::as_const(s)) {
        if (!intervale_.isEmpty() && x.de <= intervale_.last().pana)
            intervale_.last().pana = std::max(intervale_.last().pana, x.pana);
        else
            intervale_.append(x);
    }
}

namespace {

// Calls `bucata(a, b)` for each piece of [a, b] that the deleted intervals from `*j` on leave,
// in increasing order; `*j` moves past the deleted intervals that end at or before `a`, which
// no later interval with a start of `a` or more can meet.
template<class F>
void taie(int a, int b, const QList<Interval>& d, qsizetype* j, F&& bucata)
{
    while (*j < d.size() && d[*j].pana <= a)
        ++*j;
    int cur = a;
    // Every deleted interval from *j ends after `cur` (they are disjoint and sorted), so it
    // overlaps the rest of the piece exactly when it starts before b.
    for (qsizetype k = *j; k < d.size() && d[k].de < b; ++k) {
        if (cur < d[k].de)
            bucata(cur, d[k].de);
        cur = std::max(cur, d[k].pana);
    }
    if (cur < b)
        bucata(cur, b);
}

} // namespace

QList<Interval> _faraSterse(Interval x, const Taieri& taieri)
{
    QList<Interval> r;
    qsizetype j = 0;
    taie(x.de, x.pana, taieri.intervale(), &j, [&r](int a, int b) { r.append({a, b}); });
    return r;
}

template<class T>
QList<T> _taieIntervale(const QList<T>& lista, const Taieri& taieri)
{
    if (taieri.empty() || lista.isEmpty())
        return lista;
    const qsizetype n = lista.size();
    std::vector<qsizetype> ordine(static_cast<size_t>(n));
    std::iota(ordine.begin(), ordine.end(), qsizetype(0));
    const auto dupaStart = [&lista](qsizetype a, qsizetype b) { return lista[a].de < lista[b].de; };
    if (!std::is_sorted(ordine.begin(), ordine.end(), dupaStart))
        std::stable_sort(ordine.begin(), ordine.end(), dupaStart);

    // The pieces of interval i are bucati[inceput[i] .. inceput[i] + cate[i]).
    std::vector<Interval> bucati;
    bucati.reserve(size_t(n) + size_t(taieri.intervale().size()));
    std::vector<qsizetype> inceput(static_cast<size_t>(n)), cate(static_cast<size_t>(n));
    bool neatinsa = true;
    qsizetype j = 0;
    for (const qsizetype i : ordine) {
        const T& x = lista[i];
        inceput[size_t(i)] = qsizetype(bucati.size());
        taie(x.de, x.pana, taieri.intervale(), &j, [&bucati](int a, int b) { bucati.push_back({a, b}); });
        cate[size_t(i)] = qsizetype(bucati.size()) - inceput[size_t(i)];
        if (cate[size_t(i)] != 1 || bucati.back().de != x.de || bucati.back().pana != x.pana)
            neatinsa = false;
    }
    if (neatinsa)
        return lista;
    QList<T> r;
    r.reserve(qsizetype(bucati.size()));
    for (qsizetype i = 0; i < n; ++i)
        for (qsizetype k = 0; k < cate[size_t(i)]; ++k) {
            const Interval& b = bucati[size_t(inceput[size_t(i)] + k)];
            T y = lista[i];
            y.de = b.de;
            y.pana = b.pana;
            r.append(std::move(y));
        }
    return r;
}

template QList<Interval> _taieIntervale(const QList<Interval>&, const Taieri&);
template QList<Fragment> _taieIntervale(const QList<Fragment>&, const Taieri&);
template QList<SegmentCloud> _taieIntervale(const QList<SegmentCloud>&, const Taieri&);

} // namespace inregistrari
