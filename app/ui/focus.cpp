#include "ui/focus.h"

#include <QAbstractButton>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOption>
#include <QWidget>

namespace ui {

QColor culoareFocus() { return QColor(255, 255, 255, 217); }

bool focusVizibil(const QWidget* w)
{
    if (!w || !w->hasFocus())
        return false;
    const QWidget* f = w->window();
    return f && f->testAttribute(Qt::WA_KeyboardFocusChange);
}

qreal razaControl(const QWidget* w, qreal implicit)
{
    if (!w)
        return implicit;
    bool ok = false;
    const qreal r = w->property("ui_raza").toReal(&ok);
    return ok ? r : implicit;
}

void deseneazaFocus(QPainter& p, const QRectF& contur, qreal raza)
{
    const qreal d = insetFocus + grosimeFocus / 2;
    const QRectF r = contur.adjusted(d, d, -d, -d);
    if (r.width() <= 0 || r.height() <= 0)
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(culoareFocus(), grosimeFocus));
    const qreal rr = std::max<qreal>(0, raza - d);
    p.drawRoundedRect(r, rr, rr);
    p.restore();
}

void StilFocus::drawPrimitive(PrimitiveElement e, const QStyleOption* o, QPainter* p, const QWidget* w) const
{
    if (e != PE_FrameFocusRect)
        return QProxyStyle::drawPrimitive(e, o, p, w);
    // Only while the keyboard moves the focus, like the platform's own.
    if (!o || !(o->state & State_KeyboardFocusChange) || !p)
        return;
    if (qobject_cast<const QAbstractButton*>(w)) {
        deseneazaFocus(*p, QRectF(w->rect()), razaControl(w, 8));
        return;
    }
    deseneazaFocus(*p, QRectF(o->rect), razaControl(w, 4));
}

} // namespace ui
