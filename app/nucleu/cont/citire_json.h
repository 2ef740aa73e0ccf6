#pragma once
// The tolerant reading of the account's replies ("plati", "documente"): one odd value never
// hides a whole page. A missing or unreadable text reads "" (a number or a flag as its text),
// a missing number 0 (a number sent as text counts as that number; a count keeps its whole
// part within an int), a missing list empty, and list elements that are not objects are
// skipped.
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace citire_json {

QString text(const QJsonObject& o, const char* cheie);
double numar(const QJsonObject& o, const char* cheie);
int intreg(const QJsonObject& o, const char* cheie);
// The currency of an amount (key "moneda"): "RON" when missing or empty.
QString moneda(const QJsonObject& o);

template <class T, class F> QList<T> lista(const QJsonObject& o, const char* cheie, F citeste)
{
    QList<T> r;
    for (const QJsonValue& v : o.value(QLatin1String(cheie)).toArray())
        if (v.isObject())
            r.append(citeste(v.toObject()));
    return r;
}

} // namespace citire_json
