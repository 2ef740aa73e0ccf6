/*
 * Turns device records into what the list shows: filtered devices, groups with headers, card texts
 * and the buttons on offer. A list passes through filtreazaEchipamente and then
 * grupeazaEchipamente, while the functions of the namespace work on one device or one value at a
 * time. Nothing is changed on the devices and no result is cached, so a changed record needs a new
 * call.
 */
#include "nucleu/echipamente/lista_echipamente.h"

#include "nucleu/modele.h"

#include <QDateTime>

QList<EchipamentPtr> GrupEchipamente::proprii() const
{
    QList<EchipamentPtr> r;
    for (const EchipamentPtr& e : echipamente)
        if (e->are(QStringLiteral("proprietar")))
            r.append(e);
    return r;
}

QList<EchipamentPtr> filtreazaEchipamente(const QList<EchipamentPtr>& toate, const std::optional<QSet<QString>>& filtru)
{
    // No filter and an empty filter differ: the first returns all devices, the second none.
    if (!filtru)
        return toate;
    QList<EchipamentPtr> r;
    for (const EchipamentPtr& e : toate)
        if (filtru->contains(e->id()))
            r.append(e);
    return r;
}

QList<GrupEchipamente> grupeazaEchipamente(const QList<EchipamentPtr>& echipamente)
{
    QList<GrupEchipamente> grupuri;
    // Maps each name to its group's index in `grupuri`. An index stays valid when the list grows,
    // whereas a pointer to a group could dangle after an append.
    QHash<QString, qsizetype> unde;
    for (const EchipamentPtr& e : echipamente) {
        const QString nume = e->grupNume();
        auto it = unde.constFind(nume);
        if (it == unde.cend()) {
            // The size is taken before the append, so it is the index the new group is about to
            // get.
            it = unde.insert(nume, grupuri.size());
            GrupEchipamente g;
            g.nume = nume;
            grupuri.append(g);
        }
        grupuri[*it].echipamente.append(e);
    }
    // Headers depend on the whole list, so they are set in a second pass, once all groups are
    // known.
    const bool cuNume = grupuri.size() > 1 || (grupuri.size() == 1 && !grupuri.constFirst().nume.isEmpty());
    for (GrupEchipamente& g : grupuri) {
        const qsizetype proprii = g.proprii().size();
        // A single unnamed group with two owned devices gets "Toate echipamentele"; with one owned
        // device it gets no header and so no arming buttons either. Beside a group named
        // "Depozit", the unnamed group gets "Alte echipamente", even if none of its devices is
        // owned.
        if (cuNume || proprii > 1)
            g.antet = !g.nume.isEmpty() ? g.nume : cuNume ? lista_echipamente::textAlte : lista_echipamente::textToate;
        g.armare = g.antet && proprii > 0;
    }
    return grupuri;
}

