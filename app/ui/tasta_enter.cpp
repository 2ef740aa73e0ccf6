/*
 * Clicks a focused button on Enter through an event filter that sees the key presses of the whole
 * application. A separate predicate makes the decision, and its true answer also proves the
 * receiver is a button, which the filter's cast relies on.
 */
#include "ui/tasta_enter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QPointer>
#include <QRadioButton>

namespace ui {

namespace {

class EnterApasa final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto* k = static_cast<QKeyEvent*>(e);
        // Qt flags the numeric pad's Enter with KeypadModifier; left in, it would count as a
        // modifier and be refused.
        if (!enterApasa(o, k->key(), int(k->modifiers() & ~Qt::KeypadModifier), k->isAutoRepeat()))
            return false;
        // The click may close the window or delete the button: nothing of it is touched after.
        QPointer<QAbstractButton> b(static_cast<QAbstractButton*>(o));
        b->click();
        return true;
    }
};

} // namespace

bool enterApasa(QObject* tinta, int tasta, int modificatori, bool repetat)
{
    if ((tasta != Qt::Key_Return && tasta != Qt::Key_Enter) || modificatori != Qt::NoModifier || repetat)
        return false;
    auto* b = qobject_cast<QAbstractButton*>(tinta);
    if (!b || !b->hasFocus() || !b->isEnabled() || !b->isVisible())
        return false;
    return !qobject_cast<QCheckBox*>(b) && !qobject_cast<QRadioButton*>(b);
}

void instaleazaEnterApasa()
{
    if (!qApp || qApp->property("ui_enter_apasa").toBool())
        return;
    // The mark sits on the application object, so a repeated call adds no second filter.
    qApp->setProperty("ui_enter_apasa", true);
    qApp->installEventFilter(new EnterApasa(qApp));
}

} // namespace ui
