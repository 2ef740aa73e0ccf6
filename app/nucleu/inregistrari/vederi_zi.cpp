#include "nucleu/inregistrari/vederi_zi.h"

#include <algorithm>

namespace inregistrari {

namespace {

// Whether `nou` holds what `vechi` holds; the same shared data answers at once.
template<class T>
bool aceeasi(const QList<T>& vechi, const QList<T>& nou)
{
    return (vechi.constData() == nou.constData() && vechi.size() == nou.size()) || vechi == nou;
}

template<class T>
bool aceeasi(const std::optional<QList<T>>& vechi, const std::optional<QList<T>>& nou)
{
    if (vechi.has_value() != nou.has_value())
        return false;
    return !vechi || aceeasi(*vechi, *nou);
}

template<class T>
void urmareste(quint64* versiune, const T& vechi, const T& nou)
{
    if constexpr (requires { aceeasi(vechi, nou); }) {
        if (!aceeasi(vechi, nou))
            ++*versiune;
    } else if (!(vechi == nou)) {
        ++*versiune;
    }
}

bool cuprinde(int de, int pana, int s, int marja) { return de - 2 <= s && s <= pana + marja; }

} // namespace

void VederiZi::seteaza(DateZi date)
{
    urmareste(&vSegmente_, d_.segmente, date.segmente);
    urmareste(&vFragmente_, d_.fragmente, date.fragmente);
    urmareste(&vOffline_, d_.offline, date.offline);
    urmareste(&vMarcaje_, d_.marcaje, date.marcaje);
    urmareste(&vCloud_, d_.cloud, date.cloud);
    urmareste(&vFiltru_, d_.filtru, date.filtru);
    urmareste(&vPrimaZi_, d_.primaZi, date.primaZi);
    if (d_.istoric != date.istoric || d_.primaZi != date.primaZi || d_.esteAzi != date.esteAzi
        || (date.esteAzi && d_.limita != date.limita))
        ++vGoluri_;
    d_ = std::move(date);
}

template<class V, class F>
const std::shared_ptr<const V>& VederiZi::obtine(Celula<V>& c, const Cheie& cheie, F&& calc) const
{
    if (c.gata && c.cheie == cheie)
        return c.val;
    std::optional<V> nou = calc();
    ++calcule_;
    const bool laFel = c.gata && c.val.operator bool() == nou.has_value() && (!nou || *c.val == *nou);
    if (!laFel) {
        c.val = nou ? std::make_shared<const V>(std::move(*nou)) : nullptr;
        ++c.versiune;
    }
    c.cheie = cheie;
    c.gata = true;
    return c.val;
}

ListaComuna<Interval> VederiZi::_sterse() const
{
    return obtine(sterse_, {vMarcaje_}, [this] {
        QList<Interval> r;
        for (const Marcaj& m : d_.marcaje)
            if (m.stare == stareSters)
                r.append({m.de, m.pana});
        return std::optional(r);
    });
}

const Taieri& VederiZi::taieri() const
{
    const auto sterse = _sterse();
    return *obtine(taieri_, {sterse_.versiune}, [&sterse] { return std::optional(Taieri(*sterse)); });
}

ListaComuna<Interval> VederiZi::_faraNetCalc() const
{
    const Taieri& t = taieri();
    return obtine(faraNetCalc_, {vSegmente_, vOffline_, taieri_.versiune}, [this, &t] {
        QList<Interval> r;
        if (!d_.segmente || d_.offline.isEmpty())
            return std::optional(r);
        for (const Interval& o : d_.offline)
            for (const Interval& s : *d_.segmente) {
                const int de = std::max(o.de, s.de), pana = std::min(o.pana, s.pana);
                if (qint64(pana) - de > 29)
                    r.append({de, pana});
            }
        return std::optional(_taieIntervale(r, t));
    });
}

ListaComuna<Interval> VederiZi::_faraNet() const
{
    const auto calc = _faraNetCalc();
    const bool cuFiltru = d_.filtru.has_value();
    return obtine(faraNet_, {cuFiltru, faraNetCalc_.versiune},
                  [&] { return std::optional(cuFiltru ? QList<Interval> {} : *calc); });
}

ListaComuna<Fragment> VederiZi::_frFiltrateBrut() const
{
    const std::optional<QString>& f = d_.filtru;
    if (f && *f == clasaFaraNet) {
        const auto faraNet = _faraNetCalc();
        return obtine(frFiltrateBrut_, {vFiltru_, 1, faraNetCalc_.versiune}, [&] {
            QList<Fragment> r;
            r.reserve(faraNet->size());
            for (const Interval& x : *faraNet)
                r.append(Fragment::derivat(x.de, x.pana, *f));
            return std::optional(r);
        });
    }
    if (f && (*f == clasaSalvat || *f == clasaBlocat))
        return obtine(frFiltrateBrut_, {vFiltru_, 2, vMarcaje_}, [&] {
            QList<Fragment> r;
            for (const Marcaj& m : d_.marcaje)
                if (m.stare == *f)
                    r.append(Fragment::derivat(m.de, m.pana, *f));
            return std::optional(r);
        });
    return obtine(frFiltrateBrut_, {vFiltru_, 3, vFragmente_}, [&] {
        if (!f)
            return std::optional(d_.fragmente);
        QList<Fragment> r;
        for (const Fragment& x : d_.fragmente)
            if (x.clasa == *f)
                r.append(x);
        return std::optional(r);
    });
}

ListaComuna<Fragment> VederiZi::_frFiltrate() const
{
    const auto brut = _frFiltrateBrut();
    const Taieri& t = taieri();
    return obtine(frFiltrate_, {frFiltrateBrut_.versiune, taieri_.versiune},
                  [&] { return std::optional(_taieIntervale(*brut, t)); });
}

ListaComuna<Interval> VederiZi::_goluri() const
{
    return obtine(goluri_, {vSegmente_, vFiltru_, vGoluri_}, [this] {
        QList<Interval> r;
        if (!d_.segmente || d_.segmente->isEmpty() || d_.filtru || !d_.istoric)
            return std::optional(r);
        QList<Interval> s = *d_.segmente;
        std::stable_sort(s.begin(), s.end(), [](const Interval& x, const Interval& y) { return x.de < y.de; });
        int a = d_.primaZi ? s.first().de : 0;
        for (const Interval& x : std::as_const(s)) {
            if (qint64(x.de) - a > 59)
                r.append({a, x.de});
            a = std::max(a, x.pana);
        }
        const int b = d_.esteAzi ? d_.limita : 86400;
        if (qint64(b) - a > 119)
            r.append({a, b});
        return std::optional(r);
    });
}

ListaComuna<Interval> VederiZi::_segAfisat() const
{
    const Taieri& t = taieri();
    return obtine(segAfisat_, {vSegmente_, taieri_.versiune}, [this, &t]() -> std::optional<QList<Interval>> {
        if (!d_.segmente)
            return std::nullopt;
        return _taieIntervale(*d_.segmente, t);
    });
}

ListaComuna<ElementMarcaj> VederiZi::_toateMarcajele() const
{
    const Taieri& t = taieri();
    return obtine(toateMarcajele_, {vCloud_, vMarcaje_, taieri_.versiune}, [this, &t] {
        const QList<SegmentCloud> cloud = _taieIntervale(d_.cloud, t);
        QList<ElementMarcaj> r;
        r.reserve(cloud.size() + d_.marcaje.size());
        for (const SegmentCloud& c : cloud)
            r.append(c);
        for (const Marcaj& m : d_.marcaje)
            r.append(m);
        return std::optional(r);
    });
}

int VederiZi::_inceputBara() const
{
    return *obtine(inceputBara_, {vSegmente_, vPrimaZi_}, [this] {
        int r = 0;
        if (d_.primaZi && d_.segmente && !d_.segmente->isEmpty()) {
            r = d_.segmente->first().de;
            for (const Interval& x : *d_.segmente)
                r = std::min(r, x.de);
        }
        return std::optional(r);
    });
}

std::optional<SegmentCloud> VederiZi::_cloudLa(int s) const
{
    for (const QString& fel : {felCloudHd, felCloud})
        for (const SegmentCloud& c : d_.cloud)
            if (c.fel == fel && c.de - 2 <= s && s < c.pana)
                return c;
    return std::nullopt;
}

std::optional<ElementMarcaj> VederiZi::_marcajLa(int s) const
{
    for (const Marcaj& m : d_.marcaje)
        if (cuprinde(m.de, m.pana, s, 2))
            return m;
    for (const SegmentCloud& c : d_.cloud)
        if (cuprinde(c.de, c.pana, s, 2))
            return c;
    return std::nullopt;
}

std::optional<Fragment> VederiZi::_fragmentLanga(int s, int directie) const
{
    const auto f = _frFiltrate();
    if (directie > 0) {
        for (const Fragment& x : *f)
            if (x.de > qint64(s) + 1)
                return x;
    } else {
        for (auto i = f->crbegin(); i != f->crend(); ++i)
            if (i->de < qint64(s) - 2)
                return *i;
    }
    return std::nullopt;
}

int VederiZi::_nrFiltru(const QString& clasa) const
{
    if (clasa == clasaFaraNet)
        return int(_faraNetCalc()->size());
    if (clasa == clasaSalvat || clasa == clasaBlocat)
        return int(std::count_if(d_.marcaje.cbegin(), d_.marcaje.cend(), [&clasa](const Marcaj& m) { return m.stare == clasa; }));
    return d_.numar.value(clasa, 0);
}

} // namespace inregistrari
