/*
 * Reads the equipment inventory reply into typed items, arranges them as a tree and derives the
 * texts and colours for status, warranty, router links and overall health. inventarDin checks the
 * outer shape, converts the items with InvEchip::din and then calls construiesteArbore, which
 * fills in children, roots and flattened rows. Those hold positions in inv.echipamente, not ids,
 * so reordering or removing items makes them stale until the tree is built again. In namespace
 * inventar, routerDe finds an item's router, probleme judges it and stare takes that verdict as a
 * flag.
 */
#include "nucleu/alarme/inventar.h"

#include "nucleu/alarme/date_inventar.h"
#include "nucleu/api.h"
#include "nucleu/eroare_api.h"
#include "nucleu/evenimente/data_ora.h"

#include <QHash>
#include <QJsonArray>

#include <QCoro/QCoroTask>

#include <cmath>
#include <limits>

namespace {

// A number truncated toward zero; nothing for anything else or what no int holds.
std::optional<int> intreg(const QJsonValue& v)
{
    if (!v.isDouble())
        return std::nullopt;
    const double d = std::trunc(v.toDouble());
    // Converting a double outside the range of int is undefined, so the range is tested first; the
    // negated form also rejects NaN. 3.9 gives 3, while 3e9 gives nothing.
    if (!(d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max()))
        return std::nullopt;
    return int(d);
}

QString text(const QJsonObject& o, const char* cheie)
{
    const QJsonValue v = o.value(QLatin1String(cheie));
    if (v.isString())
        return v.toString();
    // Numbers are accepted as text, so a serial sent as 123 is kept; a boolean, null or absent key
    // gives "".
    if (v.isDouble())
        return v.toVariant().toString();
    return {};
}

std::optional<QDateTime> moment(const QJsonObject& o, const char* cheie, int tz)
{
    const QJsonValue v = o.value(QLatin1String(cheie));
    if (!v.isString())
        return std::nullopt;
    return citesteDataOra(v.toString(), tz);
}

} // namespace

QString InvEchip::modelComplet() const
{
    QStringList p;
    if (!brand.isEmpty())
        p << brand;
    if (!model.isEmpty())
        p << model;
    return p.join(u' ');
}

IconInv InvEchip::icon() const
{
    const QString t = tip.toLower();
    const auto are = [&t](const char* s) { return t.contains(QLatin1String(s)); };
    // The first match wins, so the order matters: "Router Wi-Fi" is a router because this test
    // precedes the one for "wi-fi". The stem "camer" matches both "cameră" and "camere".
    if (are("router"))
        return IconInv::router;
    if (are("nvr") || are("dvr"))
        return IconInv::recorder;
    if (are("camer"))
        return IconInv::camera;
    if (are("hdd"))
        return IconInv::disc;
    if (are("alarm"))
        return IconInv::scut;
    if (are("acces"))
        return IconInv::ecuson;
    if (are("interfon"))
        return IconInv::sonerie;
    if (are("calculator") || are("laptop"))
        return IconInv::calculator;
    if (are("wi-fi") || are("wifi"))
        return IconInv::wifi;
    if (are("switch"))
        return IconInv::hub;
    return IconInv::generic;
}

std::optional<InvEchip> InvEchip::din(const QJsonObject& o, int tz)
{
    const std::optional<int> id = intreg(o.value(QLatin1String("id")));
    // The id is the one required field, because the tree is linked through it; inventarDin drops
    // an item without one.
    if (!id)
        return std::nullopt;
    InvEchip e;
    e.id = *id;
    e.parinte = intreg(o.value(QLatin1String("parinte")));
    e.router = intreg(o.value(QLatin1String("router")));
    e.tip = text(o, "tip");
    e.nume = text(o, "nume");
    e.brand = text(o, "brand");
    e.model = text(o, "model");
    e.serial = text(o, "serial");
    e.ip = text(o, "ip");
    const QJsonValue on = o.value(QLatin1String("online"));
    // Only a real boolean is stored. An empty value stays distinct from false: stare shows it as
    // unknown, and sanatate leaves it out of its counts.
    if (on.isBool())
        e.online = on.toBool();
    e.offlineDin = moment(o, "offline_din", tz);
    // The installation and warranty dates are read with 0 whatever `tz` is; only the offline
    // moment uses it.
    e.instalat = moment(o, "instalat", 0);
    const QString g = o.value(QLatin1String("garantie")).toString();
    if (g == QLatin1String("activa") || g == QLatin1String("expirata"))
        e.garantie = g;
    e.garantiePana = moment(o, "garantie_pana", 0);
    return e;
}

