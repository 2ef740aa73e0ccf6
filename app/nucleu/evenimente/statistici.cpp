/*
 * Turns a statistics reply into plain values and those values into chart bars and short texts.
 * Statistici::din passes each part of the JSON through small lenient readers, so one malformed
 * part does not stop the others from being read. cereStatistici sends the request and hands the
 * reply to it. The functions in the statistici namespace hold no state that changes and work only
 * from their arguments, so they can be called in any order.
 */
#include "nucleu/evenimente/statistici.h"

#include "nucleu/api.h"
#include "nucleu/evenimente/data_ora.h"
#include "nucleu/modele.h"

#include <QDate>
#include <QJsonArray>

#include <QCoro/QCoroTask>

#include <algorithm>
#include <cmath>

namespace {

int numar(const QJsonValue& v) { return std::max(0, json::trunchiat(v, 0)); }

QList<int> ore24(const QJsonValue& v)
{
    const QJsonArray a = json::lista(v);
    QList<int> r;
    r.reserve(24);
    // Pads or cuts to a full day: a reply of 20 hours gains four zeros, and of 30 values the last
    // six are ignored.
    for (int h = 0; h < 24; ++h)
        r.append(h < a.size() ? numar(a.at(h)) : 0);
    return r;
}

Statistici::Serie serie(const QJsonValue& v)
{
    const QJsonObject o = json::obiect(v);
    Statistici::Serie r;
    r.reserve(o.size());
    // QJsonObject iterates in key order, not in the order of the reply's text. The day charts and
    // the tie order of the categories rest on this.
    for (auto it = o.constBegin(); it != o.constEnd(); ++it)
        r.append({it.key(), numar(it.value())});
    return r;
}

QList<Statistici::Nume> nume(const QJsonValue& v)
{
    QList<Statistici::Nume> r;
    for (const QJsonValue& e : json::lista(v)) {
        const QJsonObject o = json::obiect(e);
        r.append({json::text(o.value(QLatin1String("nume"))), numar(o.value(QLatin1String("n")))});
    }
    return r;
}

} // namespace

