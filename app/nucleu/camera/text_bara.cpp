/*
 * Words a timeline span in seconds, tells whether it can still grow or shrink, and scales an
 * overlong text down.
 */
#include "nucleu/camera/text_bara.h"

#include "nucleu/inregistrari/navigare_zi.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

QString textPeEcran(double interval, bool live)
{
    if (live)
        return kTextTrageLive;
    // std::lround has no defined result for NaN or infinity.
    if (!std::isfinite(interval))
        interval = 0;
    // std::lround rounds halves away from zero, as the text wants.
    if (interval >= 7200)
        return u"pe ecran: "_s + QString::number(std::lround(interval / 3600)) + u" ore"_s;
    if (interval >= 120)
        return u"pe ecran: "_s + QString::number(std::lround(interval / 60)) + u" minute"_s;
    return u"pe ecran: "_s + QString::number(std::lround(interval)) + u" secunde"_s;
}

bool poateMicsora(double interval) { return interval < inregistrari::kIntervalMax; }
bool poateMari(double interval) { return interval > inregistrari::kIntervalMin; }

double scaraPotrivire(double latimeText, double disponibil, double minim)
{
    // The negated test also catches NaN, so the division below has a positive divisor.
    if (!(latimeText > 0) || latimeText <= disponibil)
        return 1;
    // std::clamp needs ordered bounds, hence the cap of 1 on `minim`: 400 into 100 with 0.5 gives
    // 0.5, not 0.25.
    return std::clamp(std::max(disponibil, 0.0) / latimeText, std::min(minim, 1.0), 1.0);
}
