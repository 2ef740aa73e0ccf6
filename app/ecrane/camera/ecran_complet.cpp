/*
 * Lays a video area and a playback panel on one black page and keeps them in step with a shared
 * playback state. The constructor builds the panel before it subscribes to the state, because
 * reconstruieste() writes to the labels and the bar without null checks. Playback taps and drags
 * call methods of the state, and its change signal leads back into reconstruieste(). Visibility
 * takes another path: _arataBara() flips vizibila_ through seteazaVizibila() and animeaza(), and
 * the hide timer flips it back. aseazaPanou() jumps to the place vizibila_ asks for, without
 * animation.
 */
#include "ecrane/camera/ecran_complet.h"

#include "ecrane/camera/actiuni_camera.h"
#include "ecrane/camera/linie_camera.h"
#include "ecrane/camera/playback_screen.h"
#include "ecrane/inregistrari/linie_timp.h"
#include "media/live/pictograme_live.h"
#include "nucleu/camera/etichete_zi.h"
#include "nucleu/ceas.h"
#include "nucleu/inregistrari/timp_zi.h"
#include "ui/desen.h"
#include "ui/glisare.h"
#include "ui/navigator.h"
#include "ui/pictograme.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QToolButton>
#include <QVBoxLayout>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// Back (−) or forward (+) ten seconds: an open circle with an arrow head at its gap, "10"
// inside.
ui::Pictograma salt10(bool inainte)
{
    // The shape is laid out on a 24-unit grid and scaled by u, so the stroke and the digits grow
    // with the icon; a 48 px rectangle gives u = 2.
    return [inainte](QPainter& p, const QRectF& r, const QColor& c) {
        const qreal u = r.width() / 24;
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(ui::creion(c, 1.8 * u));
        p.setBrush(Qt::NoBrush);
        const QRectF cerc(r.left() + 3 * u, r.top() + 3.5 * u, 18 * u, 18 * u);
        // The gap at the top; the arrow turns counter-clockwise for back, clockwise for forward.
        const int start = inainte ? 60 : 120;
        // Qt measures arcs in sixteenths of a degree, counter-clockwise from three o'clock.
        // Forward runs from 60° by −300° to −240°, which is 120°; back runs from 120° by +300° to
        // 420°, which is 60°. Both leave the same 60° open around the top.
        p.drawArc(cerc, start * 16, (inainte ? -300 : 300) * 16);
        // The tip lies inside the gap, level with the top of the circle. Forward puts it 2.5 units
        // right of the centre with both arms 3 units to its left, giving ">"; back mirrors this.
        const QPointF varf(cerc.center().x() + (inainte ? 2.5 : -2.5) * u, cerc.top());
        const qreal d = inainte ? -1 : 1;
        p.drawPolyline(QPolygonF({varf + QPointF(d * 3 * u, -3 * u), varf, varf + QPointF(d * 3 * u, 3 * u)}));
        ui::textCentrat(p, cerc.adjusted(0, 1 * u, 0, 0), u"10"_s, ui::fontPx(7.5 * u, 800), c);
        p.restore();
    };
}

