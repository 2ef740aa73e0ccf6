#pragma once
// The snapshot request of a camera's media service: one still picture as JPEG bytes, from
// `pb` + "/pbapi/snap" with the camera and its viewing token as query keys. Used by the
// thumbnail cache and by the saving of a photo, each with its own floor on the body's size, and
// for the photos of events, which are fetched the same way.
//
// A body is held in memory only up to a cap, checked while it arrives (its announced length
// first, then the bytes read): past it the request is aborted and nothing is returned.
//
// The request goes through the program's HTTP factory (PinOstrel), so its trust and redirect
// rules are those of every other request. The address carries the media token: it is never
// logged, and anything that has to report it passes it through `redacteaza` first.
#include <QByteArray>
#include <QString>
#include <QUrl>

#include <chrono>
#include <optional>

namespace QCoro { template <typename T> class Task; }

namespace live {

// `pb` followed by "/pbapi/snap", with the query `cam` = `id` and `t` = `tok` in place of any
// query that `pb` had. Every value is percent-encoded whole ("+", "&", "=" and "%" included),
// so the service reads back exactly `id` and `tok`. An invalid `pb` gives an invalid address.
QUrl adresaPoza(const QString& pb, const QString& id, const QString& tok);

// The cap of a picture's body: 8 MiB. A camera's still JPEG at 4K is a few hundred kB (2–3 MB
// at the highest quality); a 12-megapixel still stays well below it.
inline constexpr qsizetype maximPoza = 8 * 1024 * 1024;

// An accepted snapshot answer: status 200, at least `minim` bytes, starting with 0xFF 0xD8
// (the start of a JPEG picture).
bool pozaAcceptata(int status, const QByteArray& corp, qsizetype minim);

// Sends the GET and waits for the whole answer, at most `termen` (the request is aborted when
// it passes) and at most `maxim` bytes (the request is aborted as soon as its announced length
// or its bytes pass it). The body when the answer is accepted (see pozaAcceptata); nothing on
// any failure: an invalid or non-http(s) address, the network, the time limit, a body past
// the cap, a refused answer.
QCoro::Task<std::optional<QByteArray>> cerePoza(QUrl adresa, qsizetype minim, std::chrono::milliseconds termen,
                                                qsizetype maxim = maximPoza);

} // namespace live
