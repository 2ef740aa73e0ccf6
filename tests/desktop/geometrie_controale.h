#pragma once
// Test helper: the controls of a part of a window (a page's header, a toolbar, a status bar)
// that the window does not show whole: a visible button, field, combo box or segmented control
// whose rectangle leaves the window or is cut by one of its ancestors (a row wider than its
// column). A control inside a scrolling area counts by the area's rectangle (scrolling reaches
// it). Each as "class 'text or name' x,y w×h"; none when everything shows.
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QWidget>

inline QStringList controaleTaiate(QWidget* parte)
{
    QStringList r;
    if (!parte || !parte->isVisible())
        return r;
    QWidget* fereastra = parte->window();
    const QList<QWidget*> toate = parte->findChildren<QWidget*>();
    for (QWidget* w : toate) {
        const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w)
                             || qobject_cast<QComboBox*>(w) || w->inherits("SegmentPCBaza");
        if (!control || !w->isVisibleTo(fereastra) || w->width() <= 0)
            continue;
        // Inside a scrolling area a control is reached by scrolling: then the area itself must
        // show whole.
        QWidget* x = w;
        for (QWidget* a = w->parentWidget(); a && a != fereastra; a = a->parentWidget())
            if (auto* d = qobject_cast<QAbstractScrollArea*>(a); d && d->viewport()->isAncestorOf(w))
                x = d;
        const QRect g(x->mapTo(fereastra, QPoint()), x->size());
        bool taiat = !fereastra->rect().contains(g);
        for (QWidget* a = x->parentWidget(); a && a != fereastra && !taiat; a = a->parentWidget())
            taiat = !QRect(a->mapTo(fereastra, QPoint()), a->size()).contains(g);
        if (taiat) {
            QString text = w->objectName();
            if (auto* b = qobject_cast<QAbstractButton*>(w); b && !b->text().isEmpty())
                text = b->text();
            r << QStringLiteral("%1 '%2' %3,%4 %5×%6")
                     .arg(QString::fromLatin1(w->metaObject()->className()), text)
                     .arg(g.x())
                     .arg(g.y())
                     .arg(g.width())
                     .arg(g.height());
        }
    }
    return r;
}
