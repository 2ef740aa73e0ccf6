/*
 * Draws a horizontal time bar and turns mouse, wheel, touch and native gestures into callbacks.
 * The current second sits at the centre and the recordings slide under it. Data comes in whole
 * through seteaza, which indexes the lists and marks the cached picture dirty when a compared
 * value changed; paintEvent redraws the pixmap when it is dirty or no longer fits, and otherwise
 * just copies it. Gestures do not change the second or the zoom themselves: they report them
 * through callbacks, and the picture follows when seteaza brings new values. A callback may
 * destroy the widget, hence the QPointer checks.
 */
#include "ecrane/inregistrari/linie_timp.h"

#include "ecrane/inregistrari/scala_timp.h"
#include "nucleu/evenimente/clase_evenimente.h"
#include "ui/theme.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTouchEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <numeric>

using namespace inregistrari;

namespace {

// Limits of the visible span in seconds, from half a minute to a whole day. Every zoom path clamps
// to them before calling laZoom.
constexpr double kVizibilMin = 30;
constexpr double kVizibilMax = 86400;
constexpr double kYEtichete = 24;  // a tap above this lies on the labels

const QColor kSegment = QColor::fromRgba(0xFF2F7CF6);
const QColor kHasuraLinie = QColor::fromRgba(0xAADC2626);
const QColor kHasuraFond = QColor::fromRgba(0x22DC2626);
const QColor kFaraNetCul = QColor::fromRgba(0xFF94A3B8);
const QColor kCloudCul = QColor::fromRgba(0xFF0D9488);
const QColor kCloudHdCul = QColor::fromRgba(0xFF5EEAD4);
const QColor kBlocatCul = QColor::fromRgba(0xFF111111);
const QColor kSalvatCul = QColor::fromRgba(0xFF16A34A);
const QColor kAltMarcaj = QColor::fromRgba(0xFF2563EB);
const QColor kPista = QColor::fromRgba(0x14FFFFFF);
const QColor kTic = QColor::fromRgba(0xFF64748B);
const QColor kCursor = QColor::fromRgba(0xFFD71920);
const QString kVehicul = QStringLiteral("vehicul");
const QString kPersoana = QStringLiteral("persoana");

// Overloads that give the templates below one way to read the start and end of an interval, a
// detection or either kind of mark.
int deLui(const Interval& i) { return i.de; }
int panaLui(const Interval& i) { return i.pana; }
int deLui(const Fragment& f) { return f.de; }
int panaLui(const Fragment& f) { return f.pana; }
int deLui(const ElementMarcaj& m) { return std::visit([](const auto& x) { return x.de; }, m); }
int panaLui(const ElementMarcaj& m) { return std::visit([](const auto& x) { return x.pana; }, m); }

// Paints with the dark column of the palette while it lives, when asked to.
class ColoanaPaleta {
public:
    // The theme flag is global, so the old value is put back on destruction; otherwise the rest of
    // the interface would go on painting dark. Without the request the flag is left as it is.
    explicit ColoanaPaleta(bool intunecata) : vechi_(ui::temaIntunecata)
    {
        if (intunecata)
            ui::temaIntunecata = true;
    }
    ~ColoanaPaleta() { ui::temaIntunecata = vechi_; }
    ColoanaPaleta(const ColoanaPaleta&) = delete;
    ColoanaPaleta& operator=(const ColoanaPaleta&) = delete;

private:
    bool vechi_;
};

QFont fontPlacuta()
{
    QFont f;
    f.setPointSizeF(10.5 * 0.75);
    f.setWeight(QFont::ExtraBold);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.3);
    return f;
}

QFont fontEticheta()
{
    QFont f;
    f.setPointSizeF(12 * 0.75);
    return f;
}

