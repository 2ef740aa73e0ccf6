/*
 * Wraps one event's JSON object and answers questions about it by looking the key up again on each
 * call, so there are no cached fields to keep in step. Reading goes through two tolerant helpers,
 * for objects and for ids, and through json::text for words, which lets the accessors chain
 * lookups without checking each level. List loading is stricter: it throws on a wrong shape and
 * drops events without a usable id. The two writers replace a value inside the stored object,
 * raise the revision and then signal, so later reads see the change at once.
 */
#include "nucleu/evenimente/eveniment.h"

#include "nucleu/modele.h"
#include "nucleu/evenimente/data_ora.h"

#include <QJsonArray>

#include <cmath>
#include <limits>

namespace {

QLatin1String k(const char* cheie) { return QLatin1String(cheie); }

QJsonObject obiectDin(const QJsonValue& v) { return v.isObject() ? v.toObject() : QJsonObject(); }

// Both the list loader and id() decide through this one function, so a record that came from a
// list has a real id. The kind is tested before the conversion: an id sent as the text "12" gives
// nothing instead of being parsed.
std::optional<qint64> idIntreg(const QJsonObject& o)
{
    const QJsonValue v = o.value(k("id"));
    if (!v.isDouble())
        return std::nullopt;
    try {
        return json::intreg64(v, 0, QStringLiteral("id"));
    } catch (const EroareFormat&) {
        return std::nullopt; // a number with a fraction
    }
}

} // namespace

// The constructor is private, so std::make_shared could not reach it; the pointer is built from a
// plain new inside the class.
EvenimentPtr Eveniment::din(const QJsonObject& obiect) { return EvenimentPtr(new Eveniment(obiect)); }

QList<EvenimentPtr> Eveniment::dinLista(const QJsonValue& valoare)
{
    if (!valoare.isArray())
        throw EroareFormat(QStringLiteral("lista de evenimente nu este o listă"));
    const QJsonArray lista = valoare.toArray();
    QList<EvenimentPtr> r;
    r.reserve(lista.size());
    for (const QJsonValue& e : lista) {
        if (!e.isObject())
            throw EroareFormat(QStringLiteral("un element al listei de evenimente nu este un obiect"));
        const QJsonObject o = e.toObject();
        // The result may be shorter than the reply's array, so its size must not stand for the
        // number of events received.
        if (idIntreg(o))
            r.append(din(o));
    }
    return r;
}

QString Eveniment::text_(const char* cheie) const { return json::text(obiect_.value(k(cheie))); }

// A result of 0 does not tell a missing id from an id that really is 0.
qint64 Eveniment::id() const { return idIntreg(obiect_).value_or(0); }

std::optional<QDateTime> Eveniment::oraCitita(int tz) const { return citesteDataOra(text_("ora"), tz); }

QDateTime Eveniment::ora(const CeasCamera& ceas) const
{
    if (auto o = oraCitita(ceas.tz))
        return *o;
    return ceas.acum();
}

QString Eveniment::camera() const { return text_("camera"); }
QString Eveniment::clasa() const { return text_("clasa"); }
QString Eveniment::categorie() const { return text_("categorie"); }
QString Eveniment::tinta() const { return text_("tinta"); }

QString Eveniment::descriere() const
{
    const QString t = text_("descriere");
    const qsizetype doua = t.indexOf(u':');
    // One test covers two cases: -1 for no colon and 0 for a text that begins with one, where
    // there is no label to cut.
    if (doua <= 0)
        return t;
    // For "Linie: poarta: nord" the first colon is at 5, i starts at 6 and stops at 7, and the
    // result is "poarta: nord"; the second colon stays.
    qsizetype i = doua + 1;
    while (i < t.size() && t.at(i).isSpace())
        ++i;
    return t.mid(i);
}

QString Eveniment::foto() const { return text_("foto"); }

QString Eveniment::fotoMic() const
{
    const QString mic = text_("foto_mic");
    return mic.isEmpty() ? foto() : mic;
}

QString Eveniment::clip() const { return text_("clip"); }
QString Eveniment::clipStare() const { return text_("clip_stare"); }
QString Eveniment::placuta() const { return text_("placuta"); }
QString Eveniment::echipNume() const { return text_("echipament_nume"); }
QString Eveniment::canalNume() const { return text_("canal_nume"); }

