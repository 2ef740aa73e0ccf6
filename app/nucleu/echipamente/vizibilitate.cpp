/*
 * Posts one visibility change for a camera and merges the reply into the flags the caller already
 * had.
 */
#include "nucleu/echipamente/vizibilitate.h"

#include "nucleu/api.h"
#include "nucleu/modele.h"

#include <QCoro/QCoroTask>

// Inside the coroutine: no QStringLiteral (GCC 12 miscompiles it in coroutine bodies).

FlaguriVizibilitate flaguriDupaRaspuns(const QJsonObject& raspuns, FlaguriVizibilitate curent)
{
    const auto flag = [&raspuns](const char* cheie, bool actual) {
        const QJsonValue v = raspuns.value(QLatin1String(cheie));
        // With `curent` {true, true}, a reply holding only "pub": false gives {false, true}.
        return v.isUndefined() || v.isNull() ? actual : json::adevarat(v);
    };
    return {flag("pub", curent.pub), flag("share", curent.share)};
}

QCoro::Task<FlaguriVizibilitate> seteazaVizibilitate(QString camera, QString k, bool v, FlaguriVizibilitate curent)
{
    const Api::CheiOrdonate corp {{QString::fromLatin1("camera"), camera}, {QString::fromLatin1("k"), k}, {QString::fromLatin1("v"), v}};
    auto cerere = Api::postOrdonat(QString::fromLatin1("vizibilitate"), corp);
    const QJsonObject r = co_await cerere;
    // `curent` was copied at the call, so a flag missing from the reply falls back to its value
    // from then.
    co_return flaguriDupaRaspuns(r, curent);
}