// The running largest end, so that a binary search finds the first entry that may reach a
// second.
template<class T>
void maximeCurente(const QList<T>& l, const std::vector<int>& ordine, std::vector<int>& max)
{
    // Ends of 50, 20 and 80 in order of start become 50, 50 and 80. The result never decreases,
    // which the binary search needs and the raw ends would not give.
    max.resize(ordine.size());
    int m = std::numeric_limits<int>::min();
    for (size_t i = 0; i < ordine.size(); ++i)
        max[i] = m = std::max(m, panaLui(l[ordine[i]]));
}

template<class S, class T>
void indexeaza(S& s, const ListaComuna<T>& l)
{
    // Sorting is skipped while the same list comes back, as it does when only the second or the
    // zoom changes during a drag.
    if (s.sursa == l)
        return;
    s.sursa = l;
    s.ordine.clear();
    s.maxPana.clear();
    if (!l)
        return;
    s.ordine.resize(size_t(l->size()));
    std::iota(s.ordine.begin(), s.ordine.end(), 0);
    // Positions are sorted instead of the elements, so the list stays untouched and its own order
    // can be restored when drawing. Equal starts keep that order.
    std::stable_sort(s.ordine.begin(), s.ordine.end(), [&](int a, int b) { return deLui((*l)[a]) < deLui((*l)[b]); });
    maximeCurente(*l, s.ordine, s.maxPana);
}

} // namespace

LinieTimp::LinieTimp(QWidget* parinte) : QWidget(parinte), fontPlacuta_(fontPlacuta()), fontEticheta_(fontEticheta())
{
    setAttribute(Qt::WA_AcceptTouchEvents);
    // Qt then skips clearing the background before a paint, so the picture has to cover the whole
    // widget; deseneazaTot starts by filling it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(kInaltime);
    tampon_.reserve(256);
}

LinieTimp::~LinieTimp() = default;

QSize LinieTimp::sizeHint() const { return {360, kInaltime}; }
QSize LinieTimp::minimumSizeHint() const { return {0, kInaltime}; }

// Tells whether the new data needs a new picture. Gaps and time without internet count by length
// alone, with -1 keeping a missing list apart from an empty one. The callbacks are not compared,
// since they draw nothing.
bool LinieTimp::schimbat(const Date& n) const
{
    const auto lungime = [](const auto& l) { return l ? l->size() : qsizetype(-1); };
    return n.secunda != d_.secunda || n.ultimaSecunda != d_.ultimaSecunda || n.vizibil != d_.vizibil
        || n.segmenteAfisate != d_.segmenteAfisate || n.marcaje != d_.marcaje || n.detectii != d_.detectii
        || lungime(n.detectii) != lungime(d_.detectii) || n.filtru != d_.filtru
        || lungime(n.goluri) != lungime(d_.goluri) || lungime(n.faraNet) != lungime(d_.faraNet)
        || n.inceput != d_.inceput;
}

void LinieTimp::seteaza(Date date)
{
    // Compared before the move, because afterwards the old values are gone.
    const bool s = schimbat(date);
    d_ = std::move(date);
    // Runs even when nothing is repainted: the indexes hold positions in the lists, and positions
    // from an old list could point past the end of a new one.
    reindexeaza();
    if (s) {
        murdar_ = true;
        update();
    }
}

void LinieTimp::setPaleta(Paleta p)
{
    if (p == paleta_)
        return;
    paleta_ = p;
    murdar_ = true;
    update();
}

void LinieTimp::reindexeaza()
{
    // A list object arriving is copied sorted even when the repaint rule keeps the picture, so
    // that the next picture reads the lists the screen handed in last.
    indexeaza(sGoluri_, d_.goluri);
    indexeaza(sFaraNet_, d_.faraNet);
    indexeaza(sSegmente_, d_.segmenteAfisate);
    indexeaza(sMarcaje_, d_.marcaje);
    indexeaza(sDetectii_, d_.detectii);
}

int LinieTimp::secundaLa(double x) const
{
    const double w = width();
    if (w <= 0)
        return d_.secunda;
    // The centre stands for d_.secunda. With a width of 360, 3600 seconds visible and second 36000
    // at the centre, x = 270 gives 36000 + 90 * 10 = 36900. The result is not limited to the
    // recorded range.
    return int(std::lround(d_.secunda + (x - w / 2) * d_.vizibil / w));
}

