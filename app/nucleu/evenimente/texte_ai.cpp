/*
 * Builds the Romanian texts for an event's AI verdict, risk and detail rows, and reads its
 * estimated speed. For the detail rows, detaliiAi passes one list through a chain of builders,
 * each appending zero or more rows, so the order of calls is the order on screen. The builders
 * take fields out of the JSON through small accessors, translate codes through constant maps and
 * gather the pieces in a Parti, which drops the empty ones before joining. The verdict, risk and
 * speed functions stand apart from that chain and return nullopt when there is nothing to show.
 */
#include "nucleu/evenimente/texte_ai.h"

#include "nucleu/modele.h"
#include "nucleu/evenimente/paleta_nucleu.h"

#include <QHash>
#include <QJsonArray>

namespace {

using Harta = QHash<QString, QString>;

// The view points at the characters without copying them, so `cheie` must outlive its use; the
// callers here pass string literals.
QLatin1String k(const char* cheie) { return QLatin1String(cheie); }

// The text form of `o[cheie]`, untrimmed (label lookups in the AI's own rows use it as sent).
QString brut(const QJsonObject& o, const char* cheie) { return json::text(o.value(k(cheie))); }
// For values shown or compared without their outer blanks. The choice matters for map lookups: "
// suv" misses its entry through brut and finds it through taiat.
QString taiat(const QJsonObject& o, const char* cheie) { return brut(o, cheie).trimmed(); }

// A missing key, null or any other type reads as an empty list, so callers can loop over the
// result without checking it first.
QJsonArray lista(const QJsonObject& o, const char* cheie)
{
    const QJsonValue v = o.value(k(cheie));
    return v.isArray() ? v.toArray() : QJsonArray();
}

// Text parts of a row: trimmed, the empty ones dropped.
class Parti {
public:
    // Returns itself so that parts can be chained. Because blank parts never enter the list,
    // uneste cannot produce a doubled or dangling separator: "a", " ", "b" joined with ", " gives
    // "a, b".
    Parti& operator<<(const QString& s)
    {
        const QString t = s.trimmed();
        if (!t.isEmpty())
            l_.append(t);
        return *this;
    }
    bool gol() const { return l_.isEmpty(); }
    QString uneste(const QString& sep) const { return l_.join(sep); }

private:
    QStringList l_;
};

const QString kPunct = QStringLiteral(" · ");

// Label maps, code to label.
const Harta& hartaGen()
{
    // Built once, on first use, and returned by reference, so each call gives the same map. Code
    // that compares iterators from two separate calls relies on this.
    static const Harta h {{QStringLiteral("barbat"), QStringLiteral("Bărbat")},
                          {QStringLiteral("femeie"), QStringLiteral("Femeie")}};
    return h;
}
const Harta& hartaVarsta()
{
    static const Harta h {{QStringLiteral("copil"), QStringLiteral("copil")},
                          {QStringLiteral("adolescent"), QStringLiteral("adolescent")},
                          {QStringLiteral("adult"), QStringLiteral("adult")},
                          {QStringLiteral("varstnic"), QStringLiteral("vârstnic")}};
    return h;
}
// Used both for the vehicles the AI described and for those the camera reported; the two callers
// pass different fallbacks for an unknown code.
const Harta& hartaTip()
{
    static const Harta h {{QStringLiteral("autoturism"), QStringLiteral("Autoturism")},
                          {QStringLiteral("suv"), QStringLiteral("SUV")},
                          {QStringLiteral("duba"), QStringLiteral("Dubă")},
                          {QStringLiteral("camion"), QStringLiteral("Camion")},
                          {QStringLiteral("autobuz"), QStringLiteral("Autobuz")},
                          {QStringLiteral("motocicleta"), QStringLiteral("Motocicletă")},
                          {QStringLiteral("bicicleta"), QStringLiteral("Bicicletă")},
                          {QStringLiteral("trotineta"), QStringLiteral("Trotinetă")},
                          {QStringLiteral("tractor"), QStringLiteral("Tractor")}};
    return h;
}
const Harta& hartaCaroserie()
{
    static const Harta h {{QStringLiteral("suv"), QStringLiteral("SUV")},
                          {QStringLiteral("hatchback"), QStringLiteral("hatchback")},
                          {QStringLiteral("sedan"), QStringLiteral("sedan")},
                          {QStringLiteral("break"), QStringLiteral("break")},
                          {QStringLiteral("furgon"), QStringLiteral("furgon")},
                          {QStringLiteral("pickup"), QStringLiteral("pickup")},
                          {QStringLiteral("monovolum"), QStringLiteral("monovolum")},
                          {QStringLiteral("camion"), QStringLiteral("camion")},
                          {QStringLiteral("autobuz"), QStringLiteral("autobuz")}};
    return h;
}
const Harta& hartaLoc()
{
    static const Harta h {{QStringLiteral("curte"), QStringLiteral("curte")},
                          {QStringLiteral("intrare"), QStringLiteral("intrare")},
                          {QStringLiteral("strada"), QStringLiteral("stradă")},
                          {QStringLiteral("parcare"), QStringLiteral("parcare")},
                          {QStringLiteral("interior"), QStringLiteral("interior")},
                          {QStringLiteral("depozit"), QStringLiteral("depozit")},
                          {QStringLiteral("camp"), QStringLiteral("câmp")}};
    return h;
}
const Harta& hartaMoment()
{
    static const Harta h {{QStringLiteral("zi"), QStringLiteral("zi")},
                          {QStringLiteral("noapte"), QStringLiteral("noapte")},
                          {QStringLiteral("amurg"), QStringLiteral("amurg")}};
    return h;
}
const Harta& hartaVreme()
{
    static const Harta h {{QStringLiteral("senin"), QStringLiteral("senin")},
                          {QStringLiteral("ploaie"), QStringLiteral("ploaie")},
                          {QStringLiteral("ninsoare"), QStringLiteral("ninsoare")},
                          {QStringLiteral("ceata"), QStringLiteral("ceață")}};
    return h;
}
const Harta& hartaImagine()
{
    static const Harta h {{QStringLiteral("color"), QStringLiteral("imagine color")},
                          {QStringLiteral("infrarosu"), QStringLiteral("infraroșu (alb-negru)")}};
    return h;
}

// " — " and the trimmed non-empty `dupa` parts joined with ", ", or nothing.
QString coada(const Parti& dupa) { return dupa.gol() ? QString() : QStringLiteral(" — ") + dupa.uneste(QStringLiteral(", ")); }

// Callers must test for empty text beforehand: the quotes alone would make a non-empty part that
// Parti keeps.
QString intreGhilimele(const QString& t) { return u'„' + t + u'”'; }

// One row per object in the list; other elements are skipped. With gen "femeie", varsta "adult",
// sus "geacă" and actiune "merge" the row reads "Femeie adult · geacă — merge". An object with no
// usable field still gives "Persoană".
void persoane(const QJsonObject& ai, QList<RandAi>& r)
{
    for (const QJsonValue& v : lista(ai, "persoane_detalii")) {
        if (!v.isObject())
            continue;
        const QJsonObject o = v.toObject();
        const QString varsta = brut(o, "varsta");
        QString prima = hartaGen().value(brut(o, "gen"), QStringLiteral("Persoană"));
        // The age joins the first part with a blank instead of becoming a part of its own. An
        // unknown age adds nothing, so the raw code does not reach the screen.
        if (const auto it = hartaVarsta().constFind(varsta); it != hartaVarsta().cend())
            prima += u' ' + *it;
        Parti p;
        p << prima << brut(o, "sus") << brut(o, "jos");
        const QString cap = taiat(o, "cap");
        // These two values mean there is nothing to show about this field. The comparison is
        // exact, diacritics included, and is done after trimming; an empty value is dropped by
        // Parti.
        if (cap != QStringLiteral("fără") && cap != QStringLiteral("necunoscut"))
            p << cap;
        if (json::adevarat(o.value(k("fata_acoperita"))))
            p << QStringLiteral("față acoperită");
        for (const QJsonValue& a : lista(o, "accesorii"))
            p << json::text(a);
        // What is gathered here goes after the dash, joined with commas; when both values are
        // empty, coada leaves the dash out as well.
        Parti dupa;
        dupa << brut(o, "actiune") << brut(o, "zona");
        // The icon follows the raw age code, not the label: only exactly "copil" gets the child
        // icon, so "adolescent" gets the person one.
        r.append({varsta == QStringLiteral("copil") ? IconAi::copil : IconAi::persoana, p.uneste(kPunct) + coada(dupa)});
    }
}

// Works like persoane, one row per object. An unknown or missing "tip" reads "Vehicul", so a row
// is never empty; the raw code is not shown.
void vehicule(const QJsonObject& ai, QList<RandAi>& r)
{
    for (const QJsonValue& v : lista(ai, "vehicule_detalii")) {
        if (!v.isObject())
            continue;
        const QJsonObject o = v.toObject();
        Parti p;
        p << hartaTip().value(brut(o, "tip"), QStringLiteral("Vehicul")) << brut(o, "culoare") << brut(o, "marca");
        if (const QString inscriptii = taiat(o, "inscriptii"); !inscriptii.isEmpty())
            p << intreGhilimele(inscriptii);
        Parti dupa;
        dupa << brut(o, "actiune");
        // Only the flag decides this part: it follows the action, or stands alone after the dash
        // when there is no action.
        if (json::adevarat(o.value(k("pe_proprietate"))))
            dupa << QStringLiteral("pe proprietate");
        r.append({IconAi::vehicul, p.uneste(kPunct) + coada(dupa)});
    }
}

// Each element whose trimmed text form is not empty, as one row.
void fiecare(const QJsonObject& ai, const char* cheie, IconAi icon, QList<RandAi>& r)
{
    for (const QJsonValue& v : lista(ai, cheie))
        if (const QString t = json::text(v).trimmed(); !t.isEmpty())
            r.append({icon, t});
}

// Takes the event rather than the `ai` map, because its source is vehiculeCadru(). With tip "suv",
// no culoare, ton "închis" and caroserie "sedan" the row reads "Văzut de cameră: SUV · ton închis
// · sedan".
void vehiculeCamera(const Eveniment& ev, QList<RandAi>& r)
{
    for (const QJsonObject& o : ev.vehiculeCadru()) {
        const QString tip = taiat(o, "tip");
        const QString caroserie = taiat(o, "caroserie");
        QString culoare = taiat(o, "culoare");
        // The tone only stands in for a missing colour; when both are sent, the colour wins and
        // the tone is not shown.
        if (const QString ton = taiat(o, "ton"); culoare.isEmpty() && !ton.isEmpty())
            culoare = QStringLiteral("ton ") + ton;
        Parti p;
        // Here an unknown type shows its own code, and only an empty one becomes "Vehicul". The
        // body code falls back to itself too, which for an empty code is an empty part that Parti
        // drops.
        p << taiat(o, "numar") << hartaTip().value(tip, tip.isEmpty() ? QStringLiteral("Vehicul") : tip) << culoare
          << hartaCaroserie().value(caroserie, caroserie) << taiat(o, "marca");
        r.append({IconAi::vehiculCamera, QStringLiteral("Văzut de cameră: ") + p.uneste(kPunct)});
    }
}

// Reads the keys at the top level of `ai`, not those of a single vehicle, so it adds at most one
// row.
void caroserie(const QJsonObject& ai, QList<RandAi>& r)
{
    const QString corp = taiat(ai, "caroserie");
    const QString inscriptii = taiat(ai, "inscriptii");
    // Without this return, an event with neither value would get a row with an icon and no text.
    if (corp.isEmpty() && inscriptii.isEmpty())
        return;
    Parti p;
    // The body code has no label map here, so underscores become blanks for display. The copy is
    // needed because `corp` is const.
    p << QString(corp).replace(u'_', u' ');
    if (!inscriptii.isEmpty())
        p << QStringLiteral("inscripție: ") + intreGhilimele(inscriptii);
    r.append({IconAi::caroserie, p.uneste(kPunct)});
}

void particularitati(const QJsonObject& ai, QList<RandAi>& r)
{
    const QJsonArray l = lista(ai, "particularitati");
    if (l.isEmpty())
        return;
    // A plain list instead of Parti, so each element keeps its place: "a", "", "b" gives "a, , b".
    // Only an empty array gives no row.
    QStringList t;
    for (const QJsonValue& v : l)
        t.append(json::text(v).trimmed()); // empty ones kept
    r.append({IconAi::particularitati, t.join(QStringLiteral(", "))});
}

void scena(const QJsonObject& ai, QList<RandAi>& r)
{
    // Anything but an object is read as an empty one, whose lookups all miss, so the function ends
    // at the empty-text test below.
    const QJsonValue v = ai.value(k("scena"));
    const QJsonObject s = v.isObject() ? v.toObject() : QJsonObject();
    Parti p;
    // The lookups have no fallback: an unknown code gives an empty string and drops out, so only
    // mapped labels can appear.
    p << hartaLoc().value(brut(s, "loc")) << hartaMoment().value(brut(s, "moment")) << hartaVreme().value(brut(s, "vreme"))
      << hartaImagine().value(brut(s, "imagine"));
    QString t = p.uneste(kPunct);
    // Must come before the first letter is changed, since an empty string has no character at
    // index 0.
    if (t.isEmpty())
        return;
    // The labels are mostly lower case because they may stand anywhere in the row; whichever comes
    // first gets the capital, so "zi · senin" becomes "Zi · senin".
    t[0] = t.at(0).toUpper();
    r.append({IconAi::scena, t});
}

// Depends on the text alone and does not look at the verdict, so the row appears whenever
// `cauza_falsa` is not blank.
void cauza(const QJsonObject& ai, QList<RandAi>& r)
{
    if (const QString c = taiat(ai, "cauza_falsa"); !c.isEmpty())
        r.append({IconAi::cauza, QStringLiteral("Cauza probabilă: ") + c});
}

} // namespace