namespace lista_echipamente {

QString linieTip(const Echipament& e)
{
    const int n = e.canale();
    return e.tipNume() + QStringLiteral(" · ") + QString::number(n) + (n == 1 ? QStringLiteral(" canal") : QStringLiteral(" canale"));
}

QString data(const QString& text)
{
    // Trimming comes first so that a leading blank is not the one replaced by "T"; only the first
    // blank inside the text is replaced.
    QString t = text.trimmed();
    const qsizetype blanc = t.indexOf(u' ');
    if (blanc >= 0)
        t[blanc] = u'T';
    const QDateTime d = QDateTime::fromString(t, Qt::ISODate);
    if (!d.isValid())
        return textFaraData;
    return d.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

StareDisc stareDisc(const QString& cod)
{
    // Built once, on the first call. The lookup is case-sensitive, so "OK" does not match "ok" and
    // is treated as an unknown code.
    static const QHash<QString, StareDisc> cuvinte {
        {QStringLiteral("ok"), {QStringLiteral("funcționează"), false}},
        {QStringLiteral("normal"), {QStringLiteral("funcționează"), false}},
        {QStringLiteral("error"), {QStringLiteral("EROARE"), true}},
        {QStringLiteral("unformatted"), {QStringLiteral("neformatat"), true}},
        {QStringLiteral("smartFailed"), {QStringLiteral("defect (SMART)"), true}},
        {QStringLiteral("mismatch"), {QStringLiteral("nepotrivit"), true}},
        {QStringLiteral("offline"), {QStringLiteral("nu răspunde"), true}},
        {QStringLiteral("formating"), {QStringLiteral("se formatează"), true}},
    };
    // An empty code has to leave before the lookup, whose fallback would mark it as an error.
    if (cod.isEmpty())
        return {};
    // An unknown code is shown as received and marked as an error, so a state the table does not
    // list still stands out.
    return cuvinte.value(cod, StareDisc {cod, true});
}

QString valoareDisc(const DiscEchipament& d)
{
    return d.capacitate + QStringLiteral(" · liber ") + d.liber + QStringLiteral(" · ") + stareDisc(d.stare).text;
}

std::optional<Retentie> retentie(const QJsonObject& harta)
{
    const QJsonValue v = json::obiect(harta.value(QLatin1String("sanatate"))).value(QLatin1String("retentie_zile"));
    // Only a missing key drops the row; a null value still gives one, marked as an error.
    if (v.isUndefined())
        return std::nullopt;
    // The value must be a JSON number to count as normal: 5 is normal, 4.9 is an error, and so is
    // the text "7", although it reads as seven days.
    return Retentie {QStringLiteral("≈ ") + json::text(v) + QStringLiteral(" zile"), !(v.isDouble() && v.toDouble() >= 5)};
}

bool areSectiuneCanale(const Echipament& e)
{
    const qsizetype n = e.listaCanale().size();
    // With exactly one channel the device type decides: a "CAM" has no section, while a recorder
    // with a single channel does.
    return n > 1 || (n == 1 && e.tip() != u"CAM");
}

QString titluCanale(int n) { return QStringLiteral("Canale (%1)").arg(n); }

// Combines the device's rights with its online state. Arming, event settings, private mode and
// sharing are offered offline too; renaming, formatting, the alarm panel and the health block are
// not.
ButoaneCard butoane(const Echipament& e)
{
    const bool on = e.online();
    const bool proprietar = e.are(QStringLiteral("proprietar"));
    const bool redenumire = e.are(QStringLiteral("redenumire"));
    ButoaneCard b;
    // The alarm panel and the plain arming button exclude each other through e.centrala(), so an
    // alarm panel that is offline offers neither.
    b.centrala = e.centrala() && on;
    b.armare = proprietar && !e.centrala();
    b.setariEvenimente = proprietar;
    // Either right is enough, but private mode also needs at least one listed channel.
    b.modPrivat = (proprietar || e.are(QStringLiteral("control"))) && !e.listaCanale().isEmpty();
    b.redenumeste = redenumire && on;
    b.partajeaza = e.are(QStringLiteral("partajare"));
    b.formateaza = e.are(QStringLiteral("formatare")) && on;
    b.redenumesteCanal = redenumire && on;
    b.sanatate = on && e.harta().contains(QLatin1String("sanatate"));
    return b;
}

} // namespace lista_echipamente

namespace lista_echipamente {

QList<RandCard> randuriDate(const Echipament& e)
{
    QList<RandCard> r;
    const std::pair<const char*, QString> date[] = {{"Model", e.model()}, {"Serie", e.serial()}, {"Firmware", e.firmware()}};
    for (const auto& [eticheta, valoare] : date)
        if (!valoare.isEmpty())
            r.append({QString::fromLatin1(eticheta), valoare});
    // This row is added even without a readable date, in which case data() supplies the dash; the
    // rows above are left out when empty.
    if (e.online())
        r.append({QStringLiteral("Conectat din"), data(e.ultimaConectare())});
    else
        r.append({QStringLiteral("Deconectat la"), data(e.ultimaDeconectare())});
    return r;
}

// Does not check the online state itself; whether the block is offered is decided by `sanatate` in
// butoane().
QList<RandCard> randuriSanatate(const Echipament& e)
{
    QList<RandCard> r;
    if (const std::optional<Retentie> z = retentie(e.harta()))
        r.append({QStringLiteral("Ține înregistrarea"), z->text, z->eroare});
    const SanatateEchipament s = e.sanatate();
    if (!s.canaleOffline.isEmpty())
        r.append({QStringLiteral("Canale offline"), s.canaleOffline.join(QStringLiteral(", ")), true});
    // The label is left empty and both flags are set, which marks the row as a warning line
    // instead of a labelled value.
    for (const QString& p : s.probleme)
        r.append({QString(), p, true, true});
    return r;
}

} // namespace lista_echipamente
