/*
 * Reads the attendance data and derives from it what the screens show: groups, their terminals and
 * employees, the subscription gate and each employee's status lines. `citestePontaj` checks the
 * lists of the reply before handing it out, since the readers after it skip wrong elements
 * silently. Apart from that request and its check, the functions only compute from the JSON maps
 * given to them and keep no state.
 */
#include "nucleu/acces/pontaj.h"

#include "nucleu/acces/persoane_terminal.h"
#include "nucleu/api.h"
#include "nucleu/eroare_api.h"
#include "nucleu/modele.h"
#include "nucleu/raport.h"

#include <QJsonArray>

#include <algorithm>

#include <QCoro/QCoroTask>

namespace acces {

namespace {
QString txt(const QJsonObject& o, const char* cheie) { return json::text(o.value(QLatin1String(cheie))); }

int intreg(const QJsonObject& o, const char* cheie) { return json::intregOpt(o.value(QLatin1String(cheie))).value_or(0); }
} // namespace

// A missing or null value passes as a list with nothing in it, and so does an empty list. One
// element that is not a map fails the whole list.
bool listaDeHarti(const QJsonValue& v)
{
    if (v.isUndefined() || v.isNull())
        return true;
    if (!v.isArray())
        return false;
    const QJsonArray a = v.toArray();
    return std::all_of(a.begin(), a.end(), [](const QJsonValue& e) { return e.isObject(); });
}

// Never fails: a value that is not a list reads as an empty one, and elements that are not maps
// are left out.
QList<QJsonObject> harti(const QJsonValue& v)
{
    QList<QJsonObject> r;
    for (const QJsonValue& e : v.toArray())
        if (e.isObject())
            r.append(e.toObject());
    return r;
}

void verificaPontaj(const QJsonObject& date)
{
    // Records which list was wrong, then throws, so it does not return. The code after a call to
    // it can count on the list having the right shape.
    const auto gresit = [](const QString& ce) {
        Raport::eroare(QStringLiteral("răspuns neașteptat: ") + ce + QStringLiteral(" nu e o listă de obiecte"), {}, QStringLiteral("pontaj"));
        throw ApiError(0, textNeasteptat);
    };
    const QJsonValue g = date.value(QLatin1String("grupuri"));
    if (!listaDeHarti(g))
        gresit(QStringLiteral("grupuri"));
    for (const QJsonValue& e : g.toArray()) {
        const QJsonObject grup = e.toObject();
        if (!listaDeHarti(grup.value(QLatin1String("terminale"))))
            gresit(QStringLiteral("terminale"));
        if (!listaDeHarti(grup.value(QLatin1String("angajati"))))
            gresit(QStringLiteral("angajati"));
    }
}

QCoro::Task<QJsonObject> citestePontaj()
{
    auto cerere = Api::post(QStringLiteral("pontaj"));
    const QJsonObject r = co_await cerere;
    // A reply of the wrong shape must fail here: later `harti` would drop the bad elements, and
    // the user would see a shorter list with no error.
    verificaPontaj(r);
    co_return r;
}

QList<QJsonObject> grupuri(const QJsonObject& date) { return harti(date.value(QLatin1String("grupuri"))); }
QList<QJsonObject> terminaleGrup(const QJsonObject& g) { return harti(g.value(QLatin1String("terminale"))); }
QList<QJsonObject> angajatiGrup(const QJsonObject& g) { return harti(g.value(QLatin1String("angajati"))); }

qint64 idGrup(const QJsonObject& g)
{
    const QJsonValue v = g.value(QLatin1String("id"));
    if (!v.isDouble())
        return 0;
    const double d = v.toDouble();
    // The round trip through `qint64` drops the fraction, so 3.5 comes back as 3, differs and
    // gives 0. An id sent as text is 0 as well.
    return d == double(qint64(d)) ? qint64(d) : 0;
}

QString numeGrup(const QJsonObject& g) { return txt(g, "nume"); }

// The first match wins. Groups without a usable id all count as 0, so searching for 0 finds the
// first of those.
std::optional<QJsonObject> grupDupaId(const QJsonObject& date, qint64 id)
{
    for (const QJsonObject& g : grupuri(date))
        if (idGrup(g) == id)
            return g;
    return std::nullopt;
}

qint64 grupAles(const QJsonObject& date, qint64 id)
{
    const QList<QJsonObject> g = grupuri(date);
    // The choice is kept while its group exists, and also when there are no groups at all.
    // Otherwise the first group takes over: with groups 3 and 5, a stored 7 becomes 3.
    if (g.isEmpty() || grupDupaId(date, id))
        return id;
    return idGrup(g.first());
}

// Only an explicit false raises the gate; a missing or null `abonament` does not.
bool arePoarta(const QJsonObject& date) { return date.value(QLatin1String("abonament")) == QJsonValue(false); }

QString titluPoarta(const QJsonObject& date)
{
    const QString plan = txt(date, "abonament_necesar");
    return QStringLiteral("Inclus în abonamentul ") + (plan.isEmpty() ? QStringLiteral("Pro") : plan);
}

QString textIntroAngajati(const QJsonObject& g)
{
    return QStringLiteral("Angajații de aici sunt puși singuri pe toate cele ") + QString::number(terminaleGrup(g).size())
        + QStringLiteral(" terminale ale grupului „") + numeGrup(g) + QStringLiteral("”. Un terminal offline îi primește când revine.");
}

bool activ(const QJsonObject& a) { return json::adevarat(a.value(QLatin1String("activ"))); }

QString initiala(const QJsonObject& a)
{
    const QString n = txt(a, "nume").trimmed();
    if (n.isEmpty())
        return QStringLiteral("?");
    // A letter outside the basic plane is two UTF-16 units.
    const int lung = n.at(0).isHighSurrogate() && n.size() > 1 ? 2 : 1;
    // Upper-casing comes after the cut and can lengthen the text: "ß" becomes "SS".
    return n.left(lung).toUpper();
}

// Gives the message of the first terminal in the state "eroare". The result is set even when that
// message is empty, so callers can tell an error without a text from no error.
std::optional<QString> eroareSincronizare(const QJsonObject& a)
{
    const QJsonObject s = json::obiect(a.value(QLatin1String("sincronizat")));
    for (const QJsonValue& t : s.value(QLatin1String("terminale")).toArray())
        if (t.isObject() && txt(t.toObject(), "stare") == u"eroare")
            return txt(t.toObject(), "mesaj");
    return std::nullopt;
}

// Without a `sincronizat` map both counts read as 0 and are equal, so the employee counts as
// synchronised.
bool sincronizat(const QJsonObject& a)
{
    const QJsonObject s = json::obiect(a.value(QLatin1String("sincronizat")));
    return intreg(s, "ok") == intreg(s, "total");
}

QStringList subtitluAngajat(const QJsonObject& a)
{
    QStringList linii;
    const QString functie = txt(a, "functie");
    if (!functie.isEmpty())
        linii << functie;
    const QString pana = txt(a, "valabil_pana");
    // Inactive wins over an end date: the date is shown only for an active employee.
    linii << (!activ(a) ? QStringLiteral("inactiv") : pana.isEmpty() ? QStringLiteral("activ") : QStringLiteral("până la ") + pana);
    QStringList metode;
    if (json::adevarat(a.value(QLatin1String("fata"))))
        metode << QStringLiteral("față");
    if (!json::lista(a.value(QLatin1String("carduri"))).isEmpty())
        metode << QStringLiteral("card");
    // Both states count as having a PIN; another value, or none, adds nothing to the methods.
    const QString pin = txt(a, "pin");
    if (pin == u"setat" || pin == u"pe_terminal")
        metode << QStringLiteral("PIN");
    linii << (metode.isEmpty() ? QStringLiteral("fără card, PIN sau față") : metode.join(QStringLiteral(" · ")));
    // An error replaces the progress line, even when its message is empty and nothing is added.
    // Without an error, 2 of 5 terminals done reads "se trimite pe terminale (2 / 5)".
    if (const std::optional<QString> e = eroareSincronizare(a)) {
        if (!e->isEmpty())
            linii << *e;
    } else if (!sincronizat(a)) {
        const QJsonObject s = json::obiect(a.value(QLatin1String("sincronizat")));
        linii << QStringLiteral("se trimite pe terminale (") + QString::number(intreg(s, "ok")) + QStringLiteral(" / ")
                + QString::number(intreg(s, "total")) + u')';
    }
    return linii;
}

} // namespace acces
