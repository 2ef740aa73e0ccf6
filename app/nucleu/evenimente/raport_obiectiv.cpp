#include "nucleu/evenimente/raport_obiectiv.h"

#include "nucleu/api.h"
#include "nucleu/modele.h"

#include <QJsonArray>
#include <QRegularExpression>

#include <QCoro/QCoroTask>

RaportObiectiv RaportObiectiv::fromJson(const QJsonObject& o)
{
    RaportObiectiv r;
    const QJsonValue tip = o.value(QLatin1String("tip"));
    r.tip = tip.isUndefined() ? QStringLiteral("saptamanal") : json::text(tip);
    r.titlu = json::text(o.value(QLatin1String("titlu")));
    r.perioada = json::text(o.value(QLatin1String("perioada")));
    r.text = json::text(o.value(QLatin1String("text")));
    r.creat = json::text(o.value(QLatin1String("creat")));
    return r;
}

QList<RaportObiectiv> rapoarteDin(const QJsonObject& raspuns)
{
    QList<RaportObiectiv> r;
    const QJsonArray lista = raspuns.value(QLatin1String("rapoarte")).toArray();
    for (const QJsonValue& v : lista)
        if (v.isObject())
            r.append(RaportObiectiv::fromJson(v.toObject()));
    return r;
}

QCoro::Task<QList<RaportObiectiv>> cereRapoarte()
{
    auto cerere = Api::post(QStringLiteral("rapoarte"));
    const QJsonObject raspuns = co_await cerere;
    co_return rapoarteDin(raspuns);
}

QList<BlocRaport> blocuriRaport(const QString& corp)
{
    static const QRegularExpression rupturi(QStringLiteral("\r\n|\r|\n"));
    const QString punct = QStringLiteral(" · ");
    QList<BlocRaport> r;
    for (const QString& brut : corp.split(rupturi)) {
        const QString linie = brut.trimmed();
        if (linie.isEmpty())
            continue;
        if (linie.startsWith(u'#')) {
            qsizetype i = 0;
            while (i < linie.size() && linie.at(i) == u'#')
                ++i;
            r.append({BlocRaport::Titlu, linie.mid(i).trimmed()});
        } else if (linie.startsWith(u'-') || linie.startsWith(u'•')) {
            r.append({BlocRaport::Punct, linie.mid(1).trimmed()});
        } else if (linie.contains(punct)) {
            for (const QString& p : linie.split(punct)) {
                const QString t = p.trimmed();
                if (!t.isEmpty())
                    r.append({BlocRaport::Punct, t});
            }
        } else {
            r.append({BlocRaport::Paragraf, linie});
        }
    }
    return r;
}
