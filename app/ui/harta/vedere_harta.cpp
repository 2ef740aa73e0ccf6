/*
 * Shows a map that can be dragged, zoomed and turned, with tile layers below and overlays of
 * shapes and markers above. Mouse, wheel, keyboard, touch and native gestures are reduced to three
 * steps, deplaseaza, zoomInJurul and rotesteInJurul, which compute in world pixels and end in
 * schimba, where centre, zoom and rotation are normalised and stored, a repaint is asked for and
 * vedereSchimbata goes out. Markers are addressed by layer id plus list index, for taps, tooltips
 * and keyboard focus alike. A marker's action may replace layers or destroy the view, so callers
 * of apasa touch no member after it returns.
 */
#include "ui/harta/vedere_harta.h"

#include "nucleu/harta/furnizor_dale.h"
#include "ui/harta/proiectie_harta.h"
#include "ui/harta/strat_dale.h"
#include "ui/harta/strat_suprapus.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QToolTip>
#include <QTouchEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ui {

namespace {

constexpr int fereastraAruncareMs = 100;   // the speed of a fling: the last 100 ms of the drag
constexpr double vitezaMinimaAruncare = 250; // px/s: slower releases just stop
constexpr double vitezaMaximaAruncare = 6000;
constexpr double timpFranare = 0.33;         // s: the speed falls by e every third of a second
constexpr double pasRotita = 0.5;            // zoom levels per wheel notch
constexpr double pasTastatura = 80;          // px per arrow key
constexpr double pragAtingere = 6;           // px: a press and release closer than this is a tap
constexpr int margineCache = 256;            // px the overlays' picture reaches beyond the view

// Degrees of the direction from a to b, between −180 and 180. Screen y grows downwards, so the
// angle grows clockwise: from (0,0) to (0,10) it is 90.
double unghi(QPointF a, QPointF b) { return std::atan2(b.y() - a.y(), b.x() - a.x()) * 180.0 / std::numbers::pi; }

} // namespace

VedereHarta::VedereHarta(QWidget* parinte) : QWidget(parinte)
{
    // Qt does not clear the background of an opaque widget, so paintEvent has to fill the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_AcceptTouchEvents);
    setFocusPolicy(Qt::StrongFocus);
    aruncare_ = new QTimer(this);
    aruncare_->setInterval(16);
    connect(aruncare_, &QTimer::timeout, this, &VedereHarta::pasAruncare);
}

// Defined here, where the tile and overlay layer classes are complete, because the unique_ptr
// members need that to delete them.
VedereHarta::~VedereHarta() = default;

// A negative minimum becomes 0 and a maximum below the minimum is raised to it, so (5, 3) allows
// just zoom 5. The clamp in schimba relies on that order, and calling it with the present values
// pulls the current zoom into the new range.
void VedereHarta::seteazaLimiteZoom(double minim, double maxim)
{
    zoomMinim_ = std::max(0.0, minim);
    zoomMaxim_ = std::max(zoomMinim_, maxim);
    schimba(centru_, zoom_, rotatie_);
}

void VedereHarta::seteazaFundal(const QColor& c)
{
    fundal_ = c;
    update();
}

void VedereHarta::seteazaGesturi(unsigned gesturi)
{
    gesturi_ = gesturi;
    if (!(gesturi_ & aruncare))
        opresteAruncarea();
}

void VedereHarta::seteazaVedere(PunctHarta centru, double zoom) { schimba(centru, zoom, rotatie_); }

void VedereHarta::seteazaRotatie(double grade) { schimba(centru_, zoom_, grade); }

// A snapshot by value: it does not follow later changes, so each step takes a fresh one before it
// computes.
harta::GeometrieHarta VedereHarta::geometrie() const { return {centru_, zoom_, rotatie_, QSizeF(size())}; }

QPointF VedereHarta::ecranDin(PunctHarta p) const { return geometrie().ecran(p); }

PunctHarta VedereHarta::geoDin(QPointF ecran) const { return geometrie().geo(ecran); }

