/*
 * Turns a typed request into a JSON body, posts it and reads the reply into event records. The
 * list and page tasks share one path, where a reply of the wrong shape becomes an ApiError; the
 * single-event task reads its reply separately and answers null for that same failure. The tasks
 * take their request by value, so the caller's object need not outlive a suspension.
 */
#include "nucleu/evenimente/cerere_evenimente.h"

#include "nucleu/api.h"
#include "nucleu/modele.h"

#include <QJsonArray>

#include <QCoro/QCoroTask>

const QString textRaspunsEvenimente = QStringLiteral("Am primit un răspuns neașteptat de la server. Încearcă din nou.");

namespace {

QString textZi(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

} // namespace

QJsonObject CerereEvenimente::corp() const
{
    QJsonObject o;
    // Presence is tested, not the value, so an id of 0 would still be sent; the other optionals
    // below work the same way.
    if (id)
        o.insert(QStringLiteral("id"), *id);
    if (!echipament.isEmpty())
        o.insert(QStringLiteral("echipament"), echipament);
    if (!camera.isEmpty())
        o.insert(QStringLiteral("camera"), camera);
    // A list that is present but empty goes out as [], which differs from leaving the key out.
    if (camere)
        o.insert(QStringLiteral("camere"), QJsonArray::fromStringList(*camere));
    if (clase)
        o.insert(QStringLiteral("clase"), QJsonArray::fromStringList(*clase));
    if (zi)
        o.insert(QStringLiteral("zi"), textZi(*zi));
    if (inainteDe)
        o.insert(QStringLiteral("inainte_de"), *inainteDe);
    if (dupaId)
        o.insert(QStringLiteral("dupa_id"), *dupaId);
    if (!panaLa.isEmpty())
        o.insert(QStringLiteral("pana_la"), panaLa);
    if (doarCuPoza)
        o.insert(QStringLiteral("doar_cu_poza"), true);
    if (!cautaVehicul.isEmpty())
        o.insert(QStringLiteral("cauta_vehicul"), cautaVehicul);
    if (!placuta.isEmpty())
        o.insert(QStringLiteral("placuta"), placuta);
    if (deLa)
        o.insert(QStringLiteral("de_la"), textZi(*deLa));
    if (!cauta.isEmpty())
        o.insert(QStringLiteral("cauta"), cauta);
    if (limita)
        o.insert(QStringLiteral("limita"), *limita);
    return o;
}

PaginaEvenimente paginaDinRaspuns(const QJsonObject& raspuns)
{
    const QJsonValue lista = raspuns.value(QLatin1String("evenimente"));
    try {
        // The raw array size is kept beside the records because elements may be left out of them:
        // 100 received with 2 skipped still counts as 100, where the record count would end paging
        // early.
        return PaginaEvenimente {Eveniment::dinLista(lista), lista.toArray().size()};
    } catch (const EroareFormat&) {
        // Translating the format error leaves callers with one exception type to catch, and the
        // raw reply travels with it.
        throw ApiError(0, textRaspunsEvenimente, raspuns);
    }
}

EvenimentPtr evenimentDinRaspuns(const QJsonObject& raspuns, qint64 id)
{
    QList<EvenimentPtr> lista;
    try {
        lista = Eveniment::dinLista(raspuns.value(QLatin1String("evenimente")));
    } catch (const EroareFormat&) {
        return nullptr;
    }
    // Matching the id, not taking the first element, means a reply holding some other event yields
    // null.
    for (const EvenimentPtr& e : std::as_const(lista))
        if (e && e->id() == id)
            return e;
    return nullptr;
}

QList<EvenimentPtr> evenimenteDinRaspuns(const QJsonObject& raspuns) { return paginaDinRaspuns(raspuns).evenimente; }

QCoro::Task<PaginaEvenimente> cerePaginaEvenimente(CerereEvenimente cerere)
{
    auto t = Api::post(actEvenimente, cerere.corp());
    const QJsonObject raspuns = co_await t;
    co_return paginaDinRaspuns(raspuns);
}

QCoro::Task<QList<EvenimentPtr>> cereEvenimente(CerereEvenimente cerere)
{
    auto t = cerePaginaEvenimente(std::move(cerere));
    const PaginaEvenimente p = co_await t;
    // `p` is const, so the list is copied, but QList shares its data implicitly and no element is
    // duplicated.
    co_return p.evenimente;
}

QCoro::Task<EvenimentPtr> cereEvenimentul(qint64 id)
{
    CerereEvenimente c;
    c.id = id;
    auto t = Api::post(actEvenimente, c.corp());
    // An ApiError from the post passes through to the caller; null stands only for a reply without
    // a readable matching event.
    const QJsonObject raspuns = co_await t;
    co_return evenimentDinRaspuns(raspuns, id);
}
