/*
 * Looks up one second of the recorded day in the lists it is given: the cloud recording over it,
 * whether a segment holds it, and the nearest place to play when none does. The segment lists need
 * no sorting. The first two lookups accept a second up to 2 before a start, while aliniaza tests
 * the exact start.
 */
#include "nucleu/camera/cautari_zi.h"

#include <algorithm>
#include <climits>

using namespace inregistrari;

namespace redare {

std::optional<SegmentCloud> cloudLa(const QList<SegmentCloud>& cloud, int s)
{
    for (const QString& fel : {felCloudHd, felCloud})
        for (const SegmentCloud& c : cloud)
            if (c.fel == fel && c.de - 2 <= s && s < c.pana)
                return c;
    return std::nullopt;
}

bool inSegment(const QList<Interval>& segmente, int s)
{
    return std::any_of(segmente.begin(), segmente.end(), [s](const Interval& i) { return i.de - 2 <= s && s < i.pana; });
}

int aliniaza(const std::optional<QList<Interval>>& segmente, int s, int limita)
{
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
    const auto limitat = [limita](int v) { return std::clamp(v, 0, std::max(limita, 0)); };
    if (!segmente || segmente->isEmpty())
        return limitat(s);
    int urmator = INT_MAX;
    int ultimulCapat = INT_MIN;
    for (const Interval& i : *segmente) {
        if (i.de <= s && s < i.pana)
            return limitat(s);
        if (i.de > s)
            urmator = std::min(urmator, i.de);
        ultimulCapat = std::max(ultimulCapat, i.pana);
    }
    // With segments 100-200 and 300-400, second 250 moves to 300 and second 500 to 390.
    return limitat(urmator != INT_MAX ? urmator : ultimulCapat - 10);
}

} // namespace redare
