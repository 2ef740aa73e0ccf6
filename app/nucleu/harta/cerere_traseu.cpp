/*
 * Builds the parameters of the "traseu" action and posts them, passing the reply on unread; with
 * neither a plate nor an event set, the parameters are an empty object.
 */
#include "nucleu/harta/cerere_traseu.h"

#include "nucleu/api.h"

QJsonObject parametriTraseu(const CerereTraseu& c)
{
    QJsonObject p;
    if (!c.placuta.isEmpty()) {
        p.insert(QLatin1String("placuta"), c.placuta);
        if (c.evIdPlacuta)
            p.insert(QLatin1String("ev_id"), *c.evIdPlacuta);
    } else if (c.evId) {
        p.insert(QLatin1String("ev_id"), *c.evId);
    }
    return p;
}

QCoro::Task<QJsonObject> cereTraseu(CerereTraseu c)
{
    QCoro::Task<QJsonObject> t = Api::post(QString::fromLatin1("traseu"), parametriTraseu(c));
    co_return co_await t;
}