void VedereHarta::schimba(PunctHarta centru, double zoom, double rotatie)
{
    // A NaN or infinite value would spread into every later computation, since each step starts
    // from the stored state; such a request is dropped whole.
    if (!std::isfinite(centru.lat) || !std::isfinite(centru.lng) || !std::isfinite(zoom) || !std::isfinite(rotatie))
        return;
    centru.lat = harta::latLimitata(centru.lat);
    centru.lng = harta::lngNormala(centru.lng);
    zoom = std::clamp(zoom, zoomMinim_, zoomMaxim_);
    // fmod keeps the sign of its argument, so a turn of −90 stays −90 here and becomes 270 below;
    // 450 becomes 90.
    rotatie = std::fmod(rotatie, 360.0);
    if (rotatie < 0)
        rotatie += 360.0;
    // Compared after normalising, so a request that lands on the present view, such as zooming in
    // at the maximum, causes neither a repaint nor a signal.
    if (centru.lat == centru_.lat && centru.lng == centru_.lng && zoom == zoom_ && rotatie == rotatie_)
        return;
    centru_ = centru;
    zoom_ = zoom;
    rotatie_ = rotatie;
    update();
    Q_EMIT vedereSchimbata();
}

// `lume` must be in world pixels at the `zoom` passed with it; a position taken at another zoom
// has to be scaled by the caller first, as zoomInJurul does.
void VedereHarta::centruDinLume(QPointF lume, double zoom, double rotatie)
{
    schimba(harta::geoDinLume(lume, zoom), zoom, rotatie);
}

void VedereHarta::adaugaStratDale(SursaHarta sursa) { adaugaStratDale(sursa, HartaCache::furnizor()); }

void VedereHarta::adaugaStratDale(SursaHarta sursa, std::unique_ptr<FurnizorDale> furnizor)
{
    // A null provider falls back to the one from HartaCache, so the layer is always built with
    // what that call returns.
    if (!furnizor)
        furnizor = HartaCache::furnizor();
    auto s = std::make_unique<harta::StratDale>(sursa, std::move(furnizor));
    connect(s.get(), &harta::StratDale::schimbat, this, [this] {
        update();
        Q_EMIT daleSchimbate();
    });
    straturi_.push_back(std::move(s));
    update();
}

void VedereHarta::stergeStraturiDale()
{
    straturi_.clear();
    update();
}

// With no tile layers the answer is true, as all_of gives for an empty range.
bool VedereHarta::dalePregatite() const
{
    return std::all_of(straturi_.begin(), straturi_.end(), [](const auto& s) { return s->pregatit(); });
}

void VedereHarta::uitaDaleDecodate()
{
    for (auto& s : straturi_)
        s->uitaDecodate();
    update();
}

void VedereHarta::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), fundal_);
    if (width() <= 0 || height() <= 0)
        return;
    const harta::GeometrieHarta g = geometrie();
    p.save();
    // Tiles are painted with the origin at the middle of the view and the axes turned with the
    // map. The save and restore around them give the overlays and the attribution plain widget
    // coordinates and the former render hints.
    p.translate(width() / 2.0, height() / 2.0);
    if (rotatie_ != 0)
        p.rotate(rotatie_);
    if (rotatie_ != 0 || zoom_ != std::floor(zoom_) || zoom_ > 18)
        p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (auto& s : straturi_) {
        s->pregateste(g);
        s->deseneaza(p, g);
    }
    p.restore();
    deseneazaSuprapunerile(p, g);
    deseneazaAtribuirea(p);
}

