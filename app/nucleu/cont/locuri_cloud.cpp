/*
 * Keeps a choice of cameras and words it for three cases: the cameras of a system plan, of a new
 * non-stop package, and of a package already bought. Each type is filled by its pentru() from an
 * InfoCloud and changed through comuta(); its texts and prices are worked out again from the
 * current choice at each call, so nothing has to be refreshed after a change. The requests at the
 * end take plain ids and lists rather than these objects: cereLocuri asks for a price or goes on
 * with a payment method, schimbaCamerele sends a new camera list.
 */
#include "nucleu/cont/locuri_cloud.h"

#include "nucleu/api.h"
#include "nucleu/cont/citire_json.h"
#include "nucleu/cont/texte_abonament.h"
#include "nucleu/modele.h"

#include <QJsonArray>

#include <QCoro/QCoroTask>

#include <algorithm>
#include <cmath>

namespace locuri {

namespace {

// The order matters: the first class is the fallback of clasaLoc, and the position is the rank
// used by rang when a price is missing.
const QStringList& claseLoc()
{
    static const QStringList c {QStringLiteral("fhd"), QStringLiteral("qhd"), QStringLiteral("4k")};
    return c;
}

// The pointer leads into `lista`, so it must not outlive it; null when the id is not there.
const CameraCloud* camera(const QList<CameraCloud>& lista, const QString& id)
{
    for (const CameraCloud& c : lista)
        if (c.id == id)
            return &c;
    return nullptr;
}

} // namespace

// Any unknown or empty class counts as "fhd", so seat prices are looked up under one of the three
// known keys.
QString clasaLoc(const QString& clasa) { return claseLoc().contains(clasa) ? clasa : claseLoc().first(); }

QString etichetaClasa(const QString& clasa)
{
    const QString c = clasaLoc(clasa);
    if (c == QLatin1String("qhd"))
        return QStringLiteral("3–5 MP");
    if (c == QLatin1String("4k"))
        return QStringLiteral("4K");
    return QStringLiteral("până la 2 MP");
}

// Adds VAT and rounds to two decimals before formatting: 10.33 net at 21% is 12.4993, shown from
// 12.50.
QString brut(double net, const InfoCloud& info)
{
    return info.pret(std::round(net * (1 + info.tva / 100) * 100) / 100);
}

// The net seat price serves as the rank; without one the class position does, so "fhd" is 0, "qhd"
// 1 and "4k" 2.
double rang(const QString& clasa, const InfoCloud& info)
{
    const QString c = clasaLoc(clasa);
    const auto it = info.extraFaraTva.constFind(c);
    return it != info.extraFaraTva.cend() ? *it : double(claseLoc().indexOf(c));
}

// Looks up the camera's class as it came, without clasaLoc. A class the package does not price
// costs as much as "fhd", and 0 when that is missing too.
double pretNonstop(const CameraCloud& c, const PachetCloud& p)
{
    if (const auto it = p.preturi.constFind(c.clasa); it != p.preturi.cend())
        return *it;
    return p.preturi.value(QStringLiteral("fhd"), 0);
}

// A subscription whose plan is not among `sisteme` gets 8, the same default as
// PlanSistem::camereIncluse.
int incluse(const AbonamentCloud& a, const InfoCloud& info)
{
    const PlanSistem* p = info.plan(a.pachetIdText);
    return p ? p->camereIncluse : 8;
}

QString linie(const AbonamentCloud& a, const InfoCloud& info)
{
    const int inc = incluse(a, info);
    const int total = int(info.camere.size());
    // An empty list means no explicit choice, and then the included seats are taken as filled as
    // far as there are cameras. With 8 included and 10 cameras that gives "8 din 10" and no extra
    // part; with 10 listed ids it gives "10 din 10" and "(8 incluse, 2 în plus)".
    const int inCloud = a.camereCloud.isEmpty() ? std::min(inc, total) : int(a.camereCloud.size());
    QString t = QStringLiteral("În cloud: ") + QString::number(inCloud) + QStringLiteral(" din ") + QString::number(total)
        + QStringLiteral(" camere");
    if (inc < inCloud)
        t += QStringLiteral(" (") + QString::number(inc) + QStringLiteral(" incluse, ") + QString::number(inCloud - inc)
            + QStringLiteral(" în plus)");
    return t + QStringLiteral(" · alertele și istoricul pe toate");
}

CamereSistem CamereSistem::pentru(const AbonamentCloud& a, const InfoCloud& info)
{
    CamereSistem s;
    s.incluse = locuri::incluse(a, info);
    s.alese = a.camereCloud;
    // Makes the implicit choice explicit, by the same rule as linie: the first cameras of the
    // account fill the included seats. mid() stops at the end of a shorter list.
    if (s.alese.isEmpty())
        for (const CameraCloud& c : info.camere.mid(0, s.incluse))
            s.alese << c.id;
    return s;
}

// There is no upper limit here; cameras beyond the included seats become extra ones. Duplicates
// are kept out because subtitlu shows the size of `alese`.
void CamereSistem::comuta(const QString& id, bool aleasa)
{
    if (!aleasa)
        alese.removeAll(id);
    else if (!alese.contains(id))
        alese << id;
}

QStringList CamereSistem::extra(const InfoCloud& info) const
{
    QList<const CameraCloud*> alesePeLista;
    for (const CameraCloud& c : info.camere)
        if (alese.contains(c.id))
            alesePeLista << &c;
    // The highest rank comes first, so the dearest cameras take the included seats and the
    // cheapest are charged as extra. With 2 included and "fhd", "4k", "qhd" chosen, and prices
    // rising with the class, the order becomes "4k", "qhd", "fhd" and only the "fhd" camera is
    // extra. Being stable, the sort keeps equal ranks in account order, so the same choice gives
    // the same extras whatever the order of clicks.
    std::stable_sort(alesePeLista.begin(), alesePeLista.end(), [&info](const CameraCloud* a, const CameraCloud* b) {
        return rang(a->clasa, info) > rang(b->clasa, info);
    });
    QStringList r;
    // Starts after the included seats, so it yields nothing when no more cameras than that are
    // chosen.
    for (qsizetype i = incluse; i < alesePeLista.size(); ++i)
        r << alesePeLista[i]->id;
    return r;
}

QString CamereSistem::subtitlu(const InfoCloud& info) const
{
    const QStringList ex = extra(info);
    const QString n = QString::number(alese.size()) + QStringLiteral(" alese · ") + QString::number(incluse);
    if (ex.isEmpty())
        return n + QStringLiteral(" incluse în abonament");
    QString t = n + QStringLiteral(" incluse · ") + QString::number(ex.size()) + QStringLiteral(" în plus");
    // Without any seat price the line stops at the count instead of showing an amount of 0.
    if (!info.extraFaraTva.isEmpty()) {
        double net = 0;
        for (const QString& id : ex)
            if (const CameraCloud* c = camera(info.camere, id))
                net += info.extraFaraTva.value(clasaLoc(c->clasa), 0);
        // VAT is added once, to the net sum. Three seats at 10.01 net and 21% give 36.34, while
        // adding three rounded prices of 12.11 would give 36.33.
        t += QStringLiteral(": ") + brut(net, info) + QStringLiteral(" pe lună");
    }
    return t;
}

QString CamereSistem::subtitluCamera(const CameraCloud& c, const InfoCloud& info) const
{
    QString t = c.echip + QStringLiteral(" · ") + etichetaClasa(c.clasa);
    // Whether a camera is extra depends on the whole choice, so switching one camera can change
    // this line for another; after a change the lines of all cameras need reading again.
    if (extra(info).contains(c.id)) {
        t += QStringLiteral(" · în plus");
        const auto it = info.extraFaraTva.constFind(clasaLoc(c.clasa));
        if (it != info.extraFaraTva.cend())
            t += QStringLiteral(": ") + brut(*it, info);
    }
    return t;
}

QString CamereSistem::nota(const InfoCloud& info)
{
    const auto& e = info.extraFaraTva;
    // The sentence names all three prices, so a single missing one leads to the general wording
    // below.
    if (e.contains(QStringLiteral("fhd")) && e.contains(QStringLiteral("qhd")) && e.contains(QStringLiteral("4k")))
        return QStringLiteral("O cameră în plus costă pe lună ") + brut(e[QStringLiteral("fhd")], info)
            + QStringLiteral(" (până la 2 MP), ") + brut(e[QStringLiteral("qhd")], info) + QStringLiteral(" (3–5 MP) sau ")
            + brut(e[QStringLiteral("4k")], info) + QStringLiteral(" (4K)")
            + (info.tvaInclus ? QStringLiteral(", cu TVA") : QString())
            + QStringLiteral(". Locurile plătite rămân până la expirarea abonamentului.");
    return QStringLiteral("Camerele în plus se plătesc după rezoluție; suma o vezi înainte să confirmi. Locurile plătite "
                          "rămân până la expirarea abonamentului.");
}

QString Oferta::titlu() const
{
    return QString::number(camereInPlus) + (camereInPlus == 1 ? QStringLiteral(" cameră") : QStringLiteral(" camere"))
        + QStringLiteral(" în plus");
}
// Passed on without brut(), because zile() words this sum as VAT included.
QString Oferta::dePlataText() const { return texte_abonament::_deplata(dePlata); }
QString Oferta::zile() const
{
    return QStringLiteral("pentru cele ") + QString::number(zileRamase) + QStringLiteral(" zile rămase din abonament, cu TVA");
}
QString Oferta::lunar() const { return texte_abonament::_deplata(lunarTotal) + QStringLiteral(" pe lună"); }

QString notaOferta()
{
    return QStringLiteral("Camerele adăugate au aceeași păstrare ca restul. Locurile nu se pot micșora până la expirare.");
}

Nonstop Nonstop::pentru(const PachetCloud& p, const InfoCloud& info)
{
    Nonstop n;
    n.pachet = p;
    // Only cameras without an add-on subscription are offered; one that is already covered does
    // not enter `libere`.
    for (const CameraCloud& c : info.camere)
        if (!c.abonament)
            n.libere << c;
    return n;
}

QString Nonstop::titlu() const { return pachet.nume + QStringLiteral(": alege camerele"); }

QString Nonstop::subtitlu(const InfoCloud& info) const
{
    QStringList parti;
    // Walks `info.clase` rather than the price map, because a QHash has no fixed order. Classes
    // the package does not price are left out.
    for (const auto& [clasa, eticheta] : info.clase) {
        const auto it = pachet.preturi.constFind(clasa);
        if (it != pachet.preturi.cend())
            parti << eticheta + u' ' + info.pret(*it);
    }
    return QStringLiteral("Prețul pe cameră depinde de rezoluția ei: ") + parti.join(QStringLiteral(" · "))
        + QStringLiteral(" / lună");
}

// Each device appears once, in the order of its first free camera.
QStringList Nonstop::dispozitive() const
{
    QStringList r;
    for (const CameraCloud& c : libere)
        if (!r.contains(c.dev))
            r << c.dev;
    return r;
}

QList<CameraCloud> Nonstop::aleDispozitivului(const QString& dev) const
{
    QList<CameraCloud> r;
    for (const CameraCloud& c : libere)
        if (c.dev == dev)
            r << c;
    return r;
}

int Nonstop::stare(const QString& dev) const
{
    const QList<CameraCloud> ale = aleDispozitivului(dev);
    const auto alese_ = std::count_if(ale.begin(), ale.end(), [this](const CameraCloud& c) { return alese.contains(c.id); });
    // 0 is none, 1 some and 2 all, the same numbers as Qt::CheckState. Zero is tested first, so a
    // device with no free cameras reads as none rather than all.
    return alese_ == 0 ? 0 : alese_ == ale.size() ? 2 : 1;
}

void Nonstop::comutaDispozitiv(const QString& dev)
{
    // Read once before the loop, since each comuta changes the state: with all three cameras
    // chosen, testing again after the first removal would give 1 and put the rest back. A partly
    // chosen device becomes fully chosen, a full one is cleared.
    const bool toate = stare(dev) == 2;
    for (const CameraCloud& c : aleDispozitivului(dev))
        comuta(c.id, !toate);
}

void Nonstop::comuta(const QString& id, bool aleasa)
{
    if (!aleasa)
        alese.removeAll(id);
    else if (!alese.contains(id))
        alese << id;
}

// Goes through `libere`, so a chosen id that is not a free camera adds nothing to the price.
double Nonstop::lunar() const
{
    double s = 0;
    for (const CameraCloud& c : libere)
        if (alese.contains(c.id))
            s += pretNonstop(c, pachet);
    return s;
}

// Multiplies by the months charged, not the months chosen: 30 a month for 12 months charged as 10
// gives 300.
QString Nonstop::textTotal(const InfoCloud& info) const { return info.pret(lunar() * info.luniDePlata(luni)); }

QString Nonstop::linieTotal(const InfoCloud& info) const
{
    const QString t = QString::number(alese.size()) + QStringLiteral(" camere · ") + info.pret(lunar())
        + QStringLiteral(" / lună · total ") + textTotal(info) + u' ' + info.sufixTva();
    // Removes the space left at the end when sufixTva is empty.
    return t.trimmed();
}

QString Nonstop::subtitluCamera(const CameraCloud& c, const InfoCloud& info) const
{
    return (c.rezolutie.isEmpty() ? QString() : c.rezolutie + QStringLiteral(" · ")) + info.pret(pretNonstop(c, pachet))
        + QStringLiteral(" / lună");
}

// The ids are filtered through `libere` and sent in that order, and `nr_camere` counts the
// filtered list, so the two agree. `luni` is the chosen period, without the discount of
// luniDePlata.
QJsonObject Nonstop::cerere() const
{
    QStringList ids;
    for (const CameraCloud& c : libere)
        if (alese.contains(c.id))
            ids << c.id;
    return {{QStringLiteral("pachet_id"), pachet.id},
            {QStringLiteral("nr_camere"), int(ids.size())},
            {QStringLiteral("luni"), luni},
            {QStringLiteral("camere"), QJsonArray::fromStringList(ids)}};
}

SchimbaCamere SchimbaCamere::pentru(const AbonamentCloud& a, const InfoCloud& info)
{
    SchimbaCamere s;
    s.locuri = a.nrCamere;
    s.alese = a.camere;
    // Made into text because CameraCloud::abonament is text. The candidates are the free cameras
    // plus those this subscription already covers; cameras of other subscriptions are left out.
    const QString id = json::text(a.id);
    for (const CameraCloud& c : info.camere)
        if (!c.abonament || *c.abonament == id)
            s.candidati << c;
    return s;
}

// Once all seats are taken, an addition is ignored without notice: with 2 seats and 2 chosen, one
// has to be removed first. Removing works at any time.
void SchimbaCamere::comuta(const QString& id, bool aleasa)
{
    if (!aleasa)
        alese.removeAll(id);
    else if (!alese.contains(id) && alese.size() < locuri)
        alese << id;
}

QString SchimbaCamere::titlu(const AbonamentCloud& a) const
{
    return QStringLiteral("Camerele din „") + a.pachet + QStringLiteral("”");
}

QString SchimbaCamere::subtitlu() const
{
    return QString::number(alese.size()) + QStringLiteral(" din ") + QString::number(locuri);
}

} // namespace locuri

