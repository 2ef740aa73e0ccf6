/*
 * Magnifies a child widget or a player's picture and lets the user move around in it. Touch,
 * touchpad, mouse, wheel, keys and accessibility actions lead to seteaza, which stores the
 * transformation t_ and applies it. A player is told which part of the frame to show, while a
 * plain child is resized and moved. _actualizeaza then brings the chip and the state sent to
 * live::_zoomActiv into line. The pinch, the wheel and the mouse drag first stop a running
 * animation, whose next step would overwrite their result.
 */
#include "media/live/zoom_imagine.h"

#include "nucleu/live/zoom_activ.h"
#include "ui/desen.h"
#include "ui/navigator.h"

#include "jucator_video.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QTouchEvent>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <cmath>

namespace {

// One notch of the wheel (120 eighths of a degree) scales by this much.
constexpr qreal factorRotita = 1.25;

QString zecimala(qreal v) { return QString::number(v, 'f', 1); }

// The zoom-out-map icon: four arrows from the centre towards the corners.
void pictogramaHarta(QPainter& p, const QRectF& r, const QColor& c)
{
    p.save();
    p.setPen(ui::creion(c, r.width() * 0.1, Qt::SquareCap));
    const qreal m = r.width() * 0.12, v = r.width() * 0.3;
    const QPointF colturi[4] = {r.topLeft() + QPointF(m, m), r.topRight() + QPointF(-m, m),
                                r.bottomLeft() + QPointF(m, -m), r.bottomRight() + QPointF(-m, -m)};
    for (const QPointF& k : colturi) {
        // The signs point from the corner towards the centre, so the same three strokes serve all
        // four arrows: two arms along the edges and the diagonal shaft.
        const qreal sx = k.x() < r.center().x() ? 1 : -1, sy = k.y() < r.center().y() ? 1 : -1;
        p.drawLine(k, k + QPointF(sx * v, 0));
        p.drawLine(k, k + QPointF(0, sy * v));
        p.drawLine(k, k + QPointF(sx * v * 0.9, sy * v * 0.9));
    }
    p.restore();
}

// What accessibility tools see of the picture: its zoom as the value, and the increase and
// decrease actions.
class AccesZoom : public QAccessibleWidget {
public:
    explicit AccesZoom(ZoomImagine* z) : QAccessibleWidget(z, QAccessible::Graphic) {}
    ZoomImagine* zoom() const { return static_cast<ZoomImagine*>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return zoom()->valoareAccesibila();
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override
    {
        return QAccessibleWidget::actionNames() << increaseAction() << decreaseAction();
    }
    QString localizedActionName(const QString& a) const override
    {
        if (a == increaseAction())
            return QStringLiteral("mai mare");
        if (a == decreaseAction())
            return QStringLiteral("mai mic");
        return QAccessibleWidget::localizedActionName(a);
    }
    void doAction(const QString& a) override
    {
        if (a == increaseAction())
            zoom()->maiMare();
        else if (a == decreaseAction())
            zoom()->maiMic();
        else
            QAccessibleWidget::doAction(a);
    }
};

QAccessibleInterface* fabricaAcces(const QString& clasa, QObject* o)
{
    // Returning null leaves the object to the other factories. Qt asks with each class name up the
    // inheritance chain, so a subclass is matched as well.
    if (clasa == QLatin1String("ZoomImagine") && o && o->isWidgetType())
        return new AccesZoom(static_cast<ZoomImagine*>(o));
    return nullptr;
}

} // namespace

// The magnification chip: "×2.5" beside the zoom-out-map icon on translucent black, a
// stadium at least 44 × 44; a click returns to the whole picture.
class ZoomImagine::Chip : public QAbstractButton {
public:
    explicit Chip(QWidget* parinte) : QAbstractButton(parinte)
    {
        setCursor(Qt::PointingHandCursor);
        // Tab reaches the chip, but a click on it does not take the focus, so the picture keeps
        // receiving the plus and minus keys.
        setFocusPolicy(Qt::TabFocus);
        setFont(ui::fontPx(14, QFont::DemiBold));
    }
    void seteaza(qreal scara)
    {
        setText(u'×' + zecimala(scara));
        setAccessibleName(QStringLiteral("Revino la imaginea întreagă, acum mărită de ") + zecimala(scara)
                          + QStringLiteral(" ori"));
        // No layout manages the chip, so it resizes itself to each new text; _actualizeaza relies
        // on that width to centre it.
        resize(sizeHint());
    }
    QSize sizeHint() const override
    {
        const int text = fontMetrics().horizontalAdvance(this->text());
        // Padding, icon, gap, text, padding: a 30-px text gives 12 + 18 + 6 + 30 + 14 = 80.
        return QSize(std::max(44, 12 + 18 + 6 + text + 14), 44);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = rect();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 204));
        p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
        pictogramaHarta(p, QRectF(12, (r.height() - 18) / 2, 18, 18), Qt::white);
        p.setPen(Qt::white);
        p.setFont(font());
        p.drawText(QRectF(12 + 18 + 6, 0, r.width() - 36 - 8, r.height()), Qt::AlignVCenter | Qt::AlignLeft, text());
        if (hasFocus()) {
            p.setPen(ui::creion(QColor(255, 255, 255, 160), 2));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(r.adjusted(1, 1, -1, -1), r.height() / 2 - 1, r.height() / 2 - 1);
        }
    }
};

