/*
 * Reads JSON numbers and interval lists from replies, refusing a whole list when one element is
 * malformed.
 */
#include "nucleu/inregistrari/tipuri_zi.h"

#include <QJsonArray>

#include <algorithm>
#include <cmath>

namespace inregistrari {

std::optional<int> caIntreg(const QJsonValue& v)
{
    if (!v.isDouble())
        return std::nullopt;
    const double d = v.toDouble();
    // NaN must go before the clamp, which would pass it on to an undefined conversion to int.
    if (std::isnan(d))
        return std::nullopt;
    constexpr double limita = double(1 << 30);
    return int(std::trunc(std::clamp(d, -limita, limita)));
}

std::optional<QList<Interval>> caIntervale(const QJsonValue& v)
{
    if (!v.isArray())
        return std::nullopt;
    QList<Interval> r;
    for (const QJsonValue& e : v.toArray()) {
        // A missing element reads as undefined, so caIntreg refuses a pair that is too short.
        const QJsonArray p = e.toArray();
        const auto de = caIntreg(p.at(0));
        const auto pana = caIntreg(p.at(1));
        if (!e.isArray() || !de || !pana)
            return std::nullopt;
        r.append({*de, *pana});
    }
    return r;
}

} // namespace inregistrari
