#pragma once
// The camera screen's searches and kept clips without widgets: the plate typed by the user as
// it is searched, the texts of the searches, how a search result is titled and dated, where a
// chosen result takes the screen, the explanation of a kept clip still being prepared, and the
// file name of a downloaded kept clip; and the search itself.
//
//   normalizeazaPlacuta(u"b-12 x")                    // "B12X"
//   tintaRezultat(rezultat, tz)                       // {2026-03-02, 32397} for 09:00:00
//   numeFisierClip(u"Curte / Spate 2", 17)            // "ostrel-Curte-Spate-2-clip-17.mp4"
//
// A search result is one object of the "evenimente" reply as it came; every field may be
// missing or of another type, which reads as empty. Its `ora` is the camera's wall-clock time
// (data_ora.h), never converted. Pure functions but the search, which posts "evenimente";
// cost: one parse of `ora` per call.
#include "nucleu/evenimente/cerere_evenimente.h"

#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace QCoro { template <typename T> class Task; }

namespace cautari {

// Upper case, then every character outside A–Z and 0–9 removed.
QString normalizeazaPlacuta(const QString& text);
// The shortest plate that is searched.
inline constexpr int placutaMinima = 2;
// How far back a plate is searched: the day 90 days (7776000 s) before `azi`.
QDate inceputCautarePlacuta(QDate azi);

// The plate search's title, "Număr „B12X”", and its text for no results.
QString titluCautarePlacuta(const QString& placuta);
QString golCautarePlacuta(const QString& placuta);

// The result's `placuta`; when empty, its `descriere` without its leading label (everything up
// to the first colon and the blanks after it).
QString titluRezultat(const QJsonObject& rezultat);
// The result's `ora` as a camera wall-clock date-time; nothing when it does not read.
std::optional<QDateTime> oraRezultat(const QJsonObject& rezultat, int tz);
// "2 mar 2026 · 09:00:00"; "" when `ora` does not read.
QString subtitluRezultat(const QJsonObject& rezultat, int tz);

// Where a chosen result takes the screen: its date, and its second of the day less 3, within
// 0 … 86399. Nothing when `ora` does not read.
struct TintaRezultat {
    QDate zi;
    int secunda = 0;
    bool operator==(const TintaRezultat&) const = default;
};
std::optional<TintaRezultat> tintaRezultat(const QJsonObject& rezultat, int tz);

// The results of a search sent as "evenimente" (the camera screen's plate and face searches),
// each object as it came; an element that is not an object is left out. A reply without the
// list is not one of the backend's: ApiError (code 0, the events' generic text). Throws
// ApiError.
QList<QJsonObject> rezultateDin(const QJsonObject& raspuns);
QCoro::Task<QList<QJsonObject>> cereRezultate(CerereEvenimente chei);

// The message of a tap on a kept clip still being prepared: its preparation text ("Se
// pregătește…" without one), then how it will show when ready.
QString textMarcajInLucru(const QString& text);

// "ostrel-" + the camera's name with every run of characters outside A–Z, a–z and 0–9 made one
// "-" + "-clip-" + id + ".mp4".
QString numeFisierClip(const QString& numeCamera, qint64 id);

} // namespace cautari
