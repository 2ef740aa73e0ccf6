#include "nucleu/echipamente/echipament.h"

#include "nucleu/api.h"
#include "nucleu/modele.h"

#include <QJsonArray>

#include <QCoro/QCoroTask>

namespace echipament {

QString id(const QJsonObject& e) { return json::text(e.value(QLatin1String("id"))); }

QString numeSauId(const QJsonObject& e)
{
    const QJsonValue n = e.value(QLatin1String("nume"));
    return n.isUndefined() || n.isNull() ? id(e) : json::text(n);
}

QString nume(const QJsonObject& e) { return json::text(e.value(QLatin1String("nume"))); }

bool online(const QJsonObject& e) { return e.value(QLatin1String("online")) == QJsonValue(true); }

bool armat(const QJsonObject& e) { return e.value(QLatin1String("armat")) != QJsonValue(false); }

bool are(const QJsonObject& e, const QString& drept)
{
    const QJsonValue perm = e.value(QLatin1String("perm"));
    return perm.isObject() && perm.toObject().value(drept) == QJsonValue(true);
}

} // namespace echipament

std::optional<QList<QJsonObject>> echipamenteDin(const QJsonObject& raspuns)
{
    const QJsonValue lista = raspuns.value(QLatin1String("echipamente"));
    if (!lista.isArray())
        return std::nullopt;
    QList<QJsonObject> r;
    for (const QJsonValue& v : lista.toArray())
        if (v.isObject())
            r.append(v.toObject());
    return r;
}

QStringList iduriArmate(const QJsonObject& raspuns)
{
    QStringList r;
    for (const QJsonValue& v : raspuns.value(QLatin1String("echipamente")).toArray())
        r << echipament::id(QJsonObject {{QStringLiteral("id"), v}});
    return r;
}

// Each request is started in a statement of its own: GCC 12 may destroy temporaries of a
// co_await expression twice.
QCoro::Task<std::optional<QList<QJsonObject>>> citesteEchipamente()
{
    auto cerere = Api::post(QStringLiteral("echipamente"));
    const QJsonObject raspuns = co_await cerere;
    co_return echipamenteDin(raspuns);
}

QCoro::Task<QStringList> armeazaEchipamente(QStringList iduri, bool armat)
{
    const QJsonObject corp {{QStringLiteral("echipamente"), QJsonArray::fromStringList(iduri)},
                            {QStringLiteral("armat"), armat}};
    auto cerere = Api::post(QStringLiteral("armare"), corp);
    const QJsonObject raspuns = co_await cerere;
    co_return iduriArmate(raspuns);
}