double LinieTimp::xLa(double s) const
{
    const double w = width();
    if (!(d_.vizibil > 0))
        return w / 2;
    return (s - d_.secunda) * (w / d_.vizibil) + w / 2;
}

void LinieTimp::resizeEvent(QResizeEvent* e)
{
    murdar_ = true;
    QWidget::resizeEvent(e);
}

void LinieTimp::paintEvent(QPaintEvent*)
{
    const qreal dpr = devicePixelRatioF();
    // The pixmap is measured in device pixels: 360 logical pixels at a ratio of 1.5 need 540. A
    // move to a screen with another ratio therefore brings a new picture even if nothing else
    // changed.
    const QSize marime = size() * dpr;
    if (murdar_ || poza_.size() != marime || poza_.devicePixelRatio() != dpr) {
        if (poza_.size() != marime) {
            poza_ = QPixmap(marime.expandedTo(QSize(1, 1)));
            poza_.setDevicePixelRatio(dpr);
        }
        QPainter p(&poza_);
        deseneazaTot(p);
        murdar_ = false;
        ++desenari_;
    }
    QPainter p(this);
    p.drawPixmap(0, 0, poza_);
}

template<class T, class F>
void LinieTimp::pentruVizibile(const QList<T>& lista, const Sortat<T>& s, double margine, F&& f)
{
    // Calls f for the entries that touch the bar widened by margine pixels on both sides. With a
    // width of 360 and 3600 seconds visible, k is 0.1, so a margin of 8 reaches 1880 seconds
    // either way from the centre. The width and the span must be positive, which deseneazaTot
    // checks first.
    const double w = width();
    const double k = w / d_.vizibil;
    const double s0 = d_.secunda + (-margine - w / 2) / k;
    const double s1 = d_.secunda + (w + margine - w / 2) / k;
    // Everything before this place ends before s0, because even the largest end so far does not
    // reach it.
    auto it = std::lower_bound(s.maxPana.begin(), s.maxPana.end(), s0, [](int v, double x) { return v < x; });
    // The buffer is shared by all calls to avoid allocating in each frame, so f must not call
    // pentruVizibile itself: that would overwrite the list being walked.
    tampon_.clear();
    for (size_t i = size_t(it - s.maxPana.begin()); i < s.ordine.size(); ++i) {
        const int idx = s.ordine[i];
        const T& e = lista[idx];
        // The order is by start, so every later entry begins beyond the right edge too.
        if (deLui(e) > s1)
            break;
        // Still needed after the binary search: a short entry may follow a long one that carries
        // the running maximum past s0 while itself ending earlier.
        if (panaLui(e) >= s0)
            tampon_.push_back(idx);
    }
    // In the list's own order, so that overlapping entries cover each other as handed in.
    std::sort(tampon_.begin(), tampon_.end());
    for (const int idx : tampon_)
        f(lista[idx]);
}

void LinieTimp::hasura(QPainter& p, double a, double b) const
{
    p.save();
    const QRectF zona(a, 46, b - a, 26);
    p.setClipRect(zona);
    p.fillRect(zona, kHasuraFond);
    p.setPen(QPen(kHasuraLinie, 2));
    // Each line climbs 26 pixels over 26, the height of the band, so the first starts 26 to the
    // left to fill the upper corner. The clip cuts off what sticks out.
    for (double x = a - 26; x < b; x += 8)
        p.drawLine(QPointF(x, 72), QPointF(x + 26, 46));
    p.restore();
}

