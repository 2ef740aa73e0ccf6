#pragma once
// The deletion of the signed-in account as the backend speaks it, confirmed by the user
// beforehand (ecrane/cont/sterge_contul.h): "cont_sterge" with the account's password, or with
// a code that "sterge_cere" has the backend send to the customer (for accounts without a
// password). The password goes exactly as given, the code without its outer blanks; neither is
// kept or logged here.
#include <QString>

namespace QCoro { template <typename T> class Task; }

// Posts "cont_sterge" {`parola`}. Throws ApiError (a wrong password is the backend's refusal).
QCoro::Task<void> stergeContulLaServer(QString parola);
// Posts "sterge_cere" without keys: the backend sends a deletion code. Throws ApiError.
QCoro::Task<void> cereCodStergere();
// Posts "cont_sterge" {`cod`}, the code trimmed. Throws ApiError (a wrong code is a refusal).
QCoro::Task<void> stergeContulCuCod(QString cod);