// A filled circle with a play triangle or two pause bars cut out of it.
ui::Pictograma cercRedare(bool pauza)
{
    return [pauza](QPainter& p, const QRectF& r, const QColor& c) {
        const qreal u = r.width() / 24;
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath forma;
        forma.addEllipse(QRectF(r.left() + 1 * u, r.top() + 1 * u, 22 * u, 22 * u));
        // The bars span 8.5 to 11.1 and 12.9 to 15.5 units, symmetric about the centre at 12. The
        // triangle runs from 9.5 to 17.5, so its centre of mass falls near 12 although its box
        // does not.
        QPainterPath gaura;
        if (pauza) {
            gaura.addRoundedRect(QRectF(r.left() + 8.5 * u, r.top() + 7 * u, 2.6 * u, 10 * u), 0.8 * u, 0.8 * u);
            gaura.addRoundedRect(QRectF(r.left() + 12.9 * u, r.top() + 7 * u, 2.6 * u, 10 * u), 0.8 * u, 0.8 * u);
        } else {
            gaura.addPolygon(QPolygonF({QPointF(r.left() + 9.5 * u, r.top() + 6.5 * u),
                                        QPointF(r.left() + 17.5 * u, r.top() + 12 * u),
                                        QPointF(r.left() + 9.5 * u, r.top() + 17.5 * u)}));
            gaura.closeSubpath();
        }
        // Subtracting the paths leaves a real hole, so whatever lies behind the icon shows through
        // the symbol and no second colour is needed.
        p.fillPath(forma.subtracted(gaura), c);
        p.restore();
    };
}

// Leave full screen: four corner brackets pointing inwards.
ui::Pictograma iesireEcranComplet()
{
    return ui::pictogramaContur([](QPainter& p) {
        p.drawPolyline(QPolygonF({QPointF(4, 9), QPointF(9, 9), QPointF(9, 4)}));
        p.drawPolyline(QPolygonF({QPointF(15, 4), QPointF(15, 9), QPointF(20, 9)}));
        p.drawPolyline(QPolygonF({QPointF(20, 15), QPointF(15, 15), QPointF(15, 20)}));
        p.drawPolyline(QPolygonF({QPointF(9, 20), QPointF(9, 15), QPointF(4, 15)}));
    });
}

// "1×", "2×", … and "0.5×" for half speed.
QString textViteza(double v)
{
    // 0.5 has an exact binary form, so comparing with == works here. It needs its own case because
    // qRound(0.5) is 1 and half speed would read "1×".
    return (v == 0.5 ? u"0.5"_s : QString::number(qRound(v))) + u"×"_s;
}

// A plain-text label on one line, cut with an ellipsis to its width, taking the free width.
class EtichetaTaiata : public QLabel {
public:
    EtichetaTaiata()
    {
        setTextFormat(Qt::PlainText);
        // With the Ignored policy the layout disregards the text's own width, so a long camera
        // name cannot push the buttons out of the row.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    void seteaza(const QString& text)
    {
        // The comparison uses the full text, not the cut one that QLabel holds. A change of width
        // alone is handled by resizeEvent().
        if (text == intreg_)
            return;
        intreg_ = text;
        setToolTip(text);
        taie();
    }
    const QString& intreg() const { return intreg_; }
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

protected:
    void resizeEvent(QResizeEvent* ev) override
    {
        QLabel::resizeEvent(ev);
        taie();
    }

private:
    // Cuts from intreg_ and not from text(), so letters lost at a narrow width come back when the
    // label widens.
    void taie() { setText(fontMetrics().elidedText(intreg_, Qt::ElideRight, std::max(0, width()))); }
    QString intreg_;
};

} // namespace

// The panel: its gradient behind a row of controls and the bar.
class EcranComplet::Panou : public QWidget {
public:
    // Without a system background Qt does not fill the widget before painting, so the video stays
    // visible through the transparent top of the gradient.
    explicit Panou(QWidget* parinte) : QWidget(parinte) { setAttribute(Qt::WA_NoSystemBackground); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, QColor::fromRgba(0x00000000));
        g.setColorAt(1, QColor::fromRgba(EcranComplet::negruFund));
        p.fillRect(rect(), g);
    }
};

