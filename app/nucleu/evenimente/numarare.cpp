/*
 * Asks a device for its hourly counts and turns the reply into rows or a message. The useful data
 * is JSON packed as text inside the reply, so it is parsed a second time here. Each path that sets
 * a message leaves the rows empty, so a caller can test the message alone. Totals and the chart
 * scale are computed from the rows on request.
 */
#include "nucleu/evenimente/numarare.h"

#include "nucleu/echipamente/comanda.h"
#include "nucleu/modele.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <QCoro/QCoroTask>

#include <algorithm>

int NumarareZi::intrari() const
{
    int s = 0;
    for (const OraNumarare& o : ore)
        s += o.intrari;
    return s;
}

int NumarareZi::iesiri() const
{
    int s = 0;
    for (const OraNumarare& o : ore)
        s += o.iesiri;
    return s;
}

int NumarareZi::scara() const
{
    // Starting at 1 keeps the scale usable as a divisor when the day has no rows or only zeros.
    int m = 1;
    for (const OraNumarare& o : ore)
        m = std::max({m, o.intrari, o.iesiri});
    return m;
}

// With a scale of 40, a count of 10 gives 80 × 10 ÷ 40 + 1 = 21, a count of 40 gives 81 and a zero
// still draws 1. The scale is raised to 1 here as well, since callers may pass any number.
double NumarareZi::inaltimeBara(int valoare, int scara) { return 80.0 * valoare / std::max(1, scara) + 1; }

NumarareZi numarareDin(const QJsonObject& raspuns)
{
    NumarareZi z;
    // Only an explicit false stops here; a reply without `gata` goes on to be parsed.
    if (raspuns.value(QLatin1String("gata")) == QJsonValue(false)) {
        z.mesaj = textComandaNeconfirmata;
        return z;
    }
    QJsonParseError e {};
    const QJsonDocument d = QJsonDocument::fromJson(json::text(raspuns.value(QLatin1String("mesaj"))).toUtf8(), &e);
    const QJsonValue ore = d.isObject() ? d.object().value(QLatin1String("ore")) : QJsonValue();
    const QJsonArray lista = ore.toArray();
    // The isArray() test is needed on its own: a missing `ore` converts to an empty array, and
    // all_of is true for an empty range.
    if (e.error != QJsonParseError::NoError || !ore.isArray()
        || !std::all_of(lista.begin(), lista.end(), [](const QJsonValue& v) { return v.isObject(); })) {
        z.mesaj = numarare::textNecitit;
        return z;
    }
    // A count of 4.7 becomes 4 and -3 becomes 0.
    const auto numar = [](const QJsonValue& v) { return std::max(0, json::trunchiat(v, 0)); };
    for (const QJsonValue& v : lista) {
        const QJsonObject o = v.toObject();
        const std::optional<int> ora = json::intregOpt(o.value(QLatin1String("ora")));
        if (!ora || *ora < 0 || *ora > 23)
            continue;
        z.ore.append({*ora, numar(o.value(QLatin1String("intrari"))), numar(o.value(QLatin1String("iesiri")))});
    }
    if (z.ore.isEmpty())
        z.mesaj = numarare::textNicioTrecere;
    return z;
}

// Started in a statement of its own: GCC 12 may destroy temporaries of a co_await expression
// twice.
QCoro::Task<NumarareZi> cereNumarare(QString echipament, int canal, QDate zi)
{
    auto cerere = trimiteComanda(echipament, QString::fromLatin1("numarare"),
                                 {{QString::fromLatin1("canal"), canal},
                                  {QString::fromLatin1("zi"), zi.toString(QString::fromLatin1("yyyy-MM-dd"))}});
    const QJsonObject raspuns = co_await cerere;
    co_return numarareDin(raspuns);
}
