/*
 * Asks a terminal for its door state and turns the answer into the rows of a card. citesteStareUsa
 * sends the command and lets stareUsaDin unpack the map carried in the reply; randuriUsa then
 * works on that map alone. A failed request surfaces as an exception, an unreadable answer as an
 * empty optional.
 */
#include "nucleu/acces/usa_terminal.h"

#include "nucleu/acces/comenzi_acces.h"
#include "nucleu/modele.h"

#include <QCoro/QCoroTask>

namespace acces {

namespace {
QString textSauLinie(const QJsonValue& v)
{
    const QString t = json::text(v);
    return t.isEmpty() ? QStringLiteral("—") : t;
}
} // namespace

QList<RandUsa> randuriUsa(const QJsonObject& s)
{
    // Compared as a JSON boolean, so 1 or "true" still counts as offline; `sabotaj` below is held
    // to the same rule.
    const bool cititor = s.value(QLatin1String("cititor")) == QJsonValue(true);
    QList<RandUsa> r {
        {RandUsa::Fel::mod, QStringLiteral("Mod"), textSauLinie(s.value(QLatin1String("usa"))),
         json::intregOpt(s.value(QLatin1String("usa_cod"))) == 2},
        {RandUsa::Fel::yala, QStringLiteral("Yala"), textSauLinie(s.value(QLatin1String("yala"))), false},
        {RandUsa::Fel::contact, QStringLiteral("Contact ușă"), textSauLinie(s.value(QLatin1String("contact"))), false},
        {RandUsa::Fel::cititor, QStringLiteral("Cititor"), cititor ? QStringLiteral("online") : QStringLiteral("offline"),
         !cititor},
    };
    if (s.value(QLatin1String("sabotaj")) == QJsonValue(true))
        r.append({RandUsa::Fel::sabotaj, QStringLiteral("Sabotaj"), QStringLiteral("carcasă deschisă"), true});
    return r;
}

std::optional<QJsonObject> stareUsaDin(const QJsonObject& raspuns)
{
    const QJsonValue v = _json(raspuns);
    if (!v.isObject())
        return std::nullopt;
    // An empty map passes as a state, and its texts then read "—".
    return v.toObject();
}

QCoro::Task<std::optional<QJsonObject>> citesteStareUsa(QString echipament)
{
    auto cerere = trimite(std::move(echipament), stare());
    const QJsonObject r = co_await cerere;
    co_return stareUsaDin(r);
}

} // namespace acces
