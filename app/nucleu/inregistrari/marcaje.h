#pragma once
// The intervals that the server keeps for a camera (kept, locked, deleted or being prepared),
// as the backend's "fragmente_lista" reply lists them for every day, placed on one shown day;
// and the short text of an interval being prepared.
//
//   QList<Marcaj> m = citesteMarcaje(raspuns, QDate(2026, 3, 29), tz);
//
// Placing on the day uses the wall-clock fields only, never the machine's time zone nor a
// daylight-saving rule: an interval's second is h × 3600 + m × 60 + s of its time, plus 86400
// for each day after the shown date (minus for each day before). So on the days on which the
// site's clocks change, every interval keeps the seconds that its texts show, and a time that
// a clock change skips still reads.
#include <QDate>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace inregistrari {

// One kept interval of the shown day.
struct Marcaj {
    int de = 0;        // start second, at least 0
    int pana = 0;      // end second, at most 86400
    QString stare;     // "sters", "lucru", "salvat" or "blocat"
    qint64 id = 0;     // the interval's id on the server
    QString text;      // for "lucru": the preparation text (_textLucru); else ""

    friend bool operator==(const Marcaj&, const Marcaj&) = default;
};

inline const QString stareSters = QStringLiteral("sters");
inline const QString stareLucru = QStringLiteral("lucru");
inline const QString stareSalvat = QStringLiteral("salvat");
inline const QString stareBlocat = QStringLiteral("blocat");

// The kept intervals of the reply that fall on the camera-local date `zi`, in the reply's
// order. A missing `fragmente` reads as empty; one that is not a list throws EroareFormat
// (nucleu/modele.h). Each entry: `de` and `pana` read from their first 19 characters, trimmed
// (a date and a time to the second, see data_ora.h; a time with a zone is turned to the
// camera's wall clock with the site's offset `tz`); the state is the first of the flags
// `sters`, `in_lucru`, `salvat`, `blocat` that is true; `id` a number taken as an integer.
// Skipped one by one: an entry that is not an object, whose times do not read, that has no
// state or no numeric id, or that lies outside the day (end < 1 or start > 86399). Kept ones
// are clamped to [0, 86400].
QList<Marcaj> citesteMarcaje(const QJsonObject& raspuns, QDate zi, int tz);

// The preparation text of an interval in work, from its `stare`: with m = the first match of
// "gata în ~N min", "În coadă" (+ " · " + m) when `stare` starts with "în coadă", else
// "Se pregătește…" (+ " " + the first "N%") (+ " · " + m).
QString _textLucru(const QString& stare);

} // namespace inregistrari
