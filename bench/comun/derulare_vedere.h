// The list benchmarks' scroll run: from the top, `pasi` steps of `pas` on the view's vertical
// scroll bar, each repainted at once (so every step's paint is measured, not coalesced).
#pragma once

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QWidget>

inline void deruleaza(QAbstractScrollArea& v, int pas, int pasi)
{
    QScrollBar* b = v.verticalScrollBar();
    b->setValue(0);
    for (int i = 0; i < pasi; ++i) {
        b->setValue(b->value() + pas);
        v.viewport()->repaint();
    }
}
