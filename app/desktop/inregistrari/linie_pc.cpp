#include "desktop/inregistrari/linie_pc.h"

#include "desktop/tema_pc.h"
#include "nucleu/inregistrari/fereastra_timp.h"
#include "ui/font_fix.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

using namespace Qt::Literals::StringLiterals;
using namespace inregistrari;

const QString PictorTimp_::textInregistrare = u"înregistrare"_s;
const QString PictorTimp_::textIndiciu = u"Clic: sari la oră · tragi: muți linia · rotița: zoom · ←/→: ±10 s"_s;

namespace {

constexpr double kPunctePePixel = 0.75; // fonts are given in logical pixels
constexpr QRgb kFundal = 0xFF0D121B;
constexpr QRgb kPista = 0xFF141B27;
constexpr QRgb kSegment = 0xFF2563EB;
constexpr QRgb kViitor = 0x55000000;
constexpr int kPasEtichete = 600; // every tick step is a multiple of it

QFont fontPx(qreal px, int greutate = QFont::Normal)
{
    QFont f;
    f.setPointSizeF(px * kPunctePePixel);
    f.setWeight(QFont::Weight(greutate));
    return f;
}

// The labels of every possible tick of the day (0 to 86400 every 10 min), made once.
const std::array<QString, kSecundeZi / kPasEtichete + 1>& etichete()
{
    static const auto e = [] {
        std::array<QString, kSecundeZi / kPasEtichete + 1> a;
        for (int i = 0; i < int(a.size()); ++i)
            a[i] = etichetaReper(i * kPasEtichete);
        return a;
    }();
    return e;
}

// The first element of a start-sorted list that may end at or after `s` (by its running
// maximum end).
template <class T>
typename std::vector<T>::const_iterator primulDupa(const std::vector<T>& v, double s)
{
    return std::partition_point(v.begin(), v.end(), [s](const T& b) { return b.panaMax < s; });
}

// A small rounded bar of an opaque colour, drawn as two overlapping rectangles that cut its
// corners by a pixel: at these sizes (radius 2 to 3 px, 8 to 18 px high) it reads as rounded,
// and costs two rectangle fills instead of a path per bar.
void bara(QPainter& p, const QRectF& r, const QColor& c)
{
    if (r.width() > 2)
        p.fillRect(r.adjusted(1, 0, -1, 0), c);
    p.fillRect(r.adjusted(0, 1, 0, -1), c);
}

template <class T>
void cumuleaza(std::vector<T>& v)
{
    std::stable_sort(v.begin(), v.end(), [](const T& a, const T& b) { return a.de < b.de; });
    int m = std::numeric_limits<int>::min();
    for (auto& b : v)
        b.panaMax = m = std::max(m, b.pana);
}

} // namespace

PictorTimp_::PictorTimp_(QWidget* parinte)
    : QWidget(parinte)
    , fontNume_(fontPx(12))
    , fontOra_(fontPx(11))
    , fontPlacuta_(fontPx(10, 800))
    , fontLegenda_(fontPx(11.5))
{
    fontOra_.setFamily(ui::fontFix().family());
    fontOra_.setStyleHint(QFont::Monospace);
    fontPlacuta_.setLetterSpacing(QFont::AbsoluteSpacing, 0.3);
    setCursor(Qt::PointingHandCursor);
    capetePlacuta_ = QImage(8, 15, QImage::Format_ARGB32_Premultiplied);
    capetePlacuta_.fill(Qt::transparent);
    {
        QPainter p(&capetePlacuta_);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(P::clasa(u"vehicul"_s));
        p.drawRoundedRect(QRectF(0, 0, 8, 15), 4, 4);
    }
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    pregatesteRanduri();
}

void PictorTimp_::seteazaRanduri(QList<RandTimp> randuri)
{
    const bool inaltime = std::max<qsizetype>(randuri.size(), 1) != std::max<qsizetype>(date_.size(), 1);
    date_ = std::move(randuri);
    pregatesteRanduri();
    if (inaltime)
        updateGeometry();
    update();
}

void PictorTimp_::seteazaFereastra(int ore, double inceput)
{
    ore_ = ore;
    inceput_ = limiteazaInceput(inceput, ore);
    update();
}

void PictorTimp_::seteazaSecunda(int secunda)
{
    secunda_ = secunda;
    update();
}

