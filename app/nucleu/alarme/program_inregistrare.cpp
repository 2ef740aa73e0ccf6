/*
 * Reads, reshapes and writes a camera's weekly recording blocks. `citeste` sends a device command
 * and unpacks the blocks from the JSON text in its reply; the helpers then filter, replace or
 * generate blocks, and `segment` places one on a day's bar. Blocks stay JSON objects throughout,
 * so unknown keys survive until `lista` packs them for writing. `SalvareProgram` feeds changed
 * schedules to the base class, which does the delayed saving.
 */
#include "nucleu/alarme/program_inregistrare.h"

#include "nucleu/echipamente/comanda.h"
#include "nucleu/eroare_api.h"
#include "nucleu/modele.h"

#include <QJsonDocument>
#include <QJsonParseError>

#include <QCoro/QCoroTask>

#include <algorithm>

// Inside the coroutines: no QStringLiteral (GCC 12 miscompiles it in coroutine bodies).

namespace program_inregistrare {

namespace {

constexpr int kMinuteZi = 1440;

// Accepts ASCII digits only, because the subtraction of '0' would give wrong numbers for digits of
// other scripts.
std::optional<int> cifre(QChar a, QChar b)
{
    const auto cifra = [](QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; };
    if (!cifra(a) || !cifra(b))
        return std::nullopt;
    return (a.unicode() - '0') * 10 + (b.unicode() - '0');
}

QJsonObject bloc(int zi, const QString& de, const QString& la, const QString& mod)
{
    return {{QStringLiteral("zi"), zi}, {QStringLiteral("de"), de}, {QStringLiteral("la"), la}, {QStringLiteral("mod"), mod}};
}

Blocuri blocuriDin(const QJsonObject& raspuns)
{
    QJsonParseError e {};
    const QJsonDocument d = QJsonDocument::fromJson(json::text(raspuns.value(QLatin1String("mesaj"))).toUtf8(), &e);
    if (e.error != QJsonParseError::NoError || !d.isObject())
        throw ApiError(0, textIlizibil);
    const QJsonValue lista = d.object().value(QLatin1String("blocuri"));
    if (!lista.isArray())
        throw ApiError(0, textIlizibil);
    Blocuri r;
    for (const QJsonValue& b : lista.toArray()) {
        // One bad element rejects the whole schedule. Skipping it would lose that block for good
        // at the next save, since the schedule is written back whole.
        if (!b.isObject())
            throw ApiError(0, textIlizibil);
        r.append(b.toObject());
    }
    return r;
}

} // namespace

std::optional<int> minute(const QString& ora)
{
    // The length check must come first, as it makes the fixed positions 0 to 4 readable. Text
    // after the fifth character is ignored: "08:30:59" gives 510.
    if (ora.size() < 5 || ora.at(2) != QLatin1Char(':'))
        return std::nullopt;
    const std::optional<int> h = cifre(ora.at(0), ora.at(1));
    const std::optional<int> m = cifre(ora.at(3), ora.at(4));
    if (!h || !m || *m > 59 || *h > 24 || (*h == 24 && *m != 0))
        return std::nullopt;
    return *h * 60 + *m;
}

std::optional<Segment> segment(const QJsonObject& bloc, double latime)
{
    const std::optional<int> de = minute(bloc.value(QLatin1String("de")).toString());
    const std::optional<int> la = minute(bloc.value(QLatin1String("la")).toString());
    if (!de || !la || latime <= 0)
        return std::nullopt;
    // The cast forces a fractional division; in whole numbers every start before 24:00 would give
    // 0. On a bar 720 wide, 06:00–18:00 gives x = 180 and width 360.
    const double x = *de / double(kMinuteZi) * latime;
    const double w = (*la - *de) / double(kMinuteZi) * latime;
    // The upper bound is at least 1 because std::clamp requires its low limit not to exceed the
    // high one, which a bar narrower than 1 would break. An end before the start comes out 1 wide.
    return Segment {x, std::clamp(w, 1.0, std::max(1.0, latime))};
}

Blocuri aleZilei(const Blocuri& blocuri, int zi)
{
    Blocuri r;
    // A block whose `zi` does not read as a number matches no day, because an empty optional never
    // equals an int.
    for (const QJsonObject& b : blocuri)
        if (json::intregOpt(b.value(QLatin1String("zi"))) == zi)
            r.append(b);
    return r;
}

QString numeZi(int zi)
{
    static const char* const nume[] = {"Luni", "Marți", "Miercuri", "Joi", "Vineri", "Sâmbătă", "Duminică"};
    return zi >= 1 && zi <= 7 ? QString::fromUtf8(nume[zi - 1]) : QString();
}

QString textOra(QTime t)
{
    return QStringLiteral("%1:%2").arg(t.hour(), 2, 10, QLatin1Char('0')).arg(t.minute(), 2, 10, QLatin1Char('0'));
}

Blocuri toataSaptamana(const QString& mod)
{
    Blocuri r;
    for (int zi = 1; zi <= 7; ++zi)
        r.append(bloc(zi, QStringLiteral("00:00"), QStringLiteral("24:00"), mod));
    return r;
}

std::optional<Blocuri> ziuaNoaptea(QTime ziuaDe, QTime ziuaPana)
{
    const QString s = textOra(ziuaDe);
    const QString e = textOra(ziuaPana);
    // Zero-padded texts sort in time order, so comparing them is enough. Seconds are already gone,
    // so two times within the same minute count as equal.
    if (e <= s)
        return std::nullopt;
    Blocuri r;
    // For 07:00 and 22:00 each day gets 00:00–07:00 events, 07:00–22:00 continuous and 22:00–24:00
    // events, 21 blocks in all. The last is never empty, as a QTime ends at 23:59.
    for (int zi = 1; zi <= 7; ++zi) {
        if (s != QLatin1String("00:00"))
            r.append(bloc(zi, QStringLiteral("00:00"), s, modEvenimente));
        r.append(bloc(zi, s, e, modContinuu));
        r.append(bloc(zi, e, QStringLiteral("24:00"), modEvenimente));
    }
    return r;
}

Blocuri cuZiua(Blocuri blocuri, int zi, const QString& mod)
{
    // Every block of the day goes, however many there are, so the full-day block added next cannot
    // overlap an older one.
    blocuri.removeIf([zi](const QJsonObject& b) { return json::intregOpt(b.value(QLatin1String("zi"))) == zi; });
    if (!mod.isEmpty())
        blocuri.append(bloc(zi, QStringLiteral("00:00"), QStringLiteral("24:00"), mod));
    return blocuri;
}

QJsonArray lista(const Blocuri& blocuri)
{
    QJsonArray r;
    for (const QJsonObject& b : blocuri)
        r.append(b);
    return r;
}

QJsonObject deCopiat(const Blocuri& blocuri) { return {{QStringLiteral("blocuri"), lista(blocuri)}}; }

QCoro::Task<Blocuri> citeste(QString echipament, int canal)
{
    const ParametriComanda parametri {{QString::fromLatin1("canal"), canal}};
    auto cerere = trimiteComanda(echipament, QString::fromLatin1("rec_program"), parametri);
    const QJsonObject raspuns = co_await cerere;
    co_return blocuriDin(raspuns);
}

QCoro::Task<QJsonObject> scrie(QString echipament, int canal, Blocuri blocuri)
{
    const ParametriComanda parametri {{QString::fromLatin1("canal"), canal}, {QString::fromLatin1("blocuri"), lista(blocuri)}};
    auto cerere = trimiteComanda(echipament, QString::fromLatin1("rec_program_salveaza"), parametri);
    co_return co_await cerere;
}

RezultatScriere rezultat(const QJsonObject& raspuns)
{
    return rezultatSalvare(raspuns, textNeconfirmat);
}

} // namespace program_inregistrare

using namespace program_inregistrare;

SalvareProgram::SalvareProgram(QString echipament, int canal, Ceas& ceas, QObject* parinte)
    : SalvareComanda(std::move(echipament), canal, QString::fromLatin1("rec_program_salveaza"), textSalvat, textNeconfirmat,
                     ceas, parinte)
{
}

void SalvareProgram::modificat(Blocuri blocuri)
{
    // The base name is spelled out because this method hides the base one of the same name.
    SalvareComanda::modificat({{QString::fromLatin1("blocuri"), lista(blocuri)}});
}

#include "moc_program_inregistrare.cpp"
