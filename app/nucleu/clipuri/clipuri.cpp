/*
 * Turns the replies to "clipuri" and "linkuri" into plain values, and those values into the texts
 * and colours of their cards. A request goes through Api::post, the named array of the reply is
 * read element by element with the type's own dinJson, and the text functions then work on the
 * result without any network. Dates stay text in the structs and are parsed at each use by
 * dataOraLocala, which the status, detail and event lines share, so an unreadable date costs only
 * its own part of a line.
 */
#include "nucleu/clipuri/clipuri.h"

#include "nucleu/alarme/date_inventar.h"
#include "nucleu/api.h"
#include "nucleu/evenimente/data_ora.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <cmath>

namespace {

// Takes a JSON string and nothing else: a number, a flag, null or a missing key gives "", so
// callers need only test isEmpty().
QString text(const QJsonObject& o, const char* cheie)
{
    const QJsonValue v = o.value(QLatin1String(cheie));
    return v.isString() ? v.toString() : QString();
}

QString d2(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// T needs a static dinJson that takes a QJsonValue. A missing or non-array key becomes an empty
// array, and elements that are not objects are skipped, so the result may be shorter than the
// array.
template <class T>
QList<T> lista(const QJsonObject& raspuns, const char* cheie)
{
    QList<T> r;
    for (const QJsonValue& v : raspuns.value(QLatin1String(cheie)).toArray())
        if (v.isObject())
            r.append(T::dinJson(v));
    return r;
}

} // namespace

ClipCloud ClipCloud::dinJson(const QJsonValue& v)
{
    const QJsonObject o = v.toObject();
    ClipCloud c;
    c.id = o.value(QLatin1String("id"));
    c.stare = text(o, "stare");
    c.start = text(o, "start");
    c.expira = text(o, "expira");
    c.durata = o.value(QLatin1String("durata")).toDouble(0);
    c.link = text(o, "link");
    c.descarca = text(o, "descarca");
    c.nume = text(o, "nume");
    // Stays unset unless the reply holds a number, which lets linieDetalii tell an unknown size
    // from a size of 0 and leave that part out.
    if (const QJsonValue m = o.value(QLatin1String("marime")); m.isDouble())
        c.marime = m.toDouble();
    c.eroare = text(o, "eroare");
    return c;
}

bool ClipCloud::sePregateste() const { return stare == u"nou" || stare == u"lucru"; }

bool ClipCloud::curent() const { return stare == u"gata" || sePregateste(); }

QString ClipCloud::adresaDescarcare() const { return descarca.isEmpty() ? link : descarca; }

LinkTrimis LinkTrimis::dinJson(const QJsonValue& v)
{
    const QJsonObject o = v.toObject();
    LinkTrimis l;
    l.activ = o.value(QLatin1String("activ")).toBool(false);
    l.expira = text(o, "expira");
    l.eveniment = text(o, "eveniment");
    l.clip = text(o, "clip");
    l.foto = text(o, "foto");
    l.descriere = text(o, "descriere");
    return l;
}

namespace clipuri {

QCoro::Task<QList<ClipCloud>> citesteClipuri()
{
    const QJsonObject r = co_await Api::post(QStringLiteral("clipuri"));
    co_return lista<ClipCloud>(r, "clipuri");
}

// The reply is dropped, so a failure shows only as the exception from the awaited call.
QCoro::Task<> stergeClip(QJsonValue id)
{
    QJsonObject date;
    date.insert(QStringLiteral("id"), id);
    co_await Api::post(QStringLiteral("clip_sterge"), date);
}

QCoro::Task<QList<LinkTrimis>> citesteLinkuri()
{
    const QJsonObject r = co_await Api::post(QStringLiteral("linkuri"));
    co_return lista<LinkTrimis>(r, "linkuri");
}

std::optional<QDateTime> dataOraLocala(const QString& text)
{
    // The reader adds the site's offset to zoned texts only: two offsets that give the same
    // value mean the text carries no zone and is shown as written.
    const auto utc = citesteDataOra(text, 0);
    if (!utc)
        return std::nullopt;
    // The second offset only has to differ from the first; its value is used for the comparison
    // and does not reach the result.
    const auto alta = citesteDataOra(text, 3600);
    if (alta == utc)
        return utc;
    // Read with offset 0, a zoned text gives its UTC clock reading. Date and time are relabelled
    // as UTC before converting: 10:00 becomes 12:00 on a machine two hours ahead.
    return QDateTime(utc->date(), utc->time(), Qt::UTC).toLocalTime();
}

// Seconds are cut, not rounded: 10:05:59 shows as 10:05.
QString dataOra(const QString& text)
{
    const auto t = dataOraLocala(text);
    if (!t)
        return {};
    return invData(*t) + u' ' + d2(t->time().hour()) + u':' + d2(t->time().minute());
}

// The fraction is cut: 59.9 gives "59 s", 120 gives "2 min", and 125.7 becomes 125 = 2 * 60 + 5,
// "2 min 5 s". NaN and infinity count as 0, because converting them to an integer is undefined.
QString textDurata(double secunde)
{
    const qint64 s = std::isfinite(secunde) ? qint64(secunde) : 0;
    if (s < 60)
        return QString::number(s) + QStringLiteral(" s");
    QString r = QString::number(s / 60) + QStringLiteral(" min");
    if (s % 60 != 0)
        r += u' ' + QString::number(s % 60) + QStringLiteral(" s");
    return r;
}

QString textMarime(double octeti)
{
    if (octeti <= 1048576)
        return QString::number(std::llround(octeti / 1024)) + QStringLiteral(" KB");
    return QString::number(octeti / 1048576, 'f', 1) + QStringLiteral(" MB");
}

QString linieDetalii(const ClipCloud& c)
{
    QStringList parti;
    if (const auto t = dataOraLocala(c.start))
        parti << invData(*t) + u' ' + t->time().toString(QStringLiteral("HH:mm:ss"));
    parti << textDurata(c.durata);
    if (c.marime)
        parti << textMarime(*c.marime);
    return parti.join(QStringLiteral(" · "));
}

// Any state not matched above falls to the last return, so an unknown or empty `stare` shows as an
// error followed by `eroare`, which may be empty.
LinieStare stareClip(const ClipCloud& c, const Ceas& ceas)
{
    if (c.stare == u"gata") {
        const auto t = dataOraLocala(c.expira);
        return {Ton::Verde, QStringLiteral("gata · link valabil până la ") + (t ? invDataOra(*t, ceas) : QStringLiteral("—"))};
    }
    if (c.sePregateste())
        return {Ton::Avertizare, QStringLiteral("se pregătește… (durează cât clipul)")};
    if (c.stare == u"expirat")
        return {Ton::Mut, QStringLiteral("expirat — linkul nu mai funcționează")};
    return {Ton::Eroare, QStringLiteral("eroare: ") + c.eroare};
}

Numarare numara(const QList<ClipCloud>& l)
{
    Numarare n;
    // The parenthesised choice yields the counter itself, not a copy, so the increment lands in
    // `n`. The states "gata", "lucru" and "expirat" give 2 current and 1 old.
    for (const ClipCloud& c : l)
        ++(c.curent() ? n.curente : n.vechi);
    return n;
}

bool vreunulInLucru(const QList<ClipCloud>& l)
{
    return std::any_of(l.begin(), l.end(), [](const ClipCloud& c) { return c.sePregateste(); });
}

QString titluLink(const LinkTrimis& l) { return l.descriere.isEmpty() ? QStringLiteral("Detecție") : l.descriere; }

QString linieEveniment(const LinkTrimis& l)
{
    const QString d = dataOra(l.eveniment);
    return d.isEmpty() ? QString() : QStringLiteral("Eveniment din ") + d;
}

// The `activ` flag decides first and the expiry is not compared with the clock. For an inactive
// link an unreadable event date comes before the expiry text, so "expirat" appears only while the
// event still has a date.
LinieStare stareLink(const LinkTrimis& l)
{
    const QString expira = dataOra(l.expira);
    if (l.activ)
        return {Ton::Verde, QStringLiteral("activ până la ") + (expira.isEmpty() ? QStringLiteral("—") : expira)};
    if (!dataOraLocala(l.eveniment))
        return {Ton::Mut, QStringLiteral("evenimentul nu mai e păstrat")};
    return {Ton::Mut, expira.isEmpty() ? QStringLiteral("expirat") : QStringLiteral("expirat la ") + expira};
}

// The line break stands only between two present addresses; with neither the result is "".
QString textCopiat(const LinkTrimis& l)
{
    QStringList r;
    if (!l.clip.isEmpty())
        r << QStringLiteral("Clip: ") + l.clip;
    if (!l.foto.isEmpty())
        r << QStringLiteral("Poză: ") + l.foto;
    return r.join(u'\n');
}

QString adresaLink(const LinkTrimis& l) { return l.clip.isEmpty() ? l.foto : l.clip; }

} // namespace clipuri