void PictorTimp_::seteazaLimita(int ultimaSecunda)
{
    limita_ = ultimaSecunda;
    pregatesteRanduri(); // a row without spans is one span up to the limit
    update();
}

void PictorTimp_::seteazaFiltru(std::optional<QString> clasa)
{
    filtru_ = std::move(clasa);
    pregatesteRanduri();
    update();
}

QRect PictorTimp_::zona() const
{
    const int h = int(std::max<qsizetype>(date_.size(), 1)) * kRand + kAntet;
    return {kStanga, kSus, std::max(0, width() - kStanga - kDreapta), h};
}

double PictorTimp_::latimePista() const { return zona().width() - kLatimeNume; }

QSize PictorTimp_::sizeHint() const
{
    return {720, kSus + zona().height() + kSpatiuLegenda + kLegenda + kJos};
}

QSize PictorTimp_::minimumSizeHint() const { return {0, sizeHint().height()}; }

void PictorTimp_::pregatesteRanduri()
{
    randuri_.clear();
    randuri_.reserve(date_.size());
    for (const RandTimp& d : date_) {
        Rand r;
        r.nume = d.nume;
        if (!filtru_) {
            r.segmente.emplace();
            if (d.segmente) {
                r.segmente->reserve(d.segmente->size());
                for (const Interval& i : *d.segmente)
                    r.segmente->push_back({i.de, std::max(i.de, i.pana), 0, {}});
            } else {
                r.segmente->push_back({0, std::max(0, limita_), 0, {}});
            }
            cumuleaza(*r.segmente);
        }
        QHash<QString, QColor> culori;
        for (const FragmentPC& f : d.fragmente) {
            if (filtru_ && f.clasa != *filtru_)
                continue;
            auto c = culori.find(f.clasa);
            if (c == culori.end())
                c = culori.insert(f.clasa, P::clasa(f.clasa));
            r.fragmente.push_back({f.de, f.pana, 0, *c});
            if (filtru_ == u"vehicul"_s && !f.placute.isEmpty()) {
                QStringList unice;
                for (const QString& p : f.placute)
                    if (!unice.contains(p))
                        unice << p;
                Placuta p{f.de, f.pana, 0, unice.join(u" · "_s), {}};
                auto m = placuteMasurate_.find(p.text);
                if (m == placuteMasurate_.end()) {
                    const QFontMetricsF fm(fontPlacuta_);
                    const QString scurt = fm.elidedText(p.text, Qt::ElideRight, 150);
                    m = placuteMasurate_.insert(p.text, {scurt, QSizeF(fm.horizontalAdvance(scurt), fm.height())});
                }
                p.text = m->first;
                p.marime = m->second;
                r.placute.push_back(std::move(p));
            }
        }
        cumuleaza(r.fragmente);
        cumuleaza(r.placute);
        randuri_.push_back(std::move(r));
    }
    pregatesteGeometrie();
}

void PictorTimp_::pregatesteGeometrie()
{
    const QFontMetricsF fmNume(fontNume_);
    const double w = latimePista();
    for (size_t i = 0; i < randuri_.size(); ++i) {
        Rand& r = randuri_[i];
        r.numeScurtat = fmNume.elidedText(r.nume, Qt::ElideRight, 158);
        r.pista = QPainterPath();
        if (w > 0) {
            const double y0 = kAntet + kRand * double(i);
            r.pista.addRoundedRect(QRectF(kLatimeNume, y0 + 4, w, 22), 4, 4);
        }
    }
    const QFontMetricsF fmLegenda(fontLegenda_);
    const double loc = zona().width() - kLatimeNume - 14 - 6 - fmLegenda.horizontalAdvance(textInregistrare) - 16;
    indiciuScurtat_ = fmLegenda.elidedText(textIndiciu, Qt::ElideRight, std::max(0.0, loc));
}

void PictorTimp_::resizeEvent(QResizeEvent*) { pregatesteGeometrie(); }

