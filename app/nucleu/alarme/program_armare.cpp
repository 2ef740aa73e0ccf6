/*
 * Converts arming schedules between JSON, card texts, week rules and form state, and exchanges
 * them with the backend. `citesteProgrameArmare` keeps each received object whole, so
 * `StareFormProgram::din` can seed the form from it and `corp` can later take `id` and `activ`
 * from that same object. `corp` and `corpComutare` both build ordered key lists, which
 * `salveazaProgramArmare` hands to `Api::postOrdonat`. Days for texts, rules and the form go
 * through `zileLimita`, which drops invalid entries.
 */
#include "nucleu/alarme/program_armare.h"

#include "nucleu/alarme/ore_acces.h"
#include "nucleu/api.h"

#include <QJsonArray>

#include <algorithm>

#include <QCoro/QCoroTask>

// Inside the coroutines: no QStringLiteral (GCC 12 miscompiles it in coroutine bodies).

namespace {

QLatin1String k(const char* cheie) { return QLatin1String(cheie); }

// A missing key and a value that is not text both read as an empty string, which the code below
// takes as no time.
QString ora(const QJsonObject& p, const char* cheie) { return p.value(k(cheie)).toString(); }

} // namespace

QList<int> zileProgram(const QJsonObject& program) { return zileLimita(program.toVariantMap()); }

QString textZileProgram(const QJsonObject& program) { return textZile(zileProgram(program)); }

QString titluProgram(const QJsonObject& program)
{
    const QString arm = ora(program, "ora_armare");
    const QString dez = ora(program, "ora_dezarmare");
    if (!arm.isEmpty() && !dez.isEmpty())
        return QStringLiteral("Armat ") + arm + QStringLiteral(" – ") + dez;
    if (!arm.isEmpty())
        return QStringLiteral("Armează la ") + arm;
    return QStringLiteral("Dezarmează la ") + dez;
}

// Compared with a JSON true, so a missing key, the number 1 or the text "true" all count as off.
bool programActiv(const QJsonObject& program) { return program.value(k("activ")) == QJsonValue(true); }

QList<Regula> reguliArmare(const QList<QJsonObject>& programe)
{
    QList<Regula> r;
    for (const QJsonObject& p : programe) {
        const QString arm = ora(p, "ora_armare");
        const QString dez = ora(p, "ora_dezarmare");
        // A band needs both ends, so a schedule that only arms or only disarms adds no rule.
        if (programActiv(p) && !arm.isEmpty() && !dez.isEmpty())
            r.append({arm, dez, zileProgram(p)});
    }
    return r;
}

StareFormProgram StareFormProgram::din(const std::optional<QJsonObject>& program)
{
    StareFormProgram s;
    if (!program)
        return s;
    // Presence is tested, not content: a missing key keeps the default 22:00, while a present ""
    // replaces it and so turns `areArm` off below.
    if (program->contains(k("ora_armare")))
        s.arm = ora(*program, "ora_armare");
    if (program->contains(k("ora_dezarmare")))
        s.dez = ora(*program, "ora_dezarmare");
    s.areArm = !s.arm.isEmpty();
    s.areDez = !s.dez.isEmpty();
    if (program->contains(k("zile"))) {
        const QList<int> zile = zileProgram(*program);
        s.zile = QSet<int>(zile.begin(), zile.end());
    }
    return s;
}

void StareFormProgram::comutaArmare(bool pornit)
{
    // The time survives switching off, so switching on again brings back what the user had chosen;
    // the default fills in only when there is none.
    areArm = pornit;
    if (pornit && arm.isEmpty())
        arm = armareImplicita;
}

void StareFormProgram::comutaDezarmare(bool pornit)
{
    areDez = pornit;
    if (pornit && dez.isEmpty())
        dez = dezarmareImplicita;
}

CorpProgram StareFormProgram::corp(const QString& echipament, const std::optional<QJsonObject>& program) const
{
    CorpProgram c;
    c.append({QStringLiteral("echipament"), echipament});
    if (program)
        c.append({QStringLiteral("id"), program->value(k("id"))});
    c.append({QStringLiteral("ora_armare"), areArm ? arm : QString()});
    c.append({QStringLiteral("ora_dezarmare"), areDez ? dez : QString()});
    // A QSet has no defined order, so the days are sorted to send the same list for the same
    // choice, {6, 1, 3} as [1, 3, 6].
    QList<int> ordonate(zile.begin(), zile.end());
    std::sort(ordonate.begin(), ordonate.end());
    QJsonArray z;
    for (int zi : ordonate)
        z.append(zi);
    c.append({QStringLiteral("zile"), z});
    // A schedule without `activ` is saved as active, as a new one.
    const bool activ = !program || !program->contains(k("activ")) || programActiv(*program);
    c.append({QStringLiteral("activ"), activ});
    return c;
}

CorpProgram corpComutare(const QString& echipament, const QJsonObject& program, bool activ)
{
    // Takes the raw JSON values instead of going through the form, so times and days are not
    // filtered or defaulted by a mere switch.
    return {{QStringLiteral("echipament"), echipament},
            {QStringLiteral("id"), program.value(k("id"))},
            {QStringLiteral("ora_armare"), program.value(k("ora_armare"))},
            {QStringLiteral("ora_dezarmare"), program.value(k("ora_dezarmare"))},
            {QStringLiteral("zile"), program.value(k("zile"))},
            {QStringLiteral("activ"), activ}};
}

QCoro::Task<QList<QJsonObject>> citesteProgrameArmare(QString echipament)
{
    QJsonObject corp;
    corp.insert(k("echipament"), echipament);
    auto t = Api::post(QString::fromLatin1("armare_program"), corp);
    const QJsonObject r = co_await t;
    QList<QJsonObject> lista;
    for (const QJsonValue& v : r.value(k("programe")).toArray())
        if (v.isObject())
            lista.append(v.toObject());
    co_return lista;
}

QCoro::Task<> salveazaProgramArmare(CorpProgram corp)
{
    auto t = Api::postOrdonat(QString::fromLatin1("armare_program_salveaza"), corp);
    co_await t;
}

QCoro::Task<> stergeProgramArmare(QJsonValue id)
{
    QJsonObject corp;
    corp.insert(k("id"), id);
    auto t = Api::post(QString::fromLatin1("armare_program_sterge"), corp);
    co_await t;
}
