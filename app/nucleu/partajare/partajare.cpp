/*
 * Turns a device record and the state of the sharing form into the ordered options that a share or
 * a code request sends, and turns received shares back into form state and row texts. The form may
 * hold any ticks: the sharer's own rights are applied only when the options are built, so both
 * send paths must take their options from there. The lists of rights drive the defaults, the
 * loading and the sending alike, and their strings are at once form keys, `perm` keys and request
 * keys. The request coroutines keep no state between calls.
 */
#include "nucleu/partajare/partajare.h"

#include "nucleu/api.h"
#include "nucleu/echipamente/echipament.h"
#include "nucleu/modele.h"

#include <QJsonArray>
#include <QSet>

#include <QCoro/QCoroTask>

// Inside the coroutines: no QStringLiteral (GCC 12 miscompiles it in coroutine bodies).

namespace partajare {

namespace {
// Decodes as UTF-8 because the labels hold letters such as "ă" and "ș", which Latin-1 decoding
// would split into two wrong characters each.
QString s(const char* t) { return QString::fromUtf8(t); }

// The extended rights ticked by default, both in a new form and when a loaded share has no
// "drepturi" map.
bool implicitExtins(const QString& drept) { return drept == QLatin1String("audio") || drept == QLatin1String("evenimente"); }

// A missing or non-object "perm" gives an empty object, so callers can test keys without checking
// first and find none.
QJsonObject perm(const QJsonObject& e) { return e.value(QLatin1String("perm")).toObject(); }
} // namespace

const QStringList& drepturiBaza()
{
    static const QStringList l {s("inregistrari"), s("redenumire"), s("formatare"), s("partajare"), s("control")};
    return l;
}

const QStringList& drepturiExtinse()
{
    static const QStringList l {s("audio"), s("vorbire"), s("usa"), s("ptz"), s("armare"), s("evenimente"), s("descarcare"), s("operator")};
    return l;
}

const QList<std::pair<QString, QString>>& cipuriExtinse()
{
    static const QList<std::pair<QString, QString>> l {
        {s("audio"), s("Sunet")},          {s("vorbire"), s("Vorbire")}, {s("descarcare"), s("Descărcare")},
        {s("usa"), s("Deschide ușa")},     {s("ptz"), s("PTZ")},         {s("armare"), s("Armare")},
        {s("evenimente"), s("Notificări")}, {s("operator"), s("Operator desemnat")},
    };
    return l;
}

bool modExtins(const QJsonObject& echipament) { return perm(echipament).contains(QLatin1String("audio")); }

bool dreptBazaOferit(const QJsonObject& echipament, const QString& drept)
{
    // Ownership stands in for any base right. Extended rights have no such shortcut: there the
    // right itself must be held.
    return echipament::are(echipament, drept) || echipament::are(echipament, s("proprietar"));
}

bool dreptExtinsOferit(const QJsonObject& echipament, const QString& drept)
{
    return modExtins(echipament) && echipament::are(echipament, drept);
}

QString etichetaControl(bool extins)
{
    return extins ? s("Poate schimba înregistrarea și modul privat") : s("Poate comanda camerele (PTZ)");
}

QString etichetaBaza(const QString& drept)
{
    if (drept == QLatin1String("inregistrari"))
        return s("Poate vedea înregistrările");
    if (drept == QLatin1String("redenumire"))
        return s("Poate redenumi");
    if (drept == QLatin1String("formatare"))
        return s("Poate formata discul");
    if (drept == QLatin1String("partajare"))
        return s("Poate partaja mai departe");
    // Reached for "control", in its non-extended wording; the extended wording comes only from
    // calling `etichetaControl` with true.
    return etichetaControl(false);
}

QList<int> canaleEchipament(const QJsonObject& echipament)
{
    QList<int> r;
    for (const QJsonValue& c : echipament.value(QLatin1String("lista_canale")).toArray()) {
        if (!c.isObject())
            continue;
        const std::optional<int> id = json::intregDinText(c.toObject().value(QLatin1String("id")));
        if (id && !r.contains(*id))
            r.append(*id);
    }
    return r;
}

FormularPartajare FormularPartajare::initial(const QJsonObject& echipament)
{
    FormularPartajare f;
    f.alese = canaleEchipament(echipament);
    for (const QString& d : drepturiBaza())
        f.baza.insert(d, d == QLatin1String("inregistrari"));
    for (const QString& d : drepturiExtinse())
        f.extinse.insert(d, implicitExtins(d));
    return f;
}

void FormularPartajare::bifeaza(int canal, bool bifat)
{
    // Removing first keeps each id in the list once. Ticking a channel that is already chosen
    // therefore moves it to the end: {1, 2, 3} with 1 ticked again becomes {2, 3, 1}.
    alese.removeAll(canal);
    if (bifat)
        alese.append(canal);
}

QList<std::pair<QString, QJsonValue>> optiuniPartajare(const QJsonObject& echipament, const FormularPartajare& f)
{
    QList<std::pair<QString, QJsonValue>> o;
    o.append({s("echipament"), echipament::id(echipament)});
    const QList<int> toate = canaleEchipament(echipament);
    const QSet<int> alese(f.alese.begin(), f.alese.end());
    // Compared as sets, so the order of ticking does not matter: {3, 1, 2} on a device with
    // channels 1, 2, 3 sends null. The emptiness test matters for a device that lists no channels:
    // two empty sets are equal, and without it an empty choice would be sent as "all channels",
    // later ones included, instead of as an empty array.
    if (!toate.isEmpty() && alese == QSet<int>(toate.begin(), toate.end()))
        o.append({s("canale"), QJsonValue::Null});
    else {
        QJsonArray l;
        for (int c : f.alese)
            l.append(c);
        o.append({s("canale"), l});
    }
    // Each base right is always sent. A tick the sharer may not hand on goes out as false rather
    // than being left out.
    for (const QString& d : drepturiBaza())
        o.append({d, f.baza.value(d) && dreptBazaOferit(echipament, d)});
    const QJsonObject p = perm(echipament);
    // A right whose key is absent from `perm` is left out of the request altogether; one whose key
    // is there but which the sharer does not hold is sent as false.
    for (const QString& d : drepturiExtinse())
        if (p.contains(d))
            o.append({d, f.extinse.value(d) && echipament::are(echipament, d)});
    if (f.ore) {
        QJsonArray zile;
        for (const QVariant& z : f.ore->value(s("zile")).toList())
            zile.append(z.toInt());
        o.append({s("ore"), Api::ordonat({{s("zile"), zile},
                                           {s("de"), f.ore->value(s("de")).toString()},
                                           {s("pana"), f.ore->value(s("pana")).toString()}})});
    } else
        o.append({s("ore"), QJsonValue::Null});
    // Without an end date the key is still sent, as an empty string, while missing hours above are
    // sent as null.
    o.append({s("expira"), textExpira(f.expira)});
    return o;
}

void incarcaPartajare(FormularPartajare& f, const QJsonObject& echipament, const QJsonObject& p)
{
    const QList<int> toate = canaleEchipament(echipament);
    const QJsonValue canale = p.value(QLatin1String("canale"));
    // Only an array limits the channels; null or a missing key means all of them. Ids the device
    // no longer has and repeats are dropped: [1, 5, 1] on a device with channels 1 and 2 loads as
    // {1}.
    if (canale.isArray()) {
        f.alese.clear();
        for (const QJsonValue& c : canale.toArray()) {
            const std::optional<int> id = json::intregDinText(c);
            if (id && toate.contains(*id) && !f.alese.contains(*id))
                f.alese.append(*id);
        }
    } else
        f.alese = toate;
    // Loaded as the share states them, even those the sharer does not hold; `optiuniPartajare`
    // cuts them back when the form is sent.
    for (const QString& d : drepturiBaza())
        f.baza[d] = json::adevarat(p.value(d));
    const QJsonValue drepturi = p.value(QLatin1String("drepturi"));
    // The defaults apply only when the whole map is missing. With a map, even an empty one, each
    // right is read from it.
    for (const QString& d : drepturiExtinse())
        f.extinse[d] = drepturi.isObject() ? json::adevarat(drepturi.toObject().value(d)) : implicitExtins(d);
    f.ore = ore(p);
    f.expira = citesteData(json::text(p.value(QLatin1String("expira"))));
}

QString textExpira(const std::optional<QDateTime>& expira)
{
    return expira ? expira->toString(s("yyyy-MM-dd HH:mm")) : QString();
}

QString dataText(const QDateTime& t) { return t.toString(s("dd.MM.yyyy HH:mm")); }

std::optional<QDateTime> citesteData(const QString& text)
{
    QString t = text.trimmed();
    // Both patterns below have a blank between date and time, so a "T" has to become one. Each
    // pattern must match the whole text, hence the two tries: a time of "10:20" fails the one with
    // seconds and reads with the second.
    t.replace(u'T', u' ');
    for (const char* forma : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm"}) {
        const QDateTime d = QDateTime::fromString(t, s(forma));
        if (d.isValid())
            return d;
    }
    return std::nullopt;
}

QString subtitluTermen(const std::optional<QDateTime>& expira)
{
    return expira ? s("Până la ") + dataText(*expira) + s(" (apasă pentru altă dată)") : s("Fără termen: până îl retragi");
}

std::optional<QDateTime> termenAles(const QDate& zi, const QTime& ora, const QDateTime& acum)
{
    // Built from hour and minute only, so seconds in `ora` never count. At 10:20:30 a choice of
    // 10:20 means 10:20:00 and is refused, while 10:21 is accepted.
    const QDateTime t(zi, QTime(ora.hour(), ora.minute()));
    if (!t.isValid() || t <= acum)
        return std::nullopt;
    return t;
}

QString rezumat(const QJsonObject& p)
{
    const QJsonValue drepturi = p.value(QLatin1String("drepturi"));
    // A "drepturi" map selects the extended summary, listed in chip order whatever the map's own
    // order: "ptz" and "audio" granted give " · sunet, ptz". Without the map only the control
    // right is summed up.
    if (drepturi.isObject()) {
        QStringList l;
        for (const auto& [cheie, eticheta] : cipuriExtinse())
            if (json::adevarat(drepturi.toObject().value(cheie)))
                l.append(eticheta.toLower());
        return s(" · ") + (l.isEmpty() ? s("doar imagine") : l.join(s(", ")));
    }
    return json::adevarat(p.value(QLatin1String("control"))) ? s(" · poate comanda") : s(" · doar vizionare");
}

std::optional<QVariantMap> ore(const QJsonObject& p)
{
    const QJsonValue o = p.value(QLatin1String("ore"));
    // An empty object still counts as a limit and gives an empty map, not nothing, so `subtitlu`
    // adds the hours text for it too.
    if (!o.isObject())
        return std::nullopt;
    return o.toObject().toVariantMap();
}

bool dinCrm(const QJsonObject& p) { return json::adevarat(p.value(QLatin1String("din_crm"))); }

QString subtitlu(const QJsonObject& p, const QString& textOre, const QDateTime& acum)
{
    QString r = json::text(p.value(QLatin1String("contact")));
    const QJsonValue canale = p.value(QLatin1String("canale"));
    if (canale.isArray())
        r += s(" · ") + QString::number(canale.toArray().size()) + s(" camere");
    else
        r += s(" · toate camerele");
    r += rezumat(p);
    if (ore(p))
        r += s(" · ") + textOre;
    const QJsonValue expira = p.value(QLatin1String("expira"));
    if (!expira.isUndefined() && !expira.isNull()) {
        // The share's own "expirat" flag decides whether it has ended; the date is not compared
        // with `acum` here.
        if (json::adevarat(p.value(QLatin1String("expirat"))))
            r += s(" · EXPIRAT");
        else
            r += s(" · până la ") + dataText(citesteData(json::text(expira)).value_or(acum));
    }
    if (dinCrm(p))
        r += s(" · dat de Ostrel");
    return r;
}

// The parameter is taken by value, here and in the requests below, because a coroutine copies its
// parameters into its frame. A reference could outlive the caller's string while the request is
// awaited.
QCoro::Task<QList<QJsonObject>> citestePartajari(QString echipament)
{
    auto cerere = Api::post(QString::fromLatin1("partajari"), QJsonObject {{QString::fromLatin1("echipament"), echipament}});
    const QJsonObject r = co_await cerere;
    const QJsonValue v = r.value(QLatin1String("partajari"));
    // Throws instead of returning an empty list, so the page can tell a list that could not be
    // read from a device shared with nobody.
    if (!v.isArray())
        throw ApiError(0, texte::listaNecitita());
    QList<QJsonObject> l;
    for (const QJsonValue& e : v.toArray())
        if (e.isObject())
            l.append(e.toObject());
    co_return l;
}

QCoro::Task<QString> partajeaza(QString contact, QList<std::pair<QString, QJsonValue>> optiuni)
{
    // The contact goes first and the options follow in the order they were built, which
    // `postOrdonat` is given as a list rather than a JSON object, whose keys Qt sorts.
    Api::CheiOrdonate chei {{QString::fromLatin1("contact"), contact}};
    chei.append(optiuni);
    auto cerere = Api::postOrdonat(QString::fromLatin1("partajeaza"), chei);
    const QJsonObject r = co_await cerere;
    const QString nume = json::text(r.value(QLatin1String("cont")).toObject().value(QLatin1String("nume")));
    co_return nume.isEmpty() ? contact : nume;
}

QCoro::Task<void> retrageAcces(QString echipament, QJsonValue contId)
{
    auto cerere = Api::postOrdonat(QString::fromLatin1("retrage_acces"),
                                   {{QString::fromLatin1("echipament"), echipament}, {QString::fromLatin1("cont_id"), contId}});
    // The reply's content is not used; a refusal reaches the caller as the exception thrown by the
    // await.
    co_await cerere;
}

CodPartajare CodPartajare::din(const QJsonObject& r)
{
    // `id` stays a raw JSON value while the rest become text, so that cancelling sends back the
    // same type that was received, number or string.
    return {json::text(r.value(QLatin1String("text"))), json::text(r.value(QLatin1String("cod"))),
            json::text(r.value(QLatin1String("expira"))), r.value(QLatin1String("id"))};
}

QCoro::Task<CodPartajare> cereCodPartajare(QList<std::pair<QString, QJsonValue>> optiuni)
{
    auto cerere = Api::postOrdonat(QString::fromLatin1("partajare_qr"), optiuni);
    const QJsonObject r = co_await cerere;
    co_return CodPartajare::din(r);
}

QCoro::Task<void> anuleazaCodPartajare(QJsonValue id)
{
    auto cerere = Api::postOrdonat(QString::fromLatin1("partajare_qr_anuleaza"), {{QString::fromLatin1("id"), id}});
    co_await cerere;
}

namespace texte {
QString nota() { return s("Persoana trebuie să aibă cont în aplicația Ostrel."); }
QString contactLipsa() { return s("Scrie emailul sau telefonul persoanei."); }
QString faraCanale() { return s("Alege cel puțin o cameră."); }
QString dataTrecuta() { return s("Alege o dată din viitor."); }
QString gata(const QString& nume) { return s("Gata: ") + nume + s(" are acum acces."); }
QString modifica() { return s("Modifică opțiunile și apasă „Dă acces”."); }
// Also the message of the error that `citestePartajari` throws, so a change here alters both.
QString listaNecitita() { return s("Nu s-a putut încărca lista."); }
} // namespace texte

} // namespace partajare
