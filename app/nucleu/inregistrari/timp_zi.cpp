/*
 * Formats days and second counts as zero-padded text and reads seconds from a time's own fields,
 * with no zone conversion.
 */
#include "nucleu/inregistrari/timp_zi.h"

#include <algorithm>

namespace inregistrari {

namespace {
// The width is a minimum, so a number of three digits is written whole.
QString doua(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }
QString patru(int n) { return QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')); }
} // namespace

int _secZi(const QDateTime& t)
{
    const QTime o = t.time();
    return o.hour() * 3600 + o.minute() * 60 + o.second();
}

QString _hms(int s)
{
    // For 3725 the remainder after the hour is 125, which gives 2 minutes and 5 seconds:
    // "01:02:05".
    return doua(s / 3600) + u':' + doua(s % 3600 / 60) + u':' + doua(s % 60);
}

QString textZi(QDate zi) { return patru(zi.year()) + u'-' + doua(zi.month()) + u'-' + doua(zi.day()); }

QString textZiCompact(QDate zi) { return patru(zi.year()) + doua(zi.month()) + doua(zi.day()); }

QString textLuna(QDate zi) { return patru(zi.year()) + doua(zi.month()); }

QString textStart(QDate zi, int secunda)
{
    return textZiCompact(zi) + u'T' + _hms(secunda).remove(u':') + u'Z';
}

int limitaZi(QDate zi, const QDateTime& acum)
{
    // A day after that of acum also gets the full 86399.
    if (acum.date() != zi)
        return 86399;
    return std::clamp(_secZi(acum), 0, 86399);
}

} // namespace inregistrari
