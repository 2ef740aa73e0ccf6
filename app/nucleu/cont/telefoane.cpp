/*
 * Fetches the account's sign-ins, ends one or all the others, and writes the texts of the devices
 * list. cereSesiunile checks the reply's shape and builds each entry with DispozitivConectat::din;
 * an entry's `id` later goes to inchideSesiunea. The text functions take the present moment as an
 * argument, so they read no clock.
 */
#include "nucleu/cont/telefoane.h"

#include "nucleu/api.h"
#include "nucleu/modele.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>

#include <QCoro/QCoroTask>

DispozitivConectat DispozitivConectat::din(const QJsonObject& o)
{
    DispozitivConectat d;
    // `id` and `dispozitiv` are kept raw: the first must go back with its JSON type unchanged, and
    // the second lets numeConfirmare tell an absent label from an empty one.
    d.id = o.value(QLatin1String("id"));
    d.dispozitiv = o.value(QLatin1String("dispozitiv"));
    d.ultima = o.value(QLatin1String("ultima")).toString();
    d.acesta = o.value(QLatin1String("acesta")).toBool(false);
    return d;
}

QString DispozitivConectat::titlu() const
{
    if (dispozitiv.isString() && !dispozitiv.toString().isEmpty())
        return dispozitiv.toString();
    return QStringLiteral("Dispozitiv necunoscut");
}

QString DispozitivConectat::numeConfirmare() const
{
    if (dispozitiv.isUndefined() || dispozitiv.isNull())
        return QStringLiteral("acest dispozitiv");
    if (dispozitiv.isString())
        return dispozitiv.toString();
    // QJsonValue::toString gives "" for a number, so the variant is used: a label sent as 7 is
    // quoted as "7".
    return dispozitiv.toVariant().toString();
}

QCoro::Task<QList<DispozitivConectat>> cereSesiunile()
{
    auto cerere = Api::post(QString::fromLatin1("sesiuni"));
    const QJsonObject r = co_await cerere;
    const QJsonValue v = r.value(QLatin1String("sesiuni"));
    QList<DispozitivConectat> lista;
    // An absent list is a normal empty answer, so it must be tested before the array check below,
    // which would throw for it.
    if (v.isUndefined() || v.isNull())
        co_return lista;
    if (!v.isArray())
        throw EroareFormat(QString::fromLatin1("sesiuni"));
    const QJsonArray a = v.toArray();
    for (const QJsonValue& e : a) {
        // One element of the wrong type rejects the whole reply, so a partly read list is never
        // returned.
        if (!e.isObject())
            throw EroareFormat(QString::fromLatin1("sesiuni"));
        lista << DispozitivConectat::din(e.toObject());
    }
    co_return lista;
}

QCoro::Task<void> inchideSesiunea(QJsonValue id)
{
    auto cerere = Api::post(QString::fromLatin1("sesiune_inchide"), QJsonObject {{QString::fromLatin1("id"), id}});
    co_await cerere;
}

QCoro::Task<void> inchideCelelalteSesiuni()
{
    // Same action as inchideSesiunea, but with `toate` in place of `id`; the two keys are not sent
    // together.
    auto cerere = Api::post(QString::fromLatin1("sesiune_inchide"), QJsonObject {{QString::fromLatin1("toate"), true}});
    co_await cerere;
}

namespace texte_telefoane {

QString candva(const QString& ultima, const QDateTime& acum)
{
    const QDateTime t = QDateTime::fromString(ultima.trimmed(), Qt::ISODateWithMs);
    if (ultima.trimmed().isEmpty() || !t.isValid())
        return {};
    // Seconds from `ultima` to `acum`, negative when `ultima` lies ahead, which the first test
    // takes in. The tests must stay in ascending order, since each relies on the smaller limits
    // being ruled out. Integer division truncates: 7100 s gives "acum 1 h", 200000 s gives "acum 2
    // zile".
    const qint64 s = t.secsTo(acum);
    if (s < 60)
        return QStringLiteral("chiar acum");
    if (s < 3600)
        return QStringLiteral("acum %1 min").arg(s / 60);
    if (s < 24 * 3600)
        return QStringLiteral("acum %1 h").arg(s / 3600);
    if (s < 7 * 24 * 3600)
        return QStringLiteral("acum %1 zile").arg(s / (24 * 3600));
    // From 604800 s (7 days) on, the date is converted to local time first, as a moment sent in
    // UTC near midnight may fall on another local day.
    return t.toLocalTime().toString(QStringLiteral("dd.MM.yyyy"));
}

QString subtitlu(const DispozitivConectat& d, const QDateTime& acum)
{
    // This program's own entry shows no time, so `ultima` is not read for it.
    return d.acesta ? QStringLiteral("Acest telefon") : QStringLiteral("Activ ") + candva(d.ultima, acum);
}

QString titluUnul() { return QStringLiteral("Deconectează"); }

QString textUnul(const QString& nume)
{
    return QStringLiteral("„") + nume + QStringLiteral("” va fi scos din cont și va trebui să se autentifice din nou.");
}

QString titluToate() { return QStringLiteral("Deconectează celelalte"); }

QString textToate() { return QStringLiteral("Toate celelalte telefoane vor fi scoase din cont. Acesta rămâne conectat."); }

QString confirmare() { return QStringLiteral("Deconectează"); }

QString nota()
{
    return QStringLiteral("Dispozitivele pe care e deschis contul tău. Dacă nu recunoști unul, deconectează-l.");
}

QString necitita() { return QStringLiteral("Nu s-a putut încărca lista."); }

QString deconectat() { return QStringLiteral("Deconectat."); }

QString deconectateToate() { return QStringLiteral("Celelalte au fost deconectate."); }

} // namespace texte_telefoane