EcranComplet::EcranComplet(PlaybackScreenState_& stare, QWidget* zonaVideo, QWidget* parinte)
    : QWidget(parinte), stare_(&stare), zonaVideo_(zonaVideo)
{
    setObjectName(u"ecranComplet"_s);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);

    // The swipe finds the screen's action row, whose switch replaces the screen by the
    // neighbour's (keeping full screen); without one the swipe has no neighbour.
    auto actiuni = [self = QPointer(this)]() -> ActiuniCamera* {
        // The action row is looked up at the moment of use, through the state's parent, so no
        // pointer to it is held between swipes. A missing page, state, screen or row ends in
        // nullptr.
        if (!self || !self->stare_)
            return nullptr;
        auto* ecran = qobject_cast<QWidget*>(self->stare_->parent());
        return ecran ? ecran->findChild<ActiuniCamera*>() : nullptr;
    };
    // The callbacks in order: go to the next camera (+1), go to the previous one (−1), and name
    // the neighbour in a given direction, where an empty string stands for none.
    glisare_ = new ui::Glisare(
        zonaVideo_,
        [actiuni] {
            if (ActiuniCamera* a = actiuni())
                a->_alta(+1);
        },
        [actiuni] {
            if (ActiuniCamera* a = actiuni())
                a->_alta(-1);
        },
        [actiuni](int directie) {
            ActiuniCamera* a = actiuni();
            return a ? a->_vecinNume(directie).value_or(QString()) : QString();
        },
        this, stare.ceas());
    glisare_->setObjectName(u"glisareEcranComplet"_s);

    construiestePanou();

    QPointer<EcranComplet> eu(this);
    // The pair stays set after the page goes (guarded): a newer page may have replaced it.
    stare.seteazaBaraEcranComplet([eu] { if (eu) eu->_arataBara(); },
                                  [eu] { if (eu) eu->anuleazaBara(); });
    // The state and the day model signal separately, and both lead to the same full refresh, so it
    // does not matter which of them changed first.
    connect(&stare, &PlaybackScreenState_::schimbat, this, &EcranComplet::reconstruieste);
    connect(&stare.zi(), &inregistrari::ModelZi::schimbat, this, &EcranComplet::reconstruieste);
    reconstruieste();
}

EcranComplet::~EcranComplet()
{
    // When the page is destroyed while shown, the filter is still installed: by the time ~QWidget
    // runs, this class's hideEvent() can no longer be reached.
    if (filtru_)
        qApp->removeEventFilter(this);
}