void PictorTimp_::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor::fromRgba(kFundal));
    const QRect z = zona();
    p.translate(z.topLeft());
    p.setRenderHint(QPainter::Antialiasing);
    const double W = z.width();
    const double H = z.height();
    const double w = W - kLatimeNume;
    const double vizibil = lungimeFereastra(ore_);
    const auto x = [&](double s) { return xLa(s, W, inceput_, vizibil); };

    if (w > 0) {
        // 1. Hour ticks.
        const int pas = pasRepere(vizibil);
        p.setFont(fontOra_);
        const QFontMetricsF fm(fontOra_);
        for (int t = primulReper(inceput_, pas); t <= inceput_ + vizibil; t += pas) {
            if (t < inceput_ || t < 0 || t > kSecundeZi)
                continue;
            const double xt = x(t);
            p.setPen(QPen(QColor::fromRgba(P::linie), 1));
            p.drawLine(QPointF(xt, 20), QPointF(xt, H));
            const QString& e = etichete()[t / kPasEtichete];
            const double tw = fm.horizontalAdvance(e);
            p.setPen(QColor::fromRgba(P::textStins));
            p.drawText(QRectF(xt - tw / 2 - 2, 2, tw + 4, fm.height()), Qt::AlignHCenter | Qt::AlignTop, e);
        }
        // 2. The future.
        if (limita_ < kSecundeZi - 1) {
            const double xv = std::clamp(x(limita_), kLatimeNume, W);
            p.fillRect(QRectF(xv, 22, W - xv, H - 22), QColor::fromRgba(kViitor));
        }
    }

    // 3. The rows.
    p.setPen(Qt::NoPen);
    const double sStanga = inceput_, sDreapta = inceput_ + vizibil;
    // The spans at 85 % over the track, blended once: they lie on the track only.
    const QColor albastru = QColor::fromRgbF(0.85 * QColor::fromRgba(kSegment).redF() + 0.15 * QColor::fromRgba(kPista).redF(),
                                             0.85 * QColor::fromRgba(kSegment).greenF() + 0.15 * QColor::fromRgba(kPista).greenF(),
                                             0.85 * QColor::fromRgba(kSegment).blueF() + 0.15 * QColor::fromRgba(kPista).blueF());
    const QColor vehicul = P::clasa(u"vehicul"_s);
    // a. The names, all first: one font change per paint.
    p.setFont(fontNume_);
    p.setPen(QColor::fromRgba(P::textSecundar));
    for (size_t i = 0; i < randuri_.size(); ++i)
        p.drawText(QRectF(0, kAntet + kRand * double(i), 158, 30), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   randuri_[i].numeScurtat);
    p.setPen(Qt::NoPen);
    p.setFont(fontPlacuta_);
    for (size_t i = 0; i < randuri_.size() && w > 0; ++i) {
        const Rand& r = randuri_[i];
        const double y0 = kAntet + kRand * double(i);
        p.setBrush(QColor::fromRgba(kPista));
        p.drawPath(r.pista);
        p.setClipRect(QRectF(kLatimeNume, kAntet + kRand * double(i) + 4, w, 22));
        if (r.segmente) {
            for (auto it = primulDupa(*r.segmente, sStanga); it != r.segmente->end() && it->de <= sDreapta; ++it)
                bara(p, QRectF(QPointF(x(it->de), y0 + 11), QPointF(x(it->pana), y0 + 19)), albastru);
        }
        for (auto it = primulDupa(r.fragmente, sStanga); it != r.fragmente.end() && it->de <= sDreapta; ++it) {
            const double xd = x(it->de);
            bara(p, QRectF(QPointF(xd, y0 + 6), QPointF(std::max(x(it->pana), xd + 3), y0 + 24)), it->culoare);
        }
        p.setClipping(false);
        if (!r.placute.empty()) {
            // A label's centre lies between its start and end, so one whose end is left of the
            // first useful centre, or whose start is right of the last, is never drawn.
            const double s130 = inceput_ + (130 - kLatimeNume) / w * vizibil;
            const double sW40 = inceput_ + (W + 40 - kLatimeNume) / w * vizibil;
            double dreaptaPrecedenta = -1e9;
            // The row band would clip a label, but the rules below keep every label inside it
            // (L ≥ 170, L + tw + 8 ≤ W since w ≥ tw + 10, y0 + 6 to y0 + 21), so no clip is set.
            for (auto it = primulDupa(r.placute, s130); it != r.placute.end() && it->de <= sW40; ++it) {
                const double centru = x((it->de + it->pana) / 2.0);
                if (centru < 130 || centru > W + 40)
                    continue;
                const double tw = it->marime.width(), th = it->marime.height();
                if (w < tw + 10)
                    continue;
                double L = centru - tw / 2 - 4;
                if (L + tw + 8 > W)
                    L = W - tw - 8;
                if (L < kLatimeNume)
                    L = kLatimeNume;
                if (L < dreaptaPrecedenta + 4)
                    continue;
                // The pill: its two rounded ends drawn once at construction, the body between.
                p.drawImage(QPointF(L, y0 + 6), capetePlacuta_, QRectF(0, 0, 4, 15));
                p.drawImage(QPointF(L + tw + 4, y0 + 6), capetePlacuta_, QRectF(4, 0, 4, 15));
                p.fillRect(QRectF(L + 4, y0 + 6, tw, 15), vehicul);
                p.setPen(Qt::white);
                p.drawText(QRectF(L + 4, y0 + 13.5 - th / 2, tw + 1, th), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                           it->text);
                dreaptaPrecedenta = L + tw + 8;
            }
            p.setPen(Qt::NoPen);
        }
    }

    // 4. The play head.
    if (w > 0) {
        const double xs = x(secunda_);
        if (xs >= kLatimeNume && xs <= W) {
            p.setBrush(Qt::white);
            p.fillRect(QRectF(xs - 1, 18, 2, H - 18), Qt::white);
            p.drawRoundedRect(QRectF(xs - 5, 14, 10, 12), 3, 3);
        }
    }

    // The legend under the area.
    const double yl = H + kSpatiuLegenda;
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setFont(fontLegenda_);
    const QFontMetricsF fm(fontLegenda_);
    const double yc = yl + kLegenda / 2.0;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(kSegment));
    p.setRenderHint(QPainter::Antialiasing);
    p.drawRoundedRect(QRectF(kLatimeNume, yc - 3, 14, 6), 2, 2);
    p.setPen(QColor::fromRgba(P::textStins));
    const double xt = kLatimeNume + 14 + 6;
    const double lt = fm.horizontalAdvance(textInregistrare);
    p.drawText(QRectF(xt, yl, lt + 1, kLegenda), Qt::AlignLeft | Qt::AlignVCenter, textInregistrare);
    p.drawText(QRectF(xt + lt + 16, yl, std::max(0.0, W - xt - lt - 16), kLegenda), Qt::AlignLeft | Qt::AlignVCenter,
               indiciuScurtat_);
}

