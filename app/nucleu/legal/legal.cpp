#include "nucleu/legal/legal.h"

#include "nucleu/api.h"
#include "nucleu/evenimente/data_ora.h"
#include "nucleu/modele.h"
#include "nucleu/store.h"

#include <QJsonArray>

namespace legal {

QList<Element> elemente(const QString& markup)
{
    QList<Element> r;
    for (QStringView linie : QStringView(markup).split(u'\n')) {
        qsizetype n = linie.size();
        while (n > 0 && linie.at(n - 1).isSpace())
            --n;
        linie = linie.left(n);
        if (linie.trimmed().isEmpty())
            continue;
        if (linie.startsWith(u"## "))
            r.append({Element::Fel::titlu, linie.mid(3).toString()});
        else if (linie.startsWith(u"- "))
            r.append({Element::Fel::punct, linie.mid(2).toString()});
        else
            r.append({Element::Fel::paragraf, linie.toString()});
    }
    return r;
}

std::optional<QDate> publicat(const QJsonObject& document)
{
    const QString t = json::text(document.value(QLatin1String("publicat")));
    // A zoned time names the instant; its date in the zone it was written in is what the
    // document means, so no offset is applied.
    if (const auto d = citesteDataOra(t, 0))
        return d->date();
    return std::nullopt;
}

const QList<CerereGdpr>& cereriGdpr()
{
    static const QList<CerereGdpr> c {
        {QStringLiteral("acces"), QStringLiteral("Vreau o copie a datelor mele")},
        {QStringLiteral("rectificare"), QStringLiteral("Vreau să corectez date greșite")},
        {QStringLiteral("portabilitate"), QStringLiteral("Vreau datele într-un format portabil")},
        {QStringLiteral("restrictionare"), QStringLiteral("Vreau să restricționez prelucrarea")},
        {QStringLiteral("opozitie"), QStringLiteral("Mă opun unei prelucrări")},
        {QStringLiteral("stergere"), QStringLiteral("Vreau ștergerea datelor mele")},
    };
    return c;
}

namespace {

QList<QJsonObject> obiecte(const QJsonValue& v)
{
    QList<QJsonObject> r;
    for (const QJsonValue& e : v.toArray())
        if (e.isObject())
            r.append(e.toObject());
    return r;
}

} // namespace

QCoro::Task<QList<QJsonObject>> documente()
{
    auto cerere = Api::post(QStringLiteral("legal"));
    const QJsonObject r = co_await cerere;
    co_return obiecte(r.value(QLatin1String("documente")));
}

QCoro::Task<QList<Noutate>> noutati(QString platforma)
{
    auto cerere = Api::post(QStringLiteral("noutati"), {{QStringLiteral("platforma"), platforma}});
    const QJsonObject r = co_await cerere;
    QList<Noutate> lista;
    for (const QJsonObject& o : obiecte(r.value(QLatin1String("versiuni")))) {
        Noutate n {json::text(o.value(QLatin1String("versiune"))), json::text(o.value(QLatin1String("data"))),
                   json::text(o.value(QLatin1String("platforma"))), {}};
        for (const QJsonValue& t : o.value(QLatin1String("noutati")).toArray())
            if (t.isString())
                n.noutati.append(t.toString());
        lista.append(std::move(n));
    }
    co_return lista;
}

QCoro::Task<QString> trimiteCerere(QString tip, QString detalii)
{
    const QString text = detalii.trimmed();
    if (text.size() > maxDetalii)
        throw ApiError(0, QStringLiteral("Detaliile au cel mult %1 de caractere.").arg(maxDetalii));
    auto cerere = Api::post(QStringLiteral("gdpr_cerere"), {{QStringLiteral("tip"), tip}, {QStringLiteral("detalii"), text}});
    const QJsonObject r = co_await cerere;
    co_return json::text(r.value(QLatin1String("mesaj")));
}

QCoro::Task<std::optional<QStringList>> noutatiDeAratat(QString versiune, QString platforma)
{
    auto citire = Store::_get(CheiStore::noutatiVazut);
    const QString vazut = co_await citire;
    if (vazut == versiune)
        co_return std::nullopt;
    auto scriere = Store::_set(CheiStore::noutatiVazut, versiune);
    co_await scriere;
    if (vazut.isEmpty())
        co_return std::nullopt;
    auto cerere = noutati(platforma);
    const QList<Noutate> lista = co_await cerere;
    for (const Noutate& n : lista)
        if (n.versiune == versiune)
            co_return n.noutati;
    co_return std::nullopt;
}

} // namespace legal
