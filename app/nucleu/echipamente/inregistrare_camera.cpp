/*
 * Asks a device whether one channel is recording and switches that recording on or off, each with
 * a single command.
 */
#include "nucleu/echipamente/inregistrare_camera.h"

#include "nucleu/echipamente/comanda.h"

#include <QCoro/QCoroTask>

namespace inregistrare_camera {

QCoro::Task<bool> citeste(QString echipament, int canal)
{
    const ParametriComanda parametri {{QString::fromLatin1("canal"), canal}};
    auto cerere = trimiteComanda(echipament, QString::fromLatin1("rec_stare"), parametri);
    const QJsonObject raspuns = co_await cerere;
    // The comparison includes the type: a JSON boolean true, a missing `mesaj` or "True" all give
    // false. A failed request throws instead, so false does not mean that the read failed.
    co_return raspuns.value(QLatin1String("mesaj")) == QJsonValue(QString::fromLatin1("true"));
}

QCoro::Task<QJsonObject> comuta(QString echipament, int canal, bool on)
{
    const ParametriComanda parametri {{QString::fromLatin1("canal"), canal}, {QString::fromLatin1("on"), on}};
    auto cerere = trimiteComanda(echipament, QString::fromLatin1("rec_pornit"), parametri);
    co_return co_await cerere;
}

} // namespace inregistrare_camera
