#pragma once
// The door action of the phone-layout screens (the camera screen's action row, the classic live
// screen's tile): the door commands' sheet (media/live/comanda_usa.h), then the command or the
// access journal.
//
//   co_await deschideUsa(this, camera);   // the door button of a screen
//
// "Jurnal acces" never leaves the client: it opens the access journal through the screens'
// table (ecraneAltele().evenimente), which is why this action sits with the screens and not
// with the shared door pieces.
#include <QWidget>

#include <QCoroTask>

#include <memory>

class Camera;

// The door action: the sheet, then for "jurnal" (only with a session) the access journal of the
// camera's device as a page of `context`'s navigator, waited for until it closes; for any other
// code the command "usa_comanda" to the door's device and channel, its reply's `mesaj` (else
// "Gata.") shown as a message, an ApiError's text as an error. Nothing more happens once
// `context` has gone; failures other than ApiError reach the caller.
QCoro::Task<> deschideUsa(QWidget* context, std::shared_ptr<Camera> camera);
