/*
 * Turns the JSON reply about one camera's day into interval values, and picks or filters those
 * intervals for display. Two readers share the helpers below: citesteFragmente reads the whole
 * reply and throws on a malformed part, while citesteIntervaleZi reads a few keys and tolerates
 * more. Each has a coroutine that posts the same request, waits for the reply and hands it over.
 * Both readers build a local result, so an exception leaves the caller with no half-read day.
 */
#include "nucleu/inregistrari/fragment.h"

#include "nucleu/api.h"
#include "nucleu/evenimente/data_ora.h"
#include "nucleu/inregistrari/timp_zi.h"
#include "nucleu/modele.h"

#include <QJsonArray>

#include <QCoro/QCoroTask>

#include <algorithm>

namespace inregistrari {

namespace {

// Marked noreturn because callers go straight on to use the value they have just checked, as
// offline() does with `*r`.
[[noreturn]] void gresit(const QString& ce) { throw EroareFormat(ce); }

// An explicit null counts as an absent key, so optional parts sent as null take their defaults
// instead of raising a format error.
bool lipsa(const QJsonValue& v) { return v.isUndefined() || v.isNull(); }

// The date is dropped here, so an interval from 23:50 to 00:10 becomes 85800 and 600; the readers
// then skip it because its end lies before its start.
std::optional<int> secunda(const QJsonValue& v, int tz)
{
    const auto t = citesteDataOra(v.toString(), tz);
    return t ? std::optional<int>(_secZi(*t)) : std::nullopt;
}

QStringList placute(const QJsonValue& v)
{
    if (lipsa(v))
        return {};
    if (!v.isArray())
        gresit(QStringLiteral("„placute” nu este o listă"));
    QStringList r;
    for (const QJsonValue& p : v.toArray())
        r.append(json::text(p));
    return r;
}

QList<Interval> offline(const QJsonValue& v)
{
    if (lipsa(v))
        return {};
    auto r = caIntervale(v);
    if (!r)
        gresit(QStringLiteral("„offline” nu este o listă de perechi de numere"));
    return *r;
}

QMap<QString, int> numar(const QJsonValue& v)
{
    if (lipsa(v))
        return {};
    if (!v.isObject())
        gresit(QStringLiteral("„numar” nu este un obiect"));
    QMap<QString, int> r;
    const QJsonObject o = v.toObject();
    for (auto it = o.begin(); it != o.end(); ++it) {
        // One unreadable count rejects the whole reply, unlike an unreadable time, which costs
        // just its own entry.
        const auto n = caIntreg(it.value());
        if (!n)
            gresit(QStringLiteral("„numar” are o valoare care nu este un număr"));
        r.insert(it.key(), *n);
    }
    return r;
}

} // namespace

Fragment Fragment::derivat(int de, int pana, const QString& clasa)
{
    Fragment f;
    f.de = de;
    f.pana = pana;
    f.clasa = clasa;
    return f;
}

Fragment Fragment::cuLimite(int deNou, int panaNou) const
{
    // Copies first, so class, event, picture and plates carry over to each piece. The new bounds
    // are not checked: the caller must keep `deNou` at or below `panaNou`.
    Fragment f = *this;
    f.de = deNou;
    f.pana = panaNou;
    return f;
}

DetectiiZi citesteFragmente(const QJsonObject& raspuns, int tz)
{
    const QJsonValue lista = raspuns.value(QLatin1String("fragmente"));
    if (!lista.isArray())
        gresit(QStringLiteral("„fragmente” lipsește sau nu este o listă"));
    DetectiiZi d;
    for (const QJsonValue& e : lista.toArray()) {
        if (!e.isObject())
            gresit(QStringLiteral("un element al „fragmente” nu este un obiect"));
        const QJsonObject o = e.toObject();
        const auto de = secunda(o.value(QLatin1String("de")), tz);
        const auto pana = secunda(o.value(QLatin1String("pana")), tz);
        // The skip comes before `n`, `id` and `placute` are read, so a malformed value in an entry
        // with unusable times does not make the reply fail.
        if (!de || !pana || *pana < *de)
            continue;
        Fragment f;
        f.de = *de;
        f.pana = *pana;
        f.clasa = json::text(o.value(QLatin1String("clasa")));
        f.n = json::intreg(o.value(QLatin1String("n")), 1, QStringLiteral("n"));
        f.id = json::intreg64(o.value(QLatin1String("id")), 0, QStringLiteral("id"));
        f.foto = json::text(o.value(QLatin1String("foto")));
        f.placute = placute(o.value(QLatin1String("placute")));
        d.fragmente.append(std::move(f));
    }
    d.offline = offline(raspuns.value(QLatin1String("offline")));
    d.numar = numar(raspuns.value(QLatin1String("numar")));
    // Compared with a JSON false rather than converted to bool: a missing key, null or 0 differs
    // from false and so leaves history on.
    d.istoric = raspuns.value(QLatin1String("istoric")) != QJsonValue(false);
    const QJsonValue cauta = raspuns.value(QLatin1String("cauta"));
    if (cauta.isObject()) {
        // Needs a real JSON true; a 1 or the text "true" leaves the search off.
        d.cautaPlacuta = cauta.toObject().value(QLatin1String("placuta")) == QJsonValue(true);
        d.cautaFata = cauta.toObject().value(QLatin1String("fata")) == QJsonValue(true);
    }
    return d;
}

QList<Fragment> citesteIntervaleZi(const QJsonObject& raspuns, int tz)
{
    const QJsonValue lista = raspuns.value(QLatin1String("fragmente"));
    if (!lista.isArray())
        gresit(QStringLiteral("„fragmente” lipsește sau nu este o listă"));
    QList<Fragment> r;
    for (const QJsonValue& e : lista.toArray()) {
        // A non-object entry becomes an empty object here, finds no times and is skipped below
        // instead of throwing.
        const QJsonObject o = e.toObject();
        const auto de = secunda(o.value(QLatin1String("de")), tz);
        const auto pana = secunda(o.value(QLatin1String("pana")), tz);
        if (!de || !pana || *pana < *de)
            continue;
        Fragment f = Fragment::derivat(*de, *pana, json::text(o.value(QLatin1String("clasa"))));
        const QJsonValue p = o.value(QLatin1String("placute"));
        // Tested first because placute() throws on a value that is neither absent, null nor a
        // list, and here that must not cost the day.
        if (p.isArray())
            f.placute = placute(p);
        r.append(std::move(f));
    }
    return r;
}

QList<Fragment> doarLangaEveniment(const QList<Fragment>& fragmente, int s)
{
    QList<Fragment> r;
    // The 5 s margin is inclusive at both ends: for `s` 100, an interval starting at 105 is kept
    // and one starting at 106 is not.
    for (const Fragment& f : fragmente)
        if (f.de - 5 <= s && s <= f.pana + 5)
            r.append(f);
    // The result is thus never empty. The cap matters in the last seconds of the day: `s` 86395
    // gives 86395 to 86400, not 86405.
    if (r.isEmpty()) {
        Fragment f;
        f.de = s;
        f.pana = std::min(s + 10, 86400);
        f.clasa = clasaMiscare;
        r.append(std::move(f));
    }
    return r;
}

bool filtrulRamane(const QString& filtru, const QMap<QString, int>& numar)
{
    // These classes are let through before the lookup because a count of 0 or a missing one would
    // otherwise drop the filter.
    if (filtru == clasaFaraNet || filtru == clasaSalvat || filtru == clasaBlocat || filtru == clasaFata)
        return true;
    return numar.value(filtru, 0) > 0;
}

// Started in a statement of its own: GCC 12 may destroy temporaries of a co_await expression
// twice.
QCoro::Task<DetectiiZi> cereFragmente(QString camera, QDate zi, int tz)
{
    const QJsonObject corp {{QString::fromLatin1("camera"), camera}, {QString::fromLatin1("zi"), textZi(zi)}};
    auto cerere = Api::post(QString::fromLatin1("fragmente"), corp);
    const QJsonObject raspuns = co_await cerere;
    co_return citesteFragmente(raspuns, tz);
}

// The parameters are taken by value so that the coroutine owns its copies while it is suspended,
// whatever happens to the caller's.
QCoro::Task<QList<Fragment>> cereIntervaleZi(QString camera, QDate zi, int tz)
{
    const QJsonObject corp {{QString::fromLatin1("camera"), camera}, {QString::fromLatin1("zi"), textZi(zi)}};
    auto cerere = Api::post(QString::fromLatin1("fragmente"), corp);
    const QJsonObject raspuns = co_await cerere;
    co_return citesteIntervaleZi(raspuns, tz);
}

} // namespace inregistrari
