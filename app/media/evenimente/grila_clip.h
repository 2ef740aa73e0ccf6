#pragma once
// Where the cells of a detection clip lie, and which cell a double click names. Pure
// functions of the clip's area, its column count and its number of cameras.
//
// The grid has `coloane` columns and as many rows; each cell is (width / coloane) wide and
// (height / coloane) high, with 1 px gaps between cells. One camera fills the area. A grid
// holding more cameras than cells leaves the extra ones outside the area.
#include <QRectF>
#include <QSizeF>
#include <QPointF>

#include <optional>

namespace grila_clip {

// A column count below 1 counts as 1.
int coloane(int coloane);

// The area's height for the grid: its own, or 9/16 of its width when the height is unbounded
// (0 or less).
qreal inaltime(QSizeF arie);

// The rectangle of cell `index` (0-based, in camera order) among `numar` cameras.
QRectF celula(int index, int numar, int coloane, QSizeF arie);

// The cell index of a double click at `punct` (the component's coordinates) among `numar`
// cameras; nothing when the point lies past the last cell (the gap beside the last cell of an
// incomplete row, or below the last row) or outside the area.
std::optional<int> indexDubluClic(QPointF punct, int numar, int coloane, QSizeF arie);

} // namespace grila_clip
