/*
 * Keeps a transparent child widget stretched over its parent box and paints the corners and the
 * border there. `urmeaza` runs once at construction and again at each resize of the box, which the
 * layer sees through an event filter on its parent.
 */
#include "ui/colturi.h"

#include <QChildEvent>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

namespace ui {

ColturiRotunde::ColturiRotunde(QWidget* cutie, qreal raza, std::optional<QColor> exterior, std::optional<QColor> margine)
    : QWidget(cutie)
    , raza_(raza)
    , exterior_(exterior)
    , margine_(margine)
{
    setObjectName(QStringLiteral("ui_colturi"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    // A child gets no event of its own when its parent is resized, hence the filter.
    if (cutie)
        cutie->installEventFilter(this);
    urmeaza();
    // A child made after its parent is already on screen stays hidden until shown explicitly.
    show();
}

void ColturiRotunde::urmeaza()
{
    QWidget* cutie = parentWidget();
    if (!cutie)
        return;
    setGeometry(cutie->rect());
    raise();
    if (exterior_)
        return;
    // The mask keeps the pixels whose centre lies inside the rounded shape.
    QPainterPath forma;
    forma.addRoundedRect(QRectF(cutie->rect()), raza_, raza_);
    cutie->setMask(QRegion(forma.toFillPolygon().toPolygon()));
}

bool ColturiRotunde::eventFilter(QObject* o, QEvent* ev)
{
    if (o == parentWidget()) {
        if (ev->type() == QEvent::Resize)
            urmeaza();
        else if (ev->type() == QEvent::ChildAdded && static_cast<QChildEvent*>(ev)->child() != this)
            raise(); // a child added later goes under the corners too
    }
    // The event is only watched: the base's answer lets the box handle it as usual.
    return QWidget::eventFilter(o, ev);
}

void ColturiRotunde::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(rect());
    if (exterior_) {
        QPainterPath colturi;
        colturi.addRect(r);
        QPainterPath forma;
        forma.addRoundedRect(r, raza_, raza_);
        // The full rectangle minus the rounded shape leaves just the four corner pieces.
        p.fillPath(colturi.subtracted(forma), *exterior_);
    }
    if (margine_) {
        p.setPen(QPen(*margine_, 1));
        p.setBrush(Qt::NoBrush);
        const qreal m = 0.5; // the line's middle on the pixels' centres
        // The radius shrinks by the same half pixel as the rectangle, so the arcs keep their
        // centres: 14 becomes 13.5.
        p.drawRoundedRect(r.adjusted(m, m, -m, -m), raza_ - m, raza_ - m);
    }
}

} // namespace ui

#include "moc_colturi.cpp"
