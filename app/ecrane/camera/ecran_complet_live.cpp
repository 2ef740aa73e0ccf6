/*
 * Shows either the live player or the clip of a chosen detection on a black page, with round
 * buttons and badges floating above. A change in the state or in the followed talk runs
 * reconstruieste(), which updates the picture, the live badge and the talk controls, then calls
 * aseaza() to place them by hand. Speed reports from the player arrive through bps_ and refresh
 * just the badge. Clicks go to the state, the navigator or the action row, which seteazaActiuni()
 * must supply before swiping and talking work. viu_ tracks the state's lifetime beside the plain
 * reference stare_.
 */
#include "ecrane/camera/ecran_complet_live.h"

#include "ecrane/camera/actiuni_camera.h"
#include "ecrane/camera/playback_screen.h"
#include "flux/trafic.h"
#include "media/evenimente/clip_detectie.h"
#include "media/live/live_player.h"
#include "media/live/pictograme_live.h"
#include "nucleu/live/vorbire.h"
#include "nucleu/neprinse.h"
#include "ui/eticheta_camera.h"
#include "ui/glisare.h"
#include "ui/navigator.h"
#include "ui/pictograme.h"
#include "ui/theme.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>

const QString EcranCompletLive::textVorbesti = QStringLiteral("Vorbești · apasă microfonul ca să închei");
const QString EcranCompletLive::textSeConecteaza = QStringLiteral("Se conectează vorbirea…");

