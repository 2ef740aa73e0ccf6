/*
 * Turns the access journal's reply into plain structs, then into the texts a row shows.
 * citesteJurnalAcces sends the period and hands the reply to jurnalAccesDin, which reads the two
 * lists leniently and keeps their order. The functions in the namespace hold no state beyond two
 * constant tables; the member and event subtitles both get their date through data().
 */
#include "nucleu/alarme/jurnal_acces.h"

#include "nucleu/api.h"
#include "nucleu/evenimente/data_ora.h"

#include <QJsonArray>

#include <QCoro/QCoroTask>

namespace {

QString text(const QJsonObject& o, const char* cheie) { return o.value(QLatin1String(cheie)).toString(); }

// toArray() gives an empty array for a missing key or another type, so the callers need no check
// of their own.
QList<QJsonObject> harti(const QJsonValue& v)
{
    QList<QJsonObject> r;
    for (const QJsonValue& e : v.toArray())
        if (e.isObject())
            r << e.toObject();
    return r;
}

QString doua(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

} // namespace

JurnalAcces jurnalAccesDin(const QJsonObject& raspuns)
{
    JurnalAcces j;
    for (const QJsonObject& e : harti(raspuns.value(QLatin1String("evenimente"))))
        j.evenimente << EvenimentJurnal {text(e, "tip"), text(e, "cine"), text(e, "text"), text(e, "la"), text(e, "ip")};
    for (const QJsonObject& m : harti(raspuns.value(QLatin1String("membri")))) {
        const QJsonValue s = m.value(QLatin1String("sesiuni"));
        // A session count that is not a number, is negative or has a fraction becomes 0, since
        // toInt() falls back to 0 for a value that is not whole.
        j.membri << MembruJurnal {text(m, "nume"), m.value(QLatin1String("tu")).toBool(false), text(m, "contact"),
                                  text(m, "ultima_conectare"), s.isDouble() ? qMax(0, s.toInt()) : 0};
    }
    return j;
}

// Inside the coroutine: no QStringLiteral.
QCoro::Task<JurnalAcces> citesteJurnalAcces(int zile)
{
    auto cerere = Api::post(QString::fromLatin1("jurnal_acces"), QJsonObject {{QString::fromLatin1("zile"), zile}});
    const QJsonObject raspuns = co_await cerere;
    co_return jurnalAccesDin(raspuns);
}

namespace jurnal_acces {

const QList<Filtru>& filtre()
{
    // Built on the first call and kept, so the returned reference stays valid. The empty kind list
    // of the first entry is what makes trece() let every kind through.
    static const QList<Filtru> f {
        {QStringLiteral("Toate"), toate, {}},
        {QStringLiteral("Ușă"), QStringLiteral("usa"), {QStringLiteral("usa")}},
        {QStringLiteral("Conectări"), QStringLiteral("conectari"), {QStringLiteral("login"), QStringLiteral("login_nou")}},
        {QStringLiteral("Armare"), QStringLiteral("armare"), {QStringLiteral("armare"), QStringLiteral("armare_auto")}},
        {QStringLiteral("Accese"), QStringLiteral("acces"), {QStringLiteral("partajare"), QStringLiteral("retragere")}},
    };
    return f;
}

bool trece(const QString& filtru, const QString& tip)
{
    // With "conectari", "login_nou" passes and "usa" does not.
    for (const Filtru& f : filtre())
        if (f.cheie == filtru)
            return f.tipuri.isEmpty() || f.tipuri.contains(tip);
    return true;
}

const QList<Perioada>& perioade()
{
    static const QList<Perioada> p {
        {7, QStringLiteral("Ultimele 7 zile")},
        {30, QStringLiteral("Ultimele 30 de zile")},
        {90, QStringLiteral("Ultimele 90 de zile")},
    };
    return p;
}

QString data(const QString& text, const QDateTime& acum)
{
    // Work on a copy: the original is still needed below, where an unreadable text is returned
    // exactly as it came, without the "T".
    QString t = text;
    if (const qsizetype blanc = t.indexOf(QLatin1Char(' ')); blanc >= 0)
        t[blanc] = QLatin1Char('T');
    // Offset 0: a zoned text keeps its fields as written (in UTC), nothing moves to the machine's zone.
    const std::optional<QDateTime> d = citesteDataOra(t, 0);
    if (!d)
        return text.isEmpty() ? QStringLiteral("—") : text;
    const QString ora = doua(d->time().hour()) + QLatin1Char(':') + doua(d->time().minute());
    // Only `acum` is converted to local time; the journal's date is compared as written. On 3 May
    // "2024-05-03 09:07" reads "azi 09:07", on any other day "03.05 09:07", with no year.
    if (d->date() == acum.toLocalTime().date())
        return QStringLiteral("azi ") + ora;
    return doua(d->date().day()) + QLatin1Char('.') + doua(d->date().month()) + QLatin1Char(' ') + ora;
}

QString titluMembru(const MembruJurnal& m) { return m.tu ? m.nume + QStringLiteral(" (tu)") : m.nume; }

QString subtitluMembru(const MembruJurnal& m, const QDateTime& acum)
{
    // arg() binds to the " · %1 " piece alone, so a "%1" inside the contact text is never
    // replaced. Only exactly 1 takes the singular; 0 takes the plural as well.
    return m.contact + QLatin1Char('\n') + QStringLiteral("Ultima conectare: ") + data(m.ultimaConectare, acum)
        + QStringLiteral(" · %1 ").arg(m.sesiuni) + (m.sesiuni == 1 ? QStringLiteral("dispozitiv") : QStringLiteral("dispozitive"));
}

QString titluEveniment(const EvenimentJurnal& e) { return e.cine + QStringLiteral(" · ") + e.text; }

QString subtitluEveniment(const EvenimentJurnal& e, const QDateTime& acum)
{
    const QString d = data(e.la, acum);
    return e.ip.isEmpty() ? d : d + QStringLiteral(" · IP ") + e.ip;
}

} // namespace jurnal_acces