void EcranComplet::construiestePanou()
{
    // Runs once, from the constructor, while stare_ is certainly set. Fixed icons are given here;
    // the title, the position, the speed, the sound label and the play icon are left for
    // reconstruieste().
    panou_ = new Panou(this);
    panou_->setObjectName(u"panouEcranComplet"_s);
    auto* col = new QVBoxLayout(panou_);
    col->setContentsMargins(12, 36, 12, 10);
    col->setSpacing(6);
    auto* rand = new QHBoxLayout;
    rand->setSpacing(4);
    col->addLayout(rand);

    const QString stilButon = u"QToolButton{border:none;background:transparent;color:white;padding:0;}"
                              "QToolButton:pressed{background:rgba(255,255,255,40);}"_s;
    // Makes a borderless square button with 6 px around its icon and a corner radius of half its
    // side: size 44 gives a 56 px button with radius 28, so the pressed background is a circle.
    auto buton = [&](const QString& nume, const QString& eticheta, int marime, std::function<void()> f) {
        auto* b = new QToolButton(panou_);
        b->setObjectName(nume);
        b->setToolTip(eticheta);
        b->setAccessibleName(eticheta);
        b->setCursor(Qt::PointingHandCursor);
        // The button can be reached with Tab, but a click on it does not take the keyboard focus
        // away from where it was.
        b->setFocusPolicy(Qt::TabFocus);
        b->setFixedSize(marime + 12, marime + 12);
        b->setIconSize(QSize(marime, marime));
        b->setStyleSheet(stilButon + u"QToolButton{border-radius:%1px;}"_s.arg((marime + 12) / 2));
        connect(b, &QToolButton::clicked, this, std::move(f));
        return b;
    };
    // Turns an argument-free method of the state into a click handler. The pointer is tested at
    // the click, because the state can be deleted before this page.
    auto cuStare = [this](void (PlaybackScreenState_::*m)()) {
        return [this, m] {
            if (stare_)
                (stare_.data()->*m)();
        };
    };

    auto* inapoi = buton(u"inapoi"_s, u"Înapoi"_s, 24, [this] { ui::Navigator::inchide(this); });
    inapoi->setIcon(ui::iconDin(ui::pictograme::inapoi(), Qt::white, 24));
    rand->addWidget(inapoi);

    auto* titlu = new EtichetaTaiata;
    titlu->setObjectName(u"titluEcranComplet"_s);
    QFont f = titlu->font();
    f.setPixelSize(15);
    f.setWeight(QFont::DemiBold);
    titlu->setFont(f);
    QPalette alb = titlu->palette();
    alb.setColor(QPalette::WindowText, Qt::white);
    alb.setColor(QPalette::ButtonText, Qt::white);
    titlu->setPalette(alb);
    titlu_ = titlu;
    rand->addWidget(titlu_, 1);

    auto* inapoi10 = buton(u"inapoi10"_s, u"Înapoi 10 secunde"_s, 26, [this] {
        // The position label is not changed here; reconstruieste() writes it from the state's
        // secunda().
        if (stare_)
            stare_->_salt(-10);
    });
    inapoi10->setIcon(ui::iconDin(salt10(false), Qt::white, 26));
    rand->addWidget(inapoi10);

    // Created without an icon on purpose of the first refresh: actualizeazaRedarea() takes a null
    // icon as the sign that the button was not drawn yet.
    playPauza_ = buton(u"playPauza"_s, u"Redă"_s, 44, cuStare(&PlaybackScreenState_::_playPauza));
    rand->addWidget(playPauza_);

    auto* inainte10 = buton(u"inainte10"_s, u"Înainte 10 secunde"_s, 26, [this] {
        if (stare_)
            stare_->_salt(10);
    });
    inainte10->setIcon(ui::iconDin(salt10(true), Qt::white, 26));
    rand->addWidget(inainte10);

    ora_ = new QLabel(panou_);
    ora_->setObjectName(u"oraEcranComplet"_s);
    ora_->setTextFormat(Qt::PlainText);
    QFont fo = ora_->font();
    fo.setPixelSize(15);
    fo.setBold(true);
    ora_->setFont(fo);
    ora_->setPalette(alb);
    ora_->setAlignment(Qt::AlignCenter);
    // Every digit gets the widest digit's room, so the row does not move as the time runs.
    ora_->setFixedWidth(QFontMetrics(fo).horizontalAdvance(u"88:88:88"_s) + 8);
    rand->addWidget(ora_);

    viteza_ = buton(u"viteza"_s, u"Viteză"_s, 30, cuStare(&PlaybackScreenState_::_urmatoareaViteza));
    QFont fv = viteza_->font();
    fv.setPixelSize(14);
    fv.setBold(true);
    viteza_->setFont(fv);
    // Replaces the 42 px width set by the helper (30 + 12), giving "0.5×" more room, and keeps the
    // width equal for the different speeds so the row stays still.
    viteza_->setFixedWidth(52);
    rand->addWidget(viteza_);

    // Decided once, when the panel is built. For a camera without audio sunet_ stays null, which
    // is why reconstruieste() tests it.
    if (stare_->camera() && stare_->camera()->can(u"audio"_s)) {
        sunet_ = buton(u"sunet"_s, QString(), 24, cuStare(&PlaybackScreenState_::_sunet));
        rand->addWidget(sunet_);
    }

    auto* iesire = buton(u"iesireEcranComplet"_s, u"Ieși din ecranul complet"_s, 24, [this] {
        if (stare_)
            stare_->_pornesteEcranComplet(false);
    });
    iesire->setIcon(ui::iconDin(iesireEcranComplet(), Qt::white, 24));
    rand->addWidget(iesire);

    linie_ = new LinieTimp(panou_);
    linie_->setObjectName(u"linieEcranComplet"_s);
    linie_->setPaleta(LinieTimp::Paleta::Intunecata);
    col->addWidget(linie_);
}

