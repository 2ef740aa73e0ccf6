/*
 * Builds the bodies of the plate-list requests and reads their replies. A caller makes a body with
 * adaugare() or stergere(), passes it to cereNumere() and gets a new RaspunsNumere; no list is
 * kept here between calls, so what is on screen has to be replaced from each reply.
 */
#include "nucleu/cont/numere_lpr.h"

#include "nucleu/api.h"
#include "nucleu/cont/citire_json.h"

#include <QCoro/QCoroTask>

RaspunsNumere RaspunsNumere::din(const QJsonObject& o)
{
    RaspunsNumere r;
    // The values follow the declaration order of NumarLpr. The last three are all QString, so
    // swapping two would still compile and mix up the fields.
    r.numere = citire_json::lista<NumarLpr>(o, "numere", [](const QJsonObject& n) {
        return NumarLpr {n.value(QLatin1String("id")), citire_json::text(n, "numar"), citire_json::text(n, "lista"),
                         citire_json::text(n, "eticheta")};
    });
    r.info = citire_json::text(o, "info");
    return r;
}

QCoro::Task<RaspunsNumere> cereNumere(QJsonObject cerere)
{
    auto t = Api::post(QString::fromLatin1("numere"), cerere);
    const QJsonObject r = co_await t;
    co_return RaspunsNumere::din(r);
}

namespace numere_lpr {

std::optional<QJsonObject> adaugare(const QString& numar, const QString& lista, const QString& eticheta)
{
    const QString n = numar.trimmed();
    if (n.isEmpty())
        return std::nullopt;
    // `lista` goes out unchecked, so the caller must pass "alba" or "neagra".
    return QJsonObject {{QStringLiteral("actiune"), QStringLiteral("adauga")},
                        {QStringLiteral("numar"), n},
                        {QStringLiteral("lista"), lista},
                        {QStringLiteral("eticheta"), eticheta.trimmed()}};
}

QJsonObject stergere(const QJsonValue& id)
{
    return {{QStringLiteral("actiune"), QStringLiteral("sterge")}, {QStringLiteral("id"), id}};
}

QString linie(const NumarLpr& n)
{
    QString t = n.neagra() ? QStringLiteral("Lista neagră") : QStringLiteral("Lista albă");
    if (!n.eticheta.isEmpty())
        t += QStringLiteral(" · ") + n.eticheta;
    return t;
}

} // namespace numere_lpr
