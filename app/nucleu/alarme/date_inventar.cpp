/*
 * Formats dates and times from the fields a QDateTime already holds, without converting them.
 */
#include "nucleu/alarme/date_inventar.h"

QString _d2(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

namespace {

QString ora(const QDateTime& t) { return _d2(t.time().hour()) + u':' + _d2(t.time().minute()); }

} // namespace

QString invData(const QDateTime& t)
{
    if (!t.isValid())
        return {};
    const QDate d = t.date();
    return _d2(d.day()) + u'.' + _d2(d.month()) + u'.' + QString::number(d.year());
}

QString invDataOra(const QDateTime& t, const Ceas& ceas)
{
    if (!t.isValid())
        return {};
    // Only the clock's time is made local; converting `t` as well could move a camera's wall-clock
    // value to another day.
    if (t.date() == ceas.acum().toLocalTime().date())
        return QStringLiteral("azi, ") + ora(t);
    return invData(t) + u' ' + ora(t);
}
