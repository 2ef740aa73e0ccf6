/*
 * Holds three wrappers that animate a child widget: Aparitie fades and lifts it in once, Schimbare
 * crossfades from one content to the next, and ApasareArc shrinks it while pressed. Each drives a
 * value from 0 to 1, or a scale, through a QVariantAnimation and applies it with a graphics
 * effect, so layout and geometry stay untouched. The effects are removed or disabled at rest,
 * which lets the child paint directly.
 */
#include "ui/miscare.h"
#include "ui/navigator.h"
#include "ui/theme.h"

#include <QEvent>
#include <QGraphicsEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <cmath>
#include <typeinfo>

namespace ui {

// Draws the child from a pixmap, faded by v and shifted down by what remains of the distance. The
// child's real geometry does not move, so clicks and layout use the final place.
class Aparitie::Efect : public QGraphicsEffect {
public:
    Efect(qreal d, QObject* parinte) : QGraphicsEffect(parinte), d_(d) {}
    qreal v = 0;
    void seteaza(qreal x)
    {
        v = x;
        update();
    }
    // The picture is drawn up to d_ below its place, so the area grows by that much; otherwise the
    // lower edge would be clipped.
    QRectF boundingRectFor(const QRectF& r) const override { return r.adjusted(0, 0, 0, d_); }

protected:
    void draw(QPainter* p) override
    {
        if (v <= 0)
            return;
        QPoint decalaj;
        const QPixmap px = sourcePixmap(Qt::LogicalCoordinates, &decalaj, QGraphicsEffect::NoPad);
        p->save();
        p->setOpacity(v);
        // With d_ = 12 and v = 0.5 the child is drawn 6 pixels low; at v = 1 it is in place.
        p->drawPixmap(QPointF(decalaj) + QPointF(0, (1 - v) * d_), px);
        p->restore();
    }

private:
    qreal d_;
};

Aparitie::Aparitie(QWidget* copil, int index, qreal distanta, QWidget* parinte)
    : QWidget(parinte), copil_(copil), index_(index), distanta_(distanta)
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    if (copil)
        l->addWidget(copil);
    // With reduced motion, or without a child, the appearance counts as finished from the start:
    // no effect is made and valoare() is 1.
    if (MiscareRedusa::activa() || !copil) {
        terminata_ = true;
        return;
    }
    efect_ = new Efect(distanta_, copil);
    copil->setGraphicsEffect(efect_);
}

Aparitie::~Aparitie() = default;

// Staggers the first ten rows: index 3 waits 105 ms and index 9 waits 315. From 10 on, or for a
// negative index, there is no wait, so rows further down a list do not lag.
int Aparitie::intarziere(int index) { return (index >= 0 && index < 10) ? index * 35 : 0; }

qreal Aparitie::valoare() const
{
    if (terminata_)
        return 1;
    return efect_ ? efect_->v : 0;
}

void Aparitie::showEvent(QShowEvent*)
{
    // Show events can come again after a hide, so a run that is waiting, started or finished is
    // not begun twice.
    if (pornita_ || terminata_ || programata_)
        return;
    const int ms = intarziere(index_);
    if (ms == 0) {
        porneste();
        return;
    }
    programata_ = true;
    // The timer is tied to this widget, so it does not fire after the widget is destroyed.
    QTimer::singleShot(ms, this, [this] {
        programata_ = false;
        // Left the screen before its turn: it waits for the next showing.
        if (isVisible())
            porneste();
    });
}

void Aparitie::hideEvent(QHideEvent*) {}

void Aparitie::porneste()
{
    if (pornita_ || terminata_)
        return;
    pornita_ = true;
    anim_ = new QVariantAnimation(this);
    anim_->setStartValue(0.0);
    anim_->setEndValue(1.0);
    anim_->setDuration(durata);
    connect(anim_, &QVariantAnimation::valueChanged, this, [this](const QVariant& x) {
        if (efect_)
            efect_->seteaza(curbe::easeOutCubic(x.toReal()));
    });
    connect(anim_, &QVariantAnimation::finished, this, &Aparitie::termina);
    // The animation deletes itself when it stops, so termina() only forgets the pointer.
    anim_->start(QAbstractAnimation::DeleteWhenStopped);
}

void Aparitie::termina()
{
    terminata_ = true;
    anim_ = nullptr;
    // The child is drawn directly again: nothing is left between it and the screen.
    if (copil_ && efect_)
        copil_->setGraphicsEffect(nullptr);
    // Taking the effect off the widget deletes it, so the pointer must not be kept.
    efect_ = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Content switch

Schimbare::Schimbare(QWidget* parinte) : QWidget(parinte)
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
}

Schimbare::~Schimbare() = default;

bool Schimbare::inTranzitie() const { return anim_ != nullptr; }

