#pragma once
// The texts and numbers of camera-local time that the recorded day uses. Everything works on
// naive wall-clock values (a QDate, or a QDateTime in Qt::UTC whose fields are the camera's
// wall clock, as data_ora.h hands them out): the machine's time zone is never consulted, so
// neither the zone the machine runs in nor a daylight-saving change moves a day or a second.
// The day model (model_zi.h) holds the instance forms that read its day and its clock.
#include <QDate>
#include <QDateTime>
#include <QString>

namespace inregistrari {

// hour × 3600 + minute × 60 + second of `t`'s own fields (the date is ignored).
int _secZi(const QDateTime& t);

// "HH:MM:SS" of a second count: two-digit s div 3600 (not wrapped at 24), two-digit minutes
// and seconds. `_hms(3661)` is "01:01:01".
QString _hms(int s);

// "YYYY-MM-DD" (the "fragmente" request's `zi`).
QString textZi(QDate zi);
// "YYYYMMDD" (the media service's `day`).
QString textZiCompact(QDate zi);
// "YYYYMM" (the media service's `month`, the month cache's key).
QString textLuna(QDate zi);

// The start text of a recorded moment for the media service: YYYYMMDD, "T", `_hms(secunda)`
// without its colons, "Z" (a literal Z: the time is the camera's wall clock).
// textStart(5 March 2025, 25689) is "20250305T070809Z".
QString textStart(QDate zi, int secunda);

// The last second that can be shown on `zi` when the camera's wall clock reads `acum`: on
// that day, _secZi(acum) clamped to 0..86399; on any other day 86399.
int limitaZi(QDate zi, const QDateTime& acum);

} // namespace inregistrari
