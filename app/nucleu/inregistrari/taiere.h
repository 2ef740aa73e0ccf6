#pragma once
// Cutting the intervals of a recorded day by the intervals that the user deleted on the server.
//
//   const Taieri t(sterse);                          // once per change of the deleted intervals
//   QList<Fragment> f = _taieIntervale(fragmente, t);
//
// The rule, for one interval [a, b] and the deleted intervals in any order: start from the
// piece [a, b]; each deleted [ds, de] replaces every piece [ps, pe] that it overlaps
// (ps < de and ds < pe) by [ps, ds] when ps < ds and by [de, pe] when de < pe; pieces of zero
// length are dropped at the end. That is [a, b] without the open deleted stretches, in its
// pieces of positive length, in increasing order: so the deleted intervals may be joined where
// they overlap or touch and applied in order of their start, which is what `Taieri` holds.
// A deleted interval that ends where it starts, or before, deletes nothing (applied as written
// it would split an interval at one point, or hand out the stretch between its ends twice).
//
// Cost: `Taieri` sorts the deleted intervals once, O(m log m). Cutting a list of n intervals is
// one sweep over a start-sorted copy of its order (no sort when it is already sorted), O(n log n
// + m + pieces), instead of one pass over every list per deleted interval; the pieces are then
// put back in the list's own order. A list that nothing cuts is handed back itself (shared).
#include "nucleu/inregistrari/fragment.h"
#include "nucleu/inregistrari/tipuri_zi.h"

#include <QList>

namespace inregistrari {

// The deleted intervals ready for cutting: those of positive length, sorted by start, joined
// where they overlap or touch.
class Taieri {
public:
    Taieri() = default;
    explicit Taieri(const QList<Interval>& sterse);

    bool empty() const { return intervale_.isEmpty(); }
    const QList<Interval>& intervale() const { return intervale_; }

    friend bool operator==(const Taieri&, const Taieri&) = default;

private:
    QList<Interval> intervale_;
};

// The pieces of [x.de, x.pana] that the deleted intervals leave, in increasing order.
QList<Interval> _faraSterse(Interval x, const Taieri& taieri);

// Every interval of `lista` cut, each piece a copy of its interval with the piece's start and
// end, the pieces in the list's order. With no deleted interval, `lista` itself. Defined for
// Interval, Fragment and SegmentCloud.
template<class T>
QList<T> _taieIntervale(const QList<T>& lista, const Taieri& taieri);

extern template QList<Interval> _taieIntervale(const QList<Interval>&, const Taieri&);
extern template QList<Fragment> _taieIntervale(const QList<Fragment>&, const Taieri&);
extern template QList<SegmentCloud> _taieIntervale(const QList<SegmentCloud>&, const Taieri&);

} // namespace inregistrari