ZoomImagine::ZoomImagine(QWidget* copil, QWidget* parinte) : ZoomImagine(copil, nullptr, parinte) {}

ZoomImagine::ZoomImagine(platforma::JucatorVideo* jucator, QWidget* parinte)
    : ZoomImagine(jucator ? jucator->imagine() : nullptr, jucator, parinte)
{
}

ZoomImagine::ZoomImagine(QWidget* copil, platforma::JucatorVideo* jucator, QWidget* parinte)
    : QWidget(parinte), copil_(copil), jucator_(jucator)
{
    // The local static installs the factory once per process, when the first zoom is built.
    static const bool fabrica = [] {
        QAccessible::installFactory(fabricaAcces);
        return true;
    }();
    Q_UNUSED(fabrica);
    // Without this attribute Qt would turn touches into mouse events, and a second finger could
    // not be followed.
    setAttribute(Qt::WA_AcceptTouchEvents);
    setFocusPolicy(Qt::StrongFocus);
    if (copil_) {
        copil_->setParent(this);
        copil_->setGeometry(rect());
        copil_->show();
    }
    if (jucator_)
        jucator_->arataParte(QRectF(0, 0, 1, 1));
    chip_ = new Chip(this);
    chip_->hide();
    connect(chip_, &QAbstractButton::clicked, this, [this] { _anima(1, 0, 0); });
}

ZoomImagine::~ZoomImagine()
{
    if (anim_)
        anim_->stop();
    // Withdraws the zoomed state only if this zoom had announced it, so each true sent is followed
    // by one false.
    if (marit_)
        live::_zoomActiv(false);
    // A player that outlives this zoom shows its whole frame again.
    if (jucator_)
        jucator_->arataParte(QRectF(0, 0, 1, 1));
}

// ---- the transformation ----------------------------------------------------------------------

ZoomImagine::Transformare ZoomImagine::acopera(Transformare t, QSizeF marime)
{
    // The scale is limited first because the offsets' range depends on it. In an area 400 wide,
    // scale 2 allows x from −400 to 0, while scale 1 allows only 0; within that range no empty
    // strip shows at an edge.
    t.scara = std::clamp(t.scara, scaraMinima, scaraMaxima);
    t.x = std::clamp(t.x, -marime.width() * (t.scara - 1), 0.0);
    t.y = std::clamp(t.y, -marime.height() * (t.scara - 1), 0.0);
    return t;
}

