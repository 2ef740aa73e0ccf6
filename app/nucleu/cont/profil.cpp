/*
 * Holds the decisions of the profile form and sends its data. schemaActiva picks the fields,
 * campLipsa checks the typed texts against them, and salveaza posts what parametri builds from
 * both. salveaza does not run campLipsa itself, so a caller that wants required fields enforced
 * must check first.
 */
#include "nucleu/cont/profil.h"

#include <QCoro/QCoroTask>

namespace profil_form {

Campuri schemaActiva(const std::optional<QList<TipEntitate>>& tipuri, const QString& ales, const Profil& profil)
{
    // Types that are loaded but lack the id `ales` also fall through to the profile's own schema.
    if (tipuri) {
        for (const TipEntitate& t : *tipuri)
            if (t.id == ales)
                return t.campuri;
    }
    return profil.campuri;
}

std::optional<QString> campLipsa(const Campuri& schema, const QMap<QString, QString>& texte)
{
    for (const auto& [cheie, camp] : schema) {
        // value() gives "" for a key missing from `texte`, so an untouched field counts as blank,
        // like one holding only spaces.
        if (camp.obligatoriu && texte.value(cheie).trimmed().isEmpty())
            return QStringLiteral("Completează: ") + camp.eticheta + QLatin1Char('.');
    }
    return std::nullopt;
}

Api::CheiOrdonate parametri(const QString& tip, const Campuri& schema, const QMap<QString, QString>& texte)
{
    Api::CheiOrdonate date;
    // Walking the schema rather than `texte` drops texts typed for another type, while a blank
    // optional field is still sent as "".
    for (const auto& [cheie, camp] : schema)
        date.append({cheie, texte.value(cheie).trimmed()});
    return {{QStringLiteral("tip"), tip}, {QStringLiteral("date"), Api::ordonat(date)}};
}

QCoro::Task<QJsonObject> salveaza(QString tip, Campuri schema, QMap<QString, QString> texte)
{
    auto t = Api::postOrdonat(QString::fromLatin1("profil_salveaza"), parametri(tip, schema, texte));
    co_return co_await t;
}

QString titlu() { return QStringLiteral("Datele mele"); }
QString etichetaTip() { return QStringLiteral("Tip entitate"); }
QString optional() { return QStringLiteral(" (opțional)"); }
QString salvat() { return QStringLiteral("Datele au fost salvate"); }
QString nesalvat() { return QStringLiteral("Datele nu au putut fi salvate. Încearcă din nou."); }

} // namespace profil_form