// Parent links may be absent, point to an unknown id or form a loop, yet each item must get
// exactly one row. The passes depend on each other: link children to parents, mark what the roots
// reach, find the loops among the rest, then flatten. Everything derived is cleared first, so the
// function can run again on the same inventory.
void construiesteArbore(Inventar& inv)
{
    QList<InvEchip>& ech = inv.echipamente;
    const int n = int(ech.size());
    inv.radacini.clear();
    inv.randuri.clear();
    inv.randuri.reserve(n);
    for (InvEchip& e : ech)
        e.copii.clear();

    QHash<int, int> index; // id → the later item with it
    index.reserve(n);
    // With two items of id 7, children naming parent 7 hang under the second; the first still gets
    // its own row.
    for (int i = 0; i < n; ++i)
        index.insert(ech[i].id, i);
    std::vector<int> tata(size_t(n), -1);
    for (int i = 0; i < n; ++i) {
        const InvEchip& e = ech[i];
        const auto it = e.parinte ? index.constFind(*e.parinte) : index.constEnd();
        if (it != index.constEnd()) {
            tata[size_t(i)] = *it;
            ech[*it].copii << i;
        } else {
            // An item whose parent is not in the list becomes a root instead of vanishing.
            inv.radacini << i;
        }
    }

    // Which items the roots reach.
    std::vector<char> atins(size_t(n), 0);
    // An explicit stack keeps a long parent chain from exhausting the call stack. Each item has at
    // most one parent, so a walk from a root meets no item twice and needs no visited test.
    std::vector<int> stiva;
    for (int r : std::as_const(inv.radacini)) {
        stiva.push_back(r);
        while (!stiva.empty()) {
            const int i = stiva.back();
            stiva.pop_back();
            atins[size_t(i)] = 1;
            for (int c : std::as_const(ech[i].copii))
                stiva.push_back(c);
        }
    }
    // What no root reaches hangs, through its parents, on a loop: every item on a loop becomes
    // a root; what hangs under a loop stays under it.
    std::vector<char> inBucla(size_t(n), 0);
    bool orfani = false;
    for (int i = 0; i < n; ++i) {
        if (atins[size_t(i)])
            continue;
        orfani = true;
        int j = tata[size_t(i)];
        // Climbs at most n steps; coming back to i proves that i is on a loop. With parents 0→1,
        // 1→0 and 2→0, items 0 and 1 return to themselves, while item 2 circles between them until
        // the limit and stays a child of 0. An item that is its own parent matches before the
        // first step.
        for (int pas = 0; pas < n && j >= 0 && j != i; ++pas)
            j = tata[size_t(j)];
        if (j == i)
            inBucla[size_t(i)] = 1;
    }
    if (orfani) {
        for (int i = 0; i < n; ++i)
            if (inBucla[size_t(i)])
                inv.radacini << i;
        // Loop members were appended after the ordinary roots; sorting positions restores the
        // order received.
        std::sort(inv.radacini.begin(), inv.radacini.end());
    }

    // Depth first; a loop's members are roots, never each other's children; each item once.
    std::vector<char> aratat(size_t(n), 0);
    std::vector<RandInv> st;
    const auto coboara = [&](int r) {
        st.push_back({r, 0});
        while (!st.empty()) {
            const RandInv x = st.back();
            st.pop_back();
            if (aratat[size_t(x.index)])
                continue;
            aratat[size_t(x.index)] = 1;
            inv.randuri << x;
            const QList<int>& c = ech[x.index].copii;
            // The stack pops the last pushed first, so children are pushed in reverse to come out
            // in the order received. Loop members are skipped because they get rows as roots: in
            // the example above the rows are 0, 2 (depth 1), 1.
            for (auto it = c.crbegin(); it != c.crend(); ++it)
                if (!inBucla[size_t(*it)] && !aratat[size_t(*it)])
                    st.push_back({*it, x.adancime + 1});
        }
    };
    for (int r : std::as_const(inv.radacini))
        coboara(r);
    // Anything left (it cannot be, but no item may vanish): a root.
    for (int i = 0; i < n; ++i)
        if (!aratat[size_t(i)]) {
            inv.radacini << i;
            coboara(i);
        }
}

