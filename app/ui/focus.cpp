/*
 * Decides when the keyboard focus ring shows, draws it, and arranges the Tab order of grouped
 * widgets. StilFocus sends the style's focus rectangles through the same drawing function that
 * self-painted controls call, so both get the same ring.
 */
#include "ui/focus.h"

#include <QAbstractButton>
#include <QTabBar>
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
    // Qt keeps this attribute on the window, not on the focused widget.
    const QWidget* f = w->window();
    return f && f->testAttribute(Qt::WA_KeyboardFocusChange);
}

qreal razaControl(const QWidget* w, qreal implicit)
{
    if (!w)
        return implicit;
    bool ok = false;
    // An unset or non-numeric property leaves `ok` false, and the caller's default is used.
    const qreal r = w->property("ui_raza").toReal(&ok);
    return ok ? r : implicit;
}

void ordineTab(const QList<QWidget*>& grupuri)
{
    QWidget* fereastra = nullptr;
    for (QWidget* g : grupuri)
        if (g) {
            fereastra = g->window();
            break;
        }
    if (!fereastra)
        return;
    // The stops of each group in the window's present chain order.
    QList<QList<QWidget*>> opriri(grupuri.size());
    QWidget* w = fereastra;
    // The chain is circular, so the walk ends on returning to the window. All stops are collected
    // before any is moved, since setTabOrder() changes the chain being walked.
    do {
        if (w->focusPolicy() & Qt::TabFocus)
            for (int i = 0; i < grupuri.size(); ++i)
                if (grupuri[i] && (grupuri[i] == w || grupuri[i]->isAncestorOf(w))) {
                    opriri[i].append(w);
                    break;
                }
        w = w->nextInFocusChain();
    } while (w && w != fereastra);
    QWidget* inainte = nullptr;
    for (const auto& grup : opriri)
        for (QWidget* x : grup) {
            // Links each stop to the one before it, across group borders too: groups {a, b} and
            // {c} give a→b, then b→c.
            if (inainte)
                QWidget::setTabOrder(inainte, x);
            inainte = x;
        }
}

void deseneazaFocus(QPainter& p, const QRectF& contur, qreal raza)
{
    // The pen is centred on its path: 2 + 2 / 2 = 3 px inwards puts the ring's outer edge 2 px
    // inside the outline.
    const qreal d = insetFocus + grosimeFocus / 2;
    const QRectF r = contur.adjusted(d, d, -d, -d);
    if (r.width() <= 0 || r.height() <= 0)
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(culoareFocus(), grosimeFocus));
    // The radius shrinks with the inset to stay concentric with the outline: 8 becomes 5, and a
    // radius under 3 becomes square.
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
    // A tab bar asks for the ring around its label's text; around the whole tab it never
    // crosses the letters.
    if (const auto* tb = qobject_cast<const QTabBar*>(w)) {
        // The rectangle's centre tells which tab is meant; when no tab lies there, the ring
        // follows the given rectangle below.
        const int i = tb->tabAt(o->rect.center());
        if (i >= 0) {
            deseneazaFocus(*p, QRectF(tb->tabRect(i)), razaControl(w, 6));
            return;
        }
    }
    deseneazaFocus(*p, QRectF(o->rect), razaControl(w, 4));
}

} // namespace ui