ZoomImagine::Transformare ZoomImagine::tintaZoom(Transformare acum, QPointF p, qreal tinta, QSizeF marime)
{
    const qreal s = std::clamp(tinta, scaraMinima, scaraMaxima);
    // A target this close to 1 becomes the default transformation, so repeated small steps do not
    // leave a remainder of zoom or offset.
    if (s <= 1.001)
        return {};
    // Keeps the picture point under p in place. From scale 1 and x = 0, with p at 100 and target
    // 2, k is 2 and x becomes 100 − 100 × 2 = −100; the point then lies at 100 × 2 − 100 = 100
    // again. Near an edge the limits may shift it.
    const qreal k = s / acum.scara;
    return acopera({s, p.x() - (p.x() - acum.x) * k, p.y() - (p.y() - acum.y) * k}, marime);
}

QRectF ZoomImagine::parteVizibila() const
{
    // Before the first resize the area may be empty; a size of 1 avoids dividing by zero.
    const qreal w = marime_.width() > 0 ? marime_.width() : 1, h = marime_.height() > 0 ? marime_.height() : 1;
    // In fractions of the frame: 400 wide, scale 2 and x = −100 give a left edge of 100 / 800 =
    // 0.125 and a width of 0.5.
    return QRectF(-t_.x / (t_.scara * w), -t_.y / (t_.scara * h), 1 / t_.scara, 1 / t_.scara);
}

QString ZoomImagine::textScara() const { return t_.scara > pragMarit ? u'×' + zecimala(t_.scara) : QString(); }

QString ZoomImagine::valoareAccesibila() const
{
    return t_.scara > pragMarit ? QStringLiteral("mărit de ") + zecimala(t_.scara) + QStringLiteral(" ori")
                                : QStringLiteral("nemărit");
}

void ZoomImagine::seteaza(Transformare t)
{
    // A drag that only pushes against a limit yields the same transformation and costs no further
    // work.
    if (t == t_)
        return;
    t_ = t;
    aplicaCopilului();
    _actualizeaza();
}

void ZoomImagine::aplicaCopilului()
{
    // A player crops the frame itself. A plain child really grows beyond the area, which clips it:
    // at scale 2 a 400-px area holds an 800-px child.
    if (jucator_)
        jucator_->arataParte(parteVizibila());
    else if (copil_)
        copil_->setGeometry(QRectF(t_.x, t_.y, marime_.width() * t_.scara, marime_.height() * t_.scara).toRect());
}

void ZoomImagine::_actualizeaza()
{
    // Two fingers count as zoomed even at scale 1; the chip, in contrast, depends on the scale
    // alone.
    const bool zoomed = degete_ >= 2 || t_.scara > pragMarit;
    // Only changes are announced. marit_ holds what was last sent, and the destructor reads it.
    if (zoomed != marit_) {
        marit_ = zoomed;
        live::_zoomActiv(zoomed);
    }
    const bool chip = t_.scara > pragMarit;
    if (chip) {
        chip_->seteaza(t_.scara);
        // The width is read after seteaza has resized the chip to its text.
        chip_->move((width() - chip_->width()) / 2, 8);
        chip_->raise();
    }
    chip_->setVisible(chip);
}

void ZoomImagine::_zoomLa(QPointF p, qreal tinta)
{
    const Transformare t = tintaZoom(t_, p, tinta, marime_);
    _anima(t.scara, t.x, t.y);
}

// Keys and accessibility actions carry no position, so the zoom is about the centre of the area.
// The factor applies to the scale shown now, even in the middle of an animation.
void ZoomImagine::maiMare() { _zoomLa(QPointF(marime_.width() / 2, marime_.height() / 2), t_.scara * factorAccesibil); }

void ZoomImagine::maiMic() { _zoomLa(QPointF(marime_.width() / 2, marime_.height() / 2), t_.scara / factorAccesibil); }