// Overlays are painted either directly or from a cached picture wider than the view by
// margineCache on each side. A pan only shifts that picture; a change of zoom, rotation, size or
// layers makes it stale. It is rebuilt only once zoom, rotation and size equal those of the
// previous frame, so a running zoom or turn does not pay for a large picture on each frame.
void VedereHarta::deseneazaSuprapunerile(QPainter& p, const harta::GeometrieHarta& g)
{
    const bool stabila = g.zoom == zoomAnterior_ && g.rotatie == rotatieAnterioara_ && size() == marimeAnterioara_;
    zoomAnterior_ = g.zoom;
    rotatieAnterioara_ = g.rotatie;
    marimeAnterioara_ = size();
    if (suprapuneri_.empty())
        return;
    // The focus ring is never in the cached picture, which is painted with index −1, so while a
    // marker has focus the layers are painted directly.
    const bool cuFocus = focus_ && hasFocus();
    auto directe = [&] {
        for (const Suprapunere& s : suprapuneri_)
            s.strat->deseneaza(p, g, cuFocus && focus_->strat == s.id ? focus_->index : -1);
    };
    if (cuFocus) {
        directe();
        return;
    }
    // How far the cached picture has to move on the screen. After a drag of 100 px to the right
    // the present centre lies 100 px west of the cached one, which gives +100. Below 256 on both
    // axes the picture still covers the view; from 256 on it is rebuilt.
    const QPointF deplasare = harta::roteste(cache_.lumeCentru - g.lumeCentru(), g.rotatie);
    const bool valabil = !cache_.imagine.isNull() && cache_.zoom == g.zoom && cache_.rotatie == g.rotatie &&
                         cache_.marime == size() && cache_.versiune == versiuneSuprapuneri_ &&
                         std::abs(deplasare.x()) < margineCache && std::abs(deplasare.y()) < margineCache;
    if (!valabil) {
        if (!stabila) {
            directe();
            return;
        }
        const qreal dpr = devicePixelRatioF();
        const QSize mare = size() + QSize(2 * margineCache, 2 * margineCache);
        cache_.imagine = QImage(mare * dpr, QImage::Format_ARGB32_Premultiplied);
        cache_.imagine.setDevicePixelRatio(dpr);
        cache_.imagine.fill(Qt::transparent);
        {
            QPainter c(&cache_.imagine);
            harta::GeometrieHarta gm = g;
            // The geometry gets the size of the larger picture and keeps its centre, so the map's
            // centre falls in the middle of the picture. Placed at −256, −256, that middle
            // coincides with the middle of the view.
            gm.marime = QSizeF(mare);
            for (const Suprapunere& s : suprapuneri_)
                s.strat->deseneaza(c, gm, -1);
        }
        cache_.zoom = g.zoom;
        cache_.rotatie = g.rotatie;
        cache_.marime = size();
        cache_.versiune = versiuneSuprapuneri_;
        cache_.lumeCentru = g.lumeCentru();
        // The parts that hold anything (a premultiplied transparent pixel is all zeros).
        cache_.bucati.clear();
        // The picture is split into squares of 64 device pixels, smaller at the right and bottom
        // edges, and only those with a non-zero pixel are kept, so a later frame does not blend
        // large empty areas.
        const int latura = 64;
        const QImage& img = cache_.imagine;
        for (int y0 = 0; y0 < img.height(); y0 += latura)
            for (int x0 = 0; x0 < img.width(); x0 += latura) {
                const int w = std::min(latura, img.width() - x0), h = std::min(latura, img.height() - y0);
                bool plin = false;
                for (int y = y0; y < y0 + h && !plin; ++y) {
                    const quint32* r = reinterpret_cast<const quint32*>(img.constScanLine(y)) + x0;
                    for (int x = 0; x < w; ++x)
                        if (r[x]) {
                            plin = true;
                            break;
                        }
                }
                if (plin)
                    cache_.bucati.push_back(QRect(x0, y0, w, h));
            }
    }
    // Computed again because a rebuild has just moved the cached centre, which makes the shift
    // zero. Rounding to whole pixels avoids resampling the picture at fractional positions during
    // a pan.
    const QPointF d = harta::roteste(cache_.lumeCentru - g.lumeCentru(), g.rotatie);
    const QPointF colt(std::round(d.x()) - margineCache, std::round(d.y()) - margineCache);
    const qreal dpr = cache_.imagine.devicePixelRatio();
    for (const QRect& b : cache_.bucati)
        p.drawImage(colt + QPointF(b.topLeft()) / dpr, cache_.imagine, b);
}

