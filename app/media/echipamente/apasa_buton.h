#pragma once
// The one press routine of a relay button, for every control that shows one (home tiles, the
// video wall, the camera screen). It shows its own confirmation and messages; callers use the
// result only to end their busy state.
//
//   const bool trimis = co_await apasaButon(this, buton);
//
// A button whose device is offline: an error message, nothing sent, false. Otherwise a
// confirmation ("Renunță" / "Acționează"; outside the dialog counts as "Renunță"); when
// confirmed while `context` still exists, the backend action "buton_apasa" with {"id"}. Its
// reply's `mesaj` (else "Comanda a fost trimisă.") is shown and the result is true; an ApiError
// shows its text and gives false. No message is shown on a context that has gone. Failures
// other than ApiError reach the caller.
#include "nucleu/buton.h"

#include <QString>
#include <QWidget>

#include <QCoroTask>

QCoro::Task<bool> apasaButon(QWidget* context, Buton buton);

// The texts of the routine.
QString textFaraInternet(const Buton& buton);
QString textConfirmare(const Buton& buton);