// Copies the state's current values into the existing widgets and gives the bar new data and
// callbacks. With the state gone it returns early and the last values stay on screen.
void EcranComplet::reconstruieste()
{
    if (!stare_)
        return;
    PlaybackScreenState_& s = *stare_;
    inregistrari::ModelZi& zi = s.zi();
    const QString nume = s.camera() ? s.camera()->nume() : QString();
    // The cast holds because construiestePanou() is the one place that sets titlu_, and it stores
    // an EtichetaTaiata.
    static_cast<EtichetaTaiata*>(titlu_)->seteaza(nume + u" · "_s + etichetaZi(zi.zi(), zi._azi()));
    ora_->setText(inregistrari::_hms(s.secunda()));
    viteza_->setText(textViteza(s.viteza()));
    if (sunet_) {
        const QString t = s.mut() ? u"Pornește sunetul"_s : u"Oprește sunetul"_s;
        sunet_->setToolTip(t);
        sunet_->setAccessibleName(t);
        sunet_->setIcon(ui::iconDin(pictogrameLive::difuzor(!s.mut()), Qt::white, 24));
    }
    // The player has to be followed first, since actualizeazaRedarea() reads the play state
    // through jucator_.
    urmaresteJucatorul();
    actualizeazaRedarea();

    LinieTimp::Date d = dateLinieCamera(s);
    QPointer<EcranComplet> eu(this);
    d.laInceput = [eu] {
        if (!eu || !eu->stare_)
            return;
        // The press that begins a drag has already passed through eventFilter(), which started the
        // hide timer. It is stopped here so the panel does not slide away under the finger.
        eu->anuleazaBara();
        eu->stare_->_incepeTras();
    };
    d.laMutare = [eu](int secunda) {
        if (!eu || !eu->stare_)
            return;
        // Stopped again on each move, as another press during the drag may have restarted it.
        eu->anuleazaBara();
        eu->stare_->_trageLa(secunda);
    };
    d.laGata = [eu] {
        // The drag's end rebuilds the page, which replaces this very function: keep a copy.
        const QPointer<EcranComplet> e = eu;
        if (!e || !e->stare_)
            return;
        // Ending the drag comes before _arataBara(), and the page is tested again in between
        // because the state's handlers may have removed it.
        e->stare_->_gataTras();
        if (e)
            e->_arataBara();
    };
    d.laZoom = [eu](double vizibil) {
        // The state takes a zoom factor, not a span: with interval() at 600 and 300 visible it
        // receives 2. The test for vizibil > 0 keeps the division from running on zero.
        if (eu && eu->stare_ && vizibil > 0)
            eu->stare_->_zoomLinie(eu->stare_->interval() / vizibil);
    };
    d.laAtingere = [eu](int secunda) {
        if (eu && eu->stare_)
            eu->stare_->_atingeMarcaj(secunda);
    };
    linie_->seteaza(std::move(d));
}

// A player that is absent, destroyed or not yet initialised counts as not playing, so the button
// then offers "Redă".
bool EcranComplet::redaAcum() const
{
    const platforma::JucatorVideo* j = jucator_.data();
    return j && j->stare().initializat && j->stare().reda;
}

// Play and pause of the player are not always changes of the state: the player's own changes
// turn the button too.
void EcranComplet::urmaresteJucatorul()
{
    platforma::JucatorVideo* j = stare_ && stare_->player() ? stare_->player()->jucator() : nullptr;
    // This runs on each refresh, so an unchanged player must return here; otherwise every refresh
    // would add one more connection to the same signal.
    if (j == jucator_.data())
        return;
    // If the old player was destroyed, jucator_ is already null and Qt has dropped its
    // connections, so there is nothing to disconnect.
    if (jucator_)
        disconnect(jucator_.data(), nullptr, this, nullptr);
    jucator_ = j;
    if (j)
        connect(j, &platforma::JucatorVideo::schimbat, this, &EcranComplet::actualizeazaRedarea);
}