// Overlays.

int VedereHarta::adaugaSuprapunere(StratSuprapus s)
{
    // Ids keep growing, even after stergeSuprapunerile, so an old id cannot come to mean a newer
    // layer.
    const int id = urmatorId_++;
    suprapuneri_.push_back({id, std::make_unique<harta::StratSuprapusDesenat>(std::move(s))});
    ++versiuneSuprapuneri_;
    update();
    return id;
}

// The layer keeps its id and its place in the stack. An unknown id changes nothing and returns
// false.
bool VedereHarta::inlocuiesteSuprapunere(int id, StratSuprapus s)
{
    for (Suprapunere& x : suprapuneri_)
        if (x.id == id) {
            x.strat = std::make_unique<harta::StratSuprapusDesenat>(std::move(s));
            ++versiuneSuprapuneri_;
            // Focus is held by index, so it is dropped when the new list is too short: with 3
            // markers index 2 survives and index 3 does not.
            if (focus_ && focus_->strat == id && focus_->index >= int(x.strat->strat().marcaje.size()))
                focus_.reset();
            update();
            return true;
        }
    return false;
}

void VedereHarta::stergeSuprapunerile()
{
    suprapuneri_.clear();
    ++versiuneSuprapuneri_;
    cache_ = {};
    focus_.reset();
    update();
}

void VedereHarta::seteazaAtribuire(const QString& text)
{
    atribuire_ = text;
    update();
}

static QFont fontAtribuire()
{
    QFont f;
    f.setPixelSize(11);
    return f;
}

// The box sits in the bottom-right corner, with 12 px of width and 4 px of height added to the
// text for padding. Empty text gives an empty box, which deseneazaAtribuirea takes as nothing to
// paint. Both use fontAtribuire, so the measured and the painted text match.
QRectF VedereHarta::cutieAtribuire() const
{
    if (atribuire_.isEmpty())
        return {};
    const QFontMetricsF fm(fontAtribuire());
    const QSizeF m(fm.horizontalAdvance(atribuire_) + 12, fm.height() + 4);
    return QRectF(QPointF(width() - m.width(), height() - m.height()), m);
}

void VedereHarta::deseneazaAtribuirea(QPainter& p) const
{
    const QRectF r = cutieAtribuire();
    if (r.isEmpty())
        return;
    p.fillRect(r, QColor(255, 255, 255, 190));
    p.setFont(fontAtribuire());
    p.setPen(QColor(0x33, 0x33, 0x33));
    p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, atribuire_); // plain text, never markup
}

// Layers are searched from last added to first, the reverse of the painting order, so the marker
// seen on top wins.
std::optional<VedereHarta::MarcajGasit> VedereHarta::marcajLa(QPointF ecran) const
{
    const harta::GeometrieHarta g = geometrie();
    for (auto it = suprapuneri_.rbegin(); it != suprapuneri_.rend(); ++it)
        if (const int i = it->strat->marcajLa(ecran, g); i >= 0)
            return MarcajGasit{it->id, i};
    return std::nullopt;
}

std::optional<VedereHarta::MarcajGasit> VedereHarta::marcajFocus() const { return focus_; }

// The order of this list is the Tab order: layers from bottom to top, markers in list order,
// leaving out those without an action.
std::vector<VedereHarta::MarcajGasit> VedereHarta::apasabile() const
{
    std::vector<MarcajGasit> r;
    for (const Suprapunere& s : suprapuneri_) {
        const auto& marcaje = s.strat->strat().marcaje;
        for (int i = 0; i < marcaje.size(); ++i)
            if (marcaje.at(i).apasat)
                r.push_back({s.id, i});
    }
    return r;
}