void LinieTimp::deseneazaTot(QPainter& p)
{
    // Must live until the function returns, since the ui colours are read at many points below.
    ColoanaPaleta coloana(paleta_ == Paleta::Intunecata);
    const double w = width();
    const double h = kInaltime;
    p.fillRect(QRectF(0, 0, std::max(w, 1.0), h), ui::kCard());
    if (!(w > 0) || !(d_.vizibil > 0))
        return;
    p.setRenderHint(QPainter::Antialiasing);
    const double k = w / d_.vizibil;
    const double c = w / 2;
    const double sec = d_.secunda;
    const auto X = [&](double s) { return (s - sec) * k + c; };
    // Limits a position to the bar. An interval wholly outside collapses to zero width and is
    // dropped by the width checks that follow.
    const auto tine = [&](double x) { return std::clamp(x, 0.0, w); };
    const bool cuFiltru = d_.filtru.has_value();
    const QColor mut = ui::kMut();

    // Recorded range, with its track.
    {
        const double a = tine(X(d_.inceput)), b = tine(X(d_.ultimaSecunda));
        if (a < b) {
            p.fillRect(QRectF(a, 29, b - a, 43), ui::kZona());
            p.setPen(Qt::NoPen);
            p.setBrush(kPista);
            p.drawRoundedRect(QRectF(a, 31, b - a, 13), 3, 3);
        }
    }
    // Fills the main band, y from 46 to 72. minim drops what is too narrow: segments pass 0 and
    // show at any positive width, time without internet passes 1 and needs a full pixel.
    const auto banda = [&](int de, int pana, const QColor& cul, double minim) {
        const double a = tine(X(de)), b = tine(X(pana));
        if (b - a >= minim && b > a)
            p.fillRect(QRectF(a, 46, b - a, 26), cul);
    };
    // Recorded segments, gaps and time without internet: none of them with a class filter.
    if (!cuFiltru) {
        // Without a segment list, everything from 0 to the last second is painted as recorded.
        // Gaps and time without internet come afterwards because they cover the same band.
        if (d_.segmenteAfisate)
            pentruVizibile(*d_.segmenteAfisate, sSegmente_, 1,
                           [&](const Interval& i) { banda(i.de, i.pana, kSegment, 0); });
        else
            banda(0, d_.ultimaSecunda, kSegment, 0);
        if (d_.goluri)
            pentruVizibile(*d_.goluri, sGoluri_, 1, [&](const Interval& i) {
                const double a = tine(X(i.de)), b = tine(X(i.pana));
                if (b - a >= 1)
                    hasura(p, a, b);
            });
        if (d_.faraNet)
            pentruVizibile(*d_.faraNet, sFaraNet_, 1,
                           [&](const Interval& i) { banda(i.de, i.pana, kFaraNetCul, 1); });
    }
    // Kept intervals and cloud recordings.
    if (d_.marcaje) {
        pentruVizibile(*d_.marcaje, sMarcaje_, 8, [&](const ElementMarcaj& e) {
            if (const auto* cl = std::get_if<SegmentCloud>(&e)) {
                const double a = tine(X(cl->de)), b = tine(X(cl->pana));
                // Cloud recordings get a thin strip of their own under the main band, y from 75 to
                // 79, so they never hide a kept interval.
                if (b - a >= 1) {
                    p.setPen(Qt::NoPen);
                    p.setBrush(cl->fel == felCloudHd ? kCloudHdCul : kCloudCul);
                    p.drawRoundedRect(QRectF(a, 75, b - a, 4), 2, 2);
                }
                return;
            }
            const Marcaj& m = std::get<Marcaj>(e);
            double xa = X(m.de), xb = X(m.pana);
            // A short mark is widened to 6 pixels around its middle to stay visible: 100 to 102
            // becomes 98 to 104. The margin of 8 passed above still finds marks that reach the bar
            // only through this widening.
            if (xb - xa < 6) {
                const double mij = (xa + xb) / 2;
                xa = mij - 3;
                xb = mij + 3;
            }
            const double a = tine(xa), b = tine(xb);
            if (b - a < 1)
                return;
            const QRectF r(a, 46, b - a, 26);
            if (m.stare == stareSters) {
                // The card colour first wipes out the segment beneath; the hatching is translucent
                // and would otherwise let it show through.
                p.fillRect(r, ui::kCard());
                hasura(p, a, b);
            } else if (m.stare == stareBlocat) {
                p.fillRect(r, kBlocatCul);
                p.setPen(QPen(QColor(255, 255, 255, 61), 1));
                p.setBrush(Qt::NoBrush);
                p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
            } else {
                p.fillRect(r, m.stare == stareSalvat ? kSalvatCul : kAltMarcaj);
            }
        });
    }
    // Detections by class.
    if (d_.detectii) {
        const auto& culori = kCuloareClasa();
        pentruVizibile(*d_.detectii, sDetectii_, 2, [&](const Fragment& f) {
            double xa = X(f.de), xb = X(f.pana);
            // Tested before the widening and the clamping, so a detection outside the bar does not
            // leave a sliver at its edge.
            if (xb < 0 || xa > w)
                return;
            if (xb - xa < 2) {
                const double mij = (xa + xb) / 2;
                xa = mij - 1;
                xb = mij + 1;
            }
            const double a = tine(xa), b = tine(xb);
            QColor cul;
            if (f.clasa == clasaFaraNet)
                cul = kFaraNetCul;
            else if (f.clasa == clasaSalvat)
                cul = kSalvatCul;
            else if (f.clasa == clasaBlocat)
                cul = kBlocatCul;
            else
                cul = culori.value(f.clasa, mut);
            // With a filter, the detection fills the track and underlines the empty main band.
            // Without one, people and faces take the upper half of the track (31 to 37) and
            // vehicles the lower (38 to 44), so both stay visible at the same second; other
            // classes take its full height.
            if (cuFiltru) {
                p.fillRect(QRectF(a, 31, b - a, 13), cul);
                p.fillRect(QRectF(a, 68, b - a, 4), cul);
            } else if (f.clasa == kPersoana || f.clasa == clasaFata) {
                p.fillRect(QRectF(a, 31, b - a, 6), cul);
            } else if (f.clasa == kVehicul) {
                p.fillRect(QRectF(a, 38, b - a, 6), cul);
            } else {
                p.fillRect(QRectF(a, 31, b - a, 13), cul);
            }
        });
    }
    // Number plates of the vehicles, with the vehicle filter.
    if (cuFiltru && *d_.filtru == kVehicul && d_.detectii) {
        // Joining, measuring and eliding text is slow, so the labels are rebuilt when the
        // detection list changes and not at every step of a drag.
        if (sursaPlacute_ != d_.detectii) {
            sursaPlacute_ = d_.detectii;
            placute_.clear();
            const QFontMetricsF fm(fontPlacuta_);
            for (const Fragment& f : *d_.detectii) {
                if (f.clasa != kVehicul || f.placute.isEmpty())
                    continue;
                // Repeated plates are named once, in order of first appearance: A, B, A becomes A
                // · B.
                QStringList unice;
                for (const QString& t : f.placute)
                    if (!unice.contains(t))
                        unice.append(t);
                const QString text = fm.elidedText(unice.join(QStringLiteral(" · ")), Qt::ElideRight, 140);
                placute_.push_back({f.de, f.pana, text, fm.horizontalAdvance(text)});
            }
            std::stable_sort(placute_.begin(), placute_.end(), [](const Placuta& a, const Placuta& b) { return a.de < b.de; });
            maxPanaPlacute_.resize(placute_.size());
            int m = std::numeric_limits<int>::min();
            for (size_t i = 0; i < placute_.size(); ++i)
                maxPanaPlacute_[i] = m = std::max(m, placute_[i].pana);
        }
        const QColor cul = kCuloareClasa().value(kVehicul, mut);
        p.setFont(fontPlacuta_);
        const double s0 = sec + (-60 - c) / k;
        const double s1 = sec + (w + 60 - c) / k;
        auto it = std::lower_bound(maxPanaPlacute_.begin(), maxPanaPlacute_.end(), s0,
                                   [](int v, double x) { return v < x; });
        std::optional<double> dreaptaPrec;
        for (size_t i = size_t(it - maxPanaPlacute_.begin()); i < placute_.size(); ++i) {
            const Placuta& pl = placute_[i];
            if (pl.de > s1)
                break;
            const double m = X((pl.de + pl.pana) / 2.0);
            if (m < -60 || m > w + 60)
                continue;
            const double L = pl.latime;
            // Also the upper bound of the clamp below, which is undefined when that bound is less
            // than 0; the check has to stay ahead of it.
            const double maxStanga = w - L - 8;
            if (maxStanga < 0)
                continue;  // the bar is narrower than the label: no room for it
            // Centres the label on the detection but keeps it inside the bar. With w = 360 and L =
            // 100 the limit is 252: a middle at 20 gives -34 and moves to 0, one at 350 gives 296
            // and moves to 252.
            const double stanga = std::clamp(m - L / 2 - 4, 0.0, maxStanga);
            // Labels are placed in order of start, and one that would come within 4 pixels of the
            // last drawn label is left out, so the earlier one wins.
            if (dreaptaPrec && stanga < *dreaptaPrec + 4)
                continue;
            p.setPen(Qt::NoPen);
            p.setBrush(cul);
            p.drawRoundedRect(QRectF(stanga, 29.5, L + 8, 16), 4, 4);
            p.setPen(Qt::white);
            p.drawText(QRectF(std::round(stanga + 4), 29.5, L + 1, 16),
                       Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, pl.text);
            dreaptaPrec = stanga + L + 8;
        }
    }
    // Time scale.
    {
        const int pas = pasScala(d_.vizibil, w);
        p.setFont(fontEticheta_);
        pentruTicuri(sec, d_.vizibil, pas, [&](int t) {
            const double x = X(t);
            p.setPen(QPen(kTic, 1));
            p.drawLine(QPointF(x, 24), QPointF(x, 29));
            p.setPen(mut);
            // On a whole pixel: a label at a new fraction of a pixel would rasterise its glyphs
            // anew in every frame of a drag.
            const int cheie = t * 2 + (pas < 60);
            auto it = etichete_.constFind(cheie);
            if (it == etichete_.cend()) {
                // Keeps the cache from growing while the user moves through the day. It is emptied
                // before the insertion, so the iterator used below stays valid.
                if (etichete_.size() > 512)
                    etichete_.clear();
                it = etichete_.insert(cheie, etichetaTic(t, pas));
            }
            p.drawText(QRectF(std::round(x) - 40, 7, 80, 16), Qt::AlignHCenter | Qt::AlignTop, *it);
        });
    }
    // Playhead.
    p.setPen(QPen(kCursor, 2.5));
    p.drawLine(QPointF(c, 6), QPointF(c, h - 4));
    p.setPen(Qt::NoPen);
    p.setBrush(kCursor);
    const QPointF triunghi[3] = {{c - 6, 0}, {c + 6, 0}, {c, 10}};
    p.drawPolygon(triunghi, 3);
    // Hairline.
    p.fillRect(QRectF(0, 72, w, 1), ui::kLine());
}

