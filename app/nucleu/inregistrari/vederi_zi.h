#pragma once
// The derived views of a recorded day, which the timelines read on every paint, the layouts
// with their filters and the camera actions on every tap: the deleted intervals, the filtered
// detection intervals, the time without internet, the gaps, the displayed segments and marks,
// the start of the bar, and the lookups under a second.
//
//   VederiZi v;
//   v.seteaza(date);                                // the day model's lists (DateZi)
//   std::shared_ptr<const QList<Fragment>> f = v._frFiltrate();
//   if (f != ultimaDesenata) repaint;               // identity tells a change
//
// Each view is what the rules below give for the current inputs ("computed on every read"),
// but it is computed at most once while its inputs stay, and handed out as the same shared
// list object until its contents change: the bars decide to repaint by list identity. An input
// counts as changed only when its contents differ (a reload of the day with the same lists
// recomputes nothing), and a recomputed view whose contents are the old ones keeps the old
// object. Each view depends only on what its rule reads (a new cloud list leaves the filtered
// detection intervals alone).
//
// Rules (every time a second of the shown day):
// - `_sterse`: [start, end] of every kept interval in the state "sters". Cutting by them is
//   taiere.h (one sweep; a list that nothing cuts is handed back itself).
// - `_faraNetCalc`: empty when the segments are undetermined or there is no stretch without
//   internet; otherwise, for each stretch and each segment in order, their intersection when it
//   is longer than 29 s, then cut. `_faraNet`: that when no filter is set, else empty.
// - `_frFiltrateBrut`: no filter: the detection intervals; "faranet": one interval per entry of
//   `_faraNetCalc`; "salvat" or "blocat": one per kept interval of that state; any other class:
//   the detection intervals of that class. Derived intervals have the filter as class, n 1, id
//   0, no picture and no plates. `_frFiltrate`: those cut.
// - `_goluri`: empty when the segments are undetermined or empty, a filter is set or history
//   is not kept; otherwise over the segments sorted by start, from a = the first start on the
//   first recorded day, else 0: a gap [a, start] when start − a > 59, a = max(a, end); after
//   the last, [a, b] when b − a > 119, with b = the day's limit on today, else 86400.
// - `_segAfisat`: the segments cut; nullptr while they are undetermined.
// - `_toateMarcajele`: every cloud recording cut (each piece keeps its kind and file),
//   then the kept intervals as they are.
// - `_inceputBara`: the smallest segment start on the first recorded day with segments, else 0.
// - Lookups (read on a tap or a jump, each one pass): `_cloudLa(s)`: the first "cloudhd", then
//   the first "cloud" recording with start − 2 ≤ s < end. `_marcajLa(s)`: the first kept
//   interval, then the first cloud recording, with start − 2 ≤ s ≤ end + 2.
//   `_fragmentLanga(s, d)` over `_frFiltrate`: d > 0 the first with start > s + 1, else the
//   last with start < s − 2. `_nrFiltru(clasa)`: the entries of `_faraNetCalc` for "faranet",
//   the kept intervals of the state for "salvat" and "blocat", else the day's count of the
//   class (0 when absent).
//
// Not thread-safe (the UI thread, like the model). Cost: a change of one input recomputes only
// the views that read it, each in one pass over its lists (the cuts one sweep each); a read
// without a change compares a few numbers. `calcule()` counts the computations.
#include "nucleu/inregistrari/fragment.h"
#include "nucleu/inregistrari/marcaje.h"
#include "nucleu/inregistrari/taiere.h"
#include "nucleu/inregistrari/tipuri_zi.h"

#include <QList>
#include <QMap>
#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <variant>

namespace inregistrari {

// A list handed out by the views; its identity changes only with its contents.
template<class T>
using ListaComuna = std::shared_ptr<const QList<T>>;

// One mark of the bar: a kept interval or a cloud recording (or a piece of one).
using ElementMarcaj = std::variant<Marcaj, SegmentCloud>;

// What the views read of the day model.
struct DateZi {
    std::optional<QList<Interval>> segmente;
    QList<Fragment> fragmente;
    QList<Interval> offline;
    QMap<QString, int> numar;
    bool istoric = false;
    QList<Marcaj> marcaje;
    QList<SegmentCloud> cloud;
    bool primaZi = false;
    std::optional<QString> filtru;
    bool esteAzi = false;
    int limita = 86399;  // the day's last second that can be shown
};

class VederiZi {
public:
    VederiZi() = default;
    explicit VederiZi(DateZi date) { seteaza(std::move(date)); }

    // New inputs. Cheap when a list is the one already held (shared); otherwise compared.
    void seteaza(DateZi date);
    const DateZi& date() const { return d_; }

    ListaComuna<Interval> _sterse() const;
    const Taieri& taieri() const;
    ListaComuna<Interval> _faraNetCalc() const;
    ListaComuna<Interval> _faraNet() const;
    ListaComuna<Fragment> _frFiltrateBrut() const;
    ListaComuna<Fragment> _frFiltrate() const;
    ListaComuna<Interval> _goluri() const;
    ListaComuna<Interval> _segAfisat() const;  // nullptr while the segments are undetermined
    ListaComuna<ElementMarcaj> _toateMarcajele() const;
    int _inceputBara() const;

    std::optional<SegmentCloud> _cloudLa(int s) const;
    std::optional<ElementMarcaj> _marcajLa(int s) const;
    std::optional<Fragment> _fragmentLanga(int s, int directie) const;
    int _nrFiltru(const QString& clasa) const;

    // How many views were computed since construction.
    quint64 calcule() const { return calcule_; }

private:
    using Cheie = std::array<quint64, 4>;
    template<class V>
    struct Celula {
        std::shared_ptr<const V> val;
        quint64 versiune = 0;  // raised when `val` is replaced
        Cheie cheie {};
        bool gata = false;
    };
    template<class V, class F>
    const std::shared_ptr<const V>& obtine(Celula<V>& c, const Cheie& cheie, F&& calc) const;

    DateZi d_;
    // Versions of the inputs, raised when their contents change.
    quint64 vSegmente_ = 1, vFragmente_ = 1, vOffline_ = 1, vMarcaje_ = 1, vCloud_ = 1, vFiltru_ = 1, vGoluri_ = 1,
            vPrimaZi_ = 1;

    mutable quint64 calcule_ = 0;
    mutable Celula<QList<Interval>> sterse_, faraNetCalc_, faraNet_, goluri_, segAfisat_;
    mutable Celula<Taieri> taieri_;
    mutable Celula<QList<Fragment>> frFiltrateBrut_, frFiltrate_;
    mutable Celula<QList<ElementMarcaj>> toateMarcajele_;
    mutable Celula<int> inceputBara_;
};

} // namespace inregistrari
