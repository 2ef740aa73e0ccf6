#include "nucleu/echipamente/cerere_echipament.h"

#include "nucleu/api.h"
#include "nucleu/modele.h"

#include <QCoro/QCoroTask>

// Inside the coroutine: no QStringLiteral (GCC 12 miscompiles it in coroutine bodies); the
// body is made before the request starts, in a statement of its own.
QCoro::Task<QString> trimiteCerereEchipament(QString serie, QString nume, QString locatie)
{
    const Api::CheiOrdonate corp {{QString::fromLatin1("serie"), serie.trimmed()},
                                  {QString::fromLatin1("nume"), nume.trimmed()},
                                  {QString::fromLatin1("locatie"), locatie.trimmed()}};
    auto cerere = Api::postOrdonat(QString::fromLatin1("cerere_echipament"), corp);
    const QJsonObject r = co_await cerere;
    co_return json::text(r.value(QLatin1String("mesaj")));
}
