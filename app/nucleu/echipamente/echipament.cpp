/*
 * Reads device properties out of the JSON map the backend sent, and posts the arming and
 * private-mode requests. The namespace functions hold the key rules shared with plain maps; the
 * record's getters apply them to its own map on every call and cache nothing, so a setter's change
 * shows in the next read. Setters touch only the local map and emit `schimbat` when the stored
 * value differs. The request functions do not update any record, so carrying an accepted change
 * into one is the caller's step.
 */
#include "nucleu/echipamente/echipament.h"

#include "nucleu/api.h"
#include "nucleu/modele.h"

#include <QJsonArray>

#include <QCoro/QCoroTask>

namespace echipament {

QString id(const QJsonObject& e) { return json::text(e.value(QLatin1String("id"))); }

QString numeSauId(const QJsonObject& e)
{
    const QJsonValue n = e.value(QLatin1String("nume"));
    // Only an absent or null name falls back to the identifier: {"id": 7, "nume": null} gives "7",
    // while an empty text stays an empty name.
    return n.isUndefined() || n.isNull() ? id(e) : json::text(n);
}

QString nume(const QJsonObject& e) { return json::text(e.value(QLatin1String("nume"))); }

// A missing key reads as undefined, which equals neither true nor false. Comparing with true here
// and with false in `armat` is what gives the two opposite defaults.
bool online(const QJsonObject& e) { return e.value(QLatin1String("online")) == QJsonValue(true); }

bool armat(const QJsonObject& e) { return e.value(QLatin1String("armat")) != QJsonValue(false); }

bool are(const QJsonObject& e, const QString& drept)
{
    const QJsonValue perm = e.value(QLatin1String("perm"));
    return perm.isObject() && perm.toObject().value(drept) == QJsonValue(true);
}

bool doarVizualizare(const QJsonObject& e)
{
    // One held right is enough to answer false. A right outside this list does not count, so a
    // device whose only right has another name is still view-only, as is one without a `perm` map.
    for (const char* drept : {"proprietar", "control", "redenumire", "partajare", "formatare"})
        if (are(e, QLatin1String(drept)))
            return false;
    return true;
}

} // namespace echipament

namespace {
QString textDe(const QJsonObject& o, const char* cheie) { return json::text(o.value(QLatin1String(cheie))); }
const QString kListaCanale = QStringLiteral("lista_canale");
} // namespace

// The match is exact, including letter case and spaces.
bool CanalEchipament::bun() const { return stare == u"online" || stare == u"cu semnal"; }

std::shared_ptr<Echipament> Echipament::din(const QJsonObject& harta)
{
    // The constructor is private, so std::make_shared could not call it; the record is allocated
    // here and owned by the pointer from the start.
    return std::shared_ptr<Echipament>(new Echipament(harta));
}

QList<std::shared_ptr<Echipament>> Echipament::din(const QList<QJsonObject>& harti)
{
    QList<std::shared_ptr<Echipament>> r;
    r.reserve(harti.size());
    for (const QJsonObject& h : harti)
        r.append(din(h));
    return r;
}

QString Echipament::id() const { return echipament::id(harta_); }
QString Echipament::nume() const { return echipament::nume(harta_); }
QString Echipament::numeSauId() const { return echipament::numeSauId(harta_); }
QString Echipament::tip() const { return textDe(harta_, "tip"); }
QString Echipament::tipNume() const { return textDe(harta_, "tip_nume"); }
int Echipament::canale() const { return json::trunchiat(harta_.value(QLatin1String("canale"))); }
bool Echipament::online() const { return echipament::online(harta_); }
bool Echipament::armat() const { return echipament::armat(harta_); }
bool Echipament::centrala() const { return json::adevarat(harta_.value(QLatin1String("centrala"))); }
QString Echipament::grupNume() const { return textDe(harta_, "grup_nume"); }
QString Echipament::ultimaConectare() const { return textDe(harta_, "ultima_conectare"); }
QString Echipament::ultimaDeconectare() const { return textDe(harta_, "ultima_deconectare"); }
QString Echipament::model() const { return textDe(harta_, "model"); }
QString Echipament::serial() const { return textDe(harta_, "serial"); }
QString Echipament::firmware() const { return textDe(harta_, "firmware"); }
bool Echipament::are(const QString& drept) const { return echipament::are(harta_, drept); }
bool Echipament::doarVizualizare() const { return echipament::doarVizualizare(harta_); }

QList<DiscEchipament> Echipament::hdd() const
{
    QList<DiscEchipament> r;
    // Elements that are not objects are skipped, so a position in the result may differ from the
    // position in the JSON array.
    for (const QJsonValue& v : json::lista(harta_.value(QLatin1String("hdd"))))
        if (v.isObject()) {
            const QJsonObject d = v.toObject();
            r.append({textDe(d, "id"), textDe(d, "capacitate"), textDe(d, "liber"), textDe(d, "stare")});
        }
    return r;
}

SanatateEchipament Echipament::sanatate() const
{
    const QJsonObject s = json::obiect(harta_.value(QLatin1String("sanatate")));
    SanatateEchipament r;
    const QJsonValue retentie = s.value(QLatin1String("retentie_zile"));
    // The type test keeps "no figure" apart from zero days: a missing key, or the text "30",
    // leaves the optional empty.
    if (retentie.isDouble())
        r.retentieZile = json::trunchiat(retentie);
    for (const QJsonValue& v : json::lista(s.value(QLatin1String("probleme")))) {
        const QJsonObject p = json::obiect(v);
        QString t = textDe(p, "text");
        // Trimming serves only the blank test; the text is added with its own spaces. A `text` of
        // spaces gives way to `cod`, and a problem with both blank is dropped.
        if (t.trimmed().isEmpty())
            t = textDe(p, "cod");
        if (!t.trimmed().isEmpty())
            r.probleme.append(t);
    }
    for (const QJsonValue& v : json::lista(s.value(QLatin1String("canale_offline"))))
        r.canaleOffline.append(json::text(v));
    return r;
}

