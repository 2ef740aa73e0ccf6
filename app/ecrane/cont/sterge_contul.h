#pragma once
// Account deletion, confirmed with the password (the code sent by the backend is not offered
// yet). Without a profile it does nothing. An access-code session is only signed out of this
// device after a confirmation ("Acces cu cod" / "Ieși de pe dispozitiv"). Otherwise: "Ștergi
// contul?" / "Continuă", the password in a hidden field, "cont_sterge" with `parola`, and on
// success a sign-out that does not tell the backend (the session ended with the account),
// with "Contul a fost șters." on the sign-in screen. A backend error is shown as an error
// message and nothing changes; any dismissed step ends the flow.
//
// The password lives only in this coroutine and the request; it is never logged or reported.
#include <QCoro/QCoroTask>

class AppState;
class QWidget;

QCoro::Task<> stergeContul(QWidget* context, AppState& stare);
