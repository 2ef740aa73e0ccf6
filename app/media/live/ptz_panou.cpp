/*
 * Builds the pad from what the camera can do and turns held buttons into movement commands. A
 * button's press calls apasat with its fixed direction and its release calls eliberat. Both
 * advance the counter generatie_, and a command loop goes on only while the counter still equals
 * the number it started with. The slider writes viteza_, which the next press reads once. On
 * destruction the counter moves on before the buttons are disarmed, since one of them may still be
 * held.
 */
#include "media/live/ptz_panou.h"

#include "media/live/pictograme_live.h"
#include "media/live/pozitii_salvate.h"
#include "media/live/unelte.h"
#include "nucleu/live/comenzi_live.h"
#include "nucleu/modele.h"
#include "nucleu/neprinse.h"
#include "ui/desen.h"
#include "ui/mesaje.h"
#include "ui/text.h"
#include "ui/theme.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QSlider>
#include <QVBoxLayout>

// ---------------------------------------------------------------------------------------------
// Apasa_

Apasa_::Apasa_(int diametru, ui::Pictograma icon, std::function<void()> laApasare, std::function<void()> laEliberare,
               QWidget* parinte)
    : ui::ButonTinut(std::move(laApasare), std::move(laEliberare), parinte)
    , d_(diametru)
    , icon_(std::move(icon))
{
    setFixedSize(d_, d_);
}

