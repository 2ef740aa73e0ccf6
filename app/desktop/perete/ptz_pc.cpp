/*
 * Builds the camera movement overlay from one table of buttons, paints it, and turns a held button
 * into a run of camera requests. A press travels from ButonPtzPC_ through the lambdas set up in
 * the PtzPC constructor to _apasat, which gives ptzCatTimp a condition tied to the press counter.
 * Nothing stops that run directly: release, folding, hiding and destruction only change the
 * counter, and the condition turns false. The open panel and the folded button both exist from
 * construction; folding swaps their visibility and then re-anchors the overlay.
 */
#include "desktop/perete/ptz_pc.h"

#include "desktop/tema_pc.h"
#include "media/live/pictograme_live.h"
#include "nucleu/live/comenzi_live.h"
#include "nucleu/neprinse.h"
#include "ui/focus.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLayout>
#include <QPainter>
#include <QPointer>

namespace {

constexpr int kMargine = 6, kSpatiu = 4, kRaza = 12, kRazaButon = 7, kColoanaZoom = 4;

// The panel's ground over the picture: near-black glass with a faint rim.
const QColor kFundal = QColor(10, 14, 21, 200);
const QColor kContur = QColor(255, 255, 255, 26);

// Vertical part first, then horizontal: tilt 1 with pan −1 gives "sus_stanga". Zoom wins over
// both, and all zeros would give an empty name.
QString numeObiect(const PtzPC::Buton& b)
{
    if (b.zoom != 0)
        return b.zoom > 0 ? QStringLiteral("apropie") : QStringLiteral("departeaza");
    QStringList parti;
    if (b.tilt != 0)
        parti << (b.tilt > 0 ? QStringLiteral("sus") : QStringLiteral("jos"));
    if (b.pan != 0)
        parti << (b.pan > 0 ? QStringLiteral("dreapta") : QStringLiteral("stanga"));
    return parti.join(u'_');
}

ui::Pictograma iconButon(const PtzPC::Buton& b)
{
    if (b.zoom != 0)
        return b.zoom > 0 ? pictogrameLive::plus() : pictogrameLive::minus();
    return pictogrameLive::sageata(b.pan, -b.tilt); // up is tilt 1 on the camera, y −1 on screen
}

} // namespace

// ---------------------------------------------------------------------------------------------
// ButonPtzPC_

ButonPtzPC_::ButonPtzPC_(ui::Pictograma icon, const QString& indiciu, std::function<void()> laApasare,
                         std::function<void()> laEliberare, QWidget* parinte)
    : ui::ButonTinut(std::move(laApasare), std::move(laEliberare), parinte)
    , icon_(std::move(icon))
{
    setFixedSize(latura, latura);
    setToolTip(indiciu);
    setAccessibleName(indiciu);
    setAttribute(Qt::WA_Hover);
    setProperty("ui_raza", kRazaButon);
}

void ButonPtzPC_::paintEvent(QPaintEvent*)
{
    QPainter g(this);
    g.setRenderHint(QPainter::Antialiasing);
    const QRectF r(rect());
    g.setPen(Qt::NoPen);
    // Held wins over hover, so a pressed button keeps the brand ground while the pointer is on it.
    if (tinut()) {
        g.setBrush(P::c(P::brand));
        g.drawRoundedRect(r, kRazaButon, kRazaButon);
    } else if (underMouse() && isEnabled()) {
        g.setBrush(QColor(255, 255, 255, 28));
        g.drawRoundedRect(r, kRazaButon, kRazaButon);
    }
    // The icon takes half the side, centred: 34 gives a 17-wide square starting at 8.5.
    const qreal latura = r.width() / 2;
    const QRectF tinta((r.width() - latura) / 2, (r.height() - latura) / 2, latura, latura);
    if (icon_)
        icon_(g, tinta, !isEnabled() ? P::c(P::margine) : tinut() ? QColor(Qt::white) : P::c(P::text));
    if (ui::focusVizibil(this))
        ui::deseneazaFocus(g, r, kRazaButon);
}

// ---------------------------------------------------------------------------------------------
// PtzPC

const QList<PtzPC::Buton>& PtzPC::butoane()
{
    // Row 1, column 1 is absent on purpose: the constructor puts the fold button there.
    static const QList<Buton> lista {
        {0, 0, -1, 1, 0, QStringLiteral("Sus-stânga")},
        {0, 1, 0, 1, 0, QStringLiteral("Sus")},
        {0, 2, 1, 1, 0, QStringLiteral("Sus-dreapta")},
        {1, 0, -1, 0, 0, QStringLiteral("Stânga")},
        {1, 2, 1, 0, 0, QStringLiteral("Dreapta")},
        {2, 0, -1, -1, 0, QStringLiteral("Jos-stânga")},
        {2, 1, 0, -1, 0, QStringLiteral("Jos")},
        {2, 2, 1, -1, 0, QStringLiteral("Jos-dreapta")},
        {0, 3, 0, 0, 1, QStringLiteral("Apropie")},
        {2, 3, 0, 0, -1, QStringLiteral("Depărtează")},
    };
    return lista;
}

