#pragma once
// For screens that rebuild their body from their state (the events and search-by-image
// screens): the column is emptied first, its widgets deleted once the event that rebuilds is
// over (a button may be rebuilding its own column from its click).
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