QJsonObject Eveniment::ai() const { return obiectDin(obiect_.value(k("ai"))); }
QString Eveniment::aiDescriere() const { return json::text(ai().value(k("descriere"))).trimmed(); }
QString Eveniment::aiClasa() const { return json::text(ai().value(k("clasa"))); }

QStringList Eveniment::aiTaguri() const
{
    const QJsonValue v = ai().value(k("taguri"));
    QStringList r;
    if (!v.isArray())
        return r;
    for (const QJsonValue& e : v.toArray())
        r.append(e.isNull() ? QStringLiteral("null") : json::text(e));
    return r;
}

std::optional<int> Eveniment::aiIncredere() const
{
    const QJsonValue v = ai().value(k("incredere"));
    if (!v.isDouble())
        return std::nullopt;
    const double r = std::round(v.toDouble()); // halves away from zero
    // The range is checked while the value is still a double, because casting one that does not
    // fit an int is undefined. Written as a negation, the test also turns away NaN, which fails
    // every comparison. 87.5 arrives here as 88, and -2.5 as -3.
    if (!(r >= std::numeric_limits<int>::min() && r <= std::numeric_limits<int>::max()))
        return std::nullopt;
    return int(r);
}

QString Eveniment::aiReverificare() const { return json::text(ai().value(k("reverificare"))); }
bool Eveniment::aiVerificat() const { return json::adevarat(ai().value(k("verificat_claude"))); }

QJsonObject Eveniment::anpr() const { return obiectDin(obiect_.value(k("anpr"))); }

QString Eveniment::persoana() const
{
    const QJsonValue a = obiect_.value(k("acces"));
    if (!a.isObject())
        return QString();
    const QJsonObject o = a.toObject();
    // The name is trimmed before the empty test, so a blank one falls through to the next choice:
    // a name of two spaces with `angajat` 17 gives "Nr. 17".
    if (const QString nume = json::text(o.value(k("nume"))).trimmed(); !nume.isEmpty())
        return nume;
    if (const QString nr = json::text(o.value(k("angajat"))); !nr.isEmpty())
        return QStringLiteral("Nr. ") + nr;
    if (const QString card = json::text(o.value(k("card"))); !card.isEmpty())
        return QStringLiteral("Card ") + card;
    return QString();
}

std::optional<QJsonObject> Eveniment::fata() const
{
    // An `acces` of another kind becomes an empty object, whose `fata` is undefined, so the single
    // test below covers both levels.
    const QJsonValue f = obiectDin(obiect_.value(k("acces"))).value(k("fata"));
    if (!f.isObject())
        return std::nullopt;
    return f.toObject();
}

QList<QJsonObject> Eveniment::vehiculeCadru() const
{
    QList<QJsonObject> r;
    const QJsonValue v = obiect_.value(k("vehicule_cadru"));
    if (!v.isArray())
        return r;
    for (const QJsonValue& e : v.toArray())
        if (e.isObject())
            r.append(e.toObject());
    return r;
}

std::optional<bool> Eveniment::marcaj() const
{
    const QJsonValue v = obiect_.value(k("marcaj"));
    if (!v.isBool())
        return std::nullopt;
    return v.toBool();
}

void Eveniment::puneMarcaj(std::optional<bool> corect)
{
    // A withdrawn answer stays in the object as a null value instead of losing its key; marcaj()
    // accepts booleans only, so it reads as no answer.
    obiect_.insert(k("marcaj"), corect ? QJsonValue(*corect) : QJsonValue(QJsonValue::Null));
    // Raised before the signal, so a slot that runs directly and asks revizie() already gets the
    // new number.
    ++revizie_;
    Q_EMIT schimbat();
}

bool Eveniment::puneMarca(const QString& marca)
{
    const QJsonValue a = obiect_.value(k("anpr"));
    if (!a.isObject())
        return false;
    // toObject() returns a copy, so the brand reaches the event only when the changed copy is put
    // back under `anpr`.
    QJsonObject o = a.toObject();
    o.insert(k("marca"), marca);
    obiect_.insert(k("anpr"), o);
    ++revizie_;
    Q_EMIT schimbat();
    return true;
}

#include "moc_eveniment.cpp"