// ---- gestures ----

void LinieTimp::incepeGest()
{
    // Set before the callback, so that code run from it already sees a gesture in progress.
    inGest_ = true;
    QPointer<LinieTimp> viu(this);
    if (d_.laInceput)
        d_.laInceput();
    if (!viu)
        return;
    // Read after the callback, which may have brought new data through seteaza. Zoom factors are
    // applied to this starting span, not to the last one, so they do not pile up.
    _vizibilInitial = d_.vizibil;
    _centru = d_.secunda;
}

void LinieTimp::mutaGest(QPointF focal)
{
    const double dx = focal.x() - ultim_.x();
    // Moved on before the checks, so a step that is skipped does not come back as a jump in the
    // next one.
    ultim_ = focal;
    const double w = width();
    if (!(w > 0) || !(d_.vizibil > 0) || !std::isfinite(_centru))
        return;
    // Dragging right goes back in time: 36 pixels on a bar of 360 showing 3600 seconds take off
    // 360. The centre is kept as a fraction, because at 30 visible seconds one pixel is 0.083
    // seconds and rounding each step would lose slow movement. Only the reported second is rounded
    // and clamped.
    _centru -= dx * d_.vizibil / w;
    const int s = int(std::clamp(std::round(_centru), 0.0, double(std::max(0, d_.ultimaSecunda))));
    if (d_.laMutare)
        d_.laMutare(s);
}

