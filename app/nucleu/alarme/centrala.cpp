/*
 * Turns an alarm panel's JSON reply into two checked lists and derives from single partition and
 * zone objects the texts, colours, icons and command parameters a screen needs. citesteCentrala
 * sends the command and hands the reply to stareCentralaDin, which throws before returning when
 * the reply's shape is wrong. The functions in namespace centrala keep no state and read the raw
 * objects by key. The zone line and the zone icon both build on defecte and ocolita, so they agree
 * about the same zone.
 */
#include "nucleu/alarme/centrala.h"

#include "nucleu/eroare_api.h"
#include "nucleu/modele.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include <QCoro/QCoroTask>

namespace {

// The comparison covers type and value, so 1, the string "true" and an absent key all give false.
bool adevarat(const QJsonObject& o, const char* cheie) { return o.value(QLatin1String(cheie)) == QJsonValue(true); }

QList<QJsonObject> obiecte(const QJsonObject& stare, const char* cheie)
{
    const QJsonValue v = stare.value(QLatin1String(cheie));
    QList<QJsonObject> r;
    // An absent or null list is a valid empty one; only a value of another type is an error.
    if (v.isUndefined() || v.isNull())
        return r;
    if (!v.isArray())
        throw EroareFormat(centrala::textNeasteptat);
    for (const QJsonValue& e : v.toArray()) {
        // One bad element fails the whole reply, so no zone silently disappears from the count of
        // open ones.
        if (!e.isObject())
            throw EroareFormat(centrala::textNeasteptat);
        r.append(e.toObject());
    }
    return r;
}

} // namespace

StareCentrala stareCentralaDin(const QJsonObject& raspuns)
{
    // Tested before `mesaj` is parsed, so a panel that did not answer gives the timeout text and
    // not the format error.
    if (raspuns.value(QLatin1String("gata")) != QJsonValue(true))
        throw ApiError(0, centrala::textFaraRaspuns);
    QJsonParseError e {};
    // `mesaj` carries JSON inside a string, hence this second parse; an empty text fails it and
    // ends as EroareFormat.
    const QJsonDocument d = QJsonDocument::fromJson(json::text(raspuns.value(QLatin1String("mesaj"))).toUtf8(), &e);
    if (e.error != QJsonParseError::NoError || !d.isObject())
        throw EroareFormat(centrala::textNeasteptat);
    return {obiecte(d.object(), "subsisteme"), obiecte(d.object(), "zone")};
}

// Each request is started in a statement of its own: GCC 12 may destroy temporaries of a
// co_await expression twice.
QCoro::Task<StareCentrala> citesteCentrala(QString echipament)
{
    auto cerere = trimiteComanda(echipament, QString::fromLatin1("cp_stare"));
    const QJsonObject raspuns = co_await cerere;
    co_return stareCentralaDin(raspuns);
}