std::optional<QString> textVerdictAi(const Eveniment& ev)
{
    // Tested first, so a plate suppresses the verdict whatever the class is.
    if (!ev.placuta().isEmpty())
        return std::nullopt;
    const QString clasa = ev.aiClasa();
    if (clasa == QStringLiteral("reala")) {
        const QStringList taguri = ev.aiTaguri();
        // People are tested before vehicles, so an event tagged with both "vehicul" and "persoana"
        // reads "Persoană reală".
        if (taguri.contains(QStringLiteral("persoana")) || taguri.contains(QStringLiteral("grup")))
            return QStringLiteral("Persoană reală");
        if (taguri.contains(QStringLiteral("vehicul")))
            return QStringLiteral("Vehicul real");
        return QStringLiteral("Alarmă reală");
    }
    if (clasa == QStringLiteral("falsa"))
        return QStringLiteral("Alarmă falsă");
    if (clasa == QStringLiteral("neclar"))
        return QStringLiteral("Neclar");
    return std::nullopt;
}

// The code is compared untrimmed. The result holds its own colour, so a caller that keeps it must
// call again to pick up a changed palette.
std::optional<RiscAi> riscAi(const Eveniment& ev)
{
    const QString risc = json::text(ev.ai().value(k("risc")));
    if (risc == QStringLiteral("ridicat"))
        return RiscAi {QStringLiteral("Risc ridicat"), paleta_nucleu::eroare()};
    if (risc == QStringLiteral("mediu"))
        return RiscAi {QStringLiteral("Risc mediu"), paleta_nucleu::ambra()};
    return std::nullopt;
}

