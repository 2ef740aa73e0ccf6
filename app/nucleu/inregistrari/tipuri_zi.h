#pragma once
// The plain values of a recorded day that the media-service client, the readers of the
// backend's day descriptions and the day model pass around.
//
// Every time here is a whole number of seconds since midnight of the day it belongs to, on the
// camera's wall clock (UTC plus the site's offset), normally 0 to 86400. Numbers that the
// media service or the backend send are "taken as integers": a JSON number loses its fraction
// (towards zero) and is held within ±2^30, so that no later sum or difference of two of them
// can overflow, whatever a reply holds.
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

namespace inregistrari {

// One stretch of the day: [de, pana].
struct Interval {
    int de = 0;
    int pana = 0;

    friend bool operator==(const Interval&, const Interval&) = default;
};

// One cloud recording of the day: [de, pana], its kind (`felCloud` or `felCloudHd`) and the
// name of its file without ".mp4", as the media service sent it. The name is checked only when
// an address is built from it (adrese_media.h).
struct SegmentCloud {
    int de = 0;
    int pana = 0;
    QString fel;
    QString fisier;

    friend bool operator==(const SegmentCloud&, const SegmentCloud&) = default;
};

inline const QString felCloud = QStringLiteral("cloud");
inline const QString felCloudHd = QStringLiteral("cloudhd");

// A JSON number taken as an integer (see above); nothing for any other JSON value.
std::optional<int> caIntreg(const QJsonValue& v);

// A JSON list of [de, pana, ...] number pairs (further elements are ignored) as intervals;
// nothing when `v` is not such a list.
std::optional<QList<Interval>> caIntervale(const QJsonValue& v);

} // namespace inregistrari
