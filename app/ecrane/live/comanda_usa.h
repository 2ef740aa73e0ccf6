#pragma once
// The door commands of a camera that drives a door relay, shared by the live screen and the
// camera screen: the choice sheet and the one door action both call.
//
//   co_await deschideUsa(this, camera);   // the door button of a screen
//
// The sheet offers, in order: "Deschide" ("open"), "Ține deschisă" ("alwaysOpen"), "Ține
// încuiată" ("alwaysClose"), "Normal" ("resume") and "Jurnal acces" ("jurnal"). The first four
// go to the device; "jurnal" never leaves the client: it opens the access journal.
#include "ui/pictograme.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <memory>
#include <optional>

class Camera;

struct ComandaUsa {
    QString cod;
    ui::Pictograma icon;
    QString titlu;
    QString subtitlu;
};

// The five rows of the sheet, in order.
const QList<ComandaUsa>& comenziUsa();
inline const QString kJurnalUsa = QStringLiteral("jurnal");

// Shows the bottom sheet titled "Ușa · " + the camera's name; completes with the code of the
// row tapped, or nothing when the sheet was dismissed.
QCoro::Task<std::optional<QString>> alegeComandaUsa(QWidget* context, std::shared_ptr<Camera> camera);

// The door action: the sheet, then for "jurnal" (only with a session) the access journal of the
// camera's device as a page of `context`'s navigator, waited for until it closes; for any other
// code the command "usa_comanda" to the door's device and channel, its reply's `mesaj` (else
// "Gata.") shown as a message, an ApiError's text as an error. Nothing more happens once
// `context` has gone; failures other than ApiError reach the caller.
QCoro::Task<> deschideUsa(QWidget* context, std::shared_ptr<Camera> camera);
