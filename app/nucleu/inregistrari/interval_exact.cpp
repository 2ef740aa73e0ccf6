/*
 * Turns the two typed times of a clip interval into a start text and a length in seconds, or into
 * the error to show. Both fields go through one parser and are compared as seconds of the same
 * day, so an interval cannot cross midnight. The function that writes the fields' first values
 * also supplies the digits of the start text.
 */
#include "nucleu/inregistrari/interval_exact.h"

#include <QRegularExpression>

namespace inregistrari {

std::optional<int> citesteOra(const QString& text)
{
    static const QRegularExpression forma(QStringLiteral("^\\s*([0-9]{1,2})[:.]([0-9]{2})(?:[:.]([0-9]{2}))?\\s*$"));
    const QRegularExpressionMatch m = forma.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const int h = m.captured(1).toInt();
    const int min = m.captured(2).toInt();
    const int s = m.hasCaptured(3) ? m.captured(3).toInt() : 0;
    if (h > 23 || min > 59 || s > 59)
        return std::nullopt;
    return h * 3600 + min * 60 + s;
}

QString scrieOra(int secunde)
{
    auto doua = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    return doua(secunde / 3600) + QLatin1Char(':') + doua(secunde / 60 % 60) + QLatin1Char(':') + doua(secunde % 60);
}

std::pair<QString, QString> campuriInitiale(const QString& eticheta)
{
    const int de = citesteOra(eticheta).value_or(0);
    // A label of 23:59:30 gives 00:00:30 as the end, a pair that verificaIntervalExact refuses
    // with the order text.
    return {scrieOra(de), scrieOra((de + 60) % 86400)};
}

std::variant<IntervalAles, QString> verificaIntervalExact(const QString& startApelant, const QString& inceput,
                                                          const QString& sfarsit)
{
    const auto de = citesteOra(inceput);
    const auto pana = citesteOra(sfarsit);
    if (!de || !pana)
        return texteInterval::necitit;
    const int lungime = *pana - *de;
    // A length of 3 or 700 gets the length text; 0 or a negative one gets the order text.
    if (lungime < minimIntervalExact || lungime > maximIntervalExact)
        return lungime > 0 ? texteInterval::lungime : texteInterval::ordine;
    const QString prefix = startApelant.left(9);
    return IntervalAles {prefix + scrieOra(*de).remove(QLatin1Char(':')) + QLatin1Char('Z'), lungime};
}

} // namespace inregistrari
