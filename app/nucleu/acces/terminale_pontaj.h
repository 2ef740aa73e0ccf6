#pragma once
// The attendance terminals and groups: the texts of a group's card and of its terminals' rows,
// the terminal's and the group's dialogs, and the three changes ("pontaj_terminal",
// "pontaj_grup", "pontaj_grup_sterge"), whose replies are not read.
//
//   auto t = acces::trimiteSchimbare(u"pontaj_grup"_s, acces::corpGrup(std::nullopt, nume, u"10"_s, true));
//   co_await t;   // or ApiError
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace QCoro { template <typename T> class Task; }

namespace acces {

// The three roles in the order offered: the value sent and the choice in the terminal dialog.
const QList<std::pair<QString, QString>>& alegeriRol();
// A role as its terminal's row shows it: "intrare și ieșire", "doar intrare", "doar ieșire";
// "" for a role outside the three.
QString textRol(const QString& rol);

// The group card's muted line: "N terminale · M angajați", then " · alarmă în afara
// programului" when `alarma`, then " · toleranță N min" when `toleranta_min` is above 0.
QString textGrup(const QJsonObject& grup);
// Whether the group may be deleted from here: not the default one, and neither terminals nor
// employees.
bool grupGolStergibil(const QJsonObject& grup);

// A terminal's row subtitle, up to three lines: the role and " · " + the place; "știe: " and
// its capabilities ("se citește la prima conectare" while they are unknown), " · prin tunel"
// for a tunnelled one; its state text when there is one.
QString subtitluTerminal(const QJsonObject& terminal);
// The terminal dialog's note about the reports for the place typed ("<loc>" while empty).
QString notaLoc(const QString& loc);
inline const QString notaMutare = QStringLiteral(
    "Mutat în alt grup, terminalul primește angajații noului grup, iar cei ai grupului vechi sunt scoși de pe el.");
inline const QString textTerminaleNoi = QStringLiteral(
    "Terminalele de acces și videointerfoanele noi intră singure în primul grup. Grupuri separate au sens pentru "
    "sedii diferite: angajații unui grup ajung doar pe terminalele lui.");

// The changes' parameters. The tolerance typed is read as a whole number, 0 when it is not one;
// `id` only for an existing group; the name and the place are sent trimmed.
QJsonObject corpTerminal(const QString& deviceId, const QString& rol, const QString& loc, qint64 grupId);
QJsonObject corpGrup(std::optional<qint64> id, const QString& nume, const QString& toleranta, bool alarma);
QJsonObject corpStergeGrup(qint64 id);
// Sends one change; throws ApiError.
QCoro::Task<void> trimiteSchimbare(QString actiune, QJsonObject parametri);

} // namespace acces
