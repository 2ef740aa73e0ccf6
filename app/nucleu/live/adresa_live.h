#pragma once
// Which address a live picture opens, as a pure function of the camera, the quality asked of
// the picture and the player's HD state; and the cache-buster of a restarted HLS address.
//
//   const AdresaAleasa a = adresaLive(camera, calitate, {.peHd = peHd, .esuat = esuat,
//                                                         .autoHd = [&] { return estimare(); }});
//   for (const QString& s : a.refuzate) ...report the refused scheme...
//   open(cuReluare(a.adresa, reia, acum));
//
// Rules:
// - Only http and https addresses with a host reach a player; any other non-empty address is
//   refused: it counts as none, and its scheme (lower case, at most 16 characters; never the
//   address, which carries the media token) is listed in `refuzate` for the caller to report.
// - SD: the camera's `mp4` when permitted, else its `hls` when permitted, else none.
// - HD: the first non-empty of `mp4_hd`, `mp4_max`, `hls_hd`, when permitted (a refused first
//   one is not replaced by the next), else none.
// - HD is allowed now when the camera's HD has not failed in this run and the quality is Hd,
//   or Auto while the bandwidth rule (`autoHd`) allows it; Sd never.
// - A start opens the HD address when the player is on HD, HD is allowed and the camera has an
//   HD address; else the SD address. The bandwidth rule is asked only when it decides, and the
//   SD address is read only when the HD one is not taken (so only the addresses considered can
//   be refused).
// - A restarted (`reia`) HLS address (".m3u8") gets "r=<milliseconds of now>" after "?" or "&";
//   any other address, or a first start, opens as it is.
#include "nucleu/live/calitate.h"
#include "nucleu/modele.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace live {

struct AdresaAleasa {
    QString adresa;        // "" for none
    QStringList refuzate;  // the schemes refused on the way, in order
    bool operator==(const AdresaAleasa&) const = default;
};

// The scheme of `adresa` when it is refused; nothing for a permitted or empty address.
std::optional<QString> schemaRefuzata(const QString& adresa);

AdresaAleasa adresaSd(const Camera& camera);
AdresaAleasa adresaHd(const Camera& camera);

// The player's HD state.
struct StareHd {
    bool peHd = false;             // the player plays (or is switching to) its HD address
    bool esuat = false;            // the camera's HD failed in this run
    std::function<bool()> autoHd;  // under Auto, whether the bandwidth allows HD (unset: no)
};
// Whether HD is allowed now (the rule above), for `calitate`.
bool hdPermis(Calitate calitate, const StareHd& hd);

// The address a start opens, before the stream plumbing.
AdresaAleasa adresaLive(const Camera& camera, Calitate calitate, const StareHd& hd);

// The address opened by a start: with the cache-buster when `reia` and it is HLS.
QString cuReluare(const QString& adresa, bool reia, qint64 msAcum);

} // namespace live