namespace {

constexpr int marimeButon = 44;
constexpr int margine = 16;
constexpr int coborareLaClip = 56;   // the clip's own buttons hold the top right corner
const QColor negruTranslucid(0, 0, 0, 140);

QString rgba(QColor c)
{
    // Alpha is written on Qt's 0 to 255 scale, so negruTranslucid becomes "rgba(0,0,0,140)".
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

QLabel* insignaNoua(QWidget* parinte, const QString& nume, QColor fundal)
{
    auto* l = new QLabel(parinte);
    l->setObjectName(nume);
    // The badge interprets markup, so plain text must be HTML-escaped before it is set.
    l->setTextFormat(Qt::RichText);
    // Presses pass through the badge to what lies below, so it does not block a swipe or a tap on
    // the picture.
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->setStyleSheet(QStringLiteral("QLabel { color: white; font-weight: 600; font-size: 13px; padding: 5px 10px;"
                                    " border-radius: 12px; background: %1; }")
                         .arg(rgba(fundal)));
    l->hide();
    return l;
}

} // namespace

// A round picture button: the white icon on `fundal`; its label is the tooltip and the
// accessible name.
class EcranCompletLive::Buton : public QAbstractButton {
public:
    Buton(const QString& nume, QWidget* parinte) : QAbstractButton(parinte)
    {
        setObjectName(nume);
        setCursor(Qt::PointingHandCursor);
        // The fixed size matters to aseaza(), which computes the button positions from marimeButon
        // instead of asking the widgets.
        setFixedSize(marimeButon, marimeButon);
    }
    void seteaza(ui::Pictograma icon, const QString& eticheta, QColor fundal)
    {
        icon_ = std::move(icon);
        fundal_ = fundal;
        setToolTip(eticheta);
        setAccessibleName(eticheta);
        update();
    }
    QColor fundal() const { return fundal_; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(isDown() ? fundal_.darker(140) : fundal_);
        // The half-pixel inset keeps the smoothed edge of the circle inside the widget, where it
        // is not clipped. The icon below gets 44 − 2 × 11 = 22 px.
        p.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
        if (icon_)
            icon_(p, QRectF(rect()).adjusted(11, 11, -11, -11), Qt::white);
    }

private:
    ui::Pictograma icon_;
    QColor fundal_ = negruTranslucid;
};

EcranCompletLive::EcranCompletLive(PlaybackScreenState_& stare, QWidget* parinte)
    : QWidget(parinte), stare_(stare), viu_(&stare)
{
    setObjectName(QStringLiteral("ecranCompletLive"));
    // Promises Qt that paintEvent() covers the whole widget, which it does with black; a partial
    // fill there would leave stale pixels.
    setAttribute(Qt::WA_OpaquePaintEvent);
    zona_ = new QWidget;
    zona_->setObjectName(QStringLiteral("imagineEcranComplet"));
    zona_->setAutoFillBackground(true);
    QPalette pal = zona_->palette();
    pal.setColor(QPalette::Window, Qt::black);
    zona_->setPalette(pal);
    auto* grila = new QGridLayout(zona_);
    grila->setContentsMargins(0, 0, 0, 0);
    const auto vecin = [this](int directie) -> QString {
        // Until the action row is set, or once the state is gone, the swipe is told there is no
        // neighbour.
        if (!viu_ || !actiuni_)
            return {};
        return actiuni_->_vecinNume(directie).value_or(QString());
    };
    const auto alta = [this](int directie) {
        if (viu_ && actiuni_)
            actiuni_->_alta(directie);
    };
    glisare_ = new ui::Glisare(
        zona_, [alta] { alta(+1); }, [alta] { alta(-1); }, vecin, this, stare.ceas());
    // The name label is made just for a page opened with glisat set and a known camera; otherwise
    // eticheta_ stays null and arataImaginea() skips it.
    if (stare.argumente().glisat && stare.camera())
        eticheta_ = new ui::EtichetaCamera(stare.camera()->nume(), zona_, stare.ceas());

    // The badges and buttons are children of the page and not of zona_, so aseaza() can place them
    // in page coordinates and raise them above the swipe area.
    insigna_ = insignaNoua(this, QStringLiteral("insignaStare"), negruTranslucid);
    insignaVorbire_ = insignaNoua(this, QStringLiteral("insignaVorbire"), QColor::fromRgba(0xE6D71920));

    vorbire_ = new Buton(QStringLiteral("vorbesteEcranComplet"), this);
    connect(vorbire_, &QAbstractButton::clicked, this, [this] {
        if (!viu_ || !actiuni_)
            return;
        neasteptat(actiuni_->_vorbeste());
        // The talk object exists from the call on: follow it.
        reconstruieste();
    });
    iesire_ = new Buton(QStringLiteral("iesiEcranComplet"), this);
    iesire_->seteaza(pictogrameLive::iesireEcranComplet(), QStringLiteral("Ieși din ecranul complet"), negruTranslucid);
    connect(iesire_, &QAbstractButton::clicked, this, [this] {
        if (viu_)
            stare_._pornesteEcranComplet(false);
    });
    inapoi_ = new Buton(QStringLiteral("inapoiEcranComplet"), this);
    inapoi_->seteaza(ui::pictograme::inapoi(), QStringLiteral("Înapoi"), negruTranslucid);
    connect(inapoi_, &QAbstractButton::clicked, this, [this] { ui::Navigator::inchide(this); });

    connect(&stare, &PlaybackScreenState_::schimbat, this, &EcranCompletLive::reconstruieste);
    // Speed changes take this short route to the badge and leave the picture and the buttons
    // alone.
    connect(&bps_, &NotificatorValoare::schimbat, this, &EcranCompletLive::actualizeazaInsigna);
    reconstruieste();
}

EcranCompletLive::~EcranCompletLive() = default;

void EcranCompletLive::seteazaActiuni(ActiuniCamera* actiuni)
{
    // The constructor's first refresh ran without the action row, so the page is refreshed once
    // more now that it is known.
    actiuni_ = actiuni;
    reconstruieste();
}

LivePlayer* EcranCompletLive::livePlayer() const { return live_; }
ClipDetectie* EcranCompletLive::clip() const { return clip_; }
ui::EtichetaCamera* EcranCompletLive::eticheta() const { return eticheta_; }
QAbstractButton* EcranCompletLive::butonIesire() const { return iesire_; }
QAbstractButton* EcranCompletLive::butonInapoi() const { return inapoi_; }
// The accessor returns null for a hidden badge. isVisibleTo(this) asks about the badge relative to
// the page, so the answer is right even while the page itself is not on screen.
QLabel* EcranCompletLive::insigna() const { return insigna_->isVisibleTo(this) ? insigna_ : nullptr; }
QLabel* EcranCompletLive::insignaVorbire() const
{
    return insignaVorbire_->isVisibleTo(this) ? insignaVorbire_ : nullptr;
}
QAbstractButton* EcranCompletLive::butonVorbire() const { return vorbire_->isVisibleTo(this) ? vorbire_ : nullptr; }

void EcranCompletLive::urmaresteVorbirea()
{
    Vorbire* v = viu_ ? stare_.vorbire() : nullptr;
    // Called on each refresh, so the same talk object must return here or its signal would be
    // connected repeatedly and one change would cause several refreshes.
    if (v == vorbireUrmarita_.data())
        return;
    if (vorbireUrmarita_)
        disconnect(vorbireUrmarita_, nullptr, this, nullptr);
    vorbireUrmarita_ = v;
    if (v)
        connect(v, &Vorbire::schimbat, this, &EcranCompletLive::reconstruieste);
}

void EcranCompletLive::reconstruieste()
{
    if (!viu_)
        return;
    // The order counts: the talk object is followed before its state is read, and the picture is
    // settled before the badge, because dropping the player resets the speed and the HD mark that
    // the badge shows.
    urmaresteVorbirea();
    arataImaginea();
    actualizeazaInsigna();

    const CameraPtr& camera = stare_.camera();
    const Vorbire* v = stare_.vorbire();
    // An identifier means the talk is open; pornire() means it is still connecting. If both hold,
    // the open talk decides the text.
    const bool vorbesc = v && v->idVorbire().has_value();
    const bool seConecteaza = v && v->pornire();
    insignaVorbire_->setVisible(vorbesc || seConecteaza);
    insignaVorbire_->setText((vorbesc ? textVorbesti : textSeConecteaza).toHtmlEscaped());

    // Talking is offered just on the live view of a camera that supports it; on recordings the
    // button is hidden.
    const bool poateVorbi = stare_.live() && camera && Vorbire::posibila(*camera);
    vorbire_->setVisible(poateVorbi);
    // The same button closes an open talk, and its icon, label and colour change with it. While
    // connecting it keeps the look of the idle state.
    if (vorbesc)
        vorbire_->seteaza(pictogrameLive::microfonTaiat(), QStringLiteral("Închide vorbirea"), ui::kBrand());
    else
        vorbire_->seteaza(pictogrameLive::microfon(false), QStringLiteral("Vorbește"), negruTranslucid);
    // Comes last, as new texts change the badges' sizes and a chosen detection moves the exit
    // button.
    aseaza();
}

// The picture: the live player while live, the chosen detection's clip while one is chosen;
// replaced only when that changes.
void EcranCompletLive::arataImaginea()
{
    const EvenimentPtr& ev = stare_.detectieAleasa();
    // A chosen detection wins over live, so the player and the clip are not wanted at the same
    // time.
    const bool live = stare_.live() && !ev;
    if (!live && live_) {
        // The player holds the address of bps_, so it is deleted before the value is zeroed; in
        // the other order it could still write an old speed.
        delete live_.data();
        bps_.seteaza(0);
        peHd_ = false;
    }
    if (!ev && clip_) {
        // Its own button may be what called: it goes after this event.
        clip_->hide();
        clip_->deleteLater();
        clip_ = nullptr;
    }
    if (live) {
        // The configuration is assembled on each refresh but used just for a new player or for one
        // whose quality or sound differs.
        ConfigLive c;
        c.camera = stare_.camera();
        c.calitate = stare_.cal();
        c.sunet = !stare_.mut();
        c.pauza = &stare_.pauzaLive();
        c.bps = &bps_;
        c.zoomabil = true;
        QPointer<PlaybackScreenState_> s = viu_;
        QPointer<EcranCompletLive> eu(this);
        c.onPornit = [s] {
            if (s)
                s->_livePornit();
        };
        c.onHd = [eu](bool hd) {
            // Repeated reports of the same quality are ignored, and a real change redraws the
            // badge without a full refresh.
            if (eu && eu->peHd_ != hd) {
                eu->peHd_ = hd;
                eu->actualizeazaInsigna();
            }
        };
        c.onSd = [s] {
            if (s)
                s->_alegeCalitate(Calitate::Sd);
        };
        if (!live_) {
            live_ = new LivePlayer(std::move(c), zona_, &stare_.ceas());
            live_->setObjectName(QStringLiteral("livePlayer"));
            static_cast<QGridLayout*>(zona_->layout())->addWidget(live_, 0, 0);
        } else if (live_->config().calitate != c.calitate || live_->config().sunet != c.sunet) {
            // Other changes of the state leave the running player untouched, so the stream is not
            // configured again for them.
            live_->seteazaConfig(std::move(c));
        }
    }
    if (ev) {
        ArgumenteClip a;
        a.camere = {stare_.camera()};
        a.eveniment = ev;
        a.inapoiLaLive = [s = viu_] {
            if (s)
                s->_laLive();
        };
        a.sunet = !stare_.mut();
        if (!clip_) {
            clip_ = new ClipDetectie(std::move(a), zona_, &stare_.ceas(), stare_.argumente().tz);
            clip_->setObjectName(QStringLiteral("clipDetectie"));
            static_cast<QGridLayout*>(zona_->layout())->addWidget(clip_, 0, 0);
        } else if (clip_->argumente().eveniment != ev) {
            // Choosing another detection reuses the clip widget and gives it new arguments instead
            // of building a second one.
            clip_->seteazaArgumente(std::move(a));
        }
    }
    // A player or clip just added lies above its older siblings, so the name label is lifted back
    // over it.
    if (eticheta_)
        eticheta_->raise();
}

void EcranCompletLive::actualizeazaInsigna()
{
    if (!viu_)
        return;
    const bool live = stare_.live() && !stare_.detectieAleasa();
    insigna_->setVisible(live);
    if (!live)
        return;
    QString t = QStringLiteral("<span style=\"color:#3DDC97\">LIVE</span>");
    const double b = bps_.valoare();
    // With no speed measured yet the badge reads just "LIVE"; the quality and the speed appear
    // together once data flows.
    if (b > 0)
        t += QStringLiteral("&nbsp;&nbsp;") + (peHd_ ? QStringLiteral("HD") : QStringLiteral("SD"))
             + QStringLiteral(" · ") + vitezaText(b).toHtmlEscaped();
    insigna_->setText(t);
    insigna_->adjustSize();
}

void EcranCompletLive::aseaza()
{
    // On an 800 × 600 page the exit button sits at x = 800 − 16 − 44 = 740 and y = 16, or y = 72
    // beside a clip. The lower buttons are at y = 540, and the talk badge ends at 528, 12 px above
    // them.
    const QRect r = rect();
    glisare_->setGeometry(r);
    // The badges belong to no layout, so they must be resized to their text before their width and
    // height are used for centring.
    insigna_->adjustSize();
    insigna_->move(margine, margine);
    insignaVorbire_->adjustSize();
    insignaVorbire_->move((r.width() - insignaVorbire_->width()) / 2, r.height() - margine - marimeButon - 12
                                                                         - insignaVorbire_->height());
    const int susIesire = margine + (stare_.detectieAleasa() ? coborareLaClip : 0);
    iesire_->move(r.width() - margine - marimeButon, susIesire);
    inapoi_->move(margine, r.height() - margine - marimeButon);
    vorbire_->move(r.width() - margine - marimeButon, r.height() - margine - marimeButon);
    // Lifts the badges and buttons over glisare_, which covers the whole page and would otherwise
    // be able to hide them or take their clicks.
    for (QWidget* w : {static_cast<QWidget*>(insigna_), static_cast<QWidget*>(insignaVorbire_),
                       static_cast<QWidget*>(vorbire_), static_cast<QWidget*>(iesire_), static_cast<QWidget*>(inapoi_)})
        w->raise();
}

void EcranCompletLive::resizeEvent(QResizeEvent* ev)
{
    QWidget::resizeEvent(ev);
    aseaza();
}

void EcranCompletLive::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), Qt::black);
}

#include "moc_ecran_complet_live.cpp"
