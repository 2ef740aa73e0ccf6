#pragma once
// Actions on a recorded interval kept on the server: keep a copy ("salveaza"), keep a locked
// copy ("blocheaza"), delete the interval everywhere ("sterge"), and release a kept interval
// ("deblocheaza"), all through the backend action "fragment_actiune". Here live the rules and
// texts that the interval dialog and the release dialog show, the request bodies, and the two
// calls; the dialogs themselves are in ecrane/camera/fragment_dialog.h.
//
//   if (fragmentPosibil(*camera)) ...                  // offer the dialog at all
//   const QString m = co_await actioneazaFragment(*camera, de, pana, QStringLiteral("salveaza"));
//
// Times are naive wall-clock values (a QDateTime in Qt::UTC whose fields are the recording's
// wall clock, as the timeline shows it): neither the machine's zone nor a daylight-saving
// change moves them, so an interval across the change has its true length and every start
// text can be represented. The rights only shape the dialog; the backend enforces them.
#include "nucleu/eroare_api.h"
#include "nucleu/modele.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <QCoroTask>

#include <optional>

namespace inregistrari {

// The capability set holds "frag_blocare" (keep: save and lock) or "frag_stergere" (delete).
bool fragmentPermis(const Camera& camera);
// The dialog is offered: the camera has a right, or its id has the cloud prefix "isup_" (the
// dialog then explains that the right is missing).
bool fragmentPosibil(const Camera& camera);

// The start text YYYYMMDDTHHMMSS (anything after the 15th character ignored) as a naive
// date-time; nothing when it does not match or names no real date or time.
std::optional<QDateTime> _dinStart(const QString& start);
// YYYYMMDDTHHMMSS of a naive date-time: the year as a plain number, the other fields two digits.
QString _laStart(const QDateTime& t);
// The first start of the dialog: the start text read, or the five minutes before the
// camera-local now `acumLocal` when it does not match.
QDateTime startInitial(const QString& start, const QDateTime& acumLocal);

// Whole seconds from `de` to `pana`; zero or negative when the end is not after the start.
qint64 _durata(const QDateTime& de, const QDateTime& pana);

inline constexpr qint64 durataMinima = 10;
inline constexpr qint64 durataMaxima = 21600;
// The duration line: "Durata: 1 h 2 min 5 s · cel mult 6 ore; …" or, at zero or below,
// "Sfârșitul trebuie să fie după început."
QString textDurata(qint64 durata);
// The line is red below 1 s and above 6 hours.
bool durataRosie(qint64 durata);
// The local check before a request: throws ApiError with code 400 and the text of the 10 s to
// 6 hours rule (an empty body) when `durata` is outside 10..21600.
void verificaDurata(qint64 durata);

// The request to act on an interval: `camera`, `start` (_laStart), `durata`, `actiune`.
QJsonObject corpActiune(const QString& camera, const QDateTime& de, qint64 durata, const QString& actiune);
// The release of a kept interval: its `camera` and `id` exactly as the backend gave them.
QJsonObject corpEliberare(const QJsonValue& camera, const QJsonValue& id);

// Sends an action on the interval (after the local check, which throws without a request);
// answers the reply's `mesaj`, "Gata." when it has none. Failures arrive as ApiError.
QCoro::Task<QString> actioneazaFragment(QString camera, QDateTime de, QDateTime pana, QString actiune);
// Releases one kept interval: `salvare` holds its `camera` and `id` as the backend gave them
// (an entry of the limit reply, or a kept clip's mark). Answers the reply's `mesaj`, "Gata."
// when it has none; failures arrive as ApiError.
QCoro::Task<QString> elibereazaFragment(QJsonObject salvare);

// A refusal at the limit of kept intervals: code 409 with `limita` true in the body.
bool esteLimita(const ApiError& e);
// The kept intervals of that refusal (the body's `salvate`, its objects only; absent: none).
QList<QJsonObject> salvateDin(const ApiError& e);

// One entry of the release dialog, as shown.
struct SalvareAfisata {
    bool salvat = false; // `tip` "salvat" (a saved copy); anything else is a locked copy
    QString titlu;       // start · length
    QString subtitlu;    // the camera identifier, readable
};
SalvareAfisata afiseazaSalvare(const QJsonObject& salvare);
// "YYYY-MM-DD HH:MM:SS" (or with "T") as DD.MM HH:MM; anything that does not parse as it came.
QString textStartSalvare(const QString& start);
// Under an hour: minutes rounded up, " min" (61 s → "2 min"); else hours with one decimal and
// a decimal comma, " h" (5400 s → "1,5 h").
QString textLungime(double secunde);
// The camera identifier without "isup_" and with "_c" read as " · camera ".
QString textCameraSalvare(const QString& camera);

} // namespace inregistrari
