/*
 * Formats the numbers and moments of a route as Romanian text. Whole numbers pass through one
 * rounding function, which the minute-and-second text builds on; offsets and the header in turn
 * build on that.
 */
#include "nucleu/harta/texte_traseu.h"

#include "nucleu/evenimente/data_ora.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace traseu {

QString intreg(double v)
{
    const double r = std::round(v);
    // No "-0" for a small negative value; a whole double prints without an int's overflow.
    return QString::number(r == 0 ? 0.0 : r, 'f', 0);
}

QString minSec(double secunde)
{
    // Minutes are not split into hours: 3600 gives "60 min 0 s".
    const double m = std::floor(secunde / 60);
    const QString s = intreg(secunde - m * 60) + u" s"_s;
    return m >= 1 ? QString(intreg(m) + u" min "_s + s) : s;
}

QString decalaj(double dt)
{
    // Rounding first makes −0.4 read as "citirea" rather than as a signed zero; an offset that is
    // not finite reads the same.
    const double r = std::round(dt);
    if (r == 0 || !std::isfinite(r))
        return QStringLiteral("citirea");
    // The sign is written apart because minSec expects a magnitude.
    return (r > 0 ? u"+"_s : u"\u2212"_s) + minSec(std::abs(r));
}

QString ceas(const QString& ora, int tzSecunde)
{
    const std::optional<QDateTime> t = citesteDataOra(ora, tzSecunde);
    return t ? t->toString(QStringLiteral("HH:mm:ss")) : ora;
}

QString dataScurta(const QString& ora, int tzSecunde)
{
    const std::optional<QDateTime> t = citesteDataOra(ora, tzSecunde);
    return t ? t->toString(QStringLiteral("dd.MM HH:mm")) : ora;
}

QString antet(int prinse, int camereHarta, double durata, std::optional<double> medie)
{
    // Both counts are inserted as given; the span and the average are left out independently of
    // each other.
    QString s = QStringLiteral("Prins de %1 din %2 camere").arg(prinse).arg(camereHarta);
    if (durata >= 1)
        s += u" · "_s + minSec(durata);
    if (medie)
        s += u" · medie ≈ "_s + intreg(*medie) + u" km/h"_s;
    return s;
}

QString treceri(qsizetype numar)
{
    if (numar == 1)
        return QStringLiteral("A trecut o singură dată prin zonă");
    return u"A trecut de "_s + QString::number(numar) + (numar >= 300 ? u"+"_s : QString()) + u" ori prin zonă"_s;
}

} // namespace traseu
