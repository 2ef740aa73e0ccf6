/*
 * Picks the URL a start opens and marks restarted HLS ones against caching. adresaLive tries
 * adresaHd when hdPermis agrees, then falls back to adresaSd; both pass candidates through ia,
 * which either fills `adresa` or adds to `refuzate`. Nothing is kept between calls.
 */
#include "nucleu/live/adresa_live.h"

#include <QUrl>

namespace live {

std::optional<QString> schemaRefuzata(const QString& adresa)
{
    if (adresa.isEmpty())
        return std::nullopt;
    const QUrl u(adresa, QUrl::StrictMode);
    const QString schema = u.scheme().toLower();
    if (u.isValid() && (schema == u"http" || schema == u"https") && !u.host().isEmpty())
        return std::nullopt;
    return schema.left(16);
}

namespace {

// `adresa` when permitted, noting its scheme when refused.
bool ia(const QString& adresa, AdresaAleasa& a)
{
    if (adresa.isEmpty())
        return false;
    if (const std::optional<QString> s = schemaRefuzata(adresa)) {
        a.refuzate << *s;
        return false;
    }
    a.adresa = adresa;
    return true;
}

} // namespace

AdresaAleasa adresaSd(const Camera& camera)
{
    AdresaAleasa a;
    if (!ia(camera.mp4(), a))
        ia(camera.hls(), a);
    return a;
}

AdresaAleasa adresaHd(const Camera& camera)
{
    AdresaAleasa a;
    for (const QString* adresa : {&camera.mp4Hd(), &camera.mp4Max(), &camera.hlsHd()})
        if (!adresa->isEmpty()) {
            ia(*adresa, a);
            break;
        }
    return a;
}

bool hdPermis(Calitate calitate, const StareHd& hd)
{
    if (hd.esuat)
        return false;
    if (calitate == Calitate::Hd)
        return true;
    return calitate == Calitate::Auto && hd.autoHd && hd.autoHd();
}

AdresaAleasa adresaLive(const Camera& camera, Calitate calitate, const StareHd& hd)
{
    AdresaAleasa a;
    if (hd.peHd && hdPermis(calitate, hd)) {
        a = adresaHd(camera);
        if (!a.adresa.isEmpty())
            return a;
    }
    const AdresaAleasa sd = adresaSd(camera);
    // Only the address is replaced, so a scheme refused on the HD try stays listed ahead of the SD
    // ones.
    a.adresa = sd.adresa;
    a.refuzate += sd.refuzate;
    return a;
}

QString cuReluare(const QString& adresa, bool reia, qint64 msAcum)
{
    if (!reia || !adresa.contains(u".m3u8"))
        return adresa;
    // With msAcum 5000, "a.m3u8?t=1" becomes "a.m3u8?t=1&r=5000".
    return adresa + (adresa.contains(u'?') ? u'&' : u'?') + QStringLiteral("r=") + QString::number(msAcum);
}

} // namespace live
