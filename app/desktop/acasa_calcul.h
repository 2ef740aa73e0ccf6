#pragma once
// What the home page computes from its lists, kept apart from the widgets so it is tested on
// its own: the derived arming state of the devices, the texts of the arming and problems
// cards, the arming request's effect on the device list, the detection rows' texts and the
// relative time.
//
// A device is one JSON map of the backend's "echipamente" reply, read through the device
// readers (nucleu/echipamente/echipament.h).
//
// Times are camera wall-clock values (data_ora.h): the present is the site's present
// (`CeasCamera::acum`), never the PC's local time, so a PC in another time zone reads a fresh
// event as "acum".
#include "nucleu/evenimente/ceas_camera.h"
#include "nucleu/echipamente/echipament.h"
#include "nucleu/modele.h"

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

class Eveniment;

namespace Acasa {

enum class Armare { armat, partial, dezarmat };

// Armed: the list is not empty and every device counts as armed. Partly armed: one counts as
// armed and the system is not armed. Disarmed otherwise.
Armare stare(const QList<QJsonObject>& echipamente);
// "Se citește starea…" while the first reading runs and no device is known, else "Sistem
// armat", "Armat parțial" or "Sistem dezarmat".
QString titluArmare(bool seCiteste, const QList<QJsonObject>& echipamente);
// "<n> din <m> camere online", and " · <k> din <l> echipamente" when there are devices.
QString linieArmare(const QList<CameraPtr>& camere, const QList<QJsonObject>& echipamente);

// Applies the answer of "armare" (`schimbate`: the identifiers whose state changed, see
// iduriArmate) to `echipamente` and returns how many devices stayed unchanged: the devices in
// the list minus the distinct identifiers of the answer (never below 0).
int aplicaArmare(QList<QJsonObject>& echipamente, const QStringList& schimbate, bool armat);
// The message after an arming request that left `neschimbate` devices as they were.
QString mesajArmare(bool armat, int neschimbate);

// One row of the problems card.
struct RandProblema {
    bool echipament = false; // a device (wireless-off icon), else a camera (camera-off icon)
    QString titlu, nota;
    bool operator==(const RandProblema&) const = default;
};
struct Probleme {
    int numar = 0;               // what the title counts
    QList<RandProblema> randuri; // at most five
};
// The offline devices when there is one, else the offline cameras.
Probleme probleme(const QList<QJsonObject>& echipamente, const QList<CameraPtr>& camere);
// "Totul funcționează", "1 lucru de rezolvat", "<n> lucruri de rezolvat".
QString titluProbleme(int numar);

// "Vehicul · <plate>" when the event has a plate, else its description without its label.
QString titluDetectie(const Eveniment& ev);
// "<when> · <camera name, else device name>".
// The time is `ora`, or the present when it cannot be read.
QString linieDetectie(const Eveniment& ev, const CeasCamera& ceas);

// "acum" under a minute (a future time included), "acum <m> min" under an hour, "acum <h> h"
// under a day, else "dd.MM hh:mm" of `t`. Both values camera wall-clock.
QString cand(const QDateTime& t, const QDateTime& acum);

} // namespace Acasa
