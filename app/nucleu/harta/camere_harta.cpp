/*
 * Turns the reply of the "harta" action into a RaspunsHarta. cereHarta() posts the action and
 * hands the reply to citesteHarta(), which checks the shape of the list once and then reads each
 * record leniently. A bad field falls back to a default, so one poor record does not lose the
 * others.
 */
#include "nucleu/harta/camere_harta.h"

#include "nucleu/api.h"

#include <QJsonArray>
#include <QJsonObject>

#include <cmath>

namespace {

double numar(const QJsonObject& o, QLatin1String cheie, double implicit)
{
    // Only a JSON number passes: "45" sent as text gives `implicit`, as an absent key does.
    const QJsonValue v = o.value(cheie);
    return v.isDouble() && std::isfinite(v.toDouble()) ? v.toDouble() : implicit;
}

QString text(const QJsonObject& o, QLatin1String cheie)
{
    const QJsonValue v = o.value(cheie);
    return v.isString() ? v.toString() : QString();
}

} // namespace

QString textRaspunsNeasteptat() { return QStringLiteral("Am primit un răspuns neașteptat de la server. Încearcă din nou."); }

RaspunsHarta citesteHarta(const QJsonObject& raspuns)
{
    RaspunsHarta r;
    const QJsonValue camere = raspuns.value(QLatin1String("camere"));
    if (!camere.isArray() && !camere.isNull() && !camere.isUndefined())
        throw ApiError(0, textRaspunsNeasteptat(), raspuns);
    r.traseu = raspuns.value(QLatin1String("traseu")) == QJsonValue(true);
    // For null or a missing key toArray() is empty, so the reply reads as valid with no cameras.
    for (const QJsonValue& v : camere.toArray()) {
        if (!v.isObject())
            continue;
        const QJsonObject o = v.toObject();
        CameraHarta c;
        const QJsonValue id = o.value(QLatin1String("id"));
        c.id = id.isDouble() ? QString::number(id.toDouble(), 'g', 17) : id.toString();
        // Below 9e15 a double holds every whole number exactly (the limit is 2^53, about
        // 9.007e15), so the cast loses nothing: 42.0 becomes "42".
        if (id.isDouble() && id.toDouble() == std::floor(id.toDouble()) && std::abs(id.toDouble()) < 9e15)
            c.id = QString::number(qint64(id.toDouble()));
        const QJsonValue lat = o.value(QLatin1String("lat")), lng = o.value(QLatin1String("lng"));
        // Both bounds are inclusive. A latitude of 91 leaves `pozitie` empty and is counted, but
        // the camera is still appended below.
        if (lat.isDouble() && lng.isDouble() && std::isfinite(lat.toDouble()) && std::isfinite(lng.toDouble()) &&
            std::abs(lat.toDouble()) <= 90 && std::abs(lng.toDouble()) <= 180)
            c.pozitie = PunctHarta{lat.toDouble(), lng.toDouble()};
        else
            ++r.faraPozitie;
        c.nume = text(o, QLatin1String("nume"));
        c.grup = text(o, QLatin1String("grup"));
        c.echip = text(o, QLatin1String("echip"));
        // The comparison is by type as well as value: 1 or "true" reads as off.
        c.on = o.value(QLatin1String("on")) == QJsonValue(true);
        c.anpr = o.value(QLatin1String("anpr")) == QJsonValue(true);
        c.directie = numar(o, QLatin1String("directie"), 0);
        c.unghi = numar(o, QLatin1String("unghi"), 90);
        c.raza = numar(o, QLatin1String("raza"), 30);
        r.camere.append(c);
    }
    return r;
}

QCoro::Task<RaspunsHarta> cereHarta()
{
    QCoro::Task<QJsonObject> t = Api::post(QString::fromLatin1("harta"));
    const QJsonObject r = co_await t;
    co_return citesteHarta(r);
}