// Takes over `nou` through the layout and disposes of the previous content. The same widget again
// changes nothing, and null leaves the place empty.
void Schimbare::seteaza(QWidget* nou)
{
    QWidget* vechi = copil_;
    if (nou == vechi)
        return;
    // Compares the dynamic types: new content of the same class replaces the old without a fade,
    // so a mere update of a screen does not flicker.
    const bool acelasiFel = vechi && nou && typeid(*vechi) == typeid(*nou);
    const bool anima = vechi && nou && !acelasiFel && isVisible() && !MiscareRedusa::activa();
    if (anima) {
        // The picture has to be taken before the old widget is removed and hidden; the fade shows
        // this picture while the widget itself is already on its way out.
        vechi_ = vechi->grab();
    }
    if (vechi) {
        layout()->removeWidget(vechi);
        vechi->hide();
        // Deleted later, as the call may come from a signal of the old widget itself.
        vechi->deleteLater();
    }
    copil_ = nou;
    if (!nou)
        return;
    layout()->addWidget(nou);
    nou->show();
    if (!anima)
        return;
    // A fade cut short does not emit finished(), so its clean-up cannot clear the picture just
    // taken for the new one.
    if (anim_) {
        anim_->stop();
        delete anim_;
    }
    auto* efect = new QGraphicsOpacityEffect(nou);
    efect->setOpacity(0);
    nou->setGraphicsEffect(efect);
    v_ = 0;
    anim_ = new QVariantAnimation(this);
    anim_->setStartValue(0.0);
    anim_->setEndValue(1.0);
    anim_->setDuration(durata);
    QPointer<QWidget> pn(nou);
    connect(anim_, &QVariantAnimation::valueChanged, this, [this, efect, pn](const QVariant& x) {
        v_ = x.toReal();
        // `efect` is a plain pointer and dies with the widget or when another effect replaces it.
        // It is used only after the live widget confirms that it still holds it.
        if (pn && pn->graphicsEffect() == efect)
            efect->setOpacity(curbe::easeOutCubic(v_));
        update();
    });
    connect(anim_, &QVariantAnimation::finished, this, [this, pn, efect] {
        anim_->deleteLater();
        anim_ = nullptr;
        vechi_ = QPixmap();
        v_ = 1;
        if (pn && pn->graphicsEffect() == efect)
            pn->setGraphicsEffect(nullptr);
        // One more repaint, to wipe the last trace of the old picture.
        update();
    });
    anim_->start();
}

void Schimbare::paintEvent(QPaintEvent*)
{
    if (vechi_.isNull() || !anim_)
        return;
    QPainter p(this);
    // The old picture fades as v_ grows. It is painted on this widget, hence beneath the new
    // child, which fades in over it.
    p.setOpacity(curbe::easeInCubic(1 - v_));
    const QSizeF m = vechi_.deviceIndependentSize();
    // The picture keeps its own size, at the top and centred across: 300 wide in a width of 400,
    // it starts at x = 50.
    p.drawPixmap(QPointF((width() - m.width()) / 2, 0), vechi_);
}

void Schimbare::resizeEvent(QResizeEvent*) {}

// ---------------------------------------------------------------------------------------------
// Press feedback

class ApasareArc::Efect : public QGraphicsEffect {
public:
    using QGraphicsEffect::QGraphicsEffect;
    qreal s = 1;

protected:
    void draw(QPainter* p) override
    {
        QPoint decalaj;
        const QPixmap px = sourcePixmap(Qt::LogicalCoordinates, &decalaj, QGraphicsEffect::NoPad);
        const QRectF r(QPointF(decalaj), px.deviceIndependentSize());
        p->save();
        p->setRenderHint(QPainter::SmoothPixmapTransform);
        // Moving the centre to the origin and back makes the scale work around the middle: at s =
        // 0.9 a point 10 pixels from the centre is drawn 9 away.
        p->translate(r.center());
        p->scale(s, s);
        p->translate(-r.center());
        p->drawPixmap(r.topLeft(), px);
        p->restore();
    }
};

ApasareArc::ApasareArc(QWidget* copil, qreal scara, QWidget* parinte) : QWidget(parinte), copil_(copil), scara_(scara)
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    if (!copil)
        return;
    l->addWidget(copil);
    // Watches the child's own presses without taking them: its clicks work as before.
    copil->installEventFilter(this);
    // Inner widgets receive their own presses, so each is watched too. Only those that exist now
    // are covered; widgets added to the child later are not.
    for (QWidget* w : copil->findChildren<QWidget*>())
        w->installEventFilter(this);
    efect_ = new Efect(copil);
    // Disabled at rest, so the child is drawn without the detour through a pixmap until the first
    // press.
    efect_->setEnabled(false);
    copil->setGraphicsEffect(efect_);
}

ApasareArc::~ApasareArc() = default;

bool ApasareArc::eventFilter(QObject* o, QEvent* ev)
{
    switch (ev->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
        apasa(true);
        break;
    case QEvent::MouseButtonRelease:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::Hide:
        // If the child is hidden while pressed, its release may never arrive, so hiding counts as
        // one. An inner widget that hides, such as an icon being swapped, does not end the press.
        if (o == copil_ || ev->type() != QEvent::Hide)
            apasa(false);
        break;
    default:
        break;
    }
    // False lets the event go on to its target.
    return false;
}

void ApasareArc::apasa(bool da)
{
    // One press can pass through several watched widgets on its way up; only the first changes the
    // state.
    if (da == apasat_)
        return;
    apasat_ = da;
    if (!efect_)
        return;
    if (anim_)
        anim_->stop();
    else {
        anim_ = new QVariantAnimation(this);
        connect(anim_, &QVariantAnimation::valueChanged, this, [this](const QVariant& x) {
            s_ = x.toReal();
            efect_->s = s_;
            // The effect works only while the scale differs from 1. The comparison is fuzzy
            // because the animated value is a rounded fraction.
            efect_->setEnabled(!qFuzzyCompare(s_, 1.0));
            efect_->update();
        });
    }
    // Starts from the present scale, so a quick release in mid-press turns back without a jump.
    anim_->setStartValue(s_);
    anim_->setEndValue(da ? scara_ : 1.0);
    anim_->setDuration(da ? 90 : 220);
    // The release curve overshoots, so the child grows slightly past its full size before it
    // settles at 1.
    QEasingCurve c(da ? QEasingCurve::OutCubic : QEasingCurve::OutBack);
    anim_->setEasingCurve(c);
    anim_->start();
}

} // namespace ui

#include "moc_miscare.cpp"
