#pragma once
// The rules of the recorded day that the playback engine reads, on the day model's lists:
// which cloud recording covers a second, whether a second lies in a recorded segment, and a
// second moved onto recorded time when no class filter is chosen. Pure functions.
#include "nucleu/inregistrari/tipuri_zi.h"

#include <QList>

#include <optional>

namespace redare {

// The cloud recording at second `s`: among the "cloudhd" entries first, then the "cloud" ones,
// the first with de − 2 ≤ s < pana; nothing when none.
std::optional<inregistrari::SegmentCloud> cloudLa(const QList<inregistrari::SegmentCloud>& cloud, int s);

// Whether `s` lies in one of `segmente` for the choice of a source: de − 2 ≤ s < pana.
bool inSegment(const QList<inregistrari::Interval>& segmente, int s);

// `s` moved onto recorded time, without a class filter: `s` itself when the segments are
// undetermined or empty or one holds it (de ≤ s < pana); else the first segment start after
// `s`; else, when no segment starts after it, the last segment end minus 10 s. The result is
// clamped to 0..`limita`.
int aliniaza(const std::optional<QList<inregistrari::Interval>>& segmente, int s, int limita);

} // namespace redare
