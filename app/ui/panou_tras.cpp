/*
 * Lays a draggable card over the bottom of its parent and keeps its height as a fraction of the
 * parent's. Drags, handle keys and `seteazaFractie` set the target `tinta_`; the height shown,
 * `fractie_`, then changes through `aplica`, at once or step by step from the animation, and
 * `aseaza` turns it into geometry. A release or an arrow key asks `oprire` for one of the stops in
 * `opriri`. A press stops the animation first, so that it cannot fight the pointer.
 */
#include "ui/panou_tras.h"

#include "ui/blocuri.h"
#include "ui/desen.h"
#include "ui/theme.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

constexpr int razaColt = 20;
constexpr int inaltimeManer = 22;
constexpr int umbraSus = 8; // room kept above the panel's card for its shadow

// The handle: a strip with the 38 × 4 bar in its middle; takes focus for the keys.
class Maner : public QWidget {
public:
    Maner()
    {
        setFixedHeight(inaltimeManer);
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::SizeVerCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(cuOpacitate(kMut(), 0.4));
        // Vertically 9 + 4 + 9 fills the 22-px strip; the focus ring grows the bar to 50 × 14,
        // which still fits.
        const QRectF bara(width() / 2.0 - 19, 9, 38, 4);
        p.drawRoundedRect(bara, 2, 2);
        if (hasFocus()) {
            p.setBrush(Qt::NoBrush);
            p.setPen(creion(kTxt(), 1.5));
            p.drawRoundedRect(bara.adjusted(-6, -5, 6, 5), 6, 6);
        }
    }
};

} // namespace

PanouTras::PanouTras(QWidget* continut, OptiuniPanouTras optiuni, QWidget* parinte)
    : QWidget(parinte), o_(std::move(optiuni)), maner_(new Maner), derulare_(derulareVerticala(continut)),
      animatie_(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("panouTras"));
    // The order matters: `maxim` is clamped against the corrected `minim`, so the range in
    // `limiteaza` is never inverted; 0.6 and 0.5 become 0.6 and 0.6.
    o_.minim = std::clamp(o_.minim, 0.0, 1.0);
    o_.maxim = std::clamp(o_.maxim, o_.minim, 1.0);
    fractie_ = tinta_ = limiteaza(o_.initial);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, umbraSus, 0, 0);
    l->setSpacing(0);
    maner_->setObjectName(QStringLiteral("manerPanou"));
    l->addWidget(maner_);
    l->addWidget(derulare_, 1);
    maner_->installEventFilter(this);
    animatie_->setDuration(200);
    animatie_->setEasingCurve(QEasingCurve::OutCubic);
    connect(animatie_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { aplica(v.toDouble()); });
    if (parinte)
        parinte->installEventFilter(this);
    aseaza();
}

PanouTras::~PanouTras() = default;

double PanouTras::limiteaza(double f) const { return std::clamp(f, o_.minim, o_.maxim); }

int PanouTras::inaltimeParinte() const { return parentWidget() ? parentWidget()->height() : 0; }

// Both extremes are in the list even without `fixari`, so `oprire` can take its first and last
// unchecked. Stops on or outside the extremes are dropped.
QList<double> PanouTras::opriri() const
{
    QList<double> r {o_.minim};
    for (double f : o_.fixari)
        if (f > o_.minim && f < o_.maxim)
            r.append(f);
    r.append(o_.maxim);
    std::sort(r.begin(), r.end());
    return r;
}

double PanouTras::oprire(double f, double viteza) const
{
    const QList<double> o = opriri();
    // A flick takes the next stop strictly beyond `f`; the 1e-9 keeps rounding from choosing the
    // stop it stands on. With stops 0.14, 0.34 and 0.85, a flick up from 0.5 gives 0.85, while a
    // slow release there gives 0.34 (0.16 away against 0.35).
    if (viteza > vitezaFlick) {
        for (double x : o)
            if (x > f + 1e-9)
                return x;
        return o.last();
    }
    if (viteza < -vitezaFlick) {
        for (auto i = o.size() - 1; i >= 0; --i)
            if (o[i] < f - 1e-9)
                return o[i];
        return o.first();
    }
    return *std::min_element(o.begin(), o.end(), [f](double a, double b) { return std::abs(a - f) < std::abs(b - f); });
}

void PanouTras::seteazaFractie(double f, bool animat)
{
    animatie_->stop();
    // Set before the panel arrives, so a second arrow key during the animation steps on from the
    // target.
    tinta_ = limiteaza(f);
    if (!animat || !isVisible()) {
        aplica(tinta_);
        return;
    }
    animatie_->setStartValue(fractie_);
    animatie_->setEndValue(tinta_);
    animatie_->start();
}

