#include "ui/curbe.h"

#include <cmath>

namespace ui {

namespace curbe {
namespace {
// y of the cubic Bézier through (0,0), (x1,y1), (x2,y2), (1,1) at the point whose x is t.
qreal bezier(qreal x1, qreal y1, qreal x2, qreal y2, qreal t)
{
    auto coord = [](qreal a, qreal b, qreal s) {
        const qreal u = 1 - s;
        return 3 * u * u * s * a + 3 * u * s * s * b + s * s * s;
    };
    qreal lo = 0, hi = 1, s = t;
    for (int i = 0; i < 40; ++i) { // x(s) rises monotonically: bisection is enough
        s = (lo + hi) / 2;
        if (coord(x1, x2, s) < t)
            lo = s;
        else
            hi = s;
    }
    return coord(y1, y2, s);
}
qreal limitat(qreal t) { return qBound<qreal>(0, t, 1); }
} // namespace

qreal easeOut(qreal t)
{
    t = limitat(t);
    if (t <= 0 || t >= 1)
        return t;
    return bezier(0, 0, 0.58, 1, t);
}
qreal easeOutCubic(qreal t)
{
    t = limitat(t);
    const qreal u = 1 - t;
    return 1 - u * u * u;
}
qreal easeInCubic(qreal t)
{
    t = limitat(t);
    return t * t * t;
}
qreal easeOutBack(qreal t)
{
    t = limitat(t);
    constexpr qreal c1 = 1.70158, c3 = c1 + 1;
    const qreal u = t - 1;
    return 1 + c3 * u * u * u + c1 * u * u;
}
qreal easeInOutCubic(qreal t)
{
    t = limitat(t);
    return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2;
}
} // namespace curbe

} // namespace ui
