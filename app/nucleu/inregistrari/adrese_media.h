#pragma once
// The addresses of a camera media service's recording calls and files, built from parts and
// never by joining texts: every address starts from the camera's media base address `pb` (an
// http or https address with a host; anything else gives no address), every query value is
// percent-encoded whole ("&", "=", "+", "#", "%" and "/" included), and every path segment that
// comes from data (a camera id, a token, a file name, an interval id) is encoded on its own,
// so the service reads back exactly the value that was given, and nothing a value holds can
// add a segment, a query key or a fragment.
//
// Names that the media service or the backend handed out (a session name, a cloud file name)
// must pass `numeSigur` before they go into an address; otherwise the address is not built
// (an invalid QUrl) and the call is not made. Interval ids are integers by type; camera ids
// and tokens come from the account's own camera record.
//
// An address carries the camera's media token: it is never logged or reported; a failure
// names the call's path (for example "/pbapi/days") and nothing of the address.
#include <QList>
#include <QString>
#include <QStringView>
#include <QUrl>

#include <utility>

namespace inregistrari {

// A session name or file name fit for an address: 1 to 128 characters of A-Z, a-z, 0-9, ".",
// "_" and "-", with no ".." anywhere.
bool numeSigur(QStringView nume);

// `pb` + "/pbapi/" + `apel`, with the query keys in the order given (values encoded whole).
// Any query or fragment of `pb` is dropped; a path of `pb` is kept in front.
QUrl adresaApel(const QString& pb, QStringView apel, const QList<std::pair<QString, QString>>& interogare);

// `pb` + "/pbapi/drop?name=" + session + "&t=" + token. Invalid unless numeSigur(`nume`).
QUrl adresaDrop(const QString& pb, const QString& nume, const QString& tok);

// The MP4 file of a cloud recording, which the player opens directly:
// `pb` + "/pbapi/cloudf/" + camera id + "/" + token + "/" + file + ".mp4".
// Invalid unless numeSigur(`fisier`) and the camera id is not empty.
QUrl adresaFisierCloud(const QString& pb, const QString& camera, const QString& tok, const QString& fisier);

// The MP4 download of an interval kept on the server:
// `pb` + "/pbapi/fragf/" + interval id + "/" + camera id + "/" + token + "/descarca.mp4".
// Invalid for a negative id or an empty camera id.
QUrl adresaFisierPastrat(const QString& pb, qint64 idInterval, const QString& camera, const QString& tok);

// The stream address of a `create` reply's `cale`: an absolute http or https address as it
// is; otherwise a path under `pb`: `pb`'s address (without its query and fragment) with its
// path, then exactly one "/", then the path of `cale` (with or without its leading "/") and
// its query. So a base with a path keeps it: "http://m:81/media/cam7" and "/pbapi/hls/x.m3u8"
// give "http://m:81/media/cam7/pbapi/hls/x.m3u8", as do "http://m:81/media/cam7/" and
// "pbapi/hls/x.m3u8". Invalid: another scheme, "//host/...", an empty `cale`, a "." or ".."
// segment (also percent-encoded), or a `pb` that adresaApel would refuse.
QUrl adresaFlux(const QString& pb, const QString& cale);

// The pause and resume operations of a playback session.
enum class OpControl { Pauza, Reluare };

// The session control address of a stream address that holds both "/v2/playback/" and
// "/stream.mp4" in its path: the path up to "/stream.mp4", then "/ctl", with the query
// pid = `pid` and op = "pauza" or "reluare". Invalid for any other stream address, or unless
// numeSigur(`pid`). The stream address's own segments (its token among them) stay as encoded.
QUrl adresaControl(const QUrl& flux, const QString& pid, OpControl op);

} // namespace inregistrari
