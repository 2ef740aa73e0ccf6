/*
 * Sends the search and journal requests and turns their replies into lists, and also picks the
 * colour band of a similarity. Each request coroutine awaits its reply and hands it to the
 * matching parser, which can be called alone on any JSON object.
 */
#include "nucleu/cauta_imagine/rezultate_ci.h"

#include "nucleu/api.h"
#include "nucleu/modele.h"

#include <QJsonArray>

#include <QCoro/QCoroTask>

#include <cmath>

QList<EvenimentPtr> rezultateDin(const QJsonObject& raspuns)
{
    QList<EvenimentPtr> r;
    // toArray gives an empty array for a missing or wrongly typed value, so a bad reply reads as
    // no results, unlike in jurnalDin.
    for (const QJsonValue& v : raspuns.value(QLatin1String("rezultate")).toArray())
        if (v.isObject())
            r << Eveniment::din(v.toObject());
    return r;
}

QRgb culoareAsemanare(const QJsonValue& asemanare)
{
    if (!asemanare.isDouble())
        return asemanareGri;
    // Bands go by the whole part: 79.9 becomes 79 and stays amber.
    const double intreg = std::floor(asemanare.toDouble());
    if (intreg >= 80)
        return asemanareVerde;
    if (intreg >= 60)
        return asemanareAmbra;
    return asemanareGri;
}

QList<QJsonObject> jurnalDin(const QJsonObject& raspuns)
{
    const QJsonValue v = raspuns.value(QLatin1String("jurnal"));
    QList<QJsonObject> r;
    // Tested before the type, so that a missing or null journal is empty rather than a format
    // error.
    if (v.isUndefined() || v.isNull())
        return r;
    if (!v.isArray())
        throw EroareFormat(QStringLiteral("jurnal"));
    for (const QJsonValue& e : v.toArray())
        if (e.isObject())
            r << e.toObject();
    return r;
}

// Each request is started in a statement of its own: GCC 12 may destroy temporaries of a
// co_await expression twice.
QCoro::Task<QList<EvenimentPtr>> cautaDupaImagine(qint64 idEveniment, int rect)
{
    const QJsonObject corp {{QStringLiteral("ev_id"), idEveniment}, {QStringLiteral("rect"), rect}};
    auto cerere = Api::post(QStringLiteral("ci_cauta"), corp);
    const QJsonObject raspuns = co_await cerere;
    co_return rezultateDin(raspuns);
}

QCoro::Task<QList<QJsonObject>> citesteJurnalCi()
{
    auto cerere = Api::post(QStringLiteral("ci_jurnal"));
    const QJsonObject raspuns = co_await cerere;
    co_return jurnalDin(raspuns);
}
