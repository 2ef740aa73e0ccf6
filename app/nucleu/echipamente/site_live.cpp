/*
 * Builds the requests that read and change the publications on the customer's site, and extracts
 * display data from the state they return. The request functions all go through trimite and hand
 * back the reply unchanged; the readers are pure functions over that state, tolerant of missing
 * keys. adresaPrevizualizare compares a link with a host given by the caller, which gazdaVanzator
 * can supply.
 */
#include "nucleu/echipamente/site_live.h"

#include "nucleu/api.h"
#include "nucleu/modele.h"
#include "nucleu/setari.h"

#include <QJsonArray>

#include <QCoro/QCoroTask>

// Inside the coroutines: no QStringLiteral (GCC 12 miscompiles it in coroutine bodies).

namespace site_live {

namespace {

// A missing key or a value that is not an array gives an empty list, and elements that are not
// objects are dropped: [{…}, 3] yields one entry.
QList<QJsonObject> lista(const QJsonObject& stare, const char* cheie)
{
    QList<QJsonObject> r;
    for (const QJsonValue& v : stare.value(QLatin1String(cheie)).toArray())
        if (v.isObject())
            r.append(v.toObject());
    return r;
}

// Takes its arguments by value, so they live in the coroutine's frame. The callers below are plain
// functions that build temporaries and return the task at once; references to those would dangle
// across the wait.
QCoro::Task<QJsonObject> trimite(QString actiune, Api::CheiOrdonate corp)
{
    auto cerere = Api::postOrdonat(actiune, corp);
    const QJsonObject r = co_await cerere;
    co_return r;
}

} // namespace

QString gazdaVanzator()
{
    const QUrl u(Setari::text(QStringLiteral("vanzator/site"), QStringLiteral("https://www.ostrel.example")).trimmed());
    return u.host().isEmpty() ? QStringLiteral("www.ostrel.example") : u.host();
}

QCoro::Task<QJsonObject> citeste()
{
    return trimite(QStringLiteral("site_live"), {});
}

QCoro::Task<QJsonObject> publica(QString camera, QString nume, bool pubOstrel, bool sunet)
{
    return trimite(QStringLiteral("site_live_nou"), {{QStringLiteral("camera"), camera},
                                                     {QStringLiteral("nume"), nume.trimmed()},
                                                     {QStringLiteral("pub_ostrel"), pubOstrel},
                                                     {QStringLiteral("sunet"), sunet}});
}

QCoro::Task<QJsonObject> modifica(QJsonValue id, QString cheie, bool valoare)
{
    // The switch's name is itself the key in the body, as in {id: 5, sunet: false}.
    return trimite(QStringLiteral("site_live_mod"), {{QStringLiteral("id"), id}, {cheie, valoare}});
}

QCoro::Task<QJsonObject> sterge(QJsonValue id)
{
    return trimite(QStringLiteral("site_live_sterge"), {{QStringLiteral("id"), id}});
}

QList<QJsonObject> linkuri(const QJsonObject& stare) { return lista(stare, "linkuri"); }
QList<QJsonObject> camere(const QJsonObject& stare) { return lista(stare, "camere"); }

QString script(const QJsonObject& stare)
{
    const QJsonValue v = stare.value(QLatin1String("script"));
    return v.isNull() || v.isUndefined() ? QString() : json::text(v);
}

bool permis(const QJsonObject& stare)
{
    const QJsonValue v = stare.value(QLatin1String("permis"));
    // A missing or null value, 0 and the text "false" all count as permitted.
    return !(v.isBool() && !v.toBool());
}

QString etichetaCamera(const QJsonObject& camera)
{
    const QString nume = json::text(camera.value(QLatin1String("nume")));
    const QJsonValue e = camera.value(QLatin1String("echip"));
    if (e.isString() && !e.toString().isEmpty())
        return nume + QStringLiteral(" · ") + e.toString();
    return nume;
}

Stare stare(const QJsonObject& link)
{
    // Tested first, so a stopped publication reads as stopped even when `merge` is true.
    if (json::adevarat(link.value(QLatin1String("oprit"))))
        return Stare::Oprit;
    return json::adevarat(link.value(QLatin1String("merge"))) ? Stare::Vizibil : Stare::Invizibil;
}

QString textStare(Stare s)
{
    switch (s) {
    case Stare::Oprit:
        return QStringLiteral("oprit");
    case Stare::Vizibil:
        return QStringLiteral("se vede pe site");
    case Stare::Invizibil:
        break;
    }
    return QStringLiteral("nu se vede (abonament, acces sau mod privat)");
}

std::optional<QUrl> adresaPrevizualizare(const QString& url, const QString& gazda)
{
    // Strict parsing makes a malformed address invalid instead of repairing it.
    const QUrl u(url.trimmed(), QUrl::StrictMode);
    if (!u.isValid() || u.scheme() != QLatin1String("https") || u.host().isEmpty() || gazda.isEmpty()
        || u.host().compare(gazda, Qt::CaseInsensitive) != 0 || !u.userInfo().isEmpty())
        return std::nullopt;
    return u;
}

} // namespace site_live
