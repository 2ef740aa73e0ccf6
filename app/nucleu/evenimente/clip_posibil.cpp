#include "nucleu/evenimente/clip_posibil.h"

#include "nucleu/evenimente/eveniment.h"
#include "nucleu/modele.h"

namespace {

QString doua(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

} // namespace

std::optional<QString> startClip(const Eveniment& eveniment, int tz)
{
    const std::optional<QDateTime> ora = eveniment.oraCitita(tz);
    if (!ora)
        return std::nullopt;
    // The value is naive (its fields are the camera's wall clock, held as UTC), so the
    // subtraction never meets a daylight-saving change.
    const QDateTime s = ora->addSecs(-8);
    const QDate d = s.date();
    const QTime t = s.time();
    return QString::number(d.year()) + doua(d.month()) + doua(d.day()) + u'T' + doua(t.hour()) + doua(t.minute())
        + doua(t.second()) + u'Z';
}

bool clipPosibil(const Eveniment& eveniment, const Camera* camera, int tz)
{
    const QString clasa = eveniment.clasa();
    if (clasa == u"online" || clasa == u"offline" || clasa == u"eroare")
        return false;
    if (!eveniment.clip().isEmpty())
        return true;
    if (!camera || !camera->can(QStringLiteral("playback")))
        return false;
    return startClip(eveniment, tz).has_value();
}
