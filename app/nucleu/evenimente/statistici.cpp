#include "nucleu/evenimente/statistici.h"

#include "nucleu/api.h"
#include "nucleu/modele.h"

#include <QJsonArray>

#include <QCoro/QCoroTask>

#include <algorithm>

namespace {

// A count in text form; "0" when absent.
QString numar(const QJsonValue& v)
{
    const QString t = json::text(v);
    return t.isEmpty() ? QStringLiteral("0") : t;
}

} // namespace

Statistici Statistici::din(const QJsonObject& raspuns)
{
    Statistici s;
    s.total = numar(raspuns.value(QLatin1String("total")));
    const QJsonObject categorii = raspuns.value(QLatin1String("pe_categorie")).toObject();
    s.persoane = numar(categorii.value(QLatin1String("persoana")));
    s.vehicule = numar(categorii.value(QLatin1String("vehicul")));
    s.trunchiat = raspuns.value(QLatin1String("trunchiat")) == QJsonValue(true);
    const QJsonArray ore = raspuns.value(QLatin1String("pe_ora")).toArray();
    for (int h = 0; h < 24; ++h)
        s.peOra.append(h < ore.size() ? std::max(0.0, ore.at(h).toDouble()) : 0.0);
    for (const QJsonValue& v : raspuns.value(QLatin1String("top_camere")).toArray()) {
        const QJsonObject o = v.toObject();
        s.topCamere.append({json::text(o.value(QLatin1String("nume"))), numar(o.value(QLatin1String("n")))});
    }
    return s;
}

// Started in a statement of its own: GCC 12 may destroy temporaries of a co_await expression
// twice.
QCoro::Task<Statistici> cereStatistici(int zile, QString echipament)
{
    QJsonObject corp {{QStringLiteral("zile"), zile}};
    if (!echipament.isEmpty())
        corp.insert(QStringLiteral("echipament"), echipament);
    auto cerere = Api::post(QStringLiteral("statistici"), corp);
    const QJsonObject raspuns = co_await cerere;
    co_return Statistici::din(raspuns);
}
