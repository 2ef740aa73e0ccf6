/*
 * Builds tile addresses from a host setting and a fixed path per source; the caller may supply the
 * host to spare a settings lookup per tile.
 */
#include "nucleu/harta/surse_harta.h"

#include "nucleu/setari.h"

int zoomNativ(SursaHarta sursa) { return sursa == SursaHarta::strada ? 19 : 18; }

QString gazdaSursa(SursaHarta sursa)
{
    // The overlay has no key of its own: it shares the imagery host.
    return Setari::text(sursa == SursaHarta::strada ? QStringLiteral("harta/strada") : QStringLiteral("harta/imagini"))
        .trimmed();
}

QString adresaDala(SursaHarta sursa, int z, int x, int y)
{
    const QString gazda = gazdaSursa(sursa);
    return gazda.isEmpty() ? QString() : adresaDala(sursa, z, x, y, gazda);
}

QString adresaDala(SursaHarta sursa, int z, int x, int y, const QString& gazda)
{
    const QString Z = QString::number(z), X = QString::number(x), Y = QString::number(y);
    switch (sursa) {
    case SursaHarta::imagini:
        // Row before column here: z 12, x 2300, y 1480 ends in 12/1480/2300.
        return u"https://" + gazda + u"/ArcGIS/rest/services/World_Imagery/MapServer/tile/" + Z + u'/' + Y + u'/' + X;
    case SursaHarta::suprapunere:
        return u"https://" + gazda + u"/ArcGIS/rest/services/Reference/World_Transportation/MapServer/tile/" + Z + u'/'
            + Y + u'/' + X;
    case SursaHarta::strada:
        // Column before row, unlike the other two sources: the same tile ends in 12/2300/1480.png.
        return u"https://" + gazda + u"/rastertiles/voyager/" + Z + u'/' + X + u'/' + Y + u".png";
    }
    return {};
}
