/*
 * Builds one InfoCloud snapshot from the "cloud_info" reply, answers questions about it, and sends
 * the request that stops or restarts a renewal. The local converters each turn one JSON object
 * into one struct, and InfoCloud::dinJson passes them to the shared list reader. The lookups
 * return pointers into the snapshot's own lists, so a pointer is good only while that InfoCloud
 * lives and its lists stay unchanged. anuleazaAbonament does not touch a snapshot; the new state
 * is seen only after another citesteInfoCloud.
 */
#include "nucleu/cont/abonament.h"

#include "nucleu/api.h"
#include "nucleu/cont/citire_json.h"
#include "nucleu/cont/texte_abonament.h"
#include "nucleu/modele.h"

#include <QJsonArray>
#include <QJsonObject>

#include <QCoro/QCoroTask>

#include <algorithm>
#include <cmath>

using namespace citire_json;

namespace {

bool areCheia(const QJsonObject& o, const char* cheie) { return o.contains(QLatin1String(cheie)); }

// A flag of `functii`: the number 1 or the JSON true.
bool functie(const QJsonObject& f, const char* cheie)
{
    const QJsonValue v = f.value(QLatin1String(cheie));
    return json::adevarat(v) || (v.isDouble() && v.toDouble() == 1);
}

// Each element gives one entry, so the list keeps its length, and ids sent as numbers become texts
// that can be compared with CameraCloud::id.
QStringList texte(const QJsonValue& v)
{
    QStringList r;
    for (const QJsonValue& x : v.toArray())
        r << json::text(x);
    return r;
}

// A map of numbers; entries that are not numbers are dropped.
QHash<QString, double> numere(const QJsonValue& v)
{
    QHash<QString, double> r;
    const QJsonObject o = v.toObject();
    // Bad entries are dropped rather than read as 0, because a missing key has its own meaning
    // later: luniDePlata then charges the full period, while a 0 would make it free.
    for (auto it = o.begin(); it != o.end(); ++it)
        if (it.value().isDouble() && std::isfinite(it.value().toDouble()))
            r.insert(it.key(), it.value().toDouble());
    return r;
}

AbonamentCloud abonament(const QJsonObject& o)
{
    AbonamentCloud a;
    a.id = o.value(QLatin1String("id"));
    a.tip = text(o, "tip");
    a.stare = text(o, "stare");
    const QJsonValue platit = o.value(QLatin1String("platit"));
    if (platit.isBool())
        a.platit = platit.toBool();
    a.suma = numar(o, "suma");
    // Missing and null both leave the value unset. A key that is present but unreadable sets it to
    // 0, as numar does.
    if (areCheia(o, "suma_reinnoire") && !o.value(QLatin1String("suma_reinnoire")).isNull())
        a.sumaReinnoire = numar(o, "suma_reinnoire");
    a.plataMetoda = text(o, "plata_metoda");
    a.plataTermen = text(o, "plata_termen");
    a.pachet = text(o, "pachet");
    a.pachetId = o.value(QLatin1String("pachet_id"));
    // Has to be made by the same json::text as PlanSistem::idText, since InfoCloud::plan compares
    // the two strings.
    a.pachetIdText = json::text(a.pachetId);
    a.proba = json::adevarat(o.value(QLatin1String("proba")));
    a.sursa = text(o, "sursa");
    a.reinnoire = json::adevarat(o.value(QLatin1String("reinnoire")));
    a.luni = intreg(o, "luni");
    a.pana = text(o, "pana");
    a.zileRamase = intreg(o, "zile_ramase");
    a.urmator = text(o, "urmator");
    a.url = text(o, "url");
    a.nrCamere = intreg(o, "nr_camere");
    a.camere = texte(o.value(QLatin1String("camere")));
    a.camereCloud = texte(o.value(QLatin1String("camere_cloud")));
    return a;
}

PlanSistem planDin(const QJsonObject& o)
{
    PlanSistem p;
    p.id = o.value(QLatin1String("id"));
    p.idText = json::text(p.id);
    p.nume = text(o, "nume");
    p.pretLuna = numar(o, "pret_luna");
    p.beneficii = texte(o.value(QLatin1String("beneficii")));
    p.disponibil = json::adevarat(o.value(QLatin1String("disponibil")));
    // The type is checked first because intreg gives 0 for a missing key, which would replace the
    // default of 8 and turn all chosen cameras into extra ones. A text that is not a number still
    // gives 0.
    if (o.value(QLatin1String("camere_incluse")).isDouble() || o.value(QLatin1String("camere_incluse")).isString())
        p.camereIncluse = intreg(o, "camere_incluse");
    p.pretCameraExtra = numar(o, "pret_camera_extra");
    return p;
}

PachetCloud pachet(const QJsonObject& o)
{
    PachetCloud p;
    p.id = o.value(QLatin1String("id"));
    p.idText = json::text(p.id);
    p.nume = text(o, "nume");
    p.preturi = numere(o.value(QLatin1String("preturi")));
    p.disponibil = json::adevarat(o.value(QLatin1String("disponibil")));
    return p;
}

CameraCloud camera(const QJsonObject& o)
{
    CameraCloud c;
    c.id = text(o, "id");
    c.nume = text(o, "nume");
    c.echip = text(o, "echip");
    c.dev = text(o, "dev");
    c.clasa = text(o, "clasa");
    c.rezolutie = text(o, "rezolutie");
    const QJsonValue ab = o.value(QLatin1String("abonament"));
    // Unset means no add-on covers the camera, which is how the non-stop choice finds free ones.
    // An empty text is still a set value and counts as covered.
    if (!ab.isUndefined() && !ab.isNull())
        c.abonament = json::text(ab);
    return c;
}

// The seat classes first, in their order; any other after them.
int randClasa(const QString& c)
{
    static const QStringList ordine {QStringLiteral("fhd"), QStringLiteral("qhd"), QStringLiteral("4k")};
    const qsizetype i = ordine.indexOf(c);
    return i < 0 ? int(ordine.size()) : int(i);
}

} // namespace

