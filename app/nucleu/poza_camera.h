#pragma once
// The snapshot request of a camera's media service: one still picture as JPEG bytes, from
// `pb` + "/pbapi/snap" with the camera and its viewing token as query keys. Used by the
// thumbnail cache and by the saving of a photo, each with its own floor on the body's size.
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

// An accepted snapshot answer: status 200, at least `minim` bytes, starting with 0xFF 0xD8
// (the start of a JPEG picture).
bool pozaAcceptata(int status, const QByteArray& corp, qsizetype minim);

// Sends the GET and waits for the whole answer, at most `termen` (the request is aborted when
// it passes). The body when the answer is accepted (see pozaAcceptata); nothing on any failure:
// an invalid or non-http(s) address, the network, the time limit, a refused answer.
QCoro::Task<std::optional<QByteArray>> cerePoza(QUrl adresa, qsizetype minim, std::chrono::milliseconds termen);

} // namespace live