std::optional<Inventar> inventarDin(const QJsonObject& raspuns, int tz)
{
    const QJsonValue ech = raspuns.value(QLatin1String("echipamente"));
    const QJsonValue rtr = raspuns.value(QLatin1String("routere"));
    const QJsonValue men = raspuns.value(QLatin1String("mentenanta"));
    const auto lipsa = [](const QJsonValue& v) { return v.isUndefined() || v.isNull(); };
    // An absent or null part counts as empty, but one of the wrong type rejects the whole reply.
    // Single bad elements inside the lists are merely skipped below.
    if ((!lipsa(ech) && !ech.isArray()) || (!lipsa(rtr) && !rtr.isArray()) || (!lipsa(men) && !men.isObject()))
        return std::nullopt;
    Inventar inv;
    for (const QJsonValue& v : ech.toArray())
        if (v.isObject())
            if (std::optional<InvEchip> e = InvEchip::din(v.toObject(), tz))
                inv.echipamente << std::move(*e);
    for (const QJsonValue& v : rtr.toArray())
        if (v.isObject())
            inv.routere << v.toObject();
    inv.mentenanta = men.toObject();
    inv.faraClient = raspuns.value(QLatin1String("fara_client")).toBool(false);
    // Must follow the last change to the item list, since the tree stores positions in it.
    construiesteArbore(inv);
    return inv;
}

// Inside the coroutine: no QStringLiteral.
QCoro::Task<Inventar> citesteInventar(int tz)
{
    auto cerere = Api::post(QString::fromLatin1("inventar"), QJsonObject {});
    const QJsonObject raspuns = co_await cerere;
    std::optional<Inventar> inv = inventarDin(raspuns, tz);
    if (!inv)
        throw ApiError(0, QString::fromUtf8("Răspuns neașteptat de la server."));
    co_return std::move(*inv);
}