void Apasa_::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The 1-px inset leaves room for the outer half of the 2-px focus ring, which is drawn on this
    // same outline.
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    QColor fond = ui::kSoft();
    if (tinut())
        fond = ui::amesteca(fond, ui::kTxt(), 0.16);
    else if (underMouse() && isEnabled())
        fond = ui::amesteca(fond, ui::kTxt(), 0.06);
    p.setPen(Qt::NoPen);
    p.setBrush(fond);
    p.drawEllipse(r);
    // The icon keeps 30% of the diameter free on each side: for 64 px that is 19.2, leaving 62 −
    // 38.4 = 23.6 px.
    const qreal m = d_ * 0.3;
    if (icon_)
        icon_(p, r.adjusted(m, m, -m, -m), isEnabled() ? (tinut() ? ui::kBrand() : ui::kTxt()) : ui::kOff());
    if (hasFocus() && !tinut()) {
        p.setPen(ui::creion(ui::cuOpacitate(ui::kInfo(), 0.8), 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(r);
    }
}

// ---------------------------------------------------------------------------------------------
// PtzPanou

namespace {
// Tilt is tested first, so pan decides only when tilt is 0. The results serve as object names,
// kept without diacritics, apart from the accessible names set by the constructor.
QString nume(int pan, int tilt)
{
    if (tilt > 0)
        return QStringLiteral("sus");
    if (tilt < 0)
        return QStringLiteral("jos");
    return pan < 0 ? QStringLiteral("stanga") : QStringLiteral("dreapta");
}
} // namespace

bool PtzPanou::poate(const Camera& camera, const QString& capabilitate)
{
    return !camera.can(QStringLiteral("ptz_f")) || camera.can(capabilitate);
}

// Without a camera every ability is refused, so the constructor then builds just the speed label
// and its slider.
bool PtzPanou::poate(const QString& capabilitate) const { return camera_ && poate(*camera_, capabilitate); }

PtzPanou::PtzPanou(std::shared_ptr<Camera> camera, QWidget* parinte) : QWidget(parinte), camera_(std::move(camera))
{
    // A QWidget subclass paints its style sheet background only with this attribute. The #ptzPanou
    // selector keeps the rule off the child widgets.
    setAttribute(Qt::WA_StyledBackground);
    setObjectName(QStringLiteral("ptzPanou"));
    setStyleSheet(QStringLiteral("QWidget#ptzPanou { background: %1; }").arg(ui::culoareCss(ui::kBg())));
    auto* rand = new QHBoxLayout(this);
    rand->setContentsMargins(16, 12, 16, 12);
    rand->setSpacing(0);

    // The buttons are made without a parent; they become children of the pad when their layout is
    // attached to it. The destructor depends on that, as it looks them up with findChildren.
    auto buton = [this](int d, ui::Pictograma icon, int pan, int tilt, int zoom, const QString& numeObiect) {
        auto* b = new Apasa_(d, std::move(icon), [this, pan, tilt, zoom] { apasat(pan, tilt, zoom); },
                             [this] { eliberat(); });
        b->setObjectName(numeObiect);
        return b;
    };

    if (poate(QStringLiteral("ptz_pt"))) {
        // The cross: up on top, left and right with a 64-px gap between them, down at the bottom.
        auto* cruce = new QGridLayout;
        cruce->setSpacing(0);
        cruce->setContentsMargins(0, 0, 0, 0);
        // Each entry reads pan, tilt, grid row, grid column: {0, 1, 0, 1} is the up arrow, in the
        // top row and the middle column.
        const struct { int pan, tilt, rand, coloana; const char* accesibil; } sageti[] = {
            {0, 1, 0, 1, "Sus"}, {-1, 0, 1, 0, "Stânga"}, {1, 0, 1, 2, "Dreapta"}, {0, -1, 2, 1, "Jos"}};
        for (const auto& s : sageti) {
            // Up is tilt 1 on the camera and y −1 on the screen.
            Apasa_* b = buton(64, pictogrameLive::sageata(s.pan, -s.tilt), s.pan, s.tilt, 0, nume(s.pan, s.tilt));
            b->setAccessibleName(QString::fromUtf8(s.accesibil));
            cruce->addWidget(b, s.rand, s.coloana);
        }
        cruce->setColumnMinimumWidth(1, 64);
        rand->addLayout(cruce);
        rand->addSpacing(18);
    }

    auto* coloana = new QVBoxLayout;
    coloana->setSpacing(10);
    coloana->setContentsMargins(0, 0, 0, 0);
    coloana->addStretch(1);
    if (poate(QStringLiteral("ptz_zoom"))) {
        auto* zoom = new QHBoxLayout;
        zoom->setSpacing(0);
        zoom->addStretch(1);
        Apasa_* mareste = buton(56, pictogrameLive::plus(), 0, 0, 1, QStringLiteral("mareste"));
        mareste->setToolTip(QStringLiteral("Mărește"));
        mareste->setAccessibleName(QStringLiteral("Mărește"));
        zoom->addWidget(mareste);
        zoom->addStretch(1);
        Apasa_* micsoreaza = buton(56, pictogrameLive::minus(), 0, 0, -1, QStringLiteral("micsoreaza"));
        micsoreaza->setToolTip(QStringLiteral("Micșorează"));
        micsoreaza->setAccessibleName(QStringLiteral("Micșorează"));
        zoom->addWidget(micsoreaza);
        zoom->addStretch(1);
        coloana->addLayout(zoom);
    }
    auto* eticheta = ui::etichetaText(QStringLiteral("Viteză"), ui::stil(13, 600, 0, ui::kMut()));
    eticheta->setObjectName(QStringLiteral("vitezaEticheta"));
    coloana->addWidget(eticheta);
    glisor_ = new QSlider(Qt::Horizontal);
    glisor_->setObjectName(QStringLiteral("viteza"));
    glisor_->setAccessibleName(QStringLiteral("Viteză"));
    glisor_->setRange(10, 100); // hundredths of the 0.1 … 1 range
    glisor_->setSingleStep(5);
    glisor_->setPageStep(10);
    // Set before the connection below, so the initial 60 does not pass through the slot. Rounding
    // guards against a product that lands just under the whole number.
    glisor_->setValue(qRound(viteza_ * 100));
    glisor_->setCursor(Qt::PointingHandCursor);
    glisor_->setStyleSheet(QStringLiteral("QSlider::groove:horizontal { height: 4px; background: %1; border-radius: 2px; }"
                                          "QSlider::sub-page:horizontal { background: %2; border-radius: 2px; }"
                                          "QSlider::handle:horizontal { background: %2; width: 18px; height: 18px;"
                                          " margin: -7px 0; border-radius: 9px; }")
                               .arg(ui::culoareCss(ui::kLine()), ui::culoareCss(ui::kBrand())));
    // A hold already under way keeps its speed, because apasat has read viteza_ at the press; the
    // new value counts from the next press.
    connect(glisor_, &QSlider::valueChanged, this, [this](int v) { viteza_ = v / 100.0; });
    coloana->addWidget(glisor_);
    if (poate(QStringLiteral("ptz_presete"))) {
        auto* pastila = new Pastila(pictogrameLive::semne(), QStringLiteral("Poziții salvate"), [this] { presetari(); },
                                    ui::kBrand());
        pastila->setObjectName(QStringLiteral("pozitii"));
        coloana->addSpacing(4);
        coloana->addWidget(pastila);
    }
    // Together with the stretch at the top, this centres the column vertically beside the cross.
    coloana->addStretch(1);
    rand->addLayout(coloana, 1);
}

PtzPanou::~PtzPanou()
{
    // A command loop that checks its condition during the teardown, while its QPointer is not yet
    // null, already finds its number out of date.
    ++generatie_;
    // The buttons go after this object; a held one must not call back into it then.
    for (Apasa_* b : findChildren<Apasa_*>())
        b->uitaActiunile();
}

void PtzPanou::apasat(int pan, int tilt, int zoom)
{
    if (!camera_)
        return;
    // The loop remembers its own number: the first press takes 1, its release moves the counter to
    // 2, and 1 no longer matches. A second press without a release in between ends the older loop
    // in the same way.
    const int g = ++generatie_;
    // One magnitude serves all three axes and the direction gives the sign: if v is 60, the left
    // arrow sends −60, 0, 0.
    const int v = vitezaPtz(viteza_);
    // The loop can outlive the pad, so both callbacks hold a QPointer instead of this. With the
    // pad gone, the condition returns false and an error is not shown.
    QPointer<PtzPanou> eu(this);
    neasteptat(comenziLive::ptzCatTimp(
        dispozitivPtz(*camera_), v * pan, v * tilt, v * zoom, [eu, g] { return eu && eu->generatie_ == g; },
        [eu](const QString& text) {
            if (eu)
                ui::mesaj(eu, text, {.eroare = true});
        }));
}

// Called with nothing held, it merely uses up a number.
void PtzPanou::eliberat() { ++generatie_; }

void PtzPanou::presetari()
{
    // The method is public, so it checks the camera itself instead of relying on the pill being
    // absent; without one it does nothing.
    if (camera_)
        neasteptat(arataPozitiiSalvate(this, camera_));
}

#include "moc_ptz_panou.cpp"