QList<CanalEchipament> Echipament::listaCanale() const
{
    QList<CanalEchipament> r;
    for (const QJsonValue& v : json::lista(harta_.value(kListaCanale)))
        if (v.isObject()) {
            const QJsonObject c = v.toObject();
            // A channel whose number cannot be read stays in the list under 0, so its name and
            // state can still be shown.
            r.append({json::intregDinText(c.value(QLatin1String("id"))).value_or(0), textDe(c, "nume"), textDe(c, "stare")});
        }
    return r;
}

void Echipament::seteazaNume(const QString& nume)
{
    const QJsonValue nou(nume);
    // The JSON type counts too: a stored number 12 differs from the text "12", so it is replaced
    // and announced although both read the same.
    if (harta_.value(QLatin1String("nume")) == nou)
        return;
    harta_.insert(QStringLiteral("nume"), nou);
    // Emitted after the insert, so a listener that reads the record at once gets the new name.
    Q_EMIT schimbat();
}

void Echipament::seteazaArmat(bool armat)
{
    const QJsonValue nou(armat);
    // An absent key differs from true, so arming such a device stores the value and signals,
    // although `armat` already answered true.
    if (harta_.value(QLatin1String("armat")) == nou)
        return;
    harta_.insert(QStringLiteral("armat"), nou);
    Q_EMIT schimbat();
}

bool Echipament::seteazaNumeCanal(int canal, const QString& nume)
{
    // This is a copy: the edited channel must go back into the list and the list back into the
    // map, or the new name is lost.
    QJsonArray lista = json::lista(harta_.value(kListaCanale));
    for (qsizetype i = 0; i < lista.size(); ++i) {
        QJsonObject c = json::obiect(lista.at(i));
        // An unreadable number gives an empty optional, which equals no integer. Such a channel is
        // passed over even when `canal` is 0, unlike in `listaCanale`, where it appears as 0.
        if (!lista.at(i).isObject() || json::intregDinText(c.value(QLatin1String("id"))) != canal)
            continue;
        // True means the channel was found, not that something changed. The search ends at the
        // first match, so a later entry with the same number keeps its name.
        if (c.value(QLatin1String("nume")) == QJsonValue(nume))
            return true;
        c.insert(QStringLiteral("nume"), nume);
        lista.replace(i, c);
        harta_.insert(kListaCanale, lista);
        Q_EMIT schimbat();
        return true;
    }
    return false;
}

std::optional<QList<QJsonObject>> echipamenteDin(const QJsonObject& raspuns)
{
    const QJsonValue lista = raspuns.value(QLatin1String("echipamente"));
    // Keeps a reply without a list apart from an account with no devices, which gives an empty
    // list.
    if (!lista.isArray())
        return std::nullopt;
    QList<QJsonObject> r;
    for (const QJsonValue& v : lista.toArray())
        if (v.isObject())
            r.append(v.toObject());
    return r;
}

QStringList iduriArmate(const QJsonObject& raspuns)
{
    QStringList r;
    // On anything but an array, toArray gives an empty one and the loop does not run. Each element
    // is wrapped as an `id` so that it takes the same text form as a record's identifier: 7
    // becomes "7".
    for (const QJsonValue& v : raspuns.value(QLatin1String("echipamente")).toArray())
        r << echipament::id(QJsonObject {{QStringLiteral("id"), v}});
    return r;
}

// Each request is started in a statement of its own: GCC 12 may destroy temporaries of a
// co_await expression twice.
QCoro::Task<std::optional<QList<QJsonObject>>> citesteEchipamente()
{
    auto cerere = Api::post(QStringLiteral("echipamente"));
    const QJsonObject raspuns = co_await cerere;
    co_return echipamenteDin(raspuns);
}

QCoro::Task<QStringList> armeazaEchipamente(QStringList iduri, bool armat)
{
    const QJsonObject corp {{QStringLiteral("echipamente"), QJsonArray::fromStringList(iduri)},
                            {QStringLiteral("armat"), armat}};
    auto cerere = Api::post(QStringLiteral("armare"), corp);
    const QJsonObject raspuns = co_await cerere;
    co_return iduriArmate(raspuns);
}

QList<int> canaleModPrivat(const Echipament& e)
{
    QList<int> r;
    // Order and repeats are kept, and the channel's state is not looked at, so offline channels
    // are included.
    for (const CanalEchipament& c : e.listaCanale())
        r.append(c.id);
    return r;
}

QCoro::Task<QJsonObject> comutaModPrivat(QString echipament, QList<int> canale, bool on)
{
    QJsonArray lista;
    // std::as_const keeps the loop from detaching, and so copying, a list that shares its data
    // with the caller's. An empty list is still posted, as an empty array.
    for (int c : std::as_const(canale))
        lista.append(c);
    const QJsonObject corp {{QString::fromLatin1("echipament"), echipament},
                            {QString::fromLatin1("canale"), lista},
                            {QString::fromLatin1("on"), on}};
    auto cerere = Api::post(QString::fromLatin1("mod_privat"), corp);
    co_return co_await cerere;
}

#include "moc_echipament.cpp"