void VedereHarta::apasa(MarcajGasit m)
{
    for (const Suprapunere& s : suprapuneri_)
        if (s.id == m.strat && m.index < s.strat->strat().marcaje.size()) {
            // A copy: the action may replace the layer.
            const std::function<void()> f = s.strat->strat().marcaje.at(m.index).apasat;
            // The action may destroy the view, and emitting the signal on a dead object would
            // crash. A marker without an action still emits marcajApasat.
            QPointer<VedereHarta> eu(this);
            if (f)
                f();
            if (eu)
                Q_EMIT marcajApasat(m.strat, m.index);
            // Leaves the loop at once, because the action may have changed the list of layers
            // being walked.
            return;
        }
}

// Tab walks through the pressable markers before focus leaves the widget. With three markers it
// goes 0, 1, 2 and then on to the next widget; Shift+Tab starts at the last and goes back. A
// focused marker that is no longer in the list counts as none, so the walk starts over.
bool VedereHarta::focusNextPrevChild(bool inainte)
{
    const std::vector<MarcajGasit> lista = apasabile();
    if (hasFocus() && !lista.empty()) {
        auto it = focus_ ? std::find(lista.begin(), lista.end(), *focus_) : lista.end();
        std::optional<MarcajGasit> urmator;
        if (it == lista.end())
            urmator = inainte ? lista.front() : lista.back();
        else if (inainte && it + 1 != lista.end())
            urmator = *(it + 1);
        else if (!inainte && it != lista.begin())
            urmator = *(it - 1);
        if (urmator) {
            // The widget's own accessible name is saved only on entering from no marker; saving it
            // at each step would overwrite it with a marker's name.
            if (!focus_)
                numePropriu_ = accessibleName();
            focus_ = urmator;
            for (const Suprapunere& s : suprapuneri_)
                if (s.id == focus_->strat)
                    setAccessibleName(s.strat->strat().marcaje.at(focus_->index).nume);
            update();
            return true;
        }
    }
    if (focus_) {
        focus_.reset();
        setAccessibleName(numePropriu_);
        update();
    }
    return QWidget::focusNextPrevChild(inainte);
}

void VedereHarta::focusOutEvent(QFocusEvent* e)
{
    if (focus_) {
        focus_.reset();
        setAccessibleName(numePropriu_);
    }
    update();
    QWidget::focusOutEvent(e);
}

// Steps.

void VedereHarta::deplaseaza(QPointF delta)
{
    const harta::GeometrieHarta g = geometrie();
    centruDinLume(g.lumeCentru() - harta::roteste(delta, -rotatie_), zoom_, rotatie_);
}

// Keeps the place under `punct` still while the zoom changes. World coordinates grow by 2 per
// level: with the centre at x = 1000 and `punct` 100 px right of the middle, one level in takes
// the place from 1100 to 2200, and the new centre is 2200 − 100 = 2100.
void VedereHarta::zoomInJurul(double pasi, QPointF punct)
{
    const harta::GeometrieHarta g = geometrie();
    // Clamped before the factor is computed; if only schimba clamped it, the centre would be
    // scaled for a zoom the view does not reach and would drift at the limits.
    const double nou = std::clamp(zoom_ + pasi, zoomMinim_, zoomMaxim_);
    const double k = std::exp2(nou - zoom_);
    const QPointF fata = harta::roteste(punct - QPointF(width() / 2.0, height() / 2.0), -rotatie_);
    const QPointF sub = g.lumeDinEcran(punct) * k;
    centruDinLume(sub - fata, nou, rotatie_);
}

// World positions do not depend on rotation, so only the offset from the middle to `punct` is
// turned back, by the new angle, to find the centre that leaves the same place under it.
void VedereHarta::rotesteInJurul(double grade, QPointF punct)
{
    const harta::GeometrieHarta g = geometrie();
    const QPointF sub = g.lumeDinEcran(punct);
    const double noua = rotatie_ + grade;
    const QPointF fata = harta::roteste(punct - QPointF(width() / 2.0, height() / 2.0), -noua);
    centruDinLume(sub - fata, zoom_, noua);
}

// Drag and fling.