void PanouTras::aplica(double f)
{
    f = limiteaza(f);
    const bool schimbat = f != fractie_;
    fractie_ = f;
    aseaza();
    if (schimbat)
        Q_EMIT fractieSchimbata(fractie_);
}

void PanouTras::aseaza()
{
    const QWidget* p = parentWidget();
    if (!p)
        return;
    // In a parent 800 px high, 0.34 gives a card of 272 px: the widget starts at 520 and is 280
    // high, its top 8 px being the shadow's room.
    const int h = int(std::lround(fractie_ * p->height()));
    setGeometry(0, p->height() - h - umbraSus, p->width(), h + umbraSus);
    raise();
}

bool PanouTras::eventFilter(QObject* o, QEvent* e)
{
    if (o == parentWidget() && e->type() == QEvent::Resize)
        aseaza();
    if (o == maner_ && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        const QList<double> op = opriri();
        double t = tinta_;
        switch (k->key()) {
        case Qt::Key_Up:
            // Twice the flick threshold makes `oprire` take the next stop rather than the nearest.
            t = oprire(tinta_, 2 * vitezaFlick);
            break;
        case Qt::Key_Down:
            t = oprire(tinta_, -2 * vitezaFlick);
            break;
        case Qt::Key_Home:
            t = op.last();
            break;
        case Qt::Key_End:
            t = op.first();
            break;
        default:
            return QWidget::eventFilter(o, e);
        }
        seteazaFractie(t, true);
        return true;
    }
    return QWidget::eventFilter(o, e);
}

void PanouTras::mousePressEvent(QMouseEvent* e)
{
    // Moves divide by the parent's height, so a drag must not start when it is zero.
    if (e->button() != Qt::LeftButton || inaltimeParinte() <= 0) {
        QWidget::mousePressEvent(e);
        return;
    }
    animatie_->stop();
    trage_ = true;
    // Global, because the panel moves under the pointer and local coordinates would shift with it.
    yApasare_ = e->globalPosition().y();
    fractieApasare_ = fractie_;
    urme_ = {{qint64(e->timestamp()), yApasare_}};
    e->accept();
}

void PanouTras::mouseMoveEvent(QMouseEvent* e)
{
    if (!trage_) {
        QWidget::mouseMoveEvent(e);
        return;
    }
    const double y = e->globalPosition().y();
    urme_.append({qint64(e->timestamp()), y});
    while (urme_.size() > 6)
        urme_.removeFirst();
    tinta_ = limiteaza(fractieApasare_ + (yApasare_ - y) / inaltimeParinte());
    aplica(tinta_);
    e->accept();
}

void PanouTras::mouseReleaseEvent(QMouseEvent* e)
{
    if (!trage_) {
        QWidget::mouseReleaseEvent(e);
        return;
    }
    trage_ = false;
    double viteza = 0;
    // The speed over the moves of the last 100 ms before the release (upwards positive), by
    // the events' own times.
    const qint64 acum = qint64(e->timestamp());
    // The oldest sample in the window gives the speed; `acum > t` also avoids dividing by zero.
    // From y 600 to 560 in 50 ms is 800 px/s, a flick; after a rest of over 100 ms the speed stays
    // 0 and the nearest stop wins.
    for (const auto& [t, y] : std::as_const(urme_))
        if (acum - t <= 100 && acum > t) {
            viteza = (y - e->globalPosition().y()) * 1000.0 / double(acum - t);
            break;
        }
    seteazaFractie(oprire(fractie_, viteza), true);
    e->accept();
}

void PanouTras::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF card(0, umbraSus, width(), height() - umbraSus);
    QPainterPath forma;
    // Only the top corners are round, since the bottom edge lies on the parent's.
    forma.moveTo(card.bottomLeft());
    forma.lineTo(card.left(), card.top() + razaColt);
    forma.arcTo(QRectF(card.left(), card.top(), 2 * razaColt, 2 * razaColt), 180, -90);
    forma.lineTo(card.right() - razaColt, card.top());
    forma.arcTo(QRectF(card.right() - 2 * razaColt, card.top(), 2 * razaColt, 2 * razaColt), 90, -90);
    forma.lineTo(card.bottomRight());
    forma.closeSubpath();
    umbra(p, forma, QColor(0, 0, 0, 0x40), 5);
    p.fillPath(forma, kCard());
}

} // namespace ui

#include "moc_panou_tras.cpp"
