/*
 * Words a timeline span in seconds as hours, minutes or seconds, rounding halves away from zero,
 * so 7199 s reads as 120 minutes.
 */
#include "nucleu/camera/text_interval.h"

#include <cmath>

using namespace Qt::StringLiterals;

QString textInterval(double interval)
{
    const auto rotunjit = [](double x) { return QString::number(std::llround(x)); };
    if (interval >= 7200)
        return u"pe ecran: "_s + rotunjit(interval / 3600) + u" ore"_s;
    if (interval >= 120)
        return u"pe ecran: "_s + rotunjit(interval / 60) + u" minute"_s;
    return u"pe ecran: "_s + rotunjit(interval) + u" secunde"_s;
}
