#pragma once
// The door dialog of the wall's enlarged camera (a camera with "usa"):
//
//   neasteptat(deschideUsaPC(this, camera));
//
// A dialog titled "Ușa · " + the camera's name offers, in order, "Deschide" ("open"), "Ține
// deschisă" ("alwaysOpen"), "Ține încuiată" ("alwaysClose") and "Normal" ("resume"), each with
// its icon, a bold title and a smaller explanation; choosing one closes the dialog with its
// code. The command then goes to the door's device and channel (the intercom's when the camera
// has one, Camera::usaDev / Camera::usaCanal) and, while `context` is still shown, the reply's
// `mesaj` or "Gata." appears as the desktop message (mesajPC), an ApiError's text in the error
// style. Dismissed (barrier, Escape) or with `context` gone: nothing is sent, nothing shown.
// The phone views' access-journal row has no place here.
#include "nucleu/modele.h"

#include <QCoro/QCoroTask>
#include <QWidget>

QCoro::Task<> deschideUsaPC(QWidget* context, CameraPtr camera);