namespace centrala {

bool poate(const QJsonObject& echipament)
{
    const QJsonValue perm = echipament.value(QLatin1String("perm"));
    if (!perm.isObject())
        return false;
    const QJsonObject p = perm.toObject();
    return adevarat(p, "control") || adevarat(p, "proprietar");
}

StarePartitie starePartitie(const QJsonObject& p)
{
    constexpr quint32 rosu = 0xFFDC2626, verde = 0xFF22C55E, ardezie = 0xFF64748B;
    // Alarm is tested before the arming mode, so an armed partition that is ringing shows the
    // alarm.
    if (adevarat(p, "alarma"))
        return {QStringLiteral("ALARMĂ"), rosu, IconPartitie::clopot, true};
    const QJsonValue armare = p.value(QLatin1String("armare"));
    if (armare.isUndefined() || armare.isNull())
        return {QStringLiteral("stare necunoscută"), ardezie, IconPartitie::scutContur, false};
    const QString a = json::text(armare);
    if (a == u"away")
        return {QStringLiteral("Armat total"), verde, IconPartitie::scutPlin, false};
    if (a == u"stay")
        return {QStringLiteral("Armat parțial (acasă)"), verde, IconPartitie::scutPlin, false};
    if (a == u"disarm")
        return {QStringLiteral("Dezarmat"), ardezie, IconPartitie::scutContur, false};
    // A mode not listed above is shown by its own text and styled as armed, so it cannot be
    // mistaken for a disarmed partition.
    return {a, verde, IconPartitie::scutPlin, false};
}

namespace {
QString numeSau(const QJsonObject& o, const QString& inlocuitor)
{
    const QJsonValue n = o.value(QLatin1String("nume"));
    const QString t = json::text(n);
    return t.isEmpty() ? inlocuitor + json::text(o.value(QLatin1String("id"))) : t;
}
} // namespace

QString numePartitie(const QJsonObject& p) { return numeSau(p, QStringLiteral("Partiția ")); }
QString numeZona(const QJsonObject& z) { return numeSau(z, QStringLiteral("Zona ")); }

QList<QJsonObject> zoneleLui(const StareCentrala& s, const QJsonObject& p)
{
    const QString id = json::text(p.value(QLatin1String("id")));
    QList<QJsonObject> r;
    for (const QJsonObject& z : s.zone)
        if (json::text(z.value(QLatin1String("sub"))) == id)
            r.append(z);
    return r;
}

bool ocolita(const QJsonObject& z) { return adevarat(z, "ocolit"); }

int deschise(const QList<QJsonObject>& zone)
{
    // With three open zones, one of them bypassed, the result is 2.
    return int(std::count_if(zone.begin(), zone.end(), [](const QJsonObject& z) { return adevarat(z, "deschis") && !ocolita(z); }));
}

QString linieDeschise(int n)
{
    if (n <= 0)
        return {};
    return QString::number(n) + (n == 1 ? QStringLiteral(" zonă deschisă") : QStringLiteral(" zone deschise"));
}

QStringList defecte(const QJsonObject& z)
{
    QStringList r;
    if (adevarat(z, "alarma"))
        r << QStringLiteral("alarmă");
    if (adevarat(z, "deschis"))
        r << QStringLiteral("deschisă");
    if (adevarat(z, "sabotaj"))
        r << QStringLiteral("sabotaj");
    // The state must be the whole word in any letter case, while the battery text below only has
    // to contain "low", so "Low battery" matches too.
    if (json::text(z.value(QLatin1String("stare"))).compare(u"offline", Qt::CaseInsensitive) == 0)
        r << QStringLiteral("fără legătură");
    if (json::text(z.value(QLatin1String("baterie"))).contains(u"low", Qt::CaseInsensitive))
        r << QStringLiteral("baterie slabă");
    return r;
}

QString linieZona(const QJsonObject& z)
{
    QStringList r;
    if (ocolita(z))
        r << QStringLiteral("ocolită");
    const QStringList d = defecte(z);
    r += d;
    // A bypassed zone without faults reads just "ocolită". One that is also open, with signal text
    // "80", reads "ocolită · deschisă · semnal 80".
    if (d.isEmpty() && !ocolita(z))
        r << QStringLiteral("în regulă");
    const QString semnal = json::text(z.value(QLatin1String("semnal")));
    if (!semnal.isEmpty())
        r << QStringLiteral("semnal ") + semnal;
    return r.join(QStringLiteral(" · "));
}

AspectZona aspectZona(const QJsonObject& z)
{
    // Bypassing wins over faults, just as deschise leaves such zones out.
    if (ocolita(z))
        return {IconZona::blocat, 0};
    if (!defecte(z).isEmpty())
        return {IconZona::eroare, adevarat(z, "alarma") ? quint32(0xFFDC2626) : quint32(0xFFD97706)};
    return {IconZona::bine, 0xFF22C55E};
}

ParametriComanda parametriArmare(const QJsonObject& p, const QString& mod)
{
    // The identifier goes back as the JSON value received, not as text, so a number stays a
    // number.
    return {{QStringLiteral("sub"), p.value(QLatin1String("id"))}, {QStringLiteral("mod"), mod}};
}

ParametriComanda parametriStergeAlarma(const QJsonObject& p) { return {{QStringLiteral("sub"), p.value(QLatin1String("id"))}}; }

ParametriComanda parametriOcolire(const QJsonObject& z, bool on)
{
    return {{QStringLiteral("zona"), z.value(QLatin1String("id"))}, {QStringLiteral("on"), on}};
}

std::optional<QString> confirmareTotal(int n)
{
    if (n <= 0)
        return std::nullopt;
    return QStringLiteral("Sunt %1 zone deschise. Armezi totuși?").arg(n);
}

QString confirmareOcolire(const QJsonObject& z)
{
    return QStringLiteral("Ocolești zona „") + json::text(z.value(QLatin1String("nume")))
        + QStringLiteral("”? Nu va mai declanșa alarma până o activezi din nou.");
}

} // namespace centrala
