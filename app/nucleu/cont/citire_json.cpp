/*
 * Reads single fields of a JSON reply so that an odd value becomes a default instead of an error;
 * moneda builds on text and intreg on numar, so a change in the base readers reaches both.
 */
#include "nucleu/cont/citire_json.h"

#include "nucleu/modele.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace citire_json {

QString text(const QJsonObject& o, const char* cheie) { return json::text(o.value(QLatin1String(cheie))); }

QString moneda(const QJsonObject& o)
{
    const QString m = text(o, "moneda");
    return m.isEmpty() ? QStringLiteral("RON") : m;
}

double numar(const QJsonObject& o, const char* cheie)
{
    const QJsonValue v = o.value(QLatin1String(cheie));
    double d = 0;
    if (v.isDouble()) {
        d = v.toDouble();
    } else if (v.isString()) {
        bool ok = false;
        d = v.toString().trimmed().toDouble(&ok);
        if (!ok)
            d = 0;
    }
    // Catches texts such as "inf", which parse successfully but are not finite.
    return std::isfinite(d) ? d : 0;
}

int intreg(const QJsonObject& o, const char* cheie)
{
    const double d = std::trunc(numar(o, cheie));
    // Clamping before the cast keeps it defined: 3000000000 gives 2147483647. The text "12.9"
    // gives 12.
    return int(std::clamp(d, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

} // namespace citire_json
