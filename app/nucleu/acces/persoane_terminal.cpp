/*
 * Reads the people stored on a terminal and words their counts for the screen. `citestePersoane`
 * sends the request and passes the reply to `persoaneDin`, which checks its shape; the subtitle
 * functions then work on the maps kept from it, reading counts through `numar`.
 */
#include "nucleu/acces/persoane_terminal.h"

#include "nucleu/acces/comenzi_acces.h"
#include "nucleu/eroare_api.h"
#include "nucleu/modele.h"

#include <QJsonArray>
#include <QStringList>

#include <QCoro/QCoroTask>

namespace acces {

ListaPersoane persoaneDin(const QJsonObject& raspuns)
{
    ListaPersoane r;
    // Only an explicit false means the terminal was late; a missing `gata` compares as undefined
    // and leaves the list complete.
    r.gata = raspuns.value(QLatin1String("gata")) != QJsonValue(false);
    const QJsonValue lista = raspuns.value(QLatin1String("persoane"));
    // No list is an empty result, not an error, and `gata` still tells whether the terminal
    // answered in time.
    if (lista.isUndefined() || lista.isNull())
        return r;
    if (!lista.isArray())
        throw ApiError(0, textNeasteptat);
    for (const QJsonValue& p : lista.toArray())
        if (p.isObject())
            r.persoane.append(p.toObject());
    return r;
}

QCoro::Task<ListaPersoane> citestePersoane(QString echipament)
{
    auto cerere = trimite(std::move(echipament), persoane());
    const QJsonObject r = co_await cerere;
    co_return persoaneDin(r);
}

int numar(const QJsonObject& persoana, const QString& cheie)
{
    return json::intregOpt(persoana.value(cheie)).value_or(0);
}

// A person with id 12, one face, no fingerprint and two cards gives "nr. 12 · față · 2 carduri".
QString subtitluLista(const QJsonObject& p)
{
    QStringList parti {QStringLiteral("nr. ") + idPersoana(p)};
    if (numar(p, QStringLiteral("fete")) > 0)
        parti << QStringLiteral("față");
    if (numar(p, QStringLiteral("amprente")) > 0)
        parti << QStringLiteral("amprentă");
    const int c = numar(p, QStringLiteral("carduri"));
    if (c == 1)
        parti << QStringLiteral("1 card");
    else if (c >= 2)
        parti << QString::number(c) + QStringLiteral(" carduri");
    return parti.join(QStringLiteral(" · "));
}

QString subtitluFata(const QJsonObject& p)
{
    return numar(p, QStringLiteral("fete")) < 1 ? QStringLiteral("neînregistrată") : QStringLiteral("înregistrată pe terminal");
}

QString subtitluAmprenta(const QJsonObject& p)
{
    const int n = numar(p, QStringLiteral("amprente"));
    return n < 1 ? QStringLiteral("pune degetul pe senzorul terminalului")
                 : QString::number(n) + QStringLiteral(" înregistrate · adaugă încă una");
}

QString subtitluCarduri(const QJsonObject& p)
{
    // Counts below 1, negative ones included, show the invitation to add a card.
    const int n = numar(p, QStringLiteral("carduri"));
    if (n < 1)
        return QStringLiteral("apropie cardul de terminal ca să-l adaugi");
    return QString::number(n) + (n == 1 ? QStringLiteral(" card") : QStringLiteral(" carduri"));
}

} // namespace acces
