#include "nucleu/echipamente/comanda.h"

#include "nucleu/api.h"
#include "nucleu/modele.h"

#include <QStringList>

#include <QCoro/QCoroTask>

#include <type_traits>

static_assert(std::is_same_v<ParametriComanda, Api::CheiOrdonate>);

ParametriComanda corpComanda(const QString& echipament, const QString& actiune, const ParametriComanda& parametri)
{
    static const QStringList rezervate {QStringLiteral("echipament"), QStringLiteral("actiune"), QStringLiteral("act"),
                                        QStringLiteral("dispozitiv")};
    ParametriComanda c {{rezervate[0], echipament}, {rezervate[1], actiune}};
    for (const auto& p : parametri)
        if (!rezervate.contains(p.first))
            c.append(p);
    return c;
}

// The request is started in a statement of its own: GCC 12 may destroy temporaries of a
// co_await expression twice; the body is made outside the coroutine for the same reason.
QCoro::Task<QJsonObject> trimiteComanda(QString echipament, QString actiune, ParametriComanda parametri)
{
    auto cerere = Api::postOrdonat(QString::fromLatin1("comanda"), corpComanda(echipament, actiune, parametri));
    co_return co_await cerere;
}

QString textRezultatComanda(const QJsonObject& raspuns)
{
    if (raspuns.value(QLatin1String("gata")) == QJsonValue(false))
        return textComandaNeconfirmata;
    const QString mesaj = json::text(raspuns.value(QLatin1String("mesaj")));
    return mesaj.isEmpty() ? textComandaGata : mesaj;
}