void EcranComplet::actualizeazaRedarea()
{
    const bool reda = redaAcum();
    const QString t = reda ? u"Pauză"_s : u"Redă"_s;
    // The tooltip doubles as the record of what was last drawn, which saves rendering the icon
    // again on refreshes that do not change playback.
    if (playPauza_->toolTip() == t && !playPauza_->icon().isNull())
        return;
    playPauza_->setToolTip(t);
    playPauza_->setAccessibleName(t);
    playPauza_->setIcon(ui::iconDin(cercRedare(reda), Qt::white, 44));
}

// ascundere_ is non-null just while a countdown is pending: cancelling clears it, and so does the
// timer's own callback.
bool EcranComplet::temporizatorActiv() const { return ascundere_ != nullptr; }

void EcranComplet::anuleazaBara() { ascundere_.reset(); }

void EcranComplet::_arataBara()
{
    if (!stare_)
        return;
    anuleazaBara();
    if (!vizibila_)
        seteazaVizibila(true);
    // Tells the delayed call made by showEvent() that the countdown has run once, so it need not
    // show the panel again.
    pornitVreodata_ = true;
    QPointer<EcranComplet> eu(this);
    ascundere_ = stare_->ceas().porneste(std::chrono::milliseconds(ascundereMs), [eu] {
        if (!eu)
            return;
        // Cleared ahead of the drag test, so temporizatorActiv() reports false even when a drag
        // keeps the panel on screen.
        eu->ascundere_.reset();
        // During a drag the panel stays until the drag's end shows it again.
        if (!eu->stare_ || eu->stare_->tras())
            return;
        eu->seteazaVizibila(false);
    });
}

void EcranComplet::seteazaVizibila(bool v)
{
    // A press while the panel is already shown or sliding in stops here, so it extends the time
    // without restarting the slide.
    if (vizibila_ == v)
        return;
    // Set before the animation, because aseazaPanou() and the handler at the animation's end read
    // this flag.
    vizibila_ = v;
    animeaza(v);
}

QPoint EcranComplet::pozitiePanou(bool aratat) const
{
    // On an 800 px page with a 130 px panel, y is 670 when shown and 800 when hidden, just below
    // the bottom edge.
    const int h = panou_->sizeHint().height();
    return {0, aratat ? height() - h : height()};
}

void EcranComplet::aseazaPanou()
{
    // A running slide aims at positions computed from the old page size, so it is stopped before
    // the panel is placed anew.
    if (animatie_)
        animatie_->stop();
    panou_->resize(width(), panou_->sizeHint().height());
    // Under reduced motion the panel rests at its shown position even while hidden, since the fade
    // changes just its opacity.
    panou_->move(pozitiePanou(vizibila_ || ui::MiscareRedusa::activa()));
    // An effect left by an earlier fade keeps its last opacity, so it is brought into line with
    // the flag.
    if (auto* ef = qobject_cast<QGraphicsOpacityEffect*>(panou_->graphicsEffect()))
        ef->setOpacity(vizibila_ ? 1.0 : 0.0);
    panou_->setVisible(vizibila_);
    panou_->raise();
}

