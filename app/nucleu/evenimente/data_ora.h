#pragma once
// The one reader of date-time texts from the backend and the cameras' media services (event
// times, recorded intervals, clips). Everything it returns is camera wall-clock time.
//
// Accepted forms, after leading and trailing white space is removed:
//   YYYY-MM-DD
//   YYYY-MM-DD{"T"|" "}hh:mm[:ss[.f…]][zone]        zone: "Z" | ±hh:mm | ±hhmm
// with ASCII digits only, a real calendar date and hours 00-23, minutes and seconds 00-59.
// Fractions of any length are cut to the millisecond, never rounded up into the next second.
// Anything else is unreadable.
//
// A text without a zone is the camera's wall-clock time and is kept as written. A text with a
// zone names an instant; it becomes the camera's wall clock by adding the site's offset from
// UTC (`AppState.tz`), so that every view reads one time model.
//
// The value is naive: a QDateTime in Qt::UTC whose date and time fields are the camera-local
// ones. It never passes through the machine's time zone, so a wall-clock time that the
// machine's zone skips or repeats (a daylight-saving change) stays as written. Never turn it
// with toLocalTime(), and compare it with the present only through CeasCamera.
//
// QDateTime::fromString(Qt::ISODate) is not a substitute: it accepts other forms and reads a
// text without a zone in the machine's zone.
#include <QDateTime>
#include <QStringView>

#include <optional>

// The camera wall-clock value of `text`, or nothing when it is not one of the forms above.
// `tzSecunde` is the site's offset from UTC in seconds; only zoned texts use it.
std::optional<QDateTime> citesteDataOra(QStringView text, int tzSecunde);
