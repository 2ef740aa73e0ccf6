#pragma once
// One row of a list view painted as a card by its delegate: the card (kCard, a kLine outline,
// corners of 12) with a gap under it, an icon of 22 on the left, the title (14, semi-bold,
// kTxt) over the subtitle (12) elided to the room left, an optional icon on the right, and the
// brand-red ring of the row that has the keyboard focus. A row of a disabled view is drawn
// faded. The list views of thousands of rows paint only what they show with it.
#include "ui/pictograme.h"

#include <QColor>
#include <QString>

class QPainter;
class QStyleOptionViewItem;

namespace ui {

struct RandCard {
    Pictograma icon;
    QColor culoareIcon;
    QString titlu;
    QString subtitlu;
    QColor culoareSubtitlu;
    Pictograma iconDreapta = {}; // none: the texts take its room
    QColor culoareDreapta = {};
    int spatiuJos = 6;           // the gap under the card, inside the row
};

void deseneazaRandCard(QPainter* p, const QStyleOptionViewItem& o, const RandCard& r);

} // namespace ui