Statistici Statistici::din(const QJsonObject& r)
{
    Statistici s;
    s.total = numar(r.value(QLatin1String("total")));
    s.trunchiat = json::adevarat(r.value(QLatin1String("trunchiat")));
    s.peZi = serie(r.value(QLatin1String("pe_zi")));
    s.peOra = ore24(r.value(QLatin1String("pe_ora")));
    const QJsonObject categorii = json::obiect(r.value(QLatin1String("pe_categorie")));
    s.persoane = numar(categorii.value(QLatin1String("persoana")));
    s.vehicule = numar(categorii.value(QLatin1String("vehicul")));
    s.peCategorie = serie(categorii);
    // The sort must be stable to keep equal counts in key order: acces 2, persoana 5, vehicul 2
    // becomes persoana, acces, vehicul.
    std::stable_sort(s.peCategorie.begin(), s.peCategorie.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    s.topCamere = nume(r.value(QLatin1String("top_camere")));
    s.persoaneZi = serie(r.value(QLatin1String("persoane_zi")));
    s.vehiculeZi = serie(r.value(QLatin1String("vehicule_zi")));
    s.persoaneOra = ore24(r.value(QLatin1String("persoane_ora")));
    s.vehiculeOra = ore24(r.value(QLatin1String("vehicule_ora")));
    s.fete = numar(r.value(QLatin1String("fete")));
    for (const QJsonValue& e : json::lista(r.value(QLatin1String("numere")))) {
        const QJsonObject o = json::obiect(e);
        s.numere.append({json::text(o.value(QLatin1String("numar"))), json::text(o.value(QLatin1String("camera"))),
                         json::text(o.value(QLatin1String("ultima"))), numar(o.value(QLatin1String("n")))});
    }
    // The type test tells a total of 0 that was sent from a missing one: with four plates listed,
    // a sent 0 stays 0, while an absent total gives 4.
    const QJsonValue totalNumere = r.value(QLatin1String("numere_total"));
    s.numereTotal = totalNumere.isDouble() ? numar(totalNumere) : int(s.numere.size());
    s.accesTotal = numar(r.value(QLatin1String("acces_total")));
    s.accesPersoane = nume(r.value(QLatin1String("acces_persoane")));
    return s;
}

// Started in a statement of its own: GCC 12 may destroy temporaries of a co_await expression
// twice.
QCoro::Task<Statistici> cereStatistici(int zile, QString echipament)
{
    QJsonObject corp {{QString::fromLatin1("zile"), zile}};
    // For an empty device the key is left out rather than sent empty; the request then covers
    // every camera.
    if (!echipament.isEmpty())
        corp.insert(QString::fromLatin1("echipament"), echipament);
    auto cerere = Api::post(QString::fromLatin1("statistici"), corp);
    const QJsonObject raspuns = co_await cerere;
    co_return Statistici::din(raspuns);
}

namespace statistici {

QList<BaraStatistica> bareZile(const Statistici::Serie& serie, int zile)
{
    static const QStringList zileSaptamana {QStringLiteral("L"), QStringLiteral("Ma"), QStringLiteral("Mi"),
                                            QStringLiteral("J"), QStringLiteral("V"), QStringLiteral("S"),
                                            QStringLiteral("D")};
    QList<BaraStatistica> r;
    r.reserve(serie.size());
    for (const auto& [cheie, n] : serie) {
        QString eticheta;
        // The date is read only for the 7-day period, where weekday letters do not repeat. The key
        // "2024-05-06" gives "L" for 7 days, since dayOfWeek is 1 for Monday, and "06" for 30
        // days, from the third part of the split.
        const std::optional<QDateTime> data = zile == 7 ? citesteDataOra(cheie, 0) : std::nullopt;
        const QStringList parti = cheie.split(u'-');
        if (data)
            eticheta = zileSaptamana.at(data->date().dayOfWeek() - 1);
        else if (parti.size() == 3)
            eticheta = parti.at(2);
        else
            eticheta = cheie;
        r.append({eticheta, n});
    }
    return r;
}

QList<BaraStatistica> bareOre(const QList<int>& ore)
{
    QList<BaraStatistica> r;
    r.reserve(24);
    // Runs over the hours and not over the list, so a shorter list still gives 24 bars and a
    // longer one is cut.
    for (int h = 0; h < 24; ++h)
        r.append({QString::number(h), h < ore.size() ? ore.at(h) : 0});
    return r;
}

// Keeps the labels from crowding: 7 bars show 7 labels, 14 also show 7, and 30 show 10.
int pasEticheteZile(int bare) { return bare <= 7 ? 1 : bare <= 14 ? 2 : 3; }

bool areValori(const Statistici::Serie& serie)
{
    // An empty series answers false, just like one holding only zeros.
    return std::any_of(serie.cbegin(), serie.cend(), [](const auto& p) { return p.second > 0; });
}

bool areValori(const QList<int>& serie)
{
    return std::any_of(serie.cbegin(), serie.cend(), [](int n) { return n > 0; });
}

QString legendaZile(int total, int zile, bool trunchiat)
{
    // The singular is used for exactly 1, so 0 reads "0 evenimente".
    QString t = QString::number(total) + u' ' + (total == 1 ? QStringLiteral("eveniment") : QStringLiteral("evenimente"))
        + QStringLiteral(" în ") + QString::number(zile) + QStringLiteral(" zile");
    if (trunchiat)
        t += QStringLiteral(" (numărate primele 3000)");
    return t;
}

QString etichetaCategorie(const QString& cheie)
{
    static const QList<std::pair<QString, QString>> etichete {
        {QStringLiteral("persoana"), QStringLiteral("Persoane")}, {QStringLiteral("vehicul"), QStringLiteral("Vehicule")},
        {QStringLiteral("miscare"), QStringLiteral("Mișcare")},   {QStringLiteral("intruziune"), QStringLiteral("Intruziuni")},
        {QStringLiteral("acces"), QStringLiteral("Acces")},       {QStringLiteral("sistem"), QStringLiteral("Sistem")}};
    // The keys are matched exactly, with case; one that is not in the table falls through and is
    // returned as it came.
    for (const auto& [k, e] : etichete)
        if (k == cheie)
            return e;
    return cheie;
}

QString procentOnline(const QList<std::shared_ptr<Camera>>& camere, const QString& echipament)
{
    int toate = 0, online = 0;
    for (const auto& c : camere) {
        // Skipped cameras count in neither number, so the share is taken only over the chosen
        // device's cameras.
        if (!c || (!echipament.isEmpty() && c->echipament() != echipament))
            continue;
        ++toate;
        online += c->online() ? 1 : 0;
    }
    // Also keeps the division below from dividing by zero.
    if (toate == 0)
        return QStringLiteral("–");
    // 100.0 makes the division a floating one; whole numbers would cut the result before it is
    // rounded. Two of three online give 67%, and one of eight, 12.5, gives 13% because lround
    // rounds halves away from zero.
    return QString::number(std::lround(100.0 * online / toate)) + u'%';
}

QString ultimaScurta(const QString& ultima, int tzSecunde)
{
    const std::optional<QDateTime> d = citesteDataOra(ultima, tzSecunde);
    // The year and the seconds are dropped: 6 May 2024 at 14:30:15 shows as "06.05 14:30".
    return d ? d->toString(QStringLiteral("dd.MM HH:mm")) : QString();
}

} // namespace statistici