void LinieTimp::terminaGest()
{
    // Makes a second call harmless: laGata runs only if a gesture was begun and not yet ended.
    // Nothing touches the widget after the callback, which may destroy it.
    if (!inGest_)
        return;
    inGest_ = false;
    if (d_.laGata)
        d_.laGata();
}

void LinieTimp::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton || width() <= 0) {
        e->ignore();
        return;
    }
    apasat_ = true;
    tras_ = false;
    start_ = ultim_ = e->position();
    e->accept();
}

void LinieTimp::mouseMoveEvent(QMouseEvent* e)
{
    if (!apasat_ || width() <= 0)
        return;
    if (!tras_) {
        // Until the pointer has moved this far the press still counts as a tap. ultim_ stays at
        // the press point meanwhile, so the first step of the drag covers the whole distance and
        // the picture catches up with the pointer.
        if ((e->position() - start_).manhattanLength() < QApplication::startDragDistance())
            return;
        tras_ = true;
        QPointer<LinieTimp> viu(this);
        incepeGest();
        if (!viu)
            return;
    }
    mutaGest(e->position());
}

void LinieTimp::mouseReleaseEvent(QMouseEvent* e)
{
    if (!apasat_ || e->button() != Qt::LeftButton)
        return;
    apasat_ = false;
    if (tras_) {
        tras_ = false;
        terminaGest();
        return;
    }
    // Reached for a press that never became a drag.
    if (width() <= 0 || e->position().y() < kYEtichete || !d_.laAtingere)
        return;
    d_.laAtingere(secundaLa(e->position().x()));
}

