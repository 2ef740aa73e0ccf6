/*
 * Chooses the icon in two stages: person and vehicle are tested first, on target or category, and
 * only then is the category looked up in a table. A "linie" event whose target is "vehicul"
 * therefore shows the car, not the line.
 */
#include "nucleu/evenimente/icon_eveniment.h"

#include <QHash>

IconEveniment iconEveniment(const QString& categorie, const QString& tinta)
{
    if (tinta == u"persoana" || categorie == u"persoana")
        return IconEveniment::Persoana;
    if (tinta == u"vehicul" || categorie == u"vehicul")
        return IconEveniment::Vehicul;
    // Built once, on the first call; the order of entries has no effect, and an unlisted category
    // takes the default given at the lookup.
    static const QHash<QString, IconEveniment> dupaCategorie {
        {QStringLiteral("linie"), IconEveniment::Linie},
        {QStringLiteral("intruziune"), IconEveniment::Zona},
        {QStringLiteral("zona"), IconEveniment::Zona},
        {QStringLiteral("intrare"), IconEveniment::Intrare},
        {QStringLiteral("iesire"), IconEveniment::Iesire},
        {QStringLiteral("sabotaj"), IconEveniment::Sabotaj},
        {QStringLiteral("apel"), IconEveniment::Apel},
        {QStringLiteral("acces"), IconEveniment::Acces},
        {QStringLiteral("sistem"), IconEveniment::Sistem},
        {QStringLiteral("intrare_alarma"), IconEveniment::IntrareAlarma},
    };
    return dupaCategorie.value(categorie, IconEveniment::Miscare);
}
