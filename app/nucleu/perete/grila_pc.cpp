/*
 * Turns wall layouts into JSON text and back. Reading decodes the text first and then passes each
 * value to fromJson, which throws on a wrongly typed field; dinText and listaDinText catch that
 * exception and turn it into an empty result. Writing builds the object by hand around escaped
 * literals, and listaJson joins the results of toJson. No state is shared between calls.
 */
#include "nucleu/perete/grila_pc.h"

#include "nucleu/modele.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>

namespace {

// A text as a JSON string literal, escaped as the JSON writer of Qt escapes it.
QString literal(const QString& s)
{
    // QJsonDocument holds only an array or an object at its top level, so the string is wrapped in
    // a one-element array.
    const QByteArray b = QJsonDocument(QJsonArray {s}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(b.mid(1, b.size() - 2)); // ["…"] without its brackets
}

// A stored text decoded as JSON; Undefined when it is not JSON (or is empty).
QJsonValue decodeaza(const QString& text)
{
    if (text.isEmpty())
        return QJsonValue(QJsonValue::Undefined);
    QJsonParseError e;
    const QJsonDocument d = QJsonDocument::fromJson(text.toUtf8(), &e);
    if (e.error != QJsonParseError::NoError)
        return QJsonValue(QJsonValue::Undefined);
    if (d.isArray())
        return d.array();
    if (d.isObject())
        return d.object();
    return QJsonValue(QJsonValue::Undefined);
}

bool absent(const QJsonValue& v) { return v.isUndefined() || v.isNull(); }

} // namespace

std::optional<GrilaPC> GrilaPC::fromJson(const QJsonValue& valoare)
{
    if (!valoare.isObject())
        return std::nullopt;
    const QJsonObject o = valoare.toObject();
    GrilaPC g;

    const QJsonValue cols = o.value(QLatin1String("cols"));
    // When absent, the member's default stays. Otherwise 4.9 gives 4, -2 gives 1 and 1e12 gives 7.
    if (!absent(cols)) {
        if (!cols.isDouble())
            throw EroareFormat(QStringLiteral("grilă: cols nu este un număr"));
        // Kept within range before the conversion, so no value is too large for an int.
        g.cols = int(std::clamp(std::trunc(cols.toDouble()), double(colsMin), double(colsMax)));
    }

    const QJsonValue nume = o.value(QLatin1String("nume"));
    g.nume = absent(nume) ? QStringLiteral("Grilă") : json::text(nume);

    const QJsonValue camere = o.value(QLatin1String("camere"));
    if (!absent(camere)) {
        if (!camere.isArray())
            throw EroareFormat(QStringLiteral("grilă: camere nu este o listă"));
        const QJsonArray a = camere.toArray();
        g.camere.reserve(a.size());
        // A null element still takes a place, because an entry's index is its cell; skipping it
        // would shift the later cells.
        for (const QJsonValue& c : a)
            g.camere << (c.isNull() ? QStringLiteral("null") : json::text(c));
    }
    return g;
}

QString GrilaPC::toJson() const
{
    QStringList celule;
    celule.reserve(camere.size());
    for (const QString& c : camere)
        celule << literal(c);
    // The multi-argument arg() substitutes in one pass, so a "%2" inside a name or cell stays as
    // text.
    return QStringLiteral("{\"nume\":%1,\"cols\":%2,\"camere\":[%3]}")
        .arg(literal(nume), QString::number(cols), celule.join(u','));
}

std::optional<GrilaPC> GrilaPC::dinText(const QString& text)
{
    try {
        return fromJson(decodeaza(text));
    } catch (const EroareFormat&) {
        return std::nullopt;
    }
}

QList<GrilaPtr> GrilaPC::listaDinText(const QString& text)
{
    const QJsonValue v = decodeaza(text);
    if (!v.isArray())
        return {};
    QList<GrilaPtr> r;
    try {
        for (const QJsonValue& e : v.toArray()) {
            if (std::optional<GrilaPC> g = fromJson(e))
                r << std::make_shared<const GrilaPC>(std::move(*g));
        }
    } catch (const EroareFormat&) {
        // Layouts already gathered in r are dropped too, so a partial list is never returned.
        return {};
    }
    return r;
}

QString GrilaPC::listaJson(const QList<GrilaPtr>& grile)
{
    QStringList r;
    r.reserve(grile.size());
    // Null pointers are left out, so the array can be shorter than the list.
    for (const GrilaPtr& g : grile) {
        if (g)
            r << g->toJson();
    }
    return u'[' + r.join(u',') + u']';
}

int GrilaPC::colsPentru(qsizetype numar)
{
    // For 10 cells, 3 × 3 = 9 is too few, so the result is 4. Zero gives 1, and 50 stops at 7
    // although 49 cells fit.
    int n = colsMin;
    while (n < colsMax && qsizetype(n) * n < numar)
        ++n;
    return n;
}
