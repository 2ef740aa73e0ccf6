/*
 * Reads a camera's image settings from a device reply and picks the part that may be written back.
 * citeste sends the command and passes the reply to obiect, which yields an object or throws;
 * deSalvat then filters such an object for saving.
 */
#include "nucleu/echipamente/reglaj_imagine.h"

#include "nucleu/echipamente/comanda.h"
#include "nucleu/eroare_api.h"
#include "nucleu/modele.h"

#include <QJsonDocument>
#include <QJsonParseError>

#include <QCoro/QCoroTask>

namespace reglaj_imagine {

namespace {
QJsonObject obiect(const QJsonObject& raspuns)
{
    QJsonParseError e {};
    const QJsonDocument d = QJsonDocument::fromJson(json::text(raspuns.value(QLatin1String("mesaj"))).toUtf8(), &e);
    // Valid JSON is not enough: "[1]" parses without error but fails isObject.
    if (e.error != QJsonParseError::NoError || !d.isObject())
        throw ApiError(0, textIlizibil);
    return d.object();
}
} // namespace

QCoro::Task<QJsonObject> citeste(QString echipament, int canal)
{
    const ParametriComanda parametri {{QString::fromLatin1("canal"), canal}};
    auto cerere = trimiteComanda(echipament, QString::fromLatin1("img_citeste"), parametri);
    const QJsonObject raspuns = co_await cerere;
    co_return obiect(raspuns);
}

QJsonObject deSalvat(const QJsonObject& setari)
{
    QJsonObject cfg;
    for (const char* cheie : {"luminozitate", "contrast", "saturatie", "zi_noapte"}) {
        const QJsonValue v = setari.value(QLatin1String(cheie));
        // Zero and false are kept: {luminozitate: 0, contrast: null} gives {luminozitate: 0}.
        if (!v.isUndefined() && !v.isNull())
            cfg.insert(QLatin1String(cheie), v);
    }
    return cfg;
}

} // namespace reglaj_imagine
