/*
 * Reads the server's interval list into the marks of one shown day. Both times of an entry become
 * seconds from that day's midnight, so they may lie below 0 or above 86400 until the entry is
 * tested against the day and clamped. A bad entry is skipped alone, while a `fragmente` of the
 * wrong type stops the whole read. Intervals in preparation also get a short text made from their
 * state.
 */
#include "nucleu/inregistrari/marcaje.h"

#include "nucleu/evenimente/data_ora.h"
#include "nucleu/inregistrari/timp_zi.h"
#include "nucleu/modele.h"

#include <QJsonArray>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <optional>

namespace inregistrari {

namespace {

// Seconds from the shown day's midnight to the wall-clock time of `v`, by fields only.
std::optional<qint64> secunda(const QJsonValue& v, QDate zi, int tz)
{
    const auto t = citesteDataOra(v.toString().left(19).trimmed(), tz);
    if (!t)
        return std::nullopt;
    // For a shown 2026-03-29, 23:50:00 of the day before gives -86400 + 85800 = -600, and 00:10:00
    // of the day after gives 86400 + 600 = 87000.
    return zi.daysTo(t->date()) * 86400 + _secZi(*t);
}

// An id: a JSON number without its fraction (ids may pass 2^31).
std::optional<qint64> id(const QJsonValue& v)
{
    if (!v.isDouble() || std::isnan(v.toDouble()))
        return std::nullopt;
    constexpr double limita = 9007199254740992.0; // 2^53: every integer below is exact
    // Clamped before the cast, because converting a double outside the range of qint64 is
    // undefined. 12.7 gives 12.
    return qint64(std::trunc(std::clamp(v.toDouble(), -limita, limita)));
}

QString stareDin(const QJsonObject& o)
{
    const std::pair<const char*, const QString*> ordine[] = {
        {"sters", &stareSters}, {"in_lucru", &stareLucru}, {"salvat", &stareSalvat}, {"blocat", &stareBlocat}};
    // Only a JSON true counts; a 1 or the text "true" does not set a state.
    for (const auto& [cheie, stare] : ordine)
        if (o.value(QLatin1String(cheie)) == QJsonValue(true))
            return *stare;
    return {};
}

} // namespace

QList<Marcaj> citesteMarcaje(const QJsonObject& raspuns, QDate zi, int tz)
{
    const QJsonValue lista = raspuns.value(QLatin1String("fragmente"));
    if (lista.isUndefined() || lista.isNull())
        return {};
    if (!lista.isArray())
        throw EroareFormat(QStringLiteral("„fragmente” nu este o listă"));
    QList<Marcaj> r;
    for (const QJsonValue& e : lista.toArray()) {
        const QJsonObject o = e.toObject();
        const auto de = secunda(o.value(QLatin1String("de")), zi, tz);
        const auto pana = secunda(o.value(QLatin1String("pana")), zi, tz);
        const QString stare = stareDin(o);
        const auto nr = id(o.value(QLatin1String("id")));
        // An interval that ends exactly at the day's first midnight (0) or starts at the next one
        // (86400) is left out; one from -600 to 300 passes and becomes 0 to 300.
        if (!de || !pana || stare.isEmpty() || !nr || *pana < 1 || *de > 86399)
            continue;
        Marcaj m;
        m.de = int(std::max<qint64>(*de, 0));
        m.pana = int(std::min<qint64>(*pana, 86400));
        m.stare = stare;
        m.id = *nr;
        if (stare == stareLucru)
            m.text = _textLucru(json::text(o.value(QLatin1String("stare"))));
        r.append(std::move(m));
    }
    return r;
}

// "40%, gata în ~3 min" gives "Se pregătește… 40% · gata în ~3 min"; a queued state drops its
// percentage.
QString _textLucru(const QString& stare)
{
    static const QRegularExpression reGata(QStringLiteral("gata în ~\\d+ min"));
    static const QRegularExpression reProcent(QStringLiteral("\\d+%"));
    const QRegularExpressionMatch m = reGata.match(stare);
    QString dupa;
    if (m.hasMatch())
        dupa = QStringLiteral(" · ") + m.captured();
    if (stare.startsWith(QStringLiteral("în coadă")))
        return QStringLiteral("În coadă") + dupa;
    QString text = QStringLiteral("Se pregătește…");
    const QRegularExpressionMatch p = reProcent.match(stare);
    if (p.hasMatch())
        text += u' ' + p.captured();
    return text + dupa;
}

} // namespace inregistrari
