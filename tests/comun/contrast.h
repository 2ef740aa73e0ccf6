// Readability of a page's text on the ground it is actually drawn on: the contrast ratio of two
// colours (as accessibility guidelines define it: 1 for equal colours, 21 for black on white),
// and a check that a page's title, in the colour its style gives it, stands out from the pixels
// painted around it (read from a picture of the whole window, so whatever paints the ground,
// the page itself or a window around it, counts).
#pragma once

#include "ui/blocuri.h"

#include <QColor>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace contrast {

inline double luminanta(const QColor& c)
{
    const auto canal = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * canal(c.redF()) + 0.7152 * canal(c.greenF()) + 0.0722 * canal(c.blueF());
}

inline double raport(const QColor& a, const QColor& b)
{
    const double la = luminanta(a), lb = luminanta(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The ratio of a page's title against the ground beside its text, in the window's picture; the
// text's colour is the one its style sheet set (the palette after polishing).
inline double titluPagina(ui::Pagina* p, QString* detalii = nullptr)
{
    QLabel* t = p->titlu();
    t->ensurePolished();
    const QColor text = t->palette().color(QPalette::WindowText);
    QWidget* fereastra = p->window();
    const QImage poza = fereastra->grab().toImage();
    // The label's far end, after its text: ground only.
    const QPoint punct = t->mapTo(fereastra, QPoint(t->width() - 2, t->height() / 2));
    const QColor fundal = poza.pixelColor(punct * poza.devicePixelRatio());
    if (detalii)
        *detalii = QStringLiteral("%1 on %2").arg(text.name(), fundal.name());
    return raport(text, fundal);
}

} // namespace contrast