InfoCloud InfoCloud::dinJson(const QJsonObject& o)
{
    InfoCloud r;
    r.abonamente = lista<AbonamentCloud>(o, "abonamente", abonament);
    r.sisteme = lista<PlanSistem>(o, "sisteme", planDin);
    r.pachete = lista<PachetCloud>(o, "pachete", pachet);
    r.camere = lista<CameraCloud>(o, "camere", camera);
    const QJsonObject clase = o.value(QLatin1String("clase")).toObject();
    for (auto it = clase.begin(); it != clase.end(); ++it)
        r.clase.append({it.key(), json::text(it.value())});
    // The keys arrive sorted, say "4k", "abc", "fhd", "qhd", "xyz", with ranks 2, 3, 0, 1, 3. The
    // result is "fhd", "qhd", "4k", "abc", "xyz"; the sort must be stable for the last two to keep
    // their key order.
    std::stable_sort(r.clase.begin(), r.clase.end(),
                     [](const auto& a, const auto& b) { return randClasa(a.first) < randClasa(b.first); });
    r.metode = lista<MetodaPlata>(o, "metode_plata", [](const QJsonObject& m) {
        return MetodaPlata {text(m, "cod"), text(m, "nume"), text(m, "text")};
    });
    r.plataCard = json::adevarat(o.value(QLatin1String("plata_card")));
    const QJsonValue tva = o.value(QLatin1String("tva"));
    // Unlike the amounts read with numar, a rate sent as text does not count here and the default
    // stays.
    if (tva.isDouble() && std::isfinite(tva.toDouble()))
        r.tva = tva.toDouble();
    // The comparison is by type as well as value, so 0, null, the text "false" or a missing key
    // all leave it true.
    r.tvaInclus = o.value(QLatin1String("tva_inclus")) != QJsonValue(false);
    r.luniPlatite = numere(o.value(QLatin1String("luni_platite")));
    r.extraFaraTva = numere(o.value(QLatin1String("extra_fara_tva")));
    const QJsonObject f = o.value(QLatin1String("functii")).toObject();
    r.nonstopPermis = functie(f, "nonstop_permis");
    r.numereLpr = functie(f, "numere_lpr");
    return r;
}

const AbonamentCloud* InfoCloud::sistemOrice() const
{
    for (const AbonamentCloud& a : abonamente)
        if (a.sistem() && a.activ())
            return &a;
    return nullptr;
}

// Stricter than sistemOrice: a running plan whose `sursa` is "gratuit" is passed over and the
// search goes on, so the two can return different subscriptions.
const AbonamentCloud* InfoCloud::sistemActiv() const
{
    for (const AbonamentCloud& a : abonamente)
        if (a.sistem() && a.activ() && a.platitSauComandat())
            return &a;
    return nullptr;
}

const PlanSistem* InfoCloud::plan(const QString& idText) const
{
    for (const PlanSistem& p : sisteme)
        if (p.idText == idText)
            return &p;
    return nullptr;
}

QString InfoCloud::sufixTva() const { return tvaInclus ? QStringLiteral("(cu TVA)") : QString(); }

// The map is keyed by the decimal text of the period: with "12" mapped to 10, luniDePlata(12)
// gives 10. The fraction is cut, and the clamp comes before the cast so that a huge value cannot
// overflow the int; a negative one gives 0.
int InfoCloud::luniDePlata(int m) const
{
    const auto it = luniPlatite.constFind(QString::number(m));
    if (it == luniPlatite.cend())
        return m;
    return int(std::clamp(std::trunc(*it), 0.0, 1000.0));
}

QString InfoCloud::pret(double suma) const { return texte_abonament::_pret(suma, tva, tvaInclus); }

QCoro::Task<InfoCloud> citesteInfoCloud()
{
    auto cerere = Api::post(QString::fromLatin1("cloud_info"));
    const QJsonObject r = co_await cerere;
    co_return InfoCloud::dinJson(r);
}

// `id` goes back with the JSON type it came with. Of the reply only `mesaj` is used; a failed
// request ends in the exception of the awaited call.
QCoro::Task<QString> anuleazaAbonament(QJsonValue id, bool reactiveaza)
{
    QJsonObject corp {{QString::fromLatin1("abonament_id"), id}};
    if (reactiveaza)
        corp.insert(QString::fromLatin1("reactiveaza"), true);
    auto cerere = Api::post(QString::fromLatin1("cloud_anuleaza"), corp);
    const QJsonObject r = co_await cerere;
    co_return json::text(r.value(QLatin1String("mesaj")));
}
