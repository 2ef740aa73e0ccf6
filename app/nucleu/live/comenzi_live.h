#pragma once
// The device commands of the live views: a door relay, the pan-tilt-zoom movement and the
// camera's saved positions. Each is the backend action "comanda" with `echipament`,
// `actiune` and the sub-command's own keys, written in that order; a reply reaches the caller
// only when its `ok` is true, everything else arrives as ApiError (nucleu/api.h).
//
//   const Dispozitiv d = dispozitivPtz(*camera);
//   co_await comenziLive::ptz(d, 0, vitezaPtz(0.6), 0);           // one 700 ms movement
//   const QString text = co_await comenziLive::usa(dispozitivUsa(*camera), "open");
//
// The functions take their arguments by value: a screen may go while its command runs.
#include <QJsonValue>
#include <QList>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

class Camera;

// The device and channel that receive a command.
struct Dispozitiv {
    QString echipament;
    int canal = 0;
    bool operator==(const Dispozitiv&) const = default;
};

// Pan, tilt and zoom go to the camera's own device and channel; the door to the intercom's
// door device and channel when the camera has them (Camera::usaDev, Camera::usaCanal).
Dispozitiv dispozitivPtz(const Camera& camera);
Dispozitiv dispozitivUsa(const Camera& camera);

// One saved position of a camera. `id` is kept as the backend sent it and sent back so.
struct PozitiePtz {
    QJsonValue id;
    QString nume;
};

// The speed of a movement for a slider value (0.1 … 1): round((v + 0.4) × 55), halves away
// from zero, within 10 … 100; 0.1 gives 28, 0.6 gives 55, 1 gives 77.
int vitezaPtz(double viteza);

// The saved positions in a "ptz_presete" reply: its `mesaj` ("[]" when absent) read as JSON,
// which must be a list of objects. Nothing when it is not.
std::optional<QList<PozitiePtz>> citestePozitii(const QJsonValue& mesaj);

namespace comenziLive {

// The movement duration of one "ptz" command; the pad sends the next one when the reply comes.
inline constexpr int msPtz = 700;

// "ptz": one movement of `msPtz`; `pan`, `tilt`, `zoom` are 0 or ± the speed.
QCoro::Task<> ptz(Dispozitiv d, int pan, int tilt, int zoom);
// The movement of a held button: "ptz" commands one after the other while `continua()` is
// true. It is asked before every command, so the first one goes at once and each further one
// as soon as the previous one has been answered: at most one is in flight, and none goes
// after `continua()` turned false (a release, a newer press, the control gone). Nothing is
// sent to stop: the last movement ends by itself. The first ApiError ends it and hands its
// text to `laRefuz` (once); any other failure ends it and reaches the caller.
QCoro::Task<> ptzCatTimp(Dispozitiv d, int pan, int tilt, int zoom, std::function<bool()> continua,
                         std::function<void(const QString&)> laRefuz);
// "ptz_presete": the saved positions. Throws ApiError; a list that cannot be read throws
// ApiError with code 0 and `textPozitiiIlizibile`.
QCoro::Task<QList<PozitiePtz>> pozitii(Dispozitiv d);
// "ptz_preset": moves to a saved position.
QCoro::Task<> mergiLa(Dispozitiv d, QJsonValue id);
// "ptz_preset_salveaza": saves the present position under `nume` (sent trimmed).
QCoro::Task<> salveaza(Dispozitiv d, QString nume);
// "usa_comanda" with `cmd` ("open", "alwaysOpen", "alwaysClose", "resume"): the text to show,
// the reply's `mesaj` or "Gata." when it has none.
QCoro::Task<QString> usa(Dispozitiv d, QString cmd);

inline const QString textPozitiiIlizibile = QStringLiteral("Nu am putut citi pozițiile camerei.");

} // namespace comenziLive
