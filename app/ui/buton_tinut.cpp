/*
 * Turns mouse, touch and Space input into one held state with a callback at each end. Presses go
 * through apasa() and releases through elibereaza(), and tinut_ is the state the two share: it
 * makes a second press or a second release a no-op. That is why the cancel paths can call
 * elibereaza() without asking whether a press is under way.
 */
#include "ui/buton_tinut.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace ui {

ButonTinut::ButonTinut(std::function<void()> laApasare, std::function<void()> laEliberare, QWidget* parinte)
    : QAbstractButton(parinte)
    , laApasare_(std::move(laApasare))
    , laEliberare_(std::move(laEliberare))
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_AcceptTouchEvents);
}

void ButonTinut::uitaActiunile()
{
    // tinut_ is left alone, so a press under way still ends and repaints, but calls nothing.
    laApasare_ = {};
    laEliberare_ = {};
}

void ButonTinut::apasa()
{
    if (tinut_ || !isEnabled())
        return;
    // Set before the callback: if laApasare_ disables or hides the button, the nested elibereaza()
    // sees the press and ends it.
    tinut_ = true;
    update();
    if (laApasare_)
        laApasare_();
}

void ButonTinut::elibereaza()
{
    if (!tinut_)
        return;
    // Cleared before the callback, so a laEliberare_ that hides the button re-enters here and
    // returns at the guard.
    tinut_ = false;
    update();
    if (laEliberare_)
        laEliberare_();
}

void ButonTinut::mousePressEvent(QMouseEvent* ev)
{
    if (ev->button() != Qt::LeftButton) {
        ev->ignore();
        return;
    }
    ev->accept();
    // The focus makes a later loss of it (a popup, another widget taking the input) a cancel.
    setFocus(Qt::MouseFocusReason);
    apasa();
}

void ButonTinut::mouseReleaseEvent(QMouseEvent* ev)
{
    // The release counts wherever the pointer went: the press holds until the button is let go.
    if (ev->button() == Qt::LeftButton)
        elibereaza();
    ev->accept();
}

void ButonTinut::mouseMoveEvent(QMouseEvent* ev) { ev->accept(); }

void ButonTinut::keyPressEvent(QKeyEvent* ev)
{
    if (ev->key() == Qt::Key_Space && !ev->isAutoRepeat()) {
        apasa();
        return;
    }
    if (ev->key() == Qt::Key_Space)
        return; // the repeats of a held key
    QAbstractButton::keyPressEvent(ev);
}

void ButonTinut::keyReleaseEvent(QKeyEvent* ev)
{
    if (ev->key() == Qt::Key_Space) {
        // Auto-repeat sends release events too; taking them would end the hold while the key is
        // still down.
        if (!ev->isAutoRepeat())
            elibereaza();
        return;
    }
    QAbstractButton::keyReleaseEvent(ev);
}

bool ButonTinut::event(QEvent* ev)
{
    switch (ev->type()) {
    case QEvent::TouchBegin:
        // Without accepting TouchBegin, the later touch events would not arrive and the press
        // would miss its release.
        ev->accept();
        apasa();
        return true;
    case QEvent::TouchUpdate:
        ev->accept();
        return true;
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::WindowDeactivate:
        elibereaza();
        break;
    default:
        break;
    }
    return QAbstractButton::event(ev);
}

void ButonTinut::focusOutEvent(QFocusEvent* ev)
{
    elibereaza();
    QAbstractButton::focusOutEvent(ev);
}

void ButonTinut::hideEvent(QHideEvent* ev)
{
    elibereaza();
    QAbstractButton::hideEvent(ev);
}

void ButonTinut::changeEvent(QEvent* ev)
{
    if ((ev->type() == QEvent::ActivationChange && !isActiveWindow())
        || (ev->type() == QEvent::EnabledChange && !isEnabled()))
        elibereaza();
    QAbstractButton::changeEvent(ev);
}

} // namespace ui

#include "moc_buton_tinut.cpp"
