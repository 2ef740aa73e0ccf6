/*
 * Reads the search targets of an event and picks those to offer as buttons. tinteEveniment
 * extracts the raw objects, tinteOferite filters them by the account's state, and tintaPersoana
 * and rectTinta read single fields of a target.
 */
#include "nucleu/cauta_imagine/tinte_ci.h"

#include "nucleu/evenimente/eveniment.h"
#include "nucleu/modele.h"

#include <QJsonArray>
#include <QSet>

QList<QJsonObject> tinteEveniment(const Eveniment& eveniment)
{
    QList<QJsonObject> r;
    const QJsonValue v = eveniment.obiect().value(QLatin1String("tinte"));
    if (!v.isArray())
        return r;
    for (const QJsonValue& e : v.toArray())
        if (e.isObject())
            r << e.toObject();
    return r;
}

bool tintaPersoana(const QJsonObject& tinta)
{
    return tinta.value(QLatin1String("t")) == QLatin1String("persoana");
}

QList<QJsonObject> tinteOferite(const QList<QJsonObject>& tinte, const QJsonObject& stare)
{
    QList<QJsonObject> r;
    if (!json::adevarat(stare.value(QLatin1String("titular"))) || !json::adevarat(stare.value(QLatin1String("pro"))))
        return r;
    const bool persoane = json::adevarat(stare.value(QLatin1String("persoane_permis")));
    QSet<QString> vazute;
    for (const QJsonObject& t : tinte) {
        // Kinds are told apart by `t` as text, so a missing `t` is one kind of its own.
        const QString fel = json::text(t.value(QLatin1String("t")));
        if (vazute.contains(fel))
            continue;
        // Noted before the permission test, so only the first target of a kind is ever considered.
        // Without `persoane_permis`, persoana, vehicul, vehicul yields just the first vehicul.
        vazute.insert(fel);
        // A missing or unknown `t` needs the persons permission too, although tintaPersoana does
        // not call it a person.
        if (t.value(QLatin1String("t")) == QLatin1String("vehicul") || persoane)
            r << t;
    }
    return r;
}

int rectTinta(const QJsonObject& tinta)
{
    return json::intregOpt(tinta.value(QLatin1String("i"))).value_or(0);
}