void VedereHarta::opresteAruncarea()
{
    aruncare_->stop();
    viteza_ = {};
}

bool VedereHarta::aruncareInCurs() const { return aruncare_->isActive(); }

// Moves by the time really elapsed, not by the timer's nominal interval, and caps it at 0.1 s so
// that a stall does not make the map leap. At 1000 px/s a 16 ms step moves 16 px and leaves about
// 953 px/s; below 20 px/s the fling ends.
void VedereHarta::pasAruncare()
{
    const double dt = std::clamp(ceasAruncare_.restart() / 1000.0, 0.0, 0.1);
    deplaseaza(viteza_ * dt);
    viteza_ *= std::exp(-dt / timpFranare);
    if (std::hypot(viteza_.x(), viteza_.y()) < 20)
        opresteAruncarea();
}

void VedereHarta::mousePressEvent(QMouseEvent* e)
{
    opresteAruncarea();
    if (e->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(e);
        return;
    }
    if (!(gesturi_ & tragere)) {
        // Taps on markers still count without dragging.
        apasatLa_ = e->position();
        atingereMarcaj_ = marcajLa(e->position()).has_value();
        // A press beside the markers is left unaccepted, so a parent widget can take it when this
        // view does not drag.
        e->setAccepted(atingereMarcaj_);
        return;
    }
    trage_ = true;
    ultim_ = e->position();
    apasatLa_ = e->position();
    probe_.clear();
    probe_.push_back({e->timestamp(), e->position()});
    e->accept();
}

void VedereHarta::mouseMoveEvent(QMouseEvent* e)
{
    if (!trage_) {
        QWidget::mouseMoveEvent(e);
        return;
    }
    deplaseaza(e->position() - ultim_);
    ultim_ = e->position();
    probe_.push_back({e->timestamp(), e->position()});
    // Keeps the samples of the last 100 ms, but at least two, since a speed needs a start and an
    // end.
    while (probe_.size() > 2 && probe_.back().ms - probe_.front().ms > fereastraAruncareMs)
        probe_.erase(probe_.begin());
    e->accept();
}

void VedereHarta::mouseReleaseEvent(QMouseEvent* e)
{
    if (atingereMarcaj_ && e->button() == Qt::LeftButton) {
        atingereMarcaj_ = false;
        const QPointF d = e->position() - apasatLa_;
        // The limit holds per axis: a shift of (5, 5) is still a tap, one of (6, 0) is not. The
        // marker is looked up again at the release point.
        if (std::abs(d.x()) < pragAtingere && std::abs(d.y()) < pragAtingere)
            if (const auto m = marcajLa(e->position()))
                apasa(*m);
        e->accept();
        return;
    }
    if (!trage_ || e->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(e);
        return;
    }
    trage_ = false;
    const QPointF d = e->position() - apasatLa_;
    if (std::abs(d.x()) < pragAtingere && std::abs(d.y()) < pragAtingere) {
        // A tap: a marker under it takes it, nothing is thrown.
        if (const auto m = marcajLa(e->position())) {
            // Samples and event are settled before the action runs, since the view may not outlive
            // it.
            probe_.clear();
            e->accept();
            apasa(*m);
            return;
        }
    }
    if (e->position() != ultim_)
        deplaseaza(e->position() - ultim_);
    probe_.push_back({e->timestamp(), e->position()});
    if ((gesturi_ & aruncare) && probe_.size() >= 2) {
        const Proba& a = probe_.front();
        const Proba& b = probe_.back();
        const double dt = (b.ms - a.ms) / 1000.0;
        // The release counts as a sample, so a pause before it stretches the span, and beyond 200
        // ms nothing is thrown. Otherwise 80 px in 100 ms gives 800 px/s and a fling, while 20 px
        // gives 200 px/s and the map just stops.
        if (dt > 0 && b.ms - a.ms <= 2 * fereastraAruncareMs) {
            QPointF v = (b.pos - a.pos) / dt;
            const double m = std::hypot(v.x(), v.y());
            if (m > vitezaMaximaAruncare)
                v *= vitezaMaximaAruncare / m;
            if (m >= vitezaMinimaAruncare) {
                viteza_ = v;
                ceasAruncare_.start();
                aruncare_->start();
            }
        }
    }
    probe_.clear();
    e->accept();
}