void ZoomImagine::_anima(qreal s, qreal x, qreal y)
{
    // Created at the first use and reused afterwards; the code that stops it therefore checks for
    // null.
    if (!anim_) {
        anim_ = new QVariantAnimation(this);
        anim_->setDuration(durataMs);
        anim_->setStartValue(0.0);
        anim_->setEndValue(1.0);
        connect(anim_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { _pas(v.toReal()); });
    }
    anim_->stop();
    // Starts from what is shown now, so a new target during a running animation goes on without a
    // jump.
    de_ = t_;
    spre_ = {s, x, y};
    anim_->start();
}

void ZoomImagine::_pas(qreal valoare)
{
    // The animation itself runs linearly and the curve is applied here: halfway through, 0.5
    // becomes 1 − 0.125 = 0.875, so a zoom from 1 to 3 is already at 2.75.
    const qreal t = ui::curbe::easeOutCubic(valoare);
    // No clamping is needed between the ends: scale and offsets advance by the same fraction and
    // the limits grow linearly with the scale, so two ends that cover the area give steps that
    // cover it.
    seteaza({de_.scara + (spre_.scara - de_.scara) * t, de_.x + (spre_.x - de_.x) * t, de_.y + (spre_.y - de_.y) * t});
}

void ZoomImagine::opresteAnimatia()
{
    if (anim_)
        anim_->stop();
}

// ---- layout and painting ---------------------------------------------------------------------

void ZoomImagine::resizeEvent(QResizeEvent*)
{
    marime_ = size();
    // A player's picture keeps the area's size; it crops itself.
    if (jucator_ && copil_)
        copil_->setGeometry(rect());
    // A smaller area must still be covered: the offsets come back within its limits.
    t_ = acopera(t_, marime_);
    // Applied directly, not through seteaza, which would return early on an unchanged
    // transformation although the child's geometry also depends on marime_.
    aplicaCopilului();
    _actualizeaza();
}

// ---- gestures --------------------------------------------------------------------------------

bool ZoomImagine::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        atingere(static_cast<QTouchEvent*>(e));
        // Accepting the begin event is what brings the later updates and the end of the touch to
        // this widget.
        e->accept();
        return true;
    case QEvent::NativeGesture: {
        // A pinch of a touchpad, where the platform delivers one: scales about the pointer.
        auto* g = static_cast<QNativeGestureEvent*>(e);
        if (g->gestureType() != Qt::ZoomNativeGesture)
            break;
        opresteAnimatia();
        // The gesture's value is an increment: 0.1 multiplies the current scale by 1.1.
        seteaza(tintaZoom(t_, g->position(), t_.scara * (1 + g->value()), marime_));
        e->accept();
        return true;
    }
    default:
        break;
    }
    return QWidget::event(e);
}

