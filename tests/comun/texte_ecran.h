#pragma once
// Test helper for screens that rebuild themselves: let the rebuild end, then read the labels
// of one name that the window shows.
//
//   QCOMPARE(texte(ecran, "titlu"), QStringList {"Sediu"});
// Header only.
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QStringList>
#include <QWidget>

// What is pending runs (a rebuild after a dialog's answer), the widgets it replaced go, and
// those it put into a shown layout show.
inline void aplica()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}
// The texts of the labels named `nume` inside `w` that its window shows, once rebuilt.
inline QStringList texte(QWidget* w, const char* nume)
{
    aplica();
    QStringList r;
    for (QLabel* l : w->findChildren<QLabel*>(QString::fromLatin1(nume)))
        if (l->isVisibleTo(w->window()))
            r << l->text();
    return r;
}
