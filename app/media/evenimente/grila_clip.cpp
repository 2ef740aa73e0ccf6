/*
 * Divides the clip's area among its cameras and turns a point back into a cell number. Both
 * directions use the same width, height and column count, so a change to one must be matched in
 * the other.
 */
#include "media/evenimente/grila_clip.h"

#include <algorithm>
#include <cmath>

namespace grila_clip {

int coloane(int c) { return std::max(1, c); }

qreal inaltime(QSizeF arie) { return arie.height() > 0 ? arie.height() : arie.width() * 9.0 / 16.0; }

QRectF celula(int index, int numar, int c, QSizeF arie)
{
    if (numar <= 1)
        return QRectF(QPointF(0, 0), QSizeF(arie.width(), inaltime(arie)));
    c = coloane(c);
    const qreal w = arie.width() / c;
    const qreal h = inaltime(arie) / c;
    const int col = index % c;
    const int rand = index / c;
    // The gap is taken from the right and lower edge of every cell but the last of its row
    // and column.
    const qreal gw = col < c - 1 ? 1 : 0;
    const qreal gh = rand < c - 1 ? 1 : 0;
    return QRectF(col * w, rand * h, std::max<qreal>(0, w - gw), std::max<qreal>(0, h - gh));
}

std::optional<int> indexDubluClic(QPointF p, int numar, int c, QSizeF arie)
{
    c = coloane(c);
    const int randuri = numar <= 1 ? 1 : c;
    const qreal h = inaltime(arie);
    if (p.x() < 0 || p.y() < 0 || p.x() >= arie.width() || p.y() >= h)
        return std::nullopt;
    // The 1 px gap counts with the cell before it. With 2 columns over 200 x 100, the point (150,
    // 60) gives row 1, column 1, index 3, which is refused when there are only 3 cameras.
    const int rand = int(std::floor(p.y() / (h / randuri)));
    const int col = int(std::floor(p.x() / (arie.width() / c)));
    const int index = rand * c + col;
    if (index < 0 || index >= numar)
        return std::nullopt;
    return index;
}

} // namespace grila_clip
