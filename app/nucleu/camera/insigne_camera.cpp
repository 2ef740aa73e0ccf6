/*
 * Turns camera state, speeds and second counts into display strings plus two drawing flags,
 * keeping nothing between calls.
 */
#include "nucleu/camera/insigne_camera.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

AntetCamera antetCamera(const Camera& c)
{
    QStringList parti;
    // A device named like the camera falls through to the group, so the subtitle does not repeat
    // that name.
    if (!c.numeEchipament().isEmpty() && c.numeEchipament() != c.nume())
        parti << c.numeEchipament();
    else if (!c.grupNume().isEmpty())
        parti << c.grupNume();
    // Private is tested first, so a private camera reads "mod privat" whether or not it is online.
    parti << (c.privat() ? QStringLiteral("mod privat") : c.online() ? QStringLiteral("online") : QStringLiteral("fără internet"));
    return {.subtitlu = parti.join(QStringLiteral(" · ")), .ambra = c.privat() || !c.online(), .ochiTaiat = c.privat()};
}

QString restInsignaLive(bool peHd, double bps, const QString& vitezaText)
{
    // The negated comparison also stops NaN, which `bps <= 0` would let through.
    if (!(bps > 0))
        return {};
    return QStringLiteral("  ") + (peHd ? QStringLiteral("HD") : QStringLiteral("SD")) + QStringLiteral(" · ") + vitezaText;
}

QString textViteza(double viteza)
{
    // Needs its own case because llround rounds halves away from zero and would give "1".
    if (viteza == 0.5)
        return QStringLiteral("0.5");
    return QString::number(std::llround(viteza));
}

QString textInsignaRedare(int secunda, double viteza)
{
    // 86399 is 23:59:59, which keeps the hours at two digits; 50531 gives 14, 842 % 60 = 2 and 11.
    const int s = std::clamp(secunda, 0, 86399);
    QString t = QStringLiteral("%1:%2:%3")
                    .arg(s / 3600, 2, 10, QChar(u'0'))
                    .arg(s / 60 % 60, 2, 10, QChar(u'0'))
                    .arg(s % 60, 2, 10, QChar(u'0'));
    if (viteza != 1.0)
        t += QStringLiteral(" · ") + textViteza(viteza) + QStringLiteral("×");
    return t;
}

QString textFilmare(qint64 secunde)
{
    // Minutes are not wrapped into hours: 3725 s reads 62:05.
    const qint64 s = std::max<qint64>(0, secunde);
    return QStringLiteral("● Filmează %1:%2").arg(s / 60, 2, 10, QChar(u'0')).arg(s % 60, 2, 10, QChar(u'0'));
}

QString textCloud(bool cloudHd, bool echipamentNuRaspunde)
{
    if (cloudHd)
        return QStringLiteral("Din cloud Ostrel · clipul detecției");
    if (echipamentNuRaspunde)
        return QStringLiteral("Din cloud Ostrel · echipamentul nu răspunde");
    return QStringLiteral("Din cloud Ostrel");
}