PtzPC::PtzPC(CameraPtr camera, QWidget* parinte) : QWidget(parinte), camera_(std::move(camera))
{
    setObjectName(QStringLiteral("ptzPC"));
    // The ground is translucent and its rounded corners stay unpainted, so no background may be
    // filled in beneath them.
    setAttribute(Qt::WA_NoSystemBackground);
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(kMargine, kMargine, kMargine, kMargine);
    l->setSpacing(0);
    // Ties the widget's size to its visible content; potriveste relies on this to shrink or grow
    // the overlay.
    l->setSizeConstraint(QLayout::SetFixedSize);

    panou_ = new QWidget;
    panou_->setObjectName(QStringLiteral("panou"));
    auto* grila = new QGridLayout(panou_);
    grila->setContentsMargins(0, 0, 0, 0);
    grila->setSpacing(kSpatiu);
    for (const Buton& b : butoane()) {
        const int pan = b.pan, tilt = b.tilt, zoom = b.zoom;
        auto* buton = new ButonPtzPC_(iconButon(b), b.indiciu, [this, pan, tilt, zoom] { _apasat(pan, tilt, zoom); },
                                      [this] { _eliberat(); });
        buton->setObjectName(numeObiect(b));
        // Table column 3 lands in grid column 4, which leaves grid column 3 free for the gap.
        grila->addWidget(buton, b.rand, b.coloana < 3 ? b.coloana : kColoanaZoom);
    }
    // An empty column sets the zoom column a little apart from the block.
    grila->setColumnMinimumWidth(kColoanaZoom - 1, kSpatiu);
    ascunde_ = new IconPC(ui::iconDin(ui::pictograme::inchide(), Qt::white, ButonPtzPC_::latura / 2), indiciuAscunde,
                          [this] { seteazaDeschis(false); }, ButonPtzPC_::latura, false, P::c(P::textStins));
    ascunde_->setObjectName(QStringLiteral("ascunde"));
    ascunde_->setAccessibleName(indiciuAscunde);
    grila->addWidget(ascunde_, 1, 1);
    l->addWidget(panou_);

    pliat_ = new IconPC(ui::iconDin(pictogrameLive::mutare(), Qt::white, ButonPtzPC_::latura / 2), indiciuComenzi,
                        [this] { seteazaDeschis(true); }, ButonPtzPC_::latura, false, QColor(Qt::white));
    pliat_->setObjectName(QStringLiteral("comenzi"));
    pliat_->setAccessibleName(indiciuComenzi);
    // Must agree with the initial `_deschis`: seteazaDeschis returns early on an equal value and
    // would not correct a mismatch.
    pliat_->hide();
    l->addWidget(pliat_);
}

PtzPC::~PtzPC()
{
    // A QPointer to this object is not yet null while this destructor body runs, so the counter
    // has to end the hold.
    ++_apasari;
    // The buttons go after this object; a held one must not call back into it then.
    for (ButonPtzPC_* b : findChildren<ButonPtzPC_*>())
        b->uitaActiunile();
}

void PtzPC::_apasat(int pan, int tilt, int zoom)
{
    // Counted before the camera check, so a press ends the previous hold even without a camera. If
    // the counter was 4, this press owns 5; its release makes it 6 and the condition below fails.
    const int n = ++_apasari;
    if (!camera_)
        return;
    QPointer<PtzPC> eu(this);
    // Pan 1 with tilt −1 is sent as 55, −55, 0. Both callbacks test `eu` first because they may
    // run after the panel is gone.
    neasteptat(comenziLive::ptzCatTimp(
        dispozitivPtz(*camera_), pan * viteza, tilt * viteza, zoom * viteza,
        [eu, n] { return eu && eu->_apasari == n; },
        [eu](const QString& text) {
            if (eu)
                mesajPC(eu, text, true);
        }));
}

// The counter only rises, so a surplus release is harmless and an ended hold cannot become current
// again.
void PtzPC::_eliberat() { ++_apasari; }

void PtzPC::seteazaDeschis(bool deschis)
{
    if (deschis == _deschis)
        return;
    // Folding takes the buttons away, and with them any hold.
    if (!deschis)
        ++_apasari;
    // Asked before anything is hidden, because hiding the focused button moves the focus
    // elsewhere.
    const bool aveaFocus = isAncestorOf(QApplication::focusWidget());
    // Showing and hiding the children may resize the panel at once: the corner is taken first.
    const QPoint colt = geometry().bottomRight();
    _deschis = deschis;
    panou_->setVisible(deschis);
    pliat_->setVisible(!deschis);
    // The keyboard stays on the control that took the place of the one it was on.
    if (aveaFocus)
        (deschis ? static_cast<QWidget*>(ascunde_) : pliat_)->setFocus(Qt::OtherFocusReason);
    potriveste(colt);
}

void PtzPC::potriveste(QPoint colt)
{
    QWidget* parinte = parentWidget();
    // When the parent's layout manages the overlay, that layout decides the position and the
    // corner is not enforced.
    const bool liber = parinte && (!parinte->layout() || parinte->layout()->indexOf(this) < 0);
    // The fixed-size layout takes the new size now, not at the next pass of the event loop.
    layout()->invalidate();
    layout()->activate();
    // QRect::bottomRight is left + width − 1, hence the −1: corner (299, 199) with a new size of
    // 46 × 46 moves to (254, 154).
    if (liber)
        move(colt - QPoint(width() - 1, height() - 1));
    update();
}

void PtzPC::hideEvent(QHideEvent* ev)
{
    // Also reached when a parent is hidden. Folding hides only children, so seteazaDeschis
    // advances the counter itself.
    ++_apasari;
    QWidget::hideEvent(ev);
}

void PtzPC::paintEvent(QPaintEvent*)
{
    QPainter g(this);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(kContur, 1));
    g.setBrush(kFundal);
    // The half-pixel inset keeps the 1-pixel rim, centred on its path, wholly inside the widget.
    g.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRaza, kRaza);
}

#include "moc_ptz_pc.cpp"