namespace inventar {

std::optional<QJsonObject> routerDe(const InvEchip& e, const QList<QJsonObject>& routere)
{
    if (!e.router)
        return std::nullopt;
    for (const QJsonObject& r : routere) {
        const QJsonValue id = r.value(QLatin1String("id"));
        // The comparison includes the type, so a router id sent as "5" does not match 5. With
        // duplicate ids the first router wins.
        if (id == QJsonValue(*e.router))
            return r;
    }
    return std::nullopt;
}

QHash<int, int> indexRoutere(const QList<QJsonObject>& routere)
{
    QHash<int, int> r;
    for (int i = 0; i < routere.size(); ++i) {
        const QJsonValue id = routere[i].value(QLatin1String("id"));
        // Fractional ids are left out because intreg would cut 5.7 to 5 and match a router that
        // the direct search does not.
        if (!id.isDouble() || id.toDouble() != std::trunc(id.toDouble()))
            continue;
        // Keeping the first position for a repeated id gives the same answer as the direct search.
        if (const std::optional<int> n = intreg(id); n && !r.contains(*n))
            r.insert(*n, i);
    }
    return r;
}

std::optional<QJsonObject> routerDe(const InvEchip& e, const QList<QJsonObject>& routere, const QHash<int, int>& index)
{
    if (!e.router)
        return std::nullopt;
    const auto it = index.constFind(*e.router);
    if (it == index.constEnd())
        return std::nullopt;
    // The position is not checked against the list, so `index` must have been built from this same
    // list, unchanged since.
    return routere[*it];
}

namespace {

std::optional<int> bare(const QJsonObject& r) { return intreg(r.value(QLatin1String("bare"))); }
bool exact(const QJsonObject& r, const char* cheie, bool valoare)
{
    const QJsonValue v = r.value(QLatin1String(cheie));
    // An absent key equals neither true nor false, so a link that was not reported does not count
    // as down.
    return v.isBool() && v.toBool() == valoare;
}
// `sim` has mixed types: this string means the card waits for its PIN, while legaturi reads a
// plain false as no card.
bool pin(const QJsonObject& r) { return r.value(QLatin1String("sim")) == QJsonValue(QStringLiteral("pin")); }

} // namespace

bool probleme(const std::optional<QJsonObject>& router)
{
    // Only a router reported online is judged; an offline, unknown or missing one gives false.
    if (!router || !exact(*router, "online", true))
        return false;
    const std::optional<int> b = bare(*router);
    return exact(*router, "wan", false) || exact(*router, "4g", false) || pin(*router) || (b && *b <= 1);
}

StareInv stare(const InvEchip& e, bool problemaRouter, const Ceas& ceas)
{
    if (!e.online)
        return {CuloareInv::mut, CuloareInv::linie, QStringLiteral("stare necunoscută")};
    // A router problem turns only the first colour amber; the second colour and the text still say
    // online.
    if (*e.online)
        return {problemaRouter ? CuloareInv::ambra : CuloareInv::verde, CuloareInv::verde, QStringLiteral("online")};
    QString t = QStringLiteral("offline");
    if (e.offlineDin)
        t += QStringLiteral(" din ") + invDataOra(*e.offlineDin, ceas);
    return {CuloareInv::eroare, CuloareInv::eroare, t};
}

namespace {
// An "activa" warranty with an end: whole days left, or nothing once the end has passed.
std::optional<qint64> zileRamase(const InvEchip& e, const QDateTime& acum)
{
    // The caller must have checked that garantiePana is set.
    const qint64 sec = acum.secsTo(*e.garantiePana);
    if (sec < 0)
        return std::nullopt;
    // Rounded down: 30 days and 23 hours give 30, and the last day gives 0, which still counts as
    // active.
    return sec / 86400;
}
} // namespace

ChipInv garantie(const InvEchip& e, const QDateTime& acum)
{
    if (e.garantiePana && e.garantie == QLatin1String("activa")) {
        const QString capat = invData(*e.garantiePana);
        if (const std::optional<qint64> z = zileRamase(e, acum)) {
            // The limit works on whole days, so amber starts once less than 31 full days remain.
            if (*z <= 30)
                return {QStringLiteral("Garanție până la ") + capat + QStringLiteral(" · ultima lună"), CuloareInv::ambra};
            return {QStringLiteral("Garanție până la ") + capat, CuloareInv::verde};
        }
        // The date overrides the stored state: "activa" with an end already past is shown as
        // expired.
        return {QStringLiteral("Garanție expirată din ") + capat, CuloareInv::eroare};
    }
    if (e.garantiePana && e.garantie == QLatin1String("expirata"))
        return {QStringLiteral("Garanție expirată din ") + invData(*e.garantiePana), CuloareInv::eroare};
    return {QStringLiteral("Garanție: necunoscută"), CuloareInv::mut};
}

QString garantieDetalii(const InvEchip& e, const QDateTime& acum)
{
    // Tests whether zileRamase returned a value, not whether it is nonzero, so a warranty with 0
    // whole days left is still active.
    if (e.garantiePana && e.garantie == QLatin1String("activa") && zileRamase(e, acum))
        return QStringLiteral("activă, până la ") + invData(*e.garantiePana);
    if (e.garantiePana && e.garantie != QLatin1String("necunoscuta"))
        return QStringLiteral("expirată din ") + invData(*e.garantiePana);
    return QStringLiteral("necunoscută");
}

LegaturiRouter legaturi(const QJsonObject& r)
{
    static const QStringList calitati {QStringLiteral("foarte slab"), QStringLiteral("slab"), QStringLiteral("mediu"),
                                       QStringLiteral("bun"), QStringLiteral("foarte bun")};
    LegaturiRouter l;
    const std::optional<int> b = bare(r);
    const QJsonValue wan = r.value(QLatin1String("wan"));
    const QJsonValue g4 = r.value(QLatin1String("4g"));
    // Without a card neither the 4G pill nor the signal bars are filled in.
    l.faraSim = exact(r, "sim", false);
    if (wan.isBool())
        l.cablu = Pastila {QStringLiteral("Cablu"), wan.toBool() ? QStringLiteral("merge") : QStringLiteral("căzut"), wan.toBool()};
    // The PIN case comes before the 4g flag, so a locked card shows its cause and not just a link
    // that is down.
    if (!l.faraSim && pin(r))
        l.patruG = Pastila {QStringLiteral("4G"), QStringLiteral("cartela cere PIN"), false};
    else if (!l.faraSim && g4.isBool())
        l.patruG = Pastila {QStringLiteral("4G"), g4.toBool() ? QStringLiteral("merge") : QStringLiteral("căzut"), g4.toBool()};
    // Bars are hidden only when 4g is exactly false; with the key absent they are still shown.
    const bool cade4g = exact(r, "4g", false);
    if (!l.faraSim && b && !cade4g) {
        // The clamp keeps the index inside the five quality words: 7 bars give 4, "foarte bun",
        // and -1 gives 0, "foarte slab".
        l.bare = std::clamp(*b, 0, 4);
        l.culoareBare = *b >= 3 ? CuloareInv::verde : *b == 2 ? CuloareInv::ambra : CuloareInv::eroare;
        l.eticheta = calitati[*l.bare];
        for (const char* cheie : {"operator", "retea"}) {
            const QString t = text(r, cheie);
            if (!t.isEmpty())
                l.eticheta += QStringLiteral(" · ") + t;
        }
        // The same threshold as in probleme, so the hint and the amber status appear at the same
        // signal level.
        l.indiciu = *b <= 1;
    }
    return l;
}

Sanatate sanatate(const QList<InvEchip>& echipamente)
{
    QStringList offline;
    int online = 0, urmarite = 0;
    for (const InvEchip& e : echipamente) {
        // Devices without a known state count neither as tracked nor as a problem.
        if (!e.online)
            continue;
        ++urmarite;
        if (*e.online)
            ++online;
        else
            offline << e.nume;
    }
    Sanatate s;
    if (offline.isEmpty()) {
        s.titlu = QStringLiteral("Sănătate: totul e în regulă");
        s.text = QStringLiteral("%1 din %2 echipamente urmărite sunt online.").arg(online).arg(urmarite);
        return s;
    }
    s.probleme = true;
    const int n = int(offline.size());
    s.titlu = QStringLiteral("Sănătate: ") + (n == 1 ? QStringLiteral("un lucru") : QString::number(n) + QStringLiteral(" lucruri"))
              + QStringLiteral(" de rezolvat");
    // Names at most three devices: five offline give the first three, then " și încă 2".
    s.text = offline.mid(0, 3).join(QStringLiteral(", "));
    if (n > 3)
        s.text += QStringLiteral(" și încă ") + QString::number(n - 3);
    s.text += QStringLiteral(": fără internet sau fără curent.");
    return s;
}

QString linieNumar(const QList<InvEchip>& echipamente)
{
    if (echipamente.isEmpty())
        return QStringLiteral("Echipamente");
    int online = 0, urmarite = 0, expirate = 0;
    for (const InvEchip& e : echipamente) {
        if (e.online) {
            ++urmarite;
            online += *e.online ? 1 : 0;
        }
        expirate += e.garantie == QLatin1String("expirata") ? 1 : 0;
    }
    // The first number covers the whole list, the other two only devices with a known state: ten
    // items, eight tracked and seven online give "10 echipamente · 7 din 8 online".
    QString t = QStringLiteral("%1 echipamente · %2 din %3 online").arg(echipamente.size()).arg(online).arg(urmarite);
    if (expirate > 0)
        t += QStringLiteral(" · %1 cu garanția expirată").arg(expirate);
    return t;
}

QString textGol(bool faraClient)
{
    return faraClient ? QStringLiteral("Contul tău nu este legat de o fișă de client Ostrel. Lista echipamentelor apare după ce "
                                       "te legăm de fișa ta.")
                      : QStringLiteral("Echipamentele apar aici automat, după ce sistemele tale sunt conectate la serverul "
                                       "Ostrel (înregistratoare video, camere sau routere).");
}

} // namespace inventar