void PictorTimp_::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton || !(latimePista() > 0)) {
        e->ignore();
        return;
    }
    apasat_ = e->position();
    inceputLaApasare_ = inceput_;
    trage_ = false;
}

void PictorTimp_::mouseMoveEvent(QMouseEvent* e)
{
    if (!apasat_)
        return;
    const QPointF d = e->position() - *apasat_;
    if (!trage_ && d.manhattanLength() < QApplication::startDragDistance())
        return;
    trage_ = true;
    const double w = latimePista();
    if (!(w > 0))
        return;
    const double nou = trage(inceputLaApasare_, ore_, d.x(), w);
    if (nou != inceput_)
        Q_EMIT fereastraCeruta(ore_, nou);
}

void PictorTimp_::mouseReleaseEvent(QMouseEvent* e)
{
    if (!apasat_ || e->button() != Qt::LeftButton)
        return;
    const bool tap = !trage_;
    apasat_.reset();
    trage_ = false;
    if (!tap)
        return;
    const QRect z = zona();
    const double xa = e->position().x() - z.left();
    if (xa < kLatimeNume)
        return; // the name column
    if (const auto s = secLa(xa, z.width(), inceput_, lungimeFereastra(ore_)))
        Q_EMIT sari(*s);
}

void PictorTimp_::wheelEvent(QWheelEvent* e)
{
    const int dy = e->angleDelta().y();
    const QRect z = zona();
    if (dy == 0 || !(latimePista() > 0)) {
        e->ignore();
        return;
    }
    e->accept();
    if ((rotita_ > 0) != (dy > 0))
        rotita_ = 0; // a turn the other way starts afresh
    rotita_ += dy;
    int ore = ore_;
    double inceput = inceput_;
    bool schimbat = false;
    while (std::abs(rotita_) >= 120) {
        const bool inJos = rotita_ < 0; // Qt: positive when scrolling up, away from the user
        rotita_ += inJos ? 120 : -120;
        const auto s0 = secLa(e->position().x() - z.left(), z.width(), inceput, lungimeFereastra(ore));
        if (!s0)
            break;
        if (const auto f = zoomRotita(ore, inceput, *s0, inJos)) {
            ore = f->ore;
            inceput = f->inceput;
            schimbat = true;
        }
    }
    if (schimbat)
        Q_EMIT fereastraCeruta(ore, inceput);
}

#include "moc_linie_pc.cpp"
