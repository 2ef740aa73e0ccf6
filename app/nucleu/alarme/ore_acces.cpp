/*
 * Converts access hours between the choices of a form, the map that stores them and the text that
 * describes them. limitaOre writes the map with the keys "zile", "de" and "pana"; zileLimita and
 * descriereOre read the same keys, so a renamed key must change in all three. Days are numbered 1
 * for Monday to 7 for Sunday.
 */
#include "nucleu/alarme/ore_acces.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

std::optional<QVariantMap> limitaOre(bool activ, const QSet<int>& zile, const QString& de, const QString& pana)
{
    if (!activ || zile.isEmpty())
        return std::nullopt;
    // A QSet has no fixed order; sorting makes the same choice always give the same list, so {5,
    // 1, 3} is stored as 1, 3, 5.
    QList<int> ordonate(zile.begin(), zile.end());
    std::sort(ordonate.begin(), ordonate.end());
    QVariantList lista;
    for (int z : ordonate)
        lista.append(z);
    return QVariantMap {{QStringLiteral("zile"), lista}, {QStringLiteral("de"), de}, {QStringLiteral("pana"), pana}};
}

QTime oraDinText(const QString& text, QTime rezerva)
{
    // Anything but two parts, such as "8" or "08:30:00", gives the whole fallback time.
    const QStringList bucati = text.split(u':');
    if (bucati.size() != 2)
        return rezerva;
    bool okOre = false;
    bool okMinute = false;
    int ore = bucati.at(0).toInt(&okOre, 10);
    int minute = bucati.at(1).toInt(&okMinute, 10);
    // Each half falls back on its own: "25:40" with a fallback of 08:00 gives 08:40.
    if (!okOre || ore < 0 || ore > 23)
        ore = rezerva.hour();
    if (!okMinute || minute < 0 || minute > 59)
        minute = rezerva.minute();
    return QTime(ore, minute);
}

QString textOra(QTime ora)
{
    return QStringLiteral("%1:%2").arg(ora.hour(), 2, 10, QLatin1Char('0')).arg(ora.minute(), 2, 10, QLatin1Char('0'));
}

QList<int> zileLimita(const QVariantMap& limita)
{
    QList<int> r;
    for (const QVariant& v : limita.value(QStringLiteral("zile")).toList()) {
        // Only numeric variants are read; a day held as text, such as "3", is skipped.
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double: {
            const double d = v.toDouble();
            // The range is checked on the double, before the cast: 2.0 gives 2, while 2.5, 0 and 8
            // are dropped.
            if (d == std::floor(d) && d >= 1 && d <= 7)
                r.append(int(d));
            break;
        }
        default:
            break;
        }
    }
    return r;
}

QString textZile(QList<int> zile)
{
    static const QStringList nume {QStringLiteral("luni"), QStringLiteral("marți"), QStringLiteral("miercuri"),
                                   QStringLiteral("joi"), QStringLiteral("vineri"), QStringLiteral("sâmbătă"),
                                   QStringLiteral("duminică")};
    // The list is a copy, so the caller's order is untouched. Sorting puts the lowest day first
    // and the highest last, which the Monday to Friday test relies on; 1, 3, 5 gives "luni,
    // miercuri, vineri".
    std::sort(zile.begin(), zile.end());
    if (zile.size() == 7)
        return QStringLiteral("zilnic");
    if (zile.size() == 5 && zile.first() == 1 && zile.last() == 5)
        return QStringLiteral("luni–vineri");
    QStringList n;
    for (int z : zile)
        if (z >= 1 && z <= 7)
            n.append(nume.at(z - 1));
    return n.join(QStringLiteral(", "));
}

// Days 1 to 5 with "08:00" and "17:00" read "luni–vineri · 08:00–17:00"; the hours are shown as
// stored, without a check.
QString descriereOre(const QVariantMap& limita)
{
    return textZile(zileLimita(limita)) + QStringLiteral(" · ") + limita.value(QStringLiteral("de")).toString()
        + QStringLiteral("–") + limita.value(QStringLiteral("pana")).toString();
}
