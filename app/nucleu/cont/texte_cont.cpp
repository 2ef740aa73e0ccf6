/*
 * Formats money and reads written dates as two independent functions. Amounts are rounded to text
 * before being grouped, so a carry such as 999.999 reaches the thousands.
 */
#include "nucleu/cont/texte_cont.h"

#include <QRegularExpression>

#include <cmath>

QString _bani(double suma, const QString& moneda)
{
    if (!std::isfinite(suma))
        suma = 0;
    QString fix = QString::number(std::fabs(suma), 'f', 2);
    const qsizetype punct = fix.indexOf(u'.');
    const QString zecimale = fix.mid(punct + 1);
    QString intreg = fix.left(punct);
    // Goes from right to left so that an insertion never shifts the positions still to come:
    // "1234567" gets a dot at 4, then at 1, giving "1.234.567".
    for (qsizetype i = intreg.size() - 3; i > 0; i -= 3)
        intreg.insert(i, u'.');
    // "-0,00" would read as a debt of nothing.
    const bool minus = suma < 0 && fix != QLatin1String("0.00");
    return (minus ? QStringLiteral("-") : QString()) + intreg + u',' + zecimale + u' '
        + (moneda.isEmpty() ? QStringLiteral("RON") : moneda);
}

std::optional<QDate> _ziuaScrisa(const QString& text)
{
    // The day, then optionally a time (after "T" or a space) with an optional zone.
    static const QRegularExpression forma(QStringLiteral(
        "^(\\d{4})-(\\d{2})-(\\d{2})(?:[T ](\\d{2}):(\\d{2})(?::(\\d{2})(?:[.,]\\d{1,9})?)?(Z|[+-]\\d{2}(?::?\\d{2})?)?)?$"));
    const QRegularExpressionMatch m = forma.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    // The pattern checks only digit counts, so "2024-02-30" gets this far and is turned down by
    // the calendar.
    const QDate zi(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!zi.isValid())
        return std::nullopt;
    // An impossible time such as 24:00 rejects the whole text, although only the day is returned.
    if (m.hasCaptured(4)) {
        const int ora = m.captured(4).toInt(), minut = m.captured(5).toInt();
        const int secunda = m.hasCaptured(6) ? m.captured(6).toInt() : 0;
        if (ora > 23 || minut > 59 || secunda > 59)
            return std::nullopt;
    }
    return zi;
}
