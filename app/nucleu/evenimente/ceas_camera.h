#pragma once
// Camera-local time as the event lists show it. The installation's clock is UTC plus the
// site's offset (`AppState.tz`); the present comes from an injectable `Ceas`, so tests move
// it by hand. Values are naive wall-clock QDateTimes (Qt::UTC holding the camera-local fields,
// see data_ora.h); the machine's own time zone is never consulted, so neither a different
// zone on the machine nor a daylight-saving change there moves a date.
#include <QDate>
#include <QDateTime>
#include <QString>

class AppState;
class Ceas;

struct CeasCamera {
    const Ceas* ceas = nullptr; // not owned; nullptr reads the system clock
    int tz = 7200;              // seconds east of UTC

    // The session's clock and offset.
    static CeasCamera al(const AppState& stare);

    // The present camera-local time, and its date.
    QDateTime acum() const;
    QDate azi() const;
};

// "HH:MM:SS", each part two digits, 24-hour; the fields of `ora` as they are.
QString oraScurta(const QDateTime& ora);

// The time of a row of the live event panel: "HH:MM:SS" when `ora`'s date is the camera-local
// date of today, else the day without a leading zero, ".", the two-digit month, a blank and
// "HH:MM" ("3.07 14:05"); "" for an invalid value. Today is the camera's, never the machine's:
// near midnight the two differ when the machine is in another zone.
QString oraRand(const QDateTime& ora, const CeasCamera& ceas);

// The month's abbreviation, January = 1: "ian", "feb", "mar", "apr", "mai", "iun", "iul",
// "aug", "sep", "oct", "nov", "dec"; "" outside 1 to 12.
QString lunaScurta(int luna);

// The day heading of event lists: "7 mar 2026", prefixed by "Azi · " when `ora`'s date is
// the camera-local date of today and by "Ieri · " when it is the day before; "" for an invalid
// value. Dates are compared as calendar dates.
QString ziTitlu(const QDateTime& ora, const CeasCamera& ceas);
