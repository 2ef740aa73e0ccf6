#pragma once
// The account's devices (recorders, cameras on their own, intercoms, alarm panels) as the
// backend's "echipamente" lists them, and the arming of several at once ("armare").
//
// A device stays the JSON map that arrived: pages that change a device locally (its arming
// state after "armare") write into their own copy of the map, and a new read replaces it. The
// readers below are the one place that says what each key means, including when it is missing
// or of another type; a page never reads the map's keys itself.
//
//   const std::optional<QList<QJsonObject>> lista = co_await citesteEchipamente();  // ApiError
//   for (const QJsonObject& e : *lista)
//       if (!echipament::online(e)) ...
//
// Pure readers; the two requests post through the backend client and throw ApiError.
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace QCoro { template <typename T> class Task; }

namespace echipament {

// `id` in its text form (json::text: a whole number without decimals; "" when absent). Sent
// under `echipament` and compared with a camera's device identifier in this form.
QString id(const QJsonObject& e);
// `nume` in its text form, or the identifier's when `nume` is absent or null (what a row names
// the device by).
QString numeSauId(const QJsonObject& e);
// `nume` in its text form ("" when absent).
QString nume(const QJsonObject& e);
// Only the JSON true counts as connected; absent or any other value is offline.
bool online(const QJsonObject& e);
// Only the JSON false counts as disarmed; absent or any other value is armed.
bool armat(const QJsonObject& e);
// Whether the signed-in account holds right `drept` on the device: `perm` is a map and its
// value under `drept` is exactly the JSON true.
bool are(const QJsonObject& e, const QString& drept);

} // namespace echipament

// The devices of a reply to "echipamente": the list's elements that are objects, in order;
// nothing when the reply holds no list `echipamente`.
std::optional<QList<QJsonObject>> echipamenteDin(const QJsonObject& raspuns);
// Posts "echipamente" (no keys) and reads the reply. Throws ApiError.
QCoro::Task<std::optional<QList<QJsonObject>>> citesteEchipamente();

// The identifiers whose arming changed, from a reply to "armare" of several devices: the text
// form (echipament::id) of each element of its list `echipamente`, in order; none when it is
// not a list.
QStringList iduriArmate(const QJsonObject& raspuns);
// Posts "armare" {`echipamente`: the identifiers as texts, `armat`} and answers iduriArmate of
// the reply. Throws ApiError.
QCoro::Task<QStringList> armeazaEchipamente(QStringList iduri, bool armat);
