#pragma once
// The easing curves of the kit's transitions and gestures, f(0) = 0 and f(1) = 1; inputs
// outside 0 … 1 are clamped. Pure functions without widgets, so that gesture logic can use
// them too.
#include <QtGlobal>

namespace ui::curbe {
qreal easeOut(qreal t);      // cubic Bézier (0, 0, 0.58, 1)
qreal easeOutCubic(qreal t); // 1 − (1 − t)³
qreal easeInCubic(qreal t);  // t³
qreal easeOutBack(qreal t);  // overshoots a little past 1 before settling
qreal easeInOutCubic(qreal t);
} // namespace ui::curbe
