/*
 * Builds the maintenance card from a JSON object and sends the request for an offer.
 * cardMentenanta picks the active or the inactive form first, then adds each line only when the
 * fields it needs can be read; dates go through data(), amounts through _lei(). cereMentenanta is
 * separate and shares no state with the card.
 */
#include "nucleu/alarme/mentenanta.h"

#include "nucleu/alarme/date_inventar.h"
#include "nucleu/api.h"
#include "nucleu/evenimente/data_ora.h"
#include "nucleu/modele.h"

#include <QCoro/QCoroTask>

namespace {

// Offset 0 keeps the date as written. A missing field and one that is not a string both end as
// nothing.
std::optional<QDateTime> data(const QJsonObject& o, const char* cheie)
{
    const QJsonValue v = o.value(QLatin1String(cheie));
    if (!v.isString())
        return std::nullopt;
    return citesteDataOra(v.toString(), 0);
}

// A text or a number as text; "" for anything else (a flag or a map is no contract number).
QString text(const QJsonValue& v) { return v.isString() || v.isDouble() ? json::text(v) : QString(); }

// Undefined means the key is absent, null that it was sent empty; both count as not given, unlike
// a value of the wrong type.
bool lipsa(const QJsonValue& v) { return v.isUndefined() || v.isNull(); }

} // namespace

// Works on the rounded text, not on the number: 1234567.5 becomes "1234567.50", then
// "1.234.567,50".
std::optional<QString> _lei(const QJsonValue& valoare)
{
    if (!valoare.isDouble())
        return std::nullopt;
    QString t = QString::number(valoare.toDouble(), 'f', 2);
    // The sign comes off before grouping, which counts characters: with it, "-123" would get a dot
    // right after the minus.
    const bool minus = t.startsWith(u'-');
    if (minus)
        t.remove(0, 1);
    const qsizetype punct = t.indexOf(u'.');
    const QString intreg = t.left(punct);
    QString r;
    for (qsizetype i = 0; i < intreg.size(); ++i) {
        // A dot goes before a digit when the digits left, itself included, are a multiple of
        // three: in "1234" that is at index 1. The test i > 0 keeps "123" from starting with a
        // dot.
        if (i > 0 && (intreg.size() - i) % 3 == 0)
            r += u'.';
        r += intreg[i];
    }
    r += u',' + t.mid(punct + 1);
    // A negative amount that rounds to nothing is no debt.
    if (minus && t != QLatin1String("0.00"))
        r.prepend(u'-');
    return r;
}

CardMentenanta cardMentenanta(const QJsonObject& m)
{
    CardMentenanta c;
    // Only a JSON true counts; 1 or "true" gives the inactive card.
    c.activ = m.value(QLatin1String("are")) == QJsonValue(true);
    const std::optional<QDateTime> panaLa = data(m, "pana_la");
    if (c.activ) {
        c.titlu = titluMentenantaActiva;
        if (panaLa) {
            QString l = QStringLiteral("Valabil până la ") + invData(*panaLa);
            // The contract number is part of the validity line, so without a readable end date it
            // is not shown either.
            const QString numar = text(m.value(QLatin1String("numar")));
            if (!numar.isEmpty())
                l += QStringLiteral(" · contract nr. ") + numar;
            c.linii << l;
        }
        const std::optional<QDateTime> factura = data(m, "facturare_urmatoare");
        const QJsonValue tva = m.value(QLatin1String("valoare_tva"));
        const std::optional<QString> valoare = _lei(m.value(QLatin1String("valoare")));
        const std::optional<QString> cuTva = _lei(tva);
        // An amount of another type (a text, a map) would show a wrong figure: no line at all.
        if (factura && valoare && (lipsa(tva) || cuTva)) {
            QString l = QStringLiteral("Următoarea facturare: ") + invData(*factura) + QStringLiteral(" · ") + *valoare
                        + QStringLiteral(" lei + TVA");
            // With 1200 and 1452 the line reads "1.200,00 lei + TVA (1.452,00 lei cu TVA)";
            // without the second amount the brackets are left out.
            if (cuTva)
                l += QStringLiteral(" (") + *cuTva + QStringLiteral(" lei cu TVA)");
            const QString perioada = text(m.value(QLatin1String("perioada")));
            l += QStringLiteral(" pentru ") + (perioada.isEmpty() ? QStringLiteral("12 luni") : perioada);
            c.linii << l;
        }
        // Depends on the date alone: a readable date with an unusable amount gives neither this
        // line nor the invoice line.
        if (!factura)
            c.linii << textFaraFacturi;
        return c;
    }
    c.titlu = titluFaraMentenanta;
    if (panaLa)
        c.linii << QStringLiteral("Contractul anterior a expirat la ") + invData(*panaLa) + QStringLiteral(".");
    c.linii << textOfertaMentenanta;
    c.buton = true;
    return c;
}

// Inside the coroutine: no QStringLiteral.
QCoro::Task<QString> cereMentenanta(QString mesaj)
{
    auto cerere = Api::post(QString::fromLatin1("cere_mentenanta"), QJsonObject {{QString::fromLatin1("mesaj"), mesaj.trimmed()}});
    const QJsonObject r = co_await cerere;
    const QJsonValue m = r.value(QLatin1String("mesaj"));
    // Trimming only decides whether the reply has a text to show; the text itself is returned
    // untrimmed.
    if (m.isString() && !m.toString().trimmed().isEmpty())
        co_return m.toString();
    co_return QString::fromUtf8("Cererea a fost trimisă.");
}