QCoro::Task<locuri::RaspunsLocuri> cereLocuri(QJsonValue abonamentId, QStringList camere, std::optional<QString> metoda)
{
    QJsonObject corp {{QString::fromLatin1("abonament_id"), abonamentId},
                      {QString::fromLatin1("camere"), QJsonArray::fromStringList(camere)}};
    // The body carries either `metoda` or `doar_pret`, not both: without a method the call asks
    // for the price only.
    if (metoda)
        corp.insert(QString::fromLatin1("metoda"), *metoda);
    else
        corp.insert(QString::fromLatin1("doar_pret"), true);
    auto t = Api::post(QString::fromLatin1("abonament_camere"), corp);
    const QJsonObject r = co_await t;
    locuri::RaspunsLocuri l;
    l.aplicat = json::adevarat(r.value(QLatin1String("aplicat")));
    const QJsonValue o = r.value(QLatin1String("oferta"));
    if (o.isObject()) {
        const QJsonObject of = o.toObject();
        // The values follow the field order of Oferta. `de_plata` and `lunar_total` are both
        // doubles, so swapping them would still compile.
        l.oferta = locuri::Oferta {citire_json::intreg(of, "camere_in_plus"), citire_json::numar(of, "de_plata"),
                                   citire_json::intreg(of, "zile_ramase"), citire_json::numar(of, "lunar_total")};
    }
    l.url = json::text(r.value(QLatin1String("url")));
    l.mesaj = json::text(r.value(QLatin1String("mesaj")));
    co_return l;
}

// The list goes out as given; the seat limit is applied earlier, in SchimbaCamere::comuta.
QCoro::Task<QString> schimbaCamerele(QJsonValue abonamentId, QStringList camere)
{
    auto t = Api::post(QString::fromLatin1("cloud_camere"), QJsonObject {{QString::fromLatin1("abonament_id"), abonamentId},
                                                                          {QString::fromLatin1("camere"), QJsonArray::fromStringList(camere)}});
    const QJsonObject r = co_await t;
    co_return json::text(r.value(QLatin1String("mesaj")));
}
