/*
 * Maps an event class to its display label and its colour through two static tables built on first
 * use. Both lookups need the exact lower-case key. They differ for an unknown class: the label is
 * empty, while the colour falls back to the palette's muted one.
 */
#include "nucleu/evenimente/clase_evenimente.h"

#include "nucleu/evenimente/paleta_nucleu.h"

#include <QHash>

QString etichetaClasa(const QString& clasa)
{
    static const QHash<QString, QString> etichete {
        {QStringLiteral("persoana"), QStringLiteral("Persoană")},
        {QStringLiteral("vehicul"), QStringLiteral("Vehicul")},
        {QStringLiteral("miscare"), QStringLiteral("Mișcare")},
        {QStringLiteral("fata"), QStringLiteral("Față")},
        {QStringLiteral("online"), QStringLiteral("Online")},
        {QStringLiteral("offline"), QStringLiteral("Offline")},
        {QStringLiteral("eroare"), QStringLiteral("Eroare")},
        {QStringLiteral("alarma"), QStringLiteral("Alarmă")},
    };
    return etichete.value(clasa);
}

const QMap<QString, QColor>& kCuloareClasa()
{
    // The literals are 0xAARRGGBB, so the leading FF makes each opaque. mut() is evaluated once,
    // while the table is built.
    static const QMap<QString, QColor> culori {
        {QStringLiteral("persoana"), QColor::fromRgba(0xFFF97316)},
        {QStringLiteral("vehicul"), QColor::fromRgba(0xFFA855F7)},
        {QStringLiteral("miscare"), QColor::fromRgba(0xFF22C55E)},
        {QStringLiteral("fata"), QColor::fromRgba(0xFFEC4899)},
        {QStringLiteral("online"), QColor::fromRgba(0xFF22C55E)},
        {QStringLiteral("offline"), paleta_nucleu::mut()},
        {QStringLiteral("eroare"), QColor::fromRgba(0xFFEF4444)},
        {QStringLiteral("alarma"), QColor::fromRgba(0xFFEF4444)},
    };
    return culori;
}

QColor culoareClasa(const QString& clasa)
{
    const auto& culori = kCuloareClasa();
    const auto it = culori.constFind(clasa);
    // This mut() runs on each miss, so after a palette change an unknown class and "offline" can
    // have different colours.
    return it != culori.cend() ? *it : paleta_nucleu::mut();
}
