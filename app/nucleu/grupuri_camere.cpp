/*
 * Names each camera's group by its first non-empty name, then gathers cameras under equal names,
 * so devices that share a name share a group.
 */
#include "nucleu/grupuri_camere.h"

#include <algorithm>

QString numeGrupCamera(const Camera& c)
{
    for (const QString* s : {&c.grupNume(), &c.numeEchipament(), &c.loc()})
        if (!s->isEmpty())
            return *s;
    return QStringLiteral("Zadeda");
}

QList<std::pair<QString, QList<CameraPtr>>> grupeazaCamere(const QList<CameraPtr>& camere)
{
    QList<std::pair<QString, QList<CameraPtr>>> grupe;
    for (const CameraPtr& c : camere) {
        if (!c)
            continue;
        const QString g = numeGrupCamera(*c);
        // A linear search over a list, not a hash, keeps groups in first-seen order.
        auto it = std::find_if(grupe.begin(), grupe.end(), [&g](const auto& x) { return x.first == g; });
        if (it == grupe.end())
            grupe.append({g, {c}});
        else
            it->second.append(c);
    }
    return grupe;
}
