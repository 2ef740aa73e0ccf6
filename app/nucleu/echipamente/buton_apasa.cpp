/*
 * Posts one button press by its identifier and hands back the reply's message as text; a failed
 * request throws through.
 */
#include "nucleu/echipamente/buton_apasa.h"

#include "nucleu/api.h"
#include "nucleu/modele.h"

#include <QCoro/QCoroTask>

QCoro::Task<QString> trimiteApasare(qint64 idButon)
{
    auto cerere = Api::post(QStringLiteral("buton_apasa"), QJsonObject {{QStringLiteral("id"), idButon}});
    const QJsonObject raspuns = co_await cerere;
    co_return json::text(raspuns.value(QLatin1String("mesaj")));
}
