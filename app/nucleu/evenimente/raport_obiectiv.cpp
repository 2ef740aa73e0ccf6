/*
 * Fetches the site's reports, builds the short texts shown for each one and splits a report's body
 * into blocks for display. Reading is lenient: a reply without a list gives no reports, and
 * elements that are not objects are skipped. The body is handled line by line, and each line that
 * is not blank becomes a heading, one or more bullets, or a paragraph.
 */
#include "nucleu/evenimente/raport_obiectiv.h"

#include "nucleu/api.h"
#include "nucleu/evenimente/data_ora.h"
#include "nucleu/modele.h"

#include <QJsonArray>
#include <QRegularExpression>

#include <QCoro/QCoroTask>

RaportObiectiv RaportObiectiv::fromJson(const QJsonObject& o)
{
    RaportObiectiv r;
    const QJsonValue tip = o.value(QLatin1String("tip"));
    // The default applies only when the key is absent; a key that is present, even with null, goes
    // through json::text.
    r.tip = tip.isUndefined() ? QStringLiteral("saptamanal") : json::text(tip);
    r.titlu = json::text(o.value(QLatin1String("titlu")));
    r.perioada = json::text(o.value(QLatin1String("perioada")));
    r.text = json::text(o.value(QLatin1String("text")));
    r.creat = json::text(o.value(QLatin1String("creat")));
    return r;
}

QList<RaportObiectiv> rapoarteDin(const QJsonObject& raspuns)
{
    QList<RaportObiectiv> r;
    const QJsonArray lista = raspuns.value(QLatin1String("rapoarte")).toArray();
    for (const QJsonValue& v : lista)
        if (v.isObject())
            r.append(RaportObiectiv::fromJson(v.toObject()));
    return r;
}

QCoro::Task<QList<RaportObiectiv>> cereRapoarte()
{
    auto cerere = Api::post(QStringLiteral("rapoarte"));
    const QJsonObject raspuns = co_await cerere;
    co_return rapoarteDin(raspuns);
}

QString RaportObiectiv::textCard() const
{
    // Without a title the card's first line is the period already: it is not said twice.
    const QString fel = QStringLiteral("raport ") + (lunar() ? QStringLiteral("lunar") : QStringLiteral("săptămânal"));
    return titlu.isEmpty() || perioada.isEmpty() ? fel : perioada + QStringLiteral(" · ") + fel;
}

QString RaportObiectiv::textPregatit(int tzSecunde) const
{
    QString t = lunar() ? QStringLiteral("Raport lunar") : QStringLiteral("Raport săptămânal");
    if (creat.isEmpty())
        return t;
    // When the date cannot be read, the text is shown as it was received, so the card still says
    // something about when.
    const std::optional<QDateTime> d = citesteDataOra(creat, tzSecunde);
    return t + QStringLiteral(" · pregătit ") + (d ? d->toString(QStringLiteral("dd.MM.yyyy")) : creat);
}

namespace {

// A bullet's text: a leading "-" or "•" and the blanks after it removed.
QString faraSemn(const QString& t)
{
    // Only one sign is removed: "- - poarta" becomes "- poarta".
    return t.startsWith(u'-') || t.startsWith(u'•') ? t.mid(1).trimmed() : t;
}

} // namespace

QList<BlocRaport> blocuriRaport(const QString& corp)
{
    static const QRegularExpression punct(QStringLiteral("\\s*·\\s*"));
    QString text = corp;
    // Line ends are unified first, so the split below needs to look for one character only.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QList<BlocRaport> r;
    for (const QString& brut : text.split(u'\n')) {
        const QString linie = brut.trimmed();
        if (linie.isEmpty())
            continue;
        if (linie.startsWith(u'#')) {
            // Counts the leading signs and drops them all, so "## Rezumat" becomes "Rezumat" and
            // the heading's depth is not kept.
            qsizetype i = 0;
            while (i < linie.size() && linie.at(i) == u'#')
                ++i;
            r.append({BlocRaport::Titlu, linie.mid(i).trimmed()});
            continue;
        }
        // This split comes before the dash test so that one line can give several bullets: "- 12
        // intrări · 9 ieșiri" yields "12 intrări" and "9 ieșiri". The pattern takes the blanks
        // around the dot with it, and empty pieces are dropped, so a stray dot at the end adds no
        // bullet.
        const QStringList bucati = linie.split(punct, Qt::SkipEmptyParts);
        if (bucati.size() >= 2) {
            for (const QString& b : bucati)
                r.append({BlocRaport::Punct, faraSemn(b)});
        } else if (linie.startsWith(u'-') || linie.startsWith(u'•')) {
            r.append({BlocRaport::Punct, faraSemn(linie)});
        } else {
            r.append({BlocRaport::Paragraf, linie});
        }
    }
    return r;
}
