/*
 * Reads the customer's groups out of the state's JSON and builds the changes that edit them,
 * keeping nothing between calls. A typical path is citeste for the state, lista for the groups,
 * mutare or one of the Schimbare builders for the edits, and trimite for each edit; nothing is
 * sent before trimite. Group identifiers are compared through idNumeric, so 7 and "7" name the
 * same group, and 0 stands for no own group.
 */
#include "nucleu/echipamente/grupuri_proprii.h"

#include "nucleu/api.h"
#include "nucleu/modele.h"

#include <QJsonArray>

#include <QCoro/QCoroTask>

// Inside the coroutines: no QStringLiteral (GCC 12 miscompiles it in coroutine bodies).

namespace grupuri {

QList<QJsonObject> lista(const std::optional<QJsonObject>& date, const QString& cheie)
{
    QList<QJsonObject> r;
    if (!date)
        return r;
    const QJsonArray a = json::lista(date->value(cheie));
    r.reserve(a.size());
    // A skipped entry shifts those after it, so an index in the result need not match the index in
    // the JSON array.
    for (const QJsonValue& v : a)
        if (v.isObject())
            r.append(v.toObject());
    return r;
}

// An empty list still counts as a full state; a missing or null `grupuri` does not.
bool stareCompleta(const QJsonObject& raspuns) { return raspuns.value(QLatin1String("grupuri")).isArray(); }

qint64 idNumeric(const QJsonValue& v)
{
    if (v.isDouble()) {
        const double d = v.toDouble();
        const qint64 i = v.toInteger();
        // Comparing back rejects fractions: 7.0 gives 7, while for 7.5 toInteger falls back to 0,
        // which differs from 7.5, so the answer is 0.
        return double(i) == d ? i : 0;
    }
    if (v.isString()) {
        bool ok = false;
        // Blanks around the number are accepted, so " 12 " gives 12. "12a", an empty text and a
        // number beyond 64 bits clear `ok` and give 0.
        const qint64 i = v.toString().trimmed().toLongLong(&ok);
        return ok ? i : 0;
    }
    return 0;
}

qint64 grupPropriu(const QJsonObject& element) { return idNumeric(element.value(QLatin1String("grup_propriu"))); }

int membri(const std::optional<QJsonObject>& date, const QJsonValue& id)
{
    // An id that reads as 0 has to stop here: elements in no own group also have grupPropriu 0 and
    // would all be counted as its members.
    const qint64 g = idNumeric(id);
    if (!date || g == 0)
        return 0;
    int n = 0;
    for (const QJsonValue& v : json::lista(date->value(QLatin1String("elemente"))))
        if (v.isObject() && grupPropriu(v.toObject()) == g)
            ++n;
    return n;
}

QString textMembri(int n)
{
    if (n <= 0)
        return QStringLiteral("gol");
    if (n == 1)
        return QStringLiteral("1 echipament / cameră");
    return QString::number(n) + QStringLiteral(" echipamente / camere");
}

std::optional<QString> numeGrupClient(const QJsonObject& element)
{
    const QJsonValue n = element.value(QLatin1String("grup_nume"));
    // An empty `grup_nume` that is present is returned as "", which differs from no name at all.
    if (grupPropriu(element) != 0 || n.isUndefined() || n.isNull())
        return std::nullopt;
    return json::text(n);
}

Subtitlu subtitlu(const QJsonObject& element)
{
    const QJsonValue n = element.value(QLatin1String("grup_nume"));
    if (grupPropriu(element) != 0)
        return {json::text(n), true};
    // Only a missing or null name is replaced by "fără grup"; an empty text stays empty in front
    // of the suffix.
    const QString grup = n.isUndefined() || n.isNull() ? QStringLiteral("fără grup") : json::text(n);
    return {grup + QStringLiteral(" · de la Ostrel"), false};
}

Iconita iconita(const QString& tipEchip)
{
    const QString t = tipEchip.toUpper();
    if (t == QLatin1String("NVR") || t == QLatin1String("DVR"))
        return Iconita::Recorder;
    if (t == QLatin1String("ACS"))
        return Iconita::Usa;
    if (t == QLatin1String("ALARMA") || t == QLatin1String("AX"))
        return Iconita::Scut;
    return Iconita::Camera;
}

Iconita iconitaElement(const QJsonObject& element)
{
    // `tip` is tested before the device kind, so a camera that belongs to a recorder keeps the
    // camera icon even when its `tip_echip` is "NVR".
    if (json::text(element.value(QLatin1String("tip"))) == QLatin1String("cam"))
        return Iconita::Camera;
    return iconita(json::text(element.value(QLatin1String("tip_echip"))));
}

// Creating, renaming and ordering share one action; the absent `id` is what sets a creation apart.
Schimbare Schimbare::creeaza(const QString& nume)
{
    return {QStringLiteral("grup_salveaza"), {{QStringLiteral("nume"), nume}}};
}

Schimbare Schimbare::redenumeste(const QJsonValue& id, const QString& nume)
{
    return {QStringLiteral("grup_salveaza"), {{QStringLiteral("id"), id}, {QStringLiteral("nume"), nume}}};
}

Schimbare Schimbare::ordoneaza(const QJsonValue& id, const QString& nume, int ordine)
{
    return {QStringLiteral("grup_salveaza"),
            {{QStringLiteral("id"), id}, {QStringLiteral("nume"), nume}, {QStringLiteral("ordine"), ordine}}};
}

Schimbare Schimbare::atribuie(const QJsonObject& element, const QJsonValue& grup)
{
    return {QStringLiteral("grup_atribuie"),
            {{QStringLiteral("tip"), element.value(QLatin1String("tip"))},
             {QStringLiteral("id"), json::text(element.value(QLatin1String("id")))},
             {QStringLiteral("grup"), grup}}};
}

Schimbare Schimbare::sterge(const QJsonValue& id) { return {QStringLiteral("grup_sterge"), {{QStringLiteral("id"), id}}}; }

// With duplicate identifiers the first position wins.
int pozitie(const QList<QJsonObject>& proprii, const QJsonValue& id)
{
    const qint64 g = idNumeric(id);
    for (int i = 0; i < proprii.size(); ++i)
        if (idNumeric(proprii[i].value(QLatin1String("id"))) == g)
            return i;
    return -1;
}

// Works on its own copy of the list, so the caller's order stays as it was until the saves are
// sent and the state is read again.
QList<Schimbare> mutare(QList<QJsonObject> proprii, int poz, bool sus)
{
    const int tinta = sus ? poz - 1 : poz + 1;
    // Both ends are checked: moving the first group up gives target -1 and moving the last one
    // down gives the size of the list, and either yields no saves.
    if (poz < 0 || poz >= proprii.size() || tinta < 0 || tinta >= proprii.size())
        return {};
    proprii.move(poz, tinta);
    QList<Schimbare> r;
    // Saves are decided by the stored `ordine`, not by which groups moved. With A, B, C stored as
    // 0, 1, 2, moving B up gives B, A, C and two saves: B as 0 and A as 1. If none has an
    // `ordine`, the default -1 equals no index and all three are saved, which numbers the list
    // afresh.
    for (int i = 0; i < proprii.size(); ++i) {
        const QJsonObject& g = proprii[i];
        const int ordine = json::intregOpt(g.value(QLatin1String("ordine"))).value_or(-1);
        if (ordine != i)
            r.append(Schimbare::ordoneaza(g.value(QLatin1String("id")), json::text(g.value(QLatin1String("nume"))), i));
    }
    return r;
}

QString nota(const std::optional<QJsonObject>& date)
{
    const QString n = date ? json::text(date->value(QLatin1String("nota"))) : QString();
    if (!n.isEmpty())
        return n;
    return QStringLiteral("Grupurile tale schimbă doar cum vezi tu camerele în aplicație, pe toate telefoanele "
                          "contului. Ce nu pui într-un grup al tău rămâne în grupul de la Ostrel.");
}

QString titluStergere(const QString& nume) { return QStringLiteral("Ștergi grupul „") + nume + QStringLiteral("”?"); }

QString textStergere(int membri)
{
    if (membri <= 0)
        return QStringLiteral("Grupul e gol.");
    return QStringLiteral("Cele ") + QString::number(membri)
        + QStringLiteral(" echipamente / camere din el revin în grupul lor de la Ostrel. Nu se șterge nicio cameră.");
}

QString mesajCreat(const QString& nume)
{
    return QStringLiteral("Grupul „") + nume + QStringLiteral("” a fost creat. Pune în el echipamente sau camere de mai jos.");
}

QCoro::Task<QJsonObject> citeste()
{
    auto cerere = Api::post(QString::fromLatin1("grupuri"));
    QJsonObject r = co_await cerere;
    co_return r;
}

// The change is taken by value so that it lives in the coroutine's frame across the await. Its
// keys travel as a list of pairs because a QJsonObject would sort them by name and lose their
// order.
QCoro::Task<QJsonObject> trimite(Schimbare s)
{
    auto cerere = Api::postOrdonat(s.act, s.chei);
    QJsonObject r = co_await cerere;
    co_return r;
}

} // namespace grupuri
