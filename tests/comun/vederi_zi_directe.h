/*
 * Works out the fragments, offline stretches, gaps, marks and bar start of one DateZi with free
 * functions that share no state. The intervals of marks in state stareSters come from sterse, and
 * taieIntervale carves them out of a list by passing each element through faraSterse. Not every
 * view is cut: goluri and inceputBara read the raw segments, so a deleted stretch does not become
 * a gap.
 */
#pragma once
// Test and benchmark helper: the derived views of a recorded day written the plain way, each
// computed afresh on every call, with the cutting applied one deleted interval at a time to
// every piece of every interval. It is the reference that the day model's views
// (app/nucleu/inregistrari/vederi_zi.h) must equal, and the cost they are measured against.
//
//   using namespace directe;
//   QCOMPARE(*v._frFiltrate(), frFiltrate(date));
//
// Header only.
#include "nucleu/inregistrari/vederi_zi.h"

#include <algorithm>
#include <optional>

namespace directe {

using namespace inregistrari;

inline QList<Interval> sterse(const DateZi& d)
{
    QList<Interval> r;
    for (const Marcaj& m : d.marcaje)
        if (m.stare == stareSters)
            r.append({m.de, m.pana});
    return r;
}

// Each deletion is applied to the pieces left by the one before, so deletions may overlap or come
// unsorted: {10,50} without {20,30} and {25,40} becomes {10,20}, {30,50}, then {10,20}, {40,50}.
inline QList<Interval> faraSterse(Interval x, const QList<Interval>& st)
{
    QList<Interval> bucati {x};
    for (const Interval& s : st) {
        QList<Interval> urm;
        for (const Interval& p : bucati) {
            if (p.de < s.pana && s.de < p.pana) {
                if (p.de < s.de)
                    urm.append({p.de, s.de});
                if (s.pana < p.pana)
                    urm.append({s.pana, p.pana});
            } else {
                urm.append(p);
            }
        }
        bucati = urm;
    }
    QList<Interval> r;
    for (const Interval& p : bucati)
        if (p.pana != p.de)
            r.append(p);
    return r;
}

template<class T>
QList<T> taieIntervale(const QList<T>& lista, const QList<Interval>& st)
{
    // With no deletions the list returns untouched, zero-length elements included; otherwise
    // faraSterse drops those.
    if (st.isEmpty())
        return lista;
    QList<T> r;
    for (const T& x : lista)
        for (const Interval& p : faraSterse({x.de, x.pana}, st)) {
            T y = x;
            y.de = p.de;
            y.pana = p.pana;
            r.append(y);
        }
    return r;
}

inline QList<Interval> faraNetCalc(const DateZi& d)
{
    if (!d.segmente || d.offline.isEmpty())
        return {};
    QList<Interval> r;
    for (const Interval& o : d.offline)
        for (const Interval& s : *d.segmente) {
            const Interval x {std::max(o.de, s.de), std::min(o.pana, s.pana)};
            // Disjoint pairs give a negative length and fall out here too. The minimum of 30
            // applies before the cut, so a deletion can still leave shorter pieces.
            if (x.pana - x.de > 29)
                r.append(x);
        }
    return taieIntervale(r, sterse(d));
}

inline QList<Interval> faraNet(const DateZi& d) { return d.filtru ? QList<Interval> {} : faraNetCalc(d); }

inline QList<Fragment> frFiltrateBrut(const DateZi& d)
{
    if (!d.filtru)
        return d.fragmente;
    const QString& f = *d.filtru;
    QList<Fragment> r;
    if (f == clasaFaraNet) {
        for (const Interval& x : faraNetCalc(d))
            r.append(Fragment::derivat(x.de, x.pana, f));
    } else if (f == clasaSalvat || f == clasaBlocat) {
        for (const Marcaj& m : d.marcaje)
            if (m.stare == f)
                r.append(Fragment::derivat(m.de, m.pana, f));
    } else {
        for (const Fragment& x : d.fragmente)
            if (x.clasa == f)
                r.append(x);
    }
    return r;
}

inline QList<Fragment> frFiltrate(const DateZi& d) { return taieIntervale(frFiltrateBrut(d), sterse(d)); }

// A gap between segments must reach 60 and the one at the end 120. On a day that is not the first,
// {100,200}, {150,180}, {230,400} with a limit of 500 today give only {0,100}.
inline QList<Interval> goluri(const DateZi& d)
{
    if (!d.segmente || d.segmente->isEmpty() || d.filtru || !d.istoric)
        return {};
    QList<Interval> s = *d.segmente;
    std::stable_sort(s.begin(), s.end(), [](const Interval& x, const Interval& y) { return x.de < y.de; });
    QList<Interval> r;
    int a = d.primaZi ? s.first().de : 0;
    for (const Interval& x : s) {
        if (x.de - a > 59)
            r.append({a, x.de});
        // The maximum keeps a nested segment from moving the end back, which would report covered
        // time as a gap.
        a = std::max(a, x.pana);
    }
    const int b = d.esteAzi ? d.limita : 86400;
    if (b - a > 119)
        r.append({a, b});
    return r;
}

inline std::optional<QList<Interval>> segAfisat(const DateZi& d)
{
    if (!d.segmente)
        return std::nullopt;
    return taieIntervale(*d.segmente, sterse(d));
}

// Only cloud segments are cut; marks follow whole, the deleted ones included.
inline QList<ElementMarcaj> toateMarcajele(const DateZi& d)
{
    QList<ElementMarcaj> r;
    for (const SegmentCloud& c : taieIntervale(d.cloud, sterse(d)))
        r.append(c);
    for (const Marcaj& m : d.marcaje)
        r.append(m);
    return r;
}

inline int inceputBara(const DateZi& d)
{
    if (!d.primaZi || !d.segmente || d.segmente->isEmpty())
        return 0;
    // Takes the minimum because the segments are not assumed to be sorted.
    int r = d.segmente->first().de;
    for (const Interval& x : *d.segmente)
        r = std::min(r, x.de);
    return r;
}

} // namespace directe
