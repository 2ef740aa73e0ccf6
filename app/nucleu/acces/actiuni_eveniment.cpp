/*
 * Decides what an access event offers, from the event's JSON and its camera identifier alone. The
 * camera yields the device first; without one, or without an access record, the result stays at
 * its default kind. After that the naming case is tested before the enrolment case, and enrolment
 * also needs an exact whole-number id.
 */
#include "nucleu/acces/actiuni_eveniment.h"

#include "nucleu/modele.h"

#include <QJsonValue>
#include <QRegularExpression>

#include <cmath>
#include <optional>

namespace acces {

// The captured part cannot hold an underscore, so the split is unambiguous: "isup_AB12_c3" gives
// "AB12", while "isup_A_B_c1" gives "".
QString devDinCamera(const QString& cameraId)
{
    // Anchored whole: "$" alone would also let a trailing line break through.
    static const QRegularExpression tipar(
        QRegularExpression::anchoredPattern(QStringLiteral("isup_([A-Za-z0-9]+)_c[0-9]+")));
    const QRegularExpressionMatch m = tipar.match(cameraId);
    return m.hasMatch() ? m.captured(1) : QString();
}

namespace {
// A JSON number with no fraction that a qint64 holds.
std::optional<qint64> intreg(const QJsonValue& v)
{
    if (!v.isDouble())
        return std::nullopt;
    const double d = v.toDouble();
    // 9.0e15 lies just under 2^53, so a double still holds every whole number in this range
    // exactly: 12.0 passes, 12.5 does not.
    if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 9.0e15)
        return std::nullopt;
    return qint64(d);
}
} // namespace

ActiuneEveniment actiuneEveniment(const QJsonObject& ev, const QString& cameraId)
{
    ActiuneEveniment a;
    const QJsonValue acces = ev.value(QLatin1String("acces"));
    a.echipament = devDinCamera(cameraId);
    if (!acces.isObject() || a.echipament.isEmpty())
        return a;
    const QJsonObject o = acces.toObject();
    const QString rezultat = json::text(o.value(QLatin1String("rezultat")));
    const QString mod = json::text(o.value(QLatin1String("mod")));
    const QString angajat = json::text(o.value(QLatin1String("angajat")));
    const QString nume = json::text(o.value(QLatin1String("nume"))).trimmed();
    if (rezultat == QLatin1String("ok") && !angajat.isEmpty() && nume.isEmpty()) {
        a.fel = ActiuneEveniment::Fel::PuneNume;
        a.angajat = angajat;
        return a;
    }
    if (rezultat == QLatin1String("refuzat") && mod == QStringLiteral("față")
        && !json::text(ev.value(QLatin1String("foto"))).isEmpty()) {
        if (const std::optional<qint64> id = intreg(ev.value(QLatin1String("id")))) {
            a.fel = ActiuneEveniment::Fel::Adauga;
            a.evId = *id;
        }
    }
    return a;
}

} // namespace acces
