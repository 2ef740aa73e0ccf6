#pragma once
// The device command as the user sees it, and the name prompts of the device and channel
// renames; shared by every screen that drives a device (the device list and menu, the
// configuration page, the camera settings, the alarm panel, the recording schedule, the access
// screens), which link this small module rather than the whole device list.
//
//   if (co_await echipament::_comanda(this, dev->id(), u"redenumire_echip"_s, {{u"nume"_s, nume}}))
//       dev->seteazaNume(nume);
//   if (const auto nou = co_await echipament::redenumesteCanal(this, dev->id(), canal.id, canal.nume))
//       dev->seteazaNumeCanal(canal.id, *nou);
//
// Each shows its messages and dialogs on `context` while that widget still exists and shows
// nothing once it is gone (the answer is still returned). What the backend and the user wrote
// is shown as plain text. Rights only hide the controls that lead here: the backend decides,
// and its refusal is always shown.
#include "nucleu/echipamente/comanda.h"

#include <QString>

#include <optional>

class QWidget;

namespace echipament {

// Sends one device command and shows how it went in one transient message: the text of
// textRezultatComanda in the success style and true when the backend accepted it (also when
// the device has not answered yet); the ApiError's text in the error style and false when it
// was refused or failed. Any other failure reaches the caller.
QCoro::Task<bool> _comanda(QWidget* context, QString echipament, QString actiune, ParametriComanda parametri = {});

// The name prompt: a dialog titled `titlu` with one field (hint "Nume nou", pre-filled with
// `numeCurent`, focused, at most 32 characters with its counter). "Salvează" answers the text
// trimmed (possibly empty); "Renunță", Escape and the barrier answer nothing.
QCoro::Task<std::optional<QString>> _cereNume(QWidget* context, QString titlu, QString numeCurent);

// Asks for a new name of channel `canal` ("Redenumește camera") and sends "redenumire_canal"
// with `canal` and `nume` only for a name that is not empty and differs from `numeCurent`.
// Answers the new name when the command was accepted, nothing otherwise; the caller writes it
// into its own record.
QCoro::Task<std::optional<QString>> redenumesteCanal(QWidget* context, QString echipament, int canal, QString numeCurent);

inline constexpr int lungimeNume = 32;

} // namespace echipament
