/*
 * Fetches the attendance report and turns its JSON into the texts, figures and states that the
 * views show. citesteRaport passes the reply through verificaRaport before returning it, so the
 * readers can go down from employees to days to passes knowing that each list has the right shape.
 * The other functions are pure readers of those maps and keep no state. Whether a day counts as
 * attended rests on areReusita, which intervalZi and stareZi share, so a day's header and its
 * small line agree.
 */
#include "nucleu/acces/raport_pontaj.h"

#include "nucleu/acces/persoane_terminal.h"
#include "nucleu/acces/pontaj.h"
#include "nucleu/api.h"
#include "nucleu/eroare_api.h"
#include "nucleu/modele.h"
#include "nucleu/raport.h"

#include <QDate>
#include <QJsonArray>
#include <QUrl>

#include <algorithm>

#include <QCoro/QCoroTask>

namespace acces {

namespace {
QString txt(const QJsonObject& o, const char* cheie) { return json::text(o.value(QLatin1String(cheie))); }
qint64 nr(const QJsonObject& o, const char* cheie) { return json::trunchiat(o.value(QLatin1String(cheie))); }
bool da(const QJsonObject& o, const char* cheie) { return json::adevarat(o.value(QLatin1String(cheie))); }
QString sauLinie(const QString& t) { return t.isEmpty() ? QStringLiteral("—") : t; }
QJsonObject total(const QJsonObject& a) { return json::obiect(a.value(QLatin1String("total"))); }

// One successful pass is enough. A day with refused passes only does not count as attended, though
// its list of passes is not empty.
bool areReusita(const QJsonObject& zi)
{
    const QList<QJsonObject> t = treceriZi(zi);
    return std::any_of(t.begin(), t.end(), [](const QJsonObject& p) { return da(p, "reusit"); });
}
} // namespace

// Negative durations also read "0 min". The minutes after the hours are padded to two digits: 125
// is 2 hours and 5 minutes, so "2 h 05 min", and 60 gives "1 h 00 min".
QString hm(qint64 minute)
{
    if (minute < 1)
        return QStringLiteral("0 min");
    if (minute < 60)
        return QString::number(minute) + QStringLiteral(" min");
    return QString::number(minute / 60) + QStringLiteral(" h ") + QStringLiteral("%1").arg(minute % 60, 2, 10, QLatin1Char('0'))
        + QStringLiteral(" min");
}

// QDate counts weekdays from 1 (Monday) and months from 1, hence the minus one in both lookups:
// "2025-03-04" is a Tuesday, index 1, and gives "Ma 4 mar". The weekdays need fromUtf8 because of
// "Sâ"; the months are plain ASCII.
QString _ziRo(const QString& text)
{
    static const char* const zile[] = {"Lu", "Ma", "Mi", "Jo", "Vi", "Sâ", "Du"};
    static const char* const luni[] = {"ian", "feb", "mar", "apr", "mai", "iun", "iul", "aug", "sep", "oct", "nov", "dec"};
    const QDate d = QDate::fromString(text.trimmed(), Qt::ISODate);
    if (!d.isValid())
        return text;
    return QString::fromUtf8(zile[d.dayOfWeek() - 1]) + u' ' + QString::number(d.day()) + u' '
        + QString::fromLatin1(luni[d.month() - 1]);
}

QList<int> perioade() { return {1, 7, 15, 30}; }

QString etichetaPerioada(int zile) { return zile == 1 ? QStringLiteral("Azi") : QString::number(zile) + QStringLiteral(" zile"); }

void verificaRaport(const QJsonObject& r)
{
    // Reports first, then throws, so the first wrong list ends the check and a bad reply is
    // reported once, however many of its lists are wrong.
    const auto gresit = [](const QString& ce) {
        Raport::eroare(QStringLiteral("răspuns neașteptat: ") + ce + QStringLiteral(" nu e o listă de obiecte"), {},
                       QStringLiteral("pontaj_raport"));
        throw ApiError(0, textNeasteptat);
    };
    const QJsonValue a = r.value(QLatin1String("angajati"));
    if (!listaDeHarti(a))
        gresit(QStringLiteral("angajati"));
    // Each list is checked before harti opens it: harti skips whatever is not a map, so without
    // the check a broken entry would silently vanish from the report.
    for (const QJsonObject& ang : harti(a)) {
        const QJsonValue z = ang.value(QLatin1String("zile"));
        if (!listaDeHarti(z))
            gresit(QStringLiteral("zile"));
        for (const QJsonObject& zi : harti(z))
            if (!listaDeHarti(zi.value(QLatin1String("treceri"))))
                gresit(QStringLiteral("treceri"));
    }
}

QCoro::Task<QJsonObject> citesteRaport(int zile, std::optional<qint64> grupId, std::optional<qint64> angajat)
{
    QJsonObject p {{QStringLiteral("zile"), zile}};
    // An absent filter is left out of the request altogether rather than sent as null or 0.
    if (grupId)
        p.insert(QStringLiteral("grup_id"), *grupId);
    if (angajat)
        p.insert(QStringLiteral("angajat"), *angajat);
    auto cerere = Api::post(QStringLiteral("pontaj_raport"), p);
    const QJsonObject r = co_await cerere;
    verificaRaport(r);
    co_return r;
}

QList<QJsonObject> angajatiRaport(const QJsonObject& r) { return harti(r.value(QLatin1String("angajati"))); }
QList<QJsonObject> zileAngajat(const QJsonObject& a) { return harti(a.value(QLatin1String("zile"))); }
QList<QJsonObject> treceriZi(const QJsonObject& zi) { return harti(zi.value(QLatin1String("treceri"))); }
qint64 idAngajatRaport(const QJsonObject& a) { return nr(a, "angajat"); }

QString liniePerioada(const QJsonObject& r)
{
    QString l = _ziRo(txt(r, "de")) + QStringLiteral(" – ") + _ziRo(txt(r, "pana"));
    if (const qint64 n = nr(r, "necunoscuti"); n > 0)
        l += QStringLiteral(" · ") + QString::number(n) + QStringLiteral(" încercări ale unor persoane necunoscute");
    return l;
}

QString numeRaport(const QJsonObject& a) { return txt(a, "nume") + (da(a, "sters") ? QStringLiteral(" (șters)") : QString()); }

QList<Cifra> cifreRaport(const QJsonObject& a, int zile)
{
    const QList<QJsonObject> z = zileAngajat(a);
    // The day's own figures are used only for a one-day report that holds a day; a one-day report
    // with an empty list falls through to the totals below.
    if (zile == 1 && !z.isEmpty()) {
        const QJsonObject& d = z.first();
        return {{sauLinie(txt(d, "prima_intrare")), QStringLiteral("prima intrare")},
                {da(d, "inca_in_incinta") ? QStringLiteral("încă în incintă") : sauLinie(txt(d, "ultima_iesire")),
                 QStringLiteral("ultima ieșire")},
                {hm(nr(d, "in_incinta_min")), QStringLiteral("în incintă")},
                {hm(nr(d, "afara_min")), QStringLiteral("afară")}};
    }
    const QJsonObject t = total(a);
    // Absences share the figure with the days present, which keeps the card at four figures: 5
    // days and 2 absences give "5 · 2 abs.", and 5 days without absences just "5".
    QString prezent = QString::number(nr(t, "zile_prezent"));
    if (const qint64 abs = nr(t, "absente"); abs > 0)
        prezent += QStringLiteral(" · ") + QString::number(abs) + QStringLiteral(" abs.");
    return {{prezent, QStringLiteral("zile prezent")},
            {hm(nr(t, "in_incinta_min")), QStringLiteral("în incintă")},
            {hm(nr(t, "medie_incinta_min")), QStringLiteral("medie pe zi")},
            {sauLinie(txt(t, "prima_intrare_medie")) + QStringLiteral(" / ") + sauLinie(txt(t, "ultima_iesire_medie")),
             QStringLiteral("intră / iese")}};
}

QString textAlarme(const QJsonObject& a)
{
    const qint64 n = nr(total(a), "alarme");
    return n > 0 ? QString::number(n) + QStringLiteral(" în afara programului") : QString();
}

QString textRefuzate(const QJsonObject& a)
{
    const qint64 n = nr(total(a), "refuzate");
    return n > 0 ? QString::number(n) + QStringLiteral(" încercări refuzate") : QString();
}

// Six figures are there for every employee and up to five more join them, some in between, so a
// figure's position is not fixed; tell them apart by label.
QList<Cifra> cifrePerioada(const QJsonObject& a)
{
    const QJsonObject t = total(a);
    QList<Cifra> c {{QString::number(nr(t, "zile_prezent")), QStringLiteral("zile prezent")}};
    if (const qint64 abs = nr(t, "absente"); abs > 0)
        c.append({QString::number(abs), QStringLiteral("absențe")});
    c.append({hm(nr(t, "in_incinta_min")), QStringLiteral("în incintă")});
    c.append({hm(nr(t, "afara_min")), QStringLiteral("afară")});
    c.append({hm(nr(t, "medie_incinta_min")), QStringLiteral("medie pe zi")});
    c.append({sauLinie(txt(t, "prima_intrare_medie")), QStringLiteral("intră în medie")});
    c.append({sauLinie(txt(t, "ultima_iesire_medie")), QStringLiteral("iese în medie")});
    // Tells a missing or null value from a present one. The averages above show "—" when empty,
    // while the two extremes below are left out when the reply does not have them.
    const auto deFata = [&t](const char* cheie) {
        const QJsonValue v = t.value(QLatin1String(cheie));
        return !v.isUndefined() && !v.isNull();
    };
    if (deFata("cea_mai_devreme"))
        c.append({txt(t, "cea_mai_devreme"), QStringLiteral("cel mai devreme")});
    if (deFata("cea_mai_tarzie_iesire"))
        c.append({txt(t, "cea_mai_tarzie_iesire"), QStringLiteral("cel mai târziu")});
    if (const qint64 n = nr(t, "refuzate"); n > 0)
        c.append({QString::number(n), QStringLiteral("refuzate")});
    if (const qint64 n = nr(t, "alarme"); n > 0)
        c.append({QString::number(n), QStringLiteral("în afara programului")});
    return c;
}

// Walks the list backwards, so newest first holds only as long as the reply lists the days oldest
// first. A day with nothing but refused passes is kept; a day off without passes is dropped.
QList<QJsonObject> zileAfisate(const QJsonObject& a)
{
    QList<QJsonObject> r;
    const QList<QJsonObject> z = zileAngajat(a);
    for (auto it = z.crbegin(); it != z.crend(); ++it)
        if (!treceriZi(*it).isEmpty() || da(*it, "zi_lucratoare"))
            r.append(*it);
    return r;
}

// An entry at 08:02 without an exit text gives "08:02 → —", and with inca_in_incinta set "08:02 →
// acum".
std::optional<QString> intervalZi(const QJsonObject& zi)
{
    if (!areReusita(zi))
        return std::nullopt;
    return sauLinie(txt(zi, "prima_intrare")) + QStringLiteral(" → ")
        + (da(zi, "inca_in_incinta") ? QStringLiteral("acum") : sauLinie(txt(zi, "ultima_iesire")));
}

// Only a program day without a successful pass is an error; the same on a day off reads "nicio
// intrare". The durations and the missing exit note appear only for an attended day.
StareZi stareZi(const QJsonObject& zi)
{
    if (!areReusita(zi))
        return da(zi, "zi_lucratoare") ? StareZi {QStringLiteral("absent (zi din program)"), true}
                                       : StareZi {QStringLiteral("nicio intrare"), false};
    QString t = QStringLiteral("în incintă ") + hm(nr(zi, "in_incinta_min")) + QStringLiteral(" · afară ") + hm(nr(zi, "afara_min"));
    if (da(zi, "fara_iesire"))
        t += QStringLiteral(" · fără ieșire notată");
    return {t, false};
}

// The refusal is tested first, so a refused pass is refuzata whatever its direction. Of the
// successful ones, any direction other than "intrare" counts as an exit, the same rule
// titluTrecere uses for its word.
FelTrecere felTrecere(const QJsonObject& p)
{
    if (!da(p, "reusit"))
        return FelTrecere::refuzata;
    return txt(p, "directie") == u"intrare" ? FelTrecere::intrare : FelTrecere::iesire;
}

bool alarmaTrecere(const QJsonObject& p) { return da(p, "alarma"); }

QString titluTrecere(const QJsonObject& p)
{
    QString t = txt(p, "ora") + QStringLiteral("  ") + (txt(p, "directie") == u"intrare" ? QStringLiteral("Intrare") : QStringLiteral("Ieșire"));
    if (const QString loc = txt(p, "loc"); !loc.isEmpty())
        t += u' ' + loc;
    return t;
}

// Parts that do not apply leave no separator behind. A refused pass with mod "card" and an alarm
// reads "refuzat · card · în afara programului · alarmă".
QString subtitluTrecere(const QJsonObject& p)
{
    QStringList parti;
    if (!da(p, "reusit"))
        parti << QStringLiteral("refuzat");
    if (const QString mod = txt(p, "mod"); !mod.isEmpty())
        parti << mod;
    if (da(p, "alarma"))
        parti << QStringLiteral("în afara programului · alarmă");
    return parti.join(QStringLiteral(" · "));
}

bool arePoza(const QJsonObject& p) { return !txt(p, "poza").isEmpty(); }

// Nothing comes back both for a pass without a photo and for an address that is refused; arePoza
// tells the two apart.
std::optional<QString> adresaPozaTrecere(const QJsonObject& p)
{
    const QString a = txt(p, "poza");
    const QUrl u(a, QUrl::StrictMode);
    if (a.isEmpty() || !u.isValid() || u.scheme() != u"https" || u.host().isEmpty())
        return std::nullopt;
    return a;
}

} // namespace acces
