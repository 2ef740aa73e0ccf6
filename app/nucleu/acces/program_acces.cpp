/*
 * Converts a person's door schedule between the terminal's JSON and one editable interval per
 * weekday. citesteProgram sends the request and hands the decoded answer to programDin;
 * programJson goes the other way for saving. Reading is lossy: a day keeps its first interval, and
 * zileCuMaiMulte remembers the days that had more, so textMaiMulteIntervale can name them.
 * programJson checks nothing itself, so valideaza has to run before it.
 */
#include "nucleu/acces/program_acces.h"

#include "nucleu/acces/comenzi_acces.h"
#include "nucleu/modele.h"

#include <QJsonArray>
#include <QJsonObject>

#include <QCoro/QCoroTask>

#include <algorithm>

namespace acces {

const QStringList& numeZile()
{
    static const QStringList z {QStringLiteral("Luni"), QStringLiteral("Marți"), QStringLiteral("Miercuri"), QStringLiteral("Joi"),
                                QStringLiteral("Vineri"), QStringLiteral("Sâmbătă"), QStringLiteral("Duminică")};
    return z;
}

QTime _t(const QString& text)
{
    const QStringList parti = text.split(u':');
    bool ok = false;
    int ora = parti.value(0).toInt(&ok);
    if (!ok)
        ora = 0;
    // "24:00" ends up here and is held as 23:59, since QTime has no hour 24; textOra with capatZi
    // turns it back when writing.
    if (ora > 23)
        return QTime(23, 59);
    int minut = parti.size() > 1 ? parti.at(1).toInt(&ok) : 0;
    if (parti.size() < 2 || !ok)
        minut = 0;
    // A minute outside 0 to 59 makes the time invalid and falls back to the full hour: "08:75"
    // gives 08:00. A negative hour counts as 0.
    const QTime t(std::max(ora, 0), minut);
    return t.isValid() ? t : QTime(std::max(ora, 0), 0);
}

QString textOra(QTime t, bool capatZi)
{
    if (capatZi && t == QTime(23, 59))
        return QStringLiteral("24:00");
    return t.toString(QStringLiteral("HH:mm"));
}

ProgramAcces programDin(const QJsonValue& decodat)
{
    ProgramAcces p;
    const QJsonValue program = decodat.toObject().value(QLatin1String("program"));
    if (!program.isObject())
        return p;
    p.oricand = false;
    const QJsonObject m = program.toObject();
    for (int zi = 0; zi < 7; ++zi) {
        const QJsonArray intervale = m.value(QString::number(zi)).toArray();
        ZiAcces& z = p.zile[size_t(zi)];
        z.activ = !intervale.isEmpty();
        // A day without intervals keeps the default hours of ZiAcces, 08:00 to 17:00, although it
        // is not active.
        if (!z.activ)
            continue;
        if (intervale.size() > 1)
            p.zileCuMaiMulte.append(zi);
        const QJsonArray primul = intervale.at(0).toArray();
        z.inceput = _t(json::text(primul.at(0)));
        z.sfarsit = _t(json::text(primul.at(1)));
    }
    return p;
}

std::optional<QString> valideaza(const ProgramAcces& p)
{
    if (p.oricand)
        return std::nullopt;
    if (std::none_of(p.zile.begin(), p.zile.end(), [](const ZiAcces& z) { return z.activ; }))
        return textAlegeZi;
    // Zero-padded "HH:mm" texts sort in the same order as the times they name. Equal times fail
    // too, so 08:00 to 08:00 is refused, and the first failing day from Monday on gives the
    // message.
    for (int zi = 0; zi < 7; ++zi) {
        const ZiAcces& z = p.zile[size_t(zi)];
        // Compared as written, the end of the day as 23:59.
        if (z.activ && textOra(z.inceput, false) >= textOra(z.sfarsit, false))
            return numeZile().at(zi) + QStringLiteral(": ora de început trebuie să fie înainte de cea de sfârșit.");
    }
    return std::nullopt;
}

QJsonValue programJson(const ProgramAcces& p)
{
    if (p.oricand)
        return QJsonValue(QJsonValue::Null);
    QJsonObject m;
    for (int zi = 0; zi < 7; ++zi) {
        const ZiAcces& z = p.zile[size_t(zi)];
        // One interval, itself a list: appended, since a braced list holding one QJsonArray
        // copies it instead of nesting it (with some compilers).
        QJsonArray intervale;
        if (z.activ)
            intervale.append(QJsonArray {textOra(z.inceput, true), textOra(z.sfarsit, true)});
        m.insert(QString::number(zi), intervale);
    }
    return m;
}

QString textMaiMulteIntervale(const ProgramAcces& p)
{
    if (p.zileCuMaiMulte.isEmpty())
        return {};
    QStringList nume;
    for (int zi : p.zileCuMaiMulte)
        nume << numeZile().at(zi);
    if (nume.size() == 1)
        return nume.first() + QStringLiteral(" are mai multe intervale; la salvare rămâne doar primul.");
    // The last name is taken off so that "și" can stand before it: days 0, 2 and 4 give "Luni,
    // Miercuri și Vineri au mai multe intervale".
    const QString ultima = nume.takeLast();
    return nume.join(QStringLiteral(", ")) + QStringLiteral(" și ") + ultima
        + QStringLiteral(" au mai multe intervale; la salvare rămâne doar primul din fiecare zi.");
}

QCoro::Task<ProgramAcces> citesteProgram(QString echipament, QString id)
{
    auto cerere = trimite(std::move(echipament), programCiteste(id));
    const QJsonObject r = co_await cerere;
    co_return programDin(_json(r));
}

} // namespace acces
