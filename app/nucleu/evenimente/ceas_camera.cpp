/*
 * Takes the present in UTC, shifts it by the site's offset and formats event times against the
 * result. Both the row text and the day heading compare an event's calendar date with that shifted
 * date to choose their form; the remaining helpers only format the fields they are given.
 */
#include "nucleu/evenimente/ceas_camera.h"

#include "nucleu/state.h"
#include "nucleu/ceas.h"

#include <array>

CeasCamera CeasCamera::al(const AppState& stare) { return {&stare.ceas(), stare.tz()}; }

QDateTime CeasCamera::acum() const
{
    const QDateTime utc = (ceas ? ceas->acum() : Ceas::sistem().acum()).toUTC();
    // The shift moves the fields while the value stays in Qt::UTC: 23:30 UTC with tz 7200 reads
    // 01:30 of the next day, and azi() then answers that next day.
    return utc.addSecs(tz);
}

QDate CeasCamera::azi() const { return acum().date(); }

namespace {
QString doua(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }
} // namespace

QString oraScurta(const QDateTime& ora)
{
    const QTime t = ora.time();
    return doua(t.hour()) + u':' + doua(t.minute()) + u':' + doua(t.second());
}

QString oraRand(const QDateTime& ora, const CeasCamera& ceas)
{
    const QDate d = ora.date();
    if (!d.isValid())
        return QString();
    if (d == ceas.azi())
        return oraScurta(ora);
    const QTime t = ora.time();
    return QString::number(d.day()) + u'.' + doua(d.month()) + u' ' + doua(t.hour()) + u':' + doua(t.minute());
}

QString lunaScurta(int luna)
{
    static const std::array<QString, 12> luni {
        QStringLiteral("ian"), QStringLiteral("feb"), QStringLiteral("mar"), QStringLiteral("apr"),
        QStringLiteral("mai"), QStringLiteral("iun"), QStringLiteral("iul"), QStringLiteral("aug"),
        QStringLiteral("sep"), QStringLiteral("oct"), QStringLiteral("nov"), QStringLiteral("dec")};
    // The range is tested first because at() throws for an index outside 0 to 11; month 3 reads
    // index 2, "mar".
    return luna >= 1 && luna <= 12 ? luni.at(luna - 1) : QString();
}

QString ziTitlu(const QDateTime& ora, const CeasCamera& ceas)
{
    const QDate d = ora.date();
    if (!d.isValid())
        return QString();
    const QString zi = QString::number(d.day()) + u' ' + lunaScurta(d.month()) + u' ' + QString::number(d.year());
    // Read once, so both comparisons below use the same day even if midnight passes between them.
    const QDate azi = ceas.azi();
    if (d == azi)
        return QStringLiteral("Azi · ") + zi;
    // addDays crosses month and year ends: when today is 1 January 2026, 31 December 2025 matches.
    if (d == azi.addDays(-1))
        return QStringLiteral("Ieri · ") + zi;
    return zi;
}
