/*
 * Decides what the settings form of search by image starts with, when it can be submitted and what
 * it sends. bifeInitiale makes a BifeCi from the state and the target kind; poatePorni and
 * corpActivare then work on the boxes as held. The other functions derive display values from the
 * state, with fallbacks.
 */
#include "nucleu/cauta_imagine/setari_ci.h"

#include "nucleu/modele.h"
#include "nucleu/setari.h"

namespace {

bool da(const QJsonObject& o, const char* cheie) { return json::adevarat(o.value(QLatin1String(cheie))); }

} // namespace

BifeCi bifeInitiale(const QJsonObject& stare, const QString& tinta)
{
    BifeCi b;
    // With the function off, no target ticks vehicles and the target "persoana" does not; with it
    // on, the stored choice stands unless the target is a vehicle.
    if (da(stare, "vehicule") || tinta == QLatin1String("vehicul"))
        b.vehicule = true;
    else if (da(stare, "activ"))
        b.vehicule = false;
    else
        b.vehicule = tinta.isEmpty();
    b.persoane = da(stare, "persoane") || (tinta == QLatin1String("persoana") && da(stare, "persoane_permis"));
    return b;
}

bool persoaneEfective(const BifeCi& bife, const QJsonObject& stare)
{
    return bife.persoane && da(stare, "persoane_permis");
}

bool poatePorni(const BifeCi& bife, bool acceptSemnalizare, bool acceptPolitica, bool ocupat)
{
    // Persons count as held, even where persoaneEfective shows the box unticked, which matches
    // what corpActivare sends.
    return !ocupat && acceptSemnalizare && acceptPolitica && (bife.vehicule || bife.persoane);
}

QJsonObject corpActivare(const BifeCi& bife, bool acceptSemnalizare, bool acceptPolitica)
{
    return {{QStringLiteral("vehicule"), bife.vehicule},
            {QStringLiteral("persoane"), bife.persoane},
            {QStringLiteral("accept_semnalizare"), acceptSemnalizare},
            {QStringLiteral("accept_politica"), acceptPolitica}};
}

QString zileCi(const QJsonObject& stare)
{
    const QJsonValue z = stare.value(QLatin1String("zile"));
    return z.isDouble() ? json::text(z) : QStringLiteral("30");
}

QString adresaPolitica(const QJsonObject& stare)
{
    const QJsonValue p = stare.value(QLatin1String("politica"));
    if (p.isString() && !p.toString().trimmed().isEmpty())
        return p.toString().trimmed();
    const QString setare = Setari::text(QStringLiteral("cauta_imagine/politica")).trimmed();
    if (!setare.isEmpty())
        return setare;
    QString site = Setari::text(QStringLiteral("vanzator/site"), QStringLiteral("https://www.ostrel.example")).trimmed();
    // Trailing slashes go because the path added below starts with one.
    while (site.endsWith(u'/'))
        site.chop(1);
    return site + QStringLiteral("/termeni-gdpr.php");
}
