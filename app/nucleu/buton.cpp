#include "nucleu/buton.h"

#include "nucleu/modele.h"

#include <QJsonArray>

QList<Buton> Buton::dinLista(const QJsonValue& valoare)
{
    QList<Buton> butoane;
    if (!valoare.isArray())
        return butoane;
    for (const QJsonValue& e : valoare.toArray()) {
        if (!e.isObject())
            continue;
        const QJsonObject o = e.toObject();
        bool ok = false;
        const qint64 id = json::text(o.value(QLatin1String("id"))).trimmed().toLongLong(&ok);
        if (ok && id > 0)
            butoane.append({id, o});
    }
    return butoane;
}