void LinieTimp::wheelEvent(QWheelEvent* e)
{
    if (!(e->modifiers() & Qt::ControlModifier)) {
        e->ignore();  // the page around the bar scrolls
        return;
    }
    e->accept();
    const double crestaturi = e->angleDelta().y() / 120.0;
    // A wheel step in the middle of a drag is swallowed, because beginning a second gesture would
    // overwrite the first one's starting centre and span.
    if (width() <= 0 || crestaturi == 0 || inGest_)
        return;
    QPointer<LinieTimp> viu(this);
    incepeGest();
    if (!viu)
        return;
    // Each notch is a complete gesture of its own and changes the span by a factor of 1.25: one
    // notch up turns 3600 seconds into 2880, one down into 4500.
    const double span = std::clamp(_vizibilInitial / std::pow(1.25, crestaturi), kVizibilMin, kVizibilMax);
    if (d_.laZoom)
        d_.laZoom(span);
    if (viu)
        terminaGest();
}

bool LinieTimp::atingere(QTouchEvent* e)
{
    e->accept();
    if (width() <= 0) {
        // Even with no width to measure against, a drag under way has to be closed, or laGata
        // would not follow its laInceput.
        if (e->type() == QEvent::TouchEnd || e->type() == QEvent::TouchCancel) {
            apasat_ = false;
            if (tras_) {
                tras_ = false;
                terminaGest();
            }
        }
        return true;
    }
    QPointF centru;
    QPointF primele[2];
    int n = 0;
    for (const auto& pt : e->points()) {
        // A lifted finger is still listed in the event; counting it would pull the focal point
        // towards a place no longer touched.
        if (pt.state() == QEventPoint::Released)
            continue;
        if (n < 2)
            primele[n] = pt.position();
        centru += pt.position();
        ++n;
    }
    if (n > 0)
        centru /= n;
    QPointer<LinieTimp> viu(this);
    switch (e->type()) {
    case QEvent::TouchBegin:
        apasat_ = true;
        tras_ = false;
        degete_ = n;
        start_ = ultim_ = centru;
        return true;
    case QEvent::TouchUpdate: {
        if (!apasat_ || n == 0)
            return true;
        if (n >= 2 && degete_ < 2) {
            // A second finger: the pinch starts (or joins the drag) from here.
            if (!tras_) {
                tras_ = true;
                incepeGest();
                if (!viu)
                    return true;
            }
            // The reference for the pinch, taken when the second finger lands, so that the scale
            // starts from 1.
            distantaStart_ = QLineF(primele[0], primele[1]).length();
            ultim_ = centru;
        } else if (n != degete_) {
            ultim_ = centru;  // a finger lifted: the focal point jumps, the day does not
        }
        degete_ = n;
        if (!tras_) {
            if ((centru - start_).manhattanLength() < QApplication::startDragDistance())
                return true;
            tras_ = true;
            incepeGest();
            if (!viu)
                return true;
        }
        if (n >= 2 && distantaStart_ > 0) {
            const double scara = QLineF(primele[0], primele[1]).length() / distantaStart_;
            if (scara != 1 && scara > 0 && d_.laZoom) {
                // Fingers spread from 100 to 200 pixels apart give a scale of 2 and halve the
                // starting span, 3600 to 1800 seconds.
                d_.laZoom(std::clamp(_vizibilInitial / scara, kVizibilMin, kVizibilMax));
                if (!viu)
                    return true;
            }
        }
        // Comes after the zoom, so the shift is converted with the new span if laZoom has already
        // brought it in. Two fingers can thus zoom and drag together.
        mutaGest(centru);
        return true;
    }
    case QEvent::TouchEnd: {
        const bool eraTras = tras_;
        apasat_ = false;
        tras_ = false;
        if (eraTras) {
            terminaGest();
            return true;
        }
        const auto& pts = e->points();
        // The lifted finger was left out of centru above, so the tap's place is taken from the
        // event itself, or from the first touch when the event lists no points.
        const QPointF unde = pts.isEmpty() ? start_ : pts.first().position();
        if (unde.y() >= kYEtichete && d_.laAtingere)
            d_.laAtingere(secundaLa(unde.x()));
        return true;
    }
    default:  // cancelled
        // A cancelled touch closes a running drag but does not count as a tap.
        apasat_ = false;
        if (tras_) {
            tras_ = false;
            terminaGest();
        }
        return true;
    }
}

