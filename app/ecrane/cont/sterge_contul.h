#pragma once
// Account deletion, proved with the account's password or with a code that the backend sends
// (for customers without a password). Without a profile it does nothing.
//
// An access-code session has no account of its own: after "Acces cu cod" / "Ieși de pe
// dispozitiv" it is only signed out of this device (the backend told as in every sign-out),
// with "Accesul a fost scos de pe acest dispozitiv." on the sign-in screen; it never sees the
// warning or the choice. Otherwise: "Ștergi contul?" / "Continuă", then "Cum confirmi?" with
// "Cu parola contului" or "Cu un cod pe SMS / e-mail (dacă nu ai parolă)":
// - the password, hidden and exactly as typed, goes in "cont_sterge" {`parola`};
// - the code route first sends "sterge_cere", then asks "Codul primit" and sends "cont_sterge"
//   {`cod`} without the code's outer blanks.
// Success signs out without telling the backend (the session ended with the account), with
// "Contul a fost șters." on the sign-in screen. A refusal is an error message and nothing
// changes; a dismissed step or an empty answer ends the flow quietly, and so does the screen
// of `context` going away during any wait.
//
// The password and the code live only in this flow and its request; never logged or reported.
#include <QCoro/QCoroTask>

class AppState;
class QWidget;

QCoro::Task<> stergeContul(QWidget* context, AppState& stare);
