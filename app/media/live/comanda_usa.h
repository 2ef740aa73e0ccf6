#pragma once
// The door commands of a camera that drives a door relay, shared by the phone-layout screens'
// door action (ecrane/camera/deschide_usa.h) and the desktop's door dialog: the rows, the
// choice sheet and the sending of one command.
//
//   const std::optional<QString> cod = co_await alegeComandaUsa(this, camera);
//
// The sheet offers, in order: "Deschide" ("open"), "Ține deschisă" ("alwaysOpen"), "Ține
// încuiată" ("alwaysClose"), "Normal" ("resume") and "Jurnal acces" ("jurnal"). The first four
// go to the device; "jurnal" never leaves the client: it opens the access journal.
#include "ui/pictograme.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

class Camera;
class RandLista;

struct ComandaUsa {
    QString cod;
    ui::Pictograma icon;
    QString titlu;
    QString subtitlu;
};

// The five rows of the sheet, in order.
const QList<ComandaUsa>& comenziUsa();
inline const QString kJurnalUsa = QStringLiteral("jurnal");

// The rows of the door commands in that order (RandLista, named "usa_" + code), each closing
// the sheet or dialog that holds it with its code; the access journal's row only with
// `cuJurnal`. The caller takes them.
QList<RandLista*> randuriUsa(bool cuJurnal);

// Shows the bottom sheet titled "Ușa · " + the camera's name; completes with the code of the
// row tapped, or nothing when the sheet was dismissed.
QCoro::Task<std::optional<QString>> alegeComandaUsa(QWidget* context, std::shared_ptr<Camera> camera);

// How a door command's outcome is shown over `context`: the text, and whether it is an error.
using AratareUsa = std::function<void(QWidget* context, const QString& text, bool eroare)>;

// Sends the door command `cod` ("open", "alwaysOpen", "alwaysClose", "resume") through
// "usa_comanda" to the door's device and channel, then shows over `context`, while it still
// exists, the reply's `mesaj` (else "Gata.") or an ApiError's text as an error. Failures other
// than ApiError reach the caller. The phone views and the desktop share it, each with its own
// way of showing.
QCoro::Task<> trimiteComandaUsa(QWidget* context, std::shared_ptr<Camera> camera, QString cod, AratareUsa arata);
