#pragma once
// For screens that rebuild their body from their state (the events and search-by-image
// screens): the column is emptied first, its widgets deleted once the event that rebuilds is
// over (a button may be rebuilding its own column from its click).
#include "ui/focus.h"

#include <QApplication>
#include <QLayout>
#include <QWidget>

inline void golesteColoana(QLayout* col)
{
    while (QLayoutItem* it = col->takeAt(0)) {
        if (QWidget* w = it->widget())
            w->deleteLater();
        delete it;
    }
}

// A rebuilt body keeps the keyboard focus where it was: `numeFocus` names the focused widget
// inside `in` (its object name and its parent's, and whether its ring showed; "" when the focus
// is elsewhere), `redaFocus` gives the focus to the widget of that name in the new body, with
// the ring only when it showed before (a click gives no ring).
inline QString numeFocus(const QWidget* in)
{
    const QWidget* f = QApplication::focusWidget();
    if (!f || !in || !in->isAncestorOf(f))
        return {};
    return (ui::focusVizibil(f) ? QStringLiteral("k:") : QStringLiteral("m:")) + f->objectName() + QLatin1Char('/')
        + (f->parentWidget() ? f->parentWidget()->objectName() : QString());
}

inline void redaFocus(QWidget* in, const QString& nume)
{
    if (nume.isEmpty() || !in)
        return;
    const bool tastatura = nume.startsWith(u"k:");
    const QString cauta = nume.mid(2);
    for (QWidget* w : in->findChildren<QWidget*>()) {
        if (w->objectName() + QLatin1Char('/') + (w->parentWidget() ? w->parentWidget()->objectName() : QString()) == cauta) {
            w->setFocus(tastatura ? Qt::TabFocusReason : Qt::MouseFocusReason);
            return;
        }
    }
}

// A body rebuilt whole inside `gazda` (whose layout holds it alone): `corpNou` hides the old
// body (deleted once the event is over), makes an empty one and answers the focus to give back;
// `puneCorp` adds the filled body, shows it at once and gives the focus back.
inline QString corpNou(QWidget*& corp)
{
    const QString focus = numeFocus(corp);
    if (corp) {
        corp->hide();
        corp->deleteLater();
    }
    corp = new QWidget;
    return focus;
}

inline void puneCorp(QWidget* gazda, QWidget* corp, const QString& focus)
{
    gazda->layout()->addWidget(corp);
    corp->show();
    redaFocus(corp, focus);
}