void VedereHarta::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && (gesturi_ & dubluClicZoom)) {
        opresteAruncarea();
        zoomInJurul(1, e->position());
        e->accept();
        return;
    }
    // Qt's default handler passes a double click on as a press, so with this gesture off a quick
    // second tap still reaches mousePressEvent.
    QWidget::mouseDoubleClickEvent(e);
}

void VedereHarta::wheelEvent(QWheelEvent* e)
{
    if (!(gesturi_ & rotitaZoom) || e->angleDelta().y() == 0) {
        QWidget::wheelEvent(e);
        return;
    }
    opresteAruncarea();
    // A usual wheel notch reports 120, which gives half a level; finer devices send less, and 30
    // gives an eighth of a level.
    zoomInJurul(e->angleDelta().y() / 120.0 * pasRotita, e->position());
    e->accept();
}

void VedereHarta::keyPressEvent(QKeyEvent* e)
{
    // Tested before the `tastatura` flag, so a focused marker can be pressed even when the keys do
    // not move the map.
    if (focus_ && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space)) {
        apasa(*focus_);
        e->accept();
        return;
    }
    if (!(gesturi_ & tastatura) || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        QWidget::keyPressEvent(e);
        return;
    }
    const QPointF mijloc(width() / 2.0, height() / 2.0);
    switch (e->key()) {
    // The arrows move the content the opposite way: Left shifts it 80 px to the right, which
    // brings the west into view.
    case Qt::Key_Left: deplaseaza({pasTastatura, 0}); break;
    case Qt::Key_Right: deplaseaza({-pasTastatura, 0}); break;
    case Qt::Key_Up: deplaseaza({0, pasTastatura}); break;
    case Qt::Key_Down: deplaseaza({0, -pasTastatura}); break;
    case Qt::Key_Plus:
    case Qt::Key_Equal: zoomInJurul(1, mijloc); break;
    case Qt::Key_Minus: zoomInJurul(-1, mijloc); break;
    default: QWidget::keyPressEvent(e); return;
    }
    opresteAruncarea();
    e->accept();
}

// Pinch and rotation.