void ZoomImagine::atingere(QTouchEvent* e)
{
    // Holds the fingers still down. After a cancel it stays empty, which resets the state as if
    // all had been lifted.
    QList<const QEventPoint*> jos;
    if (e->type() != QEvent::TouchCancel) {
        for (const QEventPoint& p : e->points())
            if (p.state() != QEventPoint::Released)
                jos.append(&p);
    }
    // The zoomed state follows the fingers before the scale changes.
    if (int(jos.size()) != degete_) {
        degete_ = int(jos.size());
        _actualizeaza();
    }
    QList<int> id;
    for (const QEventPoint* p : jos)
        id.append(p->id());
    // True when the first two fingers differ from those of the previous event, because one was
    // added, lifted or swapped. The stored references then belong to other fingers, and using them
    // would make the picture jump.
    const bool nou = id.mid(0, 2) != puncte_;
    puncte_ = id.mid(0, 2);

    if (jos.size() >= 2) {
        const QPointF a = jos[0]->position(), b = jos[1]->position();
        const QPointF centru = (a + b) / 2;
        const qreal d = std::hypot(a.x() - b.x(), a.y() - b.y());
        // The first event of a pinch only records its start: the distance, the scale and the
        // picture point under the midpoint. A distance of 0 is never kept as a divisor. With the
        // midpoint at 200, x = −100 and scale 2, that point is 300 / 2 = 150.
        if (nou || distanta0_ <= 0) {
            opresteAnimatia();
            distanta0_ = d;
            scara0_ = t_.scara;
            scena0_ = (centru - QPointF(t_.x, t_.y)) / t_.scara;
            return;
        }
        // Worked out from the start of the pinch, so errors do not add up. If that start is spread
        // from 100 to 150 px, the scale is 2 × 1.5 = 3 and x is 200 − 150 × 3 = −250, before the
        // limits. Moving both fingers together pans.
        const qreal s = std::clamp(scara0_ * d / distanta0_, scaraMinima, scaraMaxima);
        seteaza(acopera({s, centru.x() - scena0_.x() * s, centru.y() - scena0_.y() * s}, marime_));
    } else if (jos.size() == 1) {
        // Forces the next two-finger event to record a fresh start.
        distanta0_ = 0;
        const QPointF p = jos[0]->position();
        // A finger left over from a pinch counts as new, so its first event only stores the
        // position and the picture moves from the next one.
        if (!nou && t_.scara > 1)
            seteaza(acopera({t_.scara, t_.x + p.x() - ultimDeget_.x(), t_.y + p.y() - ultimDeget_.y()}, marime_));
        ultimDeget_ = p;
    } else {
        distanta0_ = 0;
    }
}

void ZoomImagine::mousePressEvent(QMouseEvent* e)
{
    // An unmagnified picture leaves the drag to the widgets around it (the camera swipe).
    if (e->button() != Qt::LeftButton || t_.scara <= 1.001) {
        e->ignore();
        return;
    }
    opresteAnimatia();
    trage_ = true;
    ultimMouse_ = e->position();
}

void ZoomImagine::mouseMoveEvent(QMouseEvent* e)
{
    if (!trage_) {
        e->ignore();
        return;
    }
    // Measured from the previous event, not from the press: after pushing past an edge, the
    // picture moves as soon as the pointer turns back.
    const QPointF d = e->position() - ultimMouse_;
    ultimMouse_ = e->position();
    seteaza(acopera({t_.scara, t_.x + d.x(), t_.y + d.y()}, marime_));
}

void ZoomImagine::mouseReleaseEvent(QMouseEvent* e)
{
    // A release that ends no drag goes on to the parent, like the press that was ignored.
    if (!trage_)
        e->ignore();
    trage_ = false;
}

void ZoomImagine::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) {
        e->ignore();
        return;
    }
    // The second press of a double click is the double tap: it acts at once.
    trage_ = false;
    punctDublu_ = e->position();
    // Past the threshold the whole picture returns; otherwise the target is 3 whatever the present
    // scale, about the clicked point.
    if (t_.scara > pragDubluInapoi)
        _anima(1, 0, 0);
    else
        _zoomLa(punctDublu_, 3);
}

void ZoomImagine::wheelEvent(QWheelEvent* e)
{
    // Finer wheels send fractions of a notch: 60 gives 0.5 and a factor of about 1.118, while two
    // notches give 1.5625. A purely horizontal turn gives 0 and is left to the parent.
    const qreal treceri = e->angleDelta().y() / 120.0;
    if (treceri == 0) {
        e->ignore();
        return;
    }
    opresteAnimatia();
    seteaza(tintaZoom(t_, e->position(), t_.scara * std::pow(factorRotita, treceri), marime_));
}

void ZoomImagine::keyPressEvent(QKeyEvent* e)
{
    // The equals key counts as plus, since on many keyboards plus is the same key with Shift.
    if (e->key() == Qt::Key_Plus || e->key() == Qt::Key_Equal)
        maiMare();
    else if (e->key() == Qt::Key_Minus)
        maiMic();
    else
        QWidget::keyPressEvent(e);
}

#include "moc_zoom_imagine.cpp"