bool LinieTimp::gestNativ(QNativeGestureEvent* e)
{
    e->accept();
    if (width() <= 0)
        return true;
    QPointer<LinieTimp> viu(this);
    switch (e->gestureType()) {
    case Qt::BeginNativeGesture:
        scaraNativa_ = 1;
        ultim_ = e->position();
        incepeGest();
        return true;
    case Qt::ZoomNativeGesture:
        // A zoom that arrives without a begin event starts the gesture itself, so _vizibilInitial
        // and _centru are set before they are used.
        if (!inGest_) {
            scaraNativa_ = 1;
            ultim_ = e->position();
            incepeGest();
            if (!viu)
                return true;
        }
        // The event carries the change since the previous one, so the factors are multiplied: two
        // steps of 0.1 give 1.21, and 3600 seconds become about 2975.
        scaraNativa_ *= 1 + e->value();
        if (scaraNativa_ != 1 && scaraNativa_ > 0 && d_.laZoom) {
            d_.laZoom(std::clamp(_vizibilInitial / scaraNativa_, kVizibilMin, kVizibilMax));
            if (!viu)
                return true;
        }
        mutaGest(e->position());
        return true;
    case Qt::EndNativeGesture:
        terminaGest();
        return true;
    default:
        return false;
    }
}

bool LinieTimp::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        // Touches are taken here and accepted, so Qt does not also turn them into mouse events
        // that would run the same gesture twice.
        return atingere(static_cast<QTouchEvent*>(e));
    case QEvent::NativeGesture:
        // Gesture kinds that gestNativ does not handle go on to the base class.
        if (gestNativ(static_cast<QNativeGestureEvent*>(e)))
            return true;
        break;
    default:
        break;
    }
    return QWidget::event(e);
}

#include "moc_linie_timp.cpp"