bool VedereHarta::atingere(QTouchEvent* e)
{
    const auto& puncte = e->points();
    // The last finger lifting arrives as TouchEnd, so a tap has to be settled here, before the
    // next branch clears the flags. The exchange lets one touch press a marker at most once.
    if (e->type() == QEvent::TouchEnd && puncte.size() == 1 && !douaPuncte_ && std::exchange(atingereMarcaj_, false)) {
        const QPointF p = puncte.first().position();
        trage_ = false;
        if (std::abs(p.x() - apasatLa_.x()) < pragAtingere && std::abs(p.y() - apasatLa_.y()) < pragAtingere)
            if (const auto m = marcajLa(p))
                apasa(*m);
        return true;
    }
    if (e->type() == QEvent::TouchCancel || e->type() == QEvent::TouchEnd || puncte.isEmpty()) {
        douaPuncte_ = false;
        trage_ = false;
        atingereMarcaj_ = false;
        return true;
    }
    opresteAruncarea();
    if (puncte.size() == 1) {
        // One finger drags as the mouse does; a short touch on a marker is a tap.
        const QPointF p = puncte.first().position();
        if (e->type() == QEvent::TouchBegin) {
            apasatLa_ = p;
            atingereMarcaj_ = true;
        }
        // On the first frame of a touch, or when one finger remains after a pinch, only the
        // position is recorded. Measuring from the older `ultim_` would make the map jump.
        if (douaPuncte_ || e->type() == QEvent::TouchBegin || !trage_) {
            douaPuncte_ = false;
            trage_ = true;
        } else if (gesturi_ & tragere) {
            deplaseaza(p - ultim_);
        }
        ultim_ = p;
        // Once the finger has gone 6 px away the touch stops being a tap for good, even if it
        // comes back to its start.
        if (std::abs(p.x() - apasatLa_.x()) >= pragAtingere || std::abs(p.y() - apasatLa_.y()) >= pragAtingere)
            atingereMarcaj_ = false;
        if (puncte.first().state() == QEventPoint::Released) {
            trage_ = false;
            if (std::exchange(atingereMarcaj_, false))
                if (const auto m = marcajLa(p))
                    apasa(*m);
        }
        return true;
    }
    atingereMarcaj_ = false;
    const QPointF a = puncte.at(0).position(), b = puncte.at(1).position();
    // The first frame with two fingers only stores their positions. Later ones pan first, so the
    // place between the fingers follows them, then zoom and turn around the new midpoint. Fingers
    // going from 100 to 200 px apart give log2(2) = 1 level; distances of 1 px or less are
    // skipped, which keeps the ratio and its logarithm finite.
    if (douaPuncte_) {
        const QPointF mijlocVechi = (atingereA_ + atingereB_) / 2, mijlocNou = (a + b) / 2;
        if (gesturi_ & tragere)
            deplaseaza(mijlocNou - mijlocVechi);
        const double dVechi = std::hypot(atingereB_.x() - atingereA_.x(), atingereB_.y() - atingereA_.y());
        const double dNou = std::hypot(b.x() - a.x(), b.y() - a.y());
        if ((gesturi_ & ciupire) && dVechi > 1 && dNou > 1)
            zoomInJurul(std::log2(dNou / dVechi), mijlocNou);
        if (gesturi_ & rotire) {
            double d = unghi(a, b) - unghi(atingereA_, atingereB_);
            // Takes the short way round where atan2 wraps: from 179 to −179 the difference is
            // −358, which becomes a turn of 2 degrees.
            if (d > 180)
                d -= 360;
            if (d < -180)
                d += 360;
            rotesteInJurul(d, mijlocNou);
        }
    }
    douaPuncte_ = true;
    trage_ = false;
    atingereA_ = a;
    atingereB_ = b;
    return true;
}

bool VedereHarta::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        // An accepted touch keeps its updates coming and stops Qt from synthesising mouse events
        // from it, which would drag the map a second time.
        e->accept();
        return atingere(static_cast<QTouchEvent*>(e));
    case QEvent::ToolTip: {
        auto* h = static_cast<QHelpEvent*>(e);
        QString sfat;
        if (const auto m = marcajLa(h->pos()))
            for (const Suprapunere& s : suprapuneri_)
                if (s.id == m->strat)
                    sfat = s.strat->strat().marcaje.at(m->index).sfat;
        if (sfat.isEmpty()) {
            QToolTip::hideText();
            e->ignore();
        } else {
            QToolTip::showText(h->globalPos(), sfat, this);
        }
        return true;
    }
    case QEvent::NativeGesture: {
        auto* g = static_cast<QNativeGestureEvent*>(e);
        const QPointF p = g->position();
        switch (g->gestureType()) {
        case Qt::ZoomNativeGesture:
            if (gesturi_ & ciupire)
                zoomInJurul(std::log2(std::max(0.01, 1.0 + g->value())), p);
            break;
        case Qt::SmartZoomNativeGesture:
            if (gesturi_ & dubluClicZoom)
                zoomInJurul(1, p);
            break;
        case Qt::RotateNativeGesture:
            // The platform counts anticlockwise; the view's rotation turns clockwise.
            if (gesturi_ & rotire)
                rotesteInJurul(-g->value(), p);
            break;
        case Qt::PanNativeGesture:
            if (gesturi_ & tragere)
                deplaseaza(g->delta());
            break;
        default: break;
        }
        opresteAruncarea();
        e->accept();
        return true;
    }
    default: return QWidget::event(e);
    }
}

} // namespace ui

#include "moc_vedere_harta.cpp"