// The calls below fix the row order; moving one moves its rows. Each builder only appends, so none
// depends on what an earlier one added.
QList<RandAi> detaliiAi(const Eveniment& ev)
{
    const QJsonObject ai = ev.ai();
    QList<RandAi> r;
    persoane(ai, r);
    vehicule(ai, r);
    fiecare(ai, "animale_detalii", IconAi::animal, r);
    vehiculeCamera(ev, r);
    fiecare(ai, "obiecte", IconAi::obiecte, r);
    caroserie(ai, r);
    particularitati(ai, r);
    scena(ai, r);
    cauza(ai, r);
    return r;
}

namespace {

// Tries a JSON integer first, then a text holding one. " 72 " reads as 72, while "", "72 km/h" or
// a number too large for int leaves `ok` false and reads as nothing.
std::optional<int> intregCitit(const QJsonValue& v)
{
    if (const std::optional<int> n = json::intregOpt(v))
        return n;
    if (!v.isString())
        return std::nullopt;
    bool ok = false;
    const int n = v.toString().trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

} // namespace

std::optional<VitezaEstimata> vitezaEstimata(const Eveniment& ev)
{
    const QJsonObject anpr = ev.anpr();
    const std::optional<int> v = intregCitit(anpr.value(QLatin1String("viteza_est")));
    if (!v)
        return std::nullopt;
    // The default applies only to a limit that does not read: speed "72" without a limit gives
    // {72, 50}, but a limit sent as 0 stays 0.
    return VitezaEstimata {*v, intregCitit(anpr.value(QLatin1String("limita"))).value_or(50)};
}