void EcranComplet::animeaza(bool aratat)
{
    // Stopping early does not emit finished(), so an interrupted slide-out does not hide a panel
    // that is now coming back.
    if (animatie_)
        animatie_->stop();
    // Nobody would see an animation on a hidden page, so the panel goes directly to its final
    // state.
    if (!isVisible()) {
        aseazaPanou();
        return;
    }
    QPropertyAnimation* a = nullptr;
    if (ui::MiscareRedusa::activa()) {
        // Reduced motion: the panel fades in place.
        auto* ef = qobject_cast<QGraphicsOpacityEffect*>(panou_->graphicsEffect());
        // A new effect starts at the opposite end of the fade. An existing one keeps its value, so
        // a fade reversed at 0.4 continues from 0.4.
        if (!ef) {
            ef = new QGraphicsOpacityEffect(panou_);
            ef->setOpacity(aratat ? 0.0 : 1.0);
            panou_->setGraphicsEffect(ef);
        }
        panou_->move(pozitiePanou(true));
        a = new QPropertyAnimation(ef, "opacity", this);
        a->setStartValue(ef->opacity());
        a->setEndValue(aratat ? 1.0 : 0.0);
    } else {
        // Qt deletes the effect it replaces. Without this, a panel faded out under reduced motion
        // would slide in still transparent.
        panou_->setGraphicsEffect(nullptr);
        a = new QPropertyAnimation(panou_, "pos", this);
        // A visible panel starts from where it is, so a slide reversed halfway turns round without
        // a jump; a hidden one starts below the edge.
        a->setStartValue(panou_->isVisible() ? panou_->pos() : pozitiePanou(false));
        a->setEndValue(pozitiePanou(aratat));
        a->setEasingCurve(QEasingCurve::OutCubic);
    }
    a->setDuration(durataMs);
    panou_->show();
    panou_->raise();
    // The panel stays visible while it leaves and is hidden at the end, which also takes its
    // buttons out of the Tab order. The flag is read again in case the panel was called back
    // meanwhile.
    if (!aratat)
        connect(a, &QAbstractAnimation::finished, panou_, [this] {
            if (!vizibila_)
                panou_->hide();
        });
    animatie_ = a;
    a->start(QAbstractAnimation::DeleteWhenStopped);
}

void EcranComplet::resizeEvent(QResizeEvent* ev)
{
    QWidget::resizeEvent(ev);
    // The page has no layout, so the swipe area is sized by hand; aseazaPanou() then raises the
    // panel above it.
    glisare_->setGeometry(rect());
    aseazaPanou();
}

void EcranComplet::showEvent(QShowEvent* ev)
{
    QWidget::showEvent(ev);
    // Show events can come again without a hide event handled here in between, so the flag pairs
    // each installation with one removal.
    if (!filtru_) {
        qApp->installEventFilter(this);
        filtru_ = true;
    }
    aseazaPanou();
    if (primaAratare_)
        return;
    primaAratare_ = true;
    // Opened already in full screen: once the first frame is on, the panel shows again, which
    // starts its timer.
    if (vizibila_ && !pornitVreodata_)
        QMetaObject::invokeMethod(this, [eu = QPointer(this)] {
            // A press or a call from the state may have started the countdown while this call was
            // queued; then nothing is left to do.
            if (eu && !eu->pornitVreodata_)
                eu->_arataBara();
        }, Qt::QueuedConnection);
}

void EcranComplet::hideEvent(QHideEvent* ev)
{
    QWidget::hideEvent(ev);
    // A hidden page stops watching the application's presses; the next showEvent() installs the
    // filter again.
    if (filtru_) {
        qApp->removeEventFilter(this);
        filtru_ = false;
    }
}

bool EcranComplet::eventFilter(QObject* obiect, QEvent* ev)
{
    switch (ev->type()) {
    case QEvent::MouseButtonPress:
    // The second press of a quick pair arrives as a double click and not as a press, so it is
    // listed to restart the countdown too.
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
    case QEvent::TabletPress: {
        auto* w = qobject_cast<QWidget*>(obiect);
        // An application filter sees events for windows and for widgets outside this page as well;
        // the cast and the ancestor test drop those.
        if (w && (w == this || isAncestorOf(w)))
            _arataBara();
        break;
    }
    default:
        break;
    }
    return false;
}

#include "moc_ecran_complet.cpp"
